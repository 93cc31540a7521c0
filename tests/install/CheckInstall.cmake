# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Installs BUILD_DIR into PREFIX and checks that every file a desktop and a
# package need is there: cmake -DBUILD_DIR=... -DPREFIX=... -DVERSION=...
# -DAPP_ID=... -DWITH_APP=ON|OFF -DWITH_DESKTOP=ON|OFF -DEXE=.exe|"" [-DEMULATOR=a|b]
# -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected bin/tunefolio-cli${EXE})
if(WITH_APP)
  list(APPEND expected bin/tunefolio${EXE})
endif()
if(WITH_DESKTOP)
  list(APPEND expected share/man/man1/tunefolio-cli.1)
endif()
if(WITH_APP AND WITH_DESKTOP)
  list(APPEND expected
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(SEND_ERROR "not installed: ${file}")
  endif()
endforeach()

# Each PNG in the folder of its size: width and height from the IHDR chunk.
if(WITH_APP AND WITH_DESKTOP)
  foreach(size 16 32 48 128 256)
    set(file ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${file})
      message(SEND_ERROR "not installed: ${file}")
      continue()
    endif()
    file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
    math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" hex_size ${hex_size})
    string(LENGTH ${hex_size} digits)
    while(digits LESS 8)
      string(PREPEND hex_size 0)
      math(EXPR digits "${digits} + 1")
    endwhile()
    if(NOT header STREQUAL "${hex_size}${hex_size}")
      message(SEND_ERROR "${file} is not ${size} x ${size} pixels (IHDR ${header})")
    endif()
  endforeach()

  file(READ ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml metainfo)
  if(NOT metainfo MATCHES "<release version=\"${VERSION}\" date=\"[0-9]+-[0-9]+-[0-9]+\"")
    message(SEND_ERROR "the metainfo names no release ${VERSION}")
  endif()
endif()

# The installed command runs and is the project's version.
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PREFIX}/bin/tunefolio-cli${EXE} --version
  OUTPUT_VARIABLE version_line OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version_line STREQUAL "tunefolio-cli ${VERSION}")
  message(SEND_ERROR "installed tunefolio-cli --version gave ${result}: ${version_line}")
endif()
if(WITH_DESKTOP)
  file(READ ${PREFIX}/share/man/man1/tunefolio-cli.1 manual)
  if(NOT manual MATCHES "\"TUNEFOLIO ${VERSION}\"")
    message(SEND_ERROR "the man page names no version ${VERSION}")
  endif()
endif()
