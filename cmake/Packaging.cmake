# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Installing like any Linux desktop program. The programs' own
# install(TARGETS) lines are in app/ and cli/; this adds the desktop entry,
# the icon, the AppStream metainfo, the man pages, the copyright file and the
# changelog. The Debian package is built from debian/ (./scripts/package),
# the Windows zip and installer from the installed tree
# (./scripts/package --windows, res/windows/tunefolio.nsi).

# The component ID in the reverse-DNS form AppStream asks for, all in lower
# case; it names the desktop entry, the icon and the metainfo.
set(TUNEFOLIO_APP_ID com.example.tunefolio)
# Where the project's web pages are published, with the screenshots of docs/
# under docs/ (a URL ending in "/"). The metainfo names a homepage and
# screenshots only when there are real ones to name.
set(TUNEFOLIO_WEB_PAGES "" CACHE STRING "URL of the project's web pages, with docs/*.png below it; empty: none")
include(${CMAKE_CURRENT_LIST_DIR}/MetainfoScreenshots.cmake)

set(desktop_source ${PROJECT_SOURCE_DIR}/res/desktop)
set(desktop_binary ${PROJECT_BINARY_DIR}/res/desktop)

# Desktop entries, icon themes, AppStream and man pages are the free desktops'.
if(UNIX AND NOT APPLE)
  set(TUNEFOLIO_INSTALL_DESKTOP_FILES ON)
else()
  set(TUNEFOLIO_INSTALL_DESKTOP_FILES OFF)
endif()

if(TUNEFOLIO_INSTALL_DESKTOP_FILES)
  # Compressed as Debian's policy asks: the most, and without the file's name
  # and time, so that the same sources give the same bytes.
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(compressed_files "")
  function(tunefolio_install_compressed file destination)
    add_custom_command(OUTPUT ${file}.gz
      COMMAND ${GZIP_PROGRAM} -9 -n -k -f ${file}
      DEPENDS ${file}
      VERBATIM)
    install(FILES ${file}.gz DESTINATION ${destination})
    set(compressed_files ${compressed_files} ${file}.gz PARENT_SCOPE)
  endfunction()

  # Both pages end with the same notice.
  string(CONCAT TUNEFOLIO_MAN_COPYRIGHT "${TUNEFOLIO_COPYRIGHT}.\n"
    "Licence ${TUNEFOLIO_LICENCE}: the GNU General Public License, version 3 or any\n"
    "later version <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.")
  set(manual_pages tunefolio-cli)
  if(TUNEFOLIO_BUILD_APP)
    list(APPEND manual_pages tunefolio)
  endif()
  foreach(page IN LISTS manual_pages)
    configure_file(${desktop_source}/${page}.1.in ${desktop_binary}/${page}.1 @ONLY)
    tunefolio_install_compressed(${desktop_binary}/${page}.1 ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()

  # The licence in Debian's machine-readable form (it points at the system's
  # copy of the GPL rather than holding a second one), and the changelog.
  # (The Debian package installs its own from debian/, as debhelper does.)
  set(debian_source ${PROJECT_SOURCE_DIR}/debian)
  install(FILES ${debian_source}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  configure_file(${debian_source}/changelog ${PROJECT_BINARY_DIR}/debian/changelog COPYONLY)
  tunefolio_install_compressed(${PROJECT_BINARY_DIR}/debian/changelog ${CMAKE_INSTALL_DOCDIR})
  add_custom_target(tunefolio-compressed-docs ALL DEPENDS ${compressed_files})
  # The sample databases (Windows-1252, 1250, 1251, 932, UTF-8 with a byte
  # order mark), to try the viewer on.
  file(GLOB samples CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.ini)
  install(FILES ${samples} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
endif()

if(TUNEFOLIO_BUILD_APP AND TUNEFOLIO_INSTALL_DESKTOP_FILES)
  install(FILES ${desktop_source}/${TUNEFOLIO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The type of a file named cdplayer.ini, which the desktop entry opens.
  install(FILES ${desktop_source}/${TUNEFOLIO_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME ${TUNEFOLIO_APP_ID}.xml)

  set(pictures ${PROJECT_SOURCE_DIR}/res/pictures)
  install(FILES ${pictures}/tunefolio.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TUNEFOLIO_APP_ID}.svg)
  foreach(size 16 32 48 128 256)
    install(FILES ${pictures}/tunefolio-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TUNEFOLIO_APP_ID}.png)
  endforeach()

  set(TUNEFOLIO_METAINFO_URLS "")
  set(TUNEFOLIO_METAINFO_SCREENSHOTS "")
  if(NOT TUNEFOLIO_WEB_PAGES STREQUAL "")
    set(TUNEFOLIO_METAINFO_URLS "  <url type=\"homepage\">${TUNEFOLIO_WEB_PAGES}</url>\n")
    file(GLOB screenshots CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
    tunefolio_metainfo_screenshots(TUNEFOLIO_METAINFO_SCREENSHOTS "${TUNEFOLIO_WEB_PAGES}docs/" ${screenshots})
  endif()
  configure_file(${desktop_source}/${TUNEFOLIO_APP_ID}.metainfo.xml.in
    ${desktop_binary}/${TUNEFOLIO_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${desktop_binary}/${TUNEFOLIO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
