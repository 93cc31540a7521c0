# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Installs BUILD_DIR into PREFIX stripped, as the Debian package holds it, and
# checks that every file a desktop and a package need is there and says what
# it should:
#   cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE_DIR=... -DVERSION=... -DRELEASE_DATE=...
#     -DCOPYRIGHT=... -DLICENCE=... -DAPP_ID=... -DWITH_APP=ON|OFF -DWITH_DESKTOP=ON|OFF
#     -DEXE=.exe|"" -DGZIP=... -DREADELF=... -DSHOW_VERSION=... -DWEB_PAGES=URL|""
#     [-DEMULATOR=a|b] -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(doc share/doc/tunefolio)
set(expected bin/tunefolio-cli${EXE})
set(manual_pages "")
if(WITH_APP)
  list(APPEND expected bin/tunefolio${EXE})
endif()
if(WITH_DESKTOP)
  list(APPEND manual_pages tunefolio-cli)
  if(WITH_APP)
    list(APPEND manual_pages tunefolio)
  endif()
  foreach(page IN LISTS manual_pages)
    list(APPEND expected share/man/man1/${page}.1.gz)
  endforeach()
  list(APPEND expected ${doc}/copyright ${doc}/changelog.gz
    share/bash-completion/completions/tunefolio-cli share/bash-completion/completions/tunefolio
    share/zsh/vendor-completions/_tunefolio-cli)
  file(GLOB samples RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/examples/*.ini)
  foreach(sample IN LISTS samples)
    list(APPEND expected ${doc}/${sample})
  endforeach()
endif()
if(WITH_APP AND WITH_DESKTOP)
  list(APPEND expected
    share/applications/${APP_ID}.desktop
    share/mime/packages/${APP_ID}.xml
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
endif()

# The metainfo's screenshots, in order, with the captions meant for them (a
# software centre shows these; validation cannot tell a wrong one), and the
# release with its date. Screenshots and a homepage are named only where the
# build is told where the project's web pages are (WEB_PAGES): without them
# there is nothing real to point at.
if(WITH_APP AND WITH_DESKTOP)
  file(READ ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml metainfo)
  include(${SOURCE_DIR}/cmake/MetainfoScreenshots.cmake)
  file(GLOB pictures ${SOURCE_DIR}/docs/*.png)
  tunefolio_metainfo_screenshots(listed "https://pages.invalid/docs/" ${pictures})
  set(expected_screenshots
    "default|tree.png|Tree"
    "|about-box.png|About box"
    "|artist-tracks.png|Artist tracks"
    "|cyrillic-search.png|Cyrillic search"
    "|cyrillic-tree.png|Cyrillic tree"
    "|japanese-search.png|Japanese search"
    "|japanese-tree.png|Japanese tree"
    "|loading.png|Loading"
    "|report.png|Report"
    "|search.png|Search")
  string(REGEX MATCHALL "<screenshot[^>]*>[^<]*<image>[^<]*</image>[^<]*<caption>[^<]*</caption>"
    screenshots "${listed}")
  set(found_screenshots "")
  foreach(screenshot IN LISTS screenshots)
    string(REGEX MATCH "type=\"([a-z]*)\"" type "${screenshot}")
    set(type "${CMAKE_MATCH_1}")
    string(REGEX MATCH "<image>https://pages\\.invalid/docs/([^<]*)</image>" image "${screenshot}")
    set(image "${CMAKE_MATCH_1}")
    string(REGEX MATCH "<caption>([^<]*)</caption>" caption "${screenshot}")
    list(APPEND found_screenshots "${type}|${image}|${CMAKE_MATCH_1}")
  endforeach()
  if(NOT found_screenshots STREQUAL expected_screenshots)
    string(REPLACE ";" "\n  " found_text "${found_screenshots}")
    string(REPLACE ";" "\n  " expected_text "${expected_screenshots}")
    message(SEND_ERROR "metainfo screenshots (type|image|caption):\n  ${found_text}\nexpected:\n  ${expected_text}")
  endif()
  if(WEB_PAGES STREQUAL "")
    if(metainfo MATCHES "<screenshot|<url")
      message(SEND_ERROR "the metainfo names screenshots or a web page, with no web pages to point at")
    endif()
  else()
    tunefolio_metainfo_screenshots(published "${WEB_PAGES}docs/" ${pictures})
    string(FIND "${metainfo}" "${published}" at)
    if(at EQUAL -1 OR NOT metainfo MATCHES "<url type=\"homepage\">${WEB_PAGES}</url>")
      message(SEND_ERROR "the metainfo lacks the screenshots or the homepage at ${WEB_PAGES}:\n${metainfo}")
    endif()
  endif()
  string(REGEX MATCHALL "<release [^>]*>" releases "${metainfo}")
  if(NOT releases STREQUAL "<release version=\"${VERSION}\" date=\"${RELEASE_DATE}\"/>")
    message(SEND_ERROR "metainfo releases: ${releases}, not ${VERSION} of ${RELEASE_DATE}")
  endif()
  if(NOT metainfo MATCHES "<project_license>${LICENCE}</project_license>")
    message(SEND_ERROR "the metainfo names no project licence ${LICENCE}")
  endif()
endif()

# The programs are stripped, and the viewer's version block is still there:
# read as the About box reads it, it gives this version and the copyright
# line with the licence.
if(READELF)
  foreach(program IN ITEMS tunefolio-cli tunefolio)
    if(program STREQUAL "tunefolio" AND NOT WITH_APP)
      continue()
    endif()
    execute_process(COMMAND ${READELF} -S --wide ${PREFIX}/bin/${program}${EXE}
      OUTPUT_VARIABLE sections RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR sections MATCHES "[ ]\\.(symtab|debug_info)[ ]")
      message(SEND_ERROR "bin/${program} is not stripped:\n${sections}")
    endif()
  endforeach()
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")
if(WITH_APP AND SHOW_VERSION)
  execute_process(COMMAND ${emulator} ${SHOW_VERSION} ${PREFIX}/bin/tunefolio${EXE}
    OUTPUT_VARIABLE block RESULT_VARIABLE result ERROR_VARIABLE error)
  string(REPLACE "\r\n" "\n" block "${block}") # a Windows program's text-mode output
  string(REGEX MATCHALL "[0-9]+" numbers "${VERSION}.0.0.0")
  list(SUBLIST numbers 0 4 numbers)
  list(GET numbers 0 major)
  list(GET numbers 1 minor)
  list(GET numbers 2 patch)
  list(GET numbers 3 tweak)
  if(NOT result EQUAL 0 OR NOT block MATCHES "^Version ${major}\\.${minor} \\(Build ${patch}\\.${tweak}\\)\n")
    message(SEND_ERROR "the installed viewer's version block: ${result} ${error}\n${block}")
  endif()
  string(FIND "${block}" "\nLegalCopyright=${COPYRIGHT}, ${LICENCE}\n" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the installed viewer's copyright line lacks \"${COPYRIGHT}, ${LICENCE}\":\n${block}")
  endif()
endif()

# The installed command runs, is the project's version and names its licence.
execute_process(COMMAND ${emulator} ${PREFIX}/bin/tunefolio-cli${EXE} --version
  OUTPUT_VARIABLE version_text RESULT_VARIABLE result)
string(REGEX MATCH "^[^\n]*" version_line "${version_text}")
string(FIND "${version_text}" "\n${COPYRIGHT}\nLicence ${LICENCE}: " notice)
if(NOT result EQUAL 0 OR NOT version_line STREQUAL "tunefolio-cli ${VERSION}" OR notice EQUAL -1)
  message(SEND_ERROR "installed tunefolio-cli --version gave ${result}:\n${version_text}")
endif()

if(NOT WITH_DESKTOP)
  return()
endif()

# Compressed files: gzip's best compression, and no file name or time stamp
# in the header, so that the package is the same from the same sources.
# Header: 1f 8b, method 08, flags 00, time 00000000, extra flags 02 (best).
set(compressed ${doc}/changelog.gz)
foreach(page IN LISTS manual_pages)
  list(APPEND compressed share/man/man1/${page}.1.gz)
endforeach()
foreach(file IN LISTS compressed)
  file(READ ${PREFIX}/${file} header LIMIT 9 HEX)
  if(NOT header STREQUAL "1f8b08000000000002")
    message(SEND_ERROR "${file}: not gzip -9n (header ${header})")
  endif()
endforeach()

# The man pages name this version and the licence.
foreach(page IN LISTS manual_pages)
  execute_process(COMMAND ${GZIP} -dc ${PREFIX}/share/man/man1/${page}.1.gz
    OUTPUT_VARIABLE manual RESULT_VARIABLE result)
  string(TOUPPER ${page} title)
  if(NOT result EQUAL 0 OR NOT manual MATCHES "\n\\.TH ${title} 1 \"${RELEASE_DATE}\" \"TUNEFOLIO ${VERSION}\"")
    message(SEND_ERROR "the man page ${page}(1) names no version ${VERSION} of ${RELEASE_DATE}")
  endif()
  string(FIND "${manual}" "\n.SH COPYRIGHT\n${COPYRIGHT}.\nLicence ${LICENCE}: the GNU General Public License" notice)
  if(notice EQUAL -1)
    message(SEND_ERROR "the man page ${page}(1) names no licence ${LICENCE}")
  endif()
endforeach()

# The changelog's newest entry is this version, of the metainfo's date.
execute_process(COMMAND ${GZIP} -dc ${PREFIX}/${doc}/changelog.gz OUTPUT_VARIABLE changelog RESULT_VARIABLE result)
string(REGEX MATCH "^tunefolio \\(([^)]*)\\)" first "${changelog}")
set(entry_version "${CMAKE_MATCH_1}")
string(REGEX MATCH "\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " signed "${changelog}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
foreach(part day month)
  string(LENGTH "${${part}}" digits)
  if(digits EQUAL 1)
    set(${part} "0${${part}}")
  endif()
endforeach()
if(NOT entry_version STREQUAL VERSION OR NOT "${year}-${month}-${day}" STREQUAL RELEASE_DATE)
  message(SEND_ERROR "the changelog's newest entry is ${entry_version} of ${year}-${month}-${day}, "
    "not ${VERSION} of ${RELEASE_DATE}")
endif()

# The copyright file in Debian's machine-readable form: the whole tree under
# GPL-3+ (Debian's name for GPL-3.0-or-later), pointing at the system's copy
# of the licence, which must be the text of our LICENSE.
file(READ ${PREFIX}/${doc}/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n"
   OR NOT copyright MATCHES "\n\nFiles: \\*\nCopyright: [0-9]+ [^\n]+\nLicense: GPL-3\\+\n"
   OR NOT copyright MATCHES "\n\nLicense: GPL-3\\+\n [^\n]*\n"
   OR NOT copyright MATCHES "\"/usr/share/common-licenses/GPL-3\"")
  message(SEND_ERROR "${doc}/copyright is not the machine-readable GPL-3+ notice:\n${copyright}")
endif()
if(NOT LICENCE STREQUAL "GPL-3.0-or-later")
  message(SEND_ERROR "the copyright file names GPL-3+, the project ${LICENCE}")
endif()
if(EXISTS /usr/share/common-licenses/GPL-3)
  file(SHA256 /usr/share/common-licenses/GPL-3 system_text)
  file(SHA256 ${SOURCE_DIR}/LICENSE our_text)
  if(NOT system_text STREQUAL our_text)
    message(SEND_ERROR "LICENSE is not the text of /usr/share/common-licenses/GPL-3")
  endif()
endif()
