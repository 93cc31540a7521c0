# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Cross-building for 64-bit Windows with Debian's mingw-w64 (the POSIX
# thread model, which std::thread and std::mutex need), the tests run under
# Wine:  cmake -DCMAKE_TOOLCHAIN_FILE=cmake/windows/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TUNEFOLIO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TUNEFOLIO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TUNEFOLIO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TUNEFOLIO_MINGW_TRIPLE}-windres)

# Libraries for Windows: the cross compiler's, and Qt built for Windows
# (tools/build-qt-windows prints the prefix to give as TUNEFOLIO_QT_PREFIX).
set(CMAKE_FIND_ROOT_PATH /usr/${TUNEFOLIO_MINGW_TRIPLE})
if(TUNEFOLIO_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TUNEFOLIO_QT_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${TUNEFOLIO_QT_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run through Wine, in a prefix of the build tree's own, never the
# user's ~/.wine.
# (cmake/windows/Runtime.cmake adds the folders of the DLLs the Qt programs
# need.)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run;${CMAKE_BINARY_DIR}/wine-prefix;--retry-wine-errors")
