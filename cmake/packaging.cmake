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

file(GLOB cat940_notes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${cat940_notes} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Its version is project()'s, the same that --version prints.
set(CAT940_PACKAGE_MAINTAINER "cat940 maintainers <maintainers@cat940.invalid>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cat940)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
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
transceiver, and ts940sim, a virtual TS-940S on a pseudo-terminal for trying
cat940 without a radio.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CAT940_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
