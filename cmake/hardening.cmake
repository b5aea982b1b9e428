# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags, as dpkg-buildflags gives them (fortified functions, stack protector,
# relro and bind-now linking), for the programs that are installed and packaged. AUTO, the
# default, takes them wherever dpkg-buildflags exists, looked for again at every configure (it may
# come with tools/install-build-deps --tests after a first build without it), except in the
# builds that bring run-time checks of their own: the sanitizer and fuzz builds, and Debug
# (fortifying needs optimisation). The build type keeps the say over optimisation and debugging
# information; a packager's DEB_BUILD_MAINT_OPTIONS and DEB_*FLAGS_APPEND reach dpkg-buildflags
# from the environment.
set(CAT940_HARDENING AUTO
    CACHE STRING "Debian's hardening flags from dpkg-buildflags: AUTO, ON or OFF")
set_property(CACHE CAT940_HARDENING PROPERTY STRINGS AUTO ON OFF)
find_program(CAT940_DPKG_BUILDFLAGS dpkg-buildflags)
set(cat940_hardening ${CAT940_HARDENING})
if(CAT940_HARDENING STREQUAL "AUTO")
  set(cat940_hardening OFF)
  if(CAT940_DPKG_BUILDFLAGS AND NOT CAT940_SANITIZE AND NOT CAT940_FUZZ
     AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(cat940_hardening ON)
  endif()
endif()

if(cat940_hardening)
  if(NOT CAT940_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "CAT940_HARDENING needs dpkg-buildflags (Debian's dpkg-dev)")
  endif()
  set(maintainer_options "hardening=+all")
  if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
    set(maintainer_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maintainer_options}"
              ${CAT940_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g)$")
    set(cat940_${kind} ${flags})
  endforeach()
  add_compile_options(${cat940_CPPFLAGS} ${cat940_CXXFLAGS})
  add_link_options(${cat940_LDFLAGS})
  message(STATUS "Hardening flags: ${cat940_CPPFLAGS} ${cat940_CXXFLAGS} ${cat940_LDFLAGS}")
endif()
