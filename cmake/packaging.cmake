# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the three programs with their manual pages and notes, and the Debian package made
# from that installation (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

install(TARGETS cat940 cat940demo ts940sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages go out compressed, as Debian has them; man and mandoc read them so.
set(cat940_manual_pages cat940 cat940demo ts940sim)
set(cat940_compressed_pages)
foreach(page IN LISTS cat940_manual_pages)
  set(source ${PROJECT_SOURCE_DIR}/man/${page}.1)
  set(copy ${PROJECT_BINARY_DIR}/man/man1/${page}.1)
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${page}(1)"
    VERBATIM)
  list(APPEND cat940_compressed_pages ${copy}.gz)
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${cat940_compressed_pages})
install(FILES ${cat940_compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Stripped installations (the Debian package, cmake --install --strip) also lose the sections
# that only say which compiler made the programs, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program cat940 cat940demo ts940sim)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# The user's notes: the README and the notes it points at, without the developer's parts
# (cmake/user_doc.awk), and the screen captures the README shows. The notes on the code
# (architecture, benchmarks, reliability) stay in the source tree.
set(cat940_user_notes README.md docs/demo.md docs/ts940sim.md docs/sharing.md docs/accessibility.md)
set(cat940_user_copies)
foreach(note IN LISTS cat940_user_notes)
  get_filename_component(name ${note} NAME)
  set(copy ${PROJECT_BINARY_DIR}/doc/${name})
  add_custom_command(
    OUTPUT ${copy}
    COMMAND sh -c "awk -f \"$0\" \"$1\" >\"$2\"" ${PROJECT_SOURCE_DIR}/cmake/user_doc.awk
            ${PROJECT_SOURCE_DIR}/${note} ${copy}
    DEPENDS ${PROJECT_SOURCE_DIR}/${note} ${PROJECT_SOURCE_DIR}/cmake/user_doc.awk
    COMMENT "The user's copy of ${note}"
    VERBATIM)
  list(APPEND cat940_user_copies ${copy})
endforeach()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/doc)
file(GLOB cat940_screens CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/screens/*.txt)

# The package's copyright (Debian's machine-readable format) and its changelog, compressed as
# Debian has it. The changelog's latest entry names the package's version.
set(cat940_changelog ${PROJECT_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${cat940_changelog}
  COMMAND sh -c "gzip -9nc \"$0\" >\"$1\"" ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
          ${cat940_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(user_notes ALL DEPENDS ${cat940_user_copies} ${cat940_changelog})

install(FILES ${cat940_user_copies} ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
              ${cat940_changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${cat940_screens} DESTINATION ${CMAKE_INSTALL_DOCDIR}/screens)
# A station left running: the systemd user unit cat940@.service, its instance the device's
# name, the script it runs the panel in tmux with, and an example of its environment file. The
# unit names the programs where this installation puts them, so it is written at install time,
# when the prefix is known (cpack installs under /usr, cmake --install under its --prefix).
set(CAT940_USER_UNIT_DIR lib/systemd/user CACHE STRING
    "Where the systemd user unit goes, under the installation prefix")
install(PROGRAMS ${PROJECT_SOURCE_DIR}/cmake/systemd/station.sh
        DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/cat940 RENAME station)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/systemd/ttyUSB0.env
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(CODE "
  set(CAT940_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/cat940\")
  set(CAT940_STATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/cat940/station\")
  set(CAT940_EXAMPLE_ENV \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/examples/ttyUSB0.env\")
  set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CAT940_USER_UNIT_DIR}/cat940@.service\")
  message(STATUS \"Installing: \${unit}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/cmake/systemd/cat940@.service.in\" \"\${unit}\" @ONLY)")

# What lintian says that does not apply to this package, each with the reason.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME cat940)

# The Debian package. Its version is project()'s, the same that --version prints, and the
# package's revision after it (1.3.0-1); cmake/debian/changelog has an entry for each.
# The maintainer is the project itself, the name and address of its commits; a packager gives
# their own.
if(CAT940_PACKAGE_MAINTAINER STREQUAL "cat940 maintainers <maintainers@cat940.invalid>")
  unset(CAT940_PACKAGE_MAINTAINER CACHE)  # the placeholder of earlier builds
endif()
set(CAT940_PACKAGE_MAINTAINER
    "Seed 1456005f maintainers <maintainers@users.noreply.c-seed-1456005f.example>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")
set(CAT940_PACKAGE_REVISION 1 CACHE STRING "Debian revision of the package: 1.3.0-REVISION")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cat940)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CAT940_PACKAGE_REVISION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control panel for the Kenwood TS-940S HF transceiver")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "cat940 is a full-screen, keyboard-driven control panel for the Kenwood TS-940S
transceiver in a terminal of at least 80x25. It drives the rig over its serial
computer interface (4800 baud, 8N2), polls it continuously and shows frequency,
mode, VFO or memory, RIT/XIT and offset, split, lock, transmit and the scans;
keys tune, key, scan, write memories and set the receive filters.
.
The package also holds cat940demo, the same panel against a built-in simulated
transceiver, ts940sim, a virtual TS-940S on a pseudo-terminal for trying
cat940 without a radio, and a systemd user unit, cat940@.service, that keeps
the panel running at the rig in a detached tmux session.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CAT940_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The station's user unit runs the panel in tmux; the programs themselves do not need it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS tmux)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
