# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# A cross build finds no GoogleTest for its target system: it builds one from
# Debian's sources (package googletest), whose targets carry the names that
# find_package(GTest) gives.
set(TUNEFOLIO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for a cross build")
if(NOT EXISTS ${TUNEFOLIO_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${TUNEFOLIO_GTEST_SOURCE} (Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${TUNEFOLIO_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gtest_main gmock gmock_main)
  # Its sources are not ours: built without our warning options.
  set_property(TARGET ${library} PROPERTY COMPILE_OPTIONS "")
endforeach()
