# SPDX-License-Identifier: GPL-3.0-or-later
# The version of project() as a header for the programs: build/generated/apps/cat940_version.h.
configure_file(${PROJECT_SOURCE_DIR}/cmake/cat940_version.h.in
               ${PROJECT_BINARY_DIR}/generated/apps/cat940_version.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
