# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# The hardening a distribution builds its programs with, in every build of
# ours on ELF systems (./scripts/run's release build as much as the Debian
# package's): checked buffer and format functions, a stack protector and
# stack-clash probes, control-flow protection, position-independent
# executables, and relocations made read-only once bound at start-up.
# hardening-check (devscripts) looks for each of these.
#
# A flag the build is already given (dpkg-buildflags puts its own in
# CXXFLAGS, CPPFLAGS and LDFLAGS) is not given twice; the sanitizer and
# fuzzer builds leave out _FORTIFY_SOURCE, whose checked copies of the C
# library's functions would hide the accesses the sanitizers are there to see.
set(TUNEFOLIO_HARDENED OFF)
if(NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(given_flags "${CMAKE_CXX_FLAGS} $ENV{CPPFLAGS}")
set(given_link_flags "${CMAKE_EXE_LINKER_FLAGS}")

# TUNEFOLIO_FORTIFIED: whether the programs of a single-configuration build
# have the checked functions (the install tests ask hardening-check for them).
set(TUNEFOLIO_FORTIFIED OFF)
if(given_flags MATCHES "-D_FORTIFY_SOURCE=[1-9]")
  set(TUNEFOLIO_FORTIFIED ON)
elseif(NOT given_flags MATCHES "-fsanitize" AND NOT TUNEFOLIO_BUILD_FUZZ)
  # It needs the optimiser; a build without one would only be warned.
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    set(TUNEFOLIO_FORTIFIED ON)
  endif()
endif()
set(TUNEFOLIO_HARDENED ON)
if(NOT given_flags MATCHES "-Werror=format-security")
  add_compile_options(-Wformat -Werror=format-security)
endif()
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "TUNEFOLIO_HAS${flag}" supported)
  if(NOT given_flags MATCHES "${flag}")
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
      add_compile_options(${flag})
    endif()
  endif()
endforeach()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)
foreach(flag -Wl,-z,relro -Wl,-z,now)
  if(NOT given_link_flags MATCHES "${flag}")
    add_link_options(${flag})
  endif()
endforeach()
