# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Installing like any Linux desktop program, and the Debian package.
# The programs' own install(TARGETS) lines are in app/ and cli/; this adds the
# desktop entry, the icon, the AppStream metainfo and the man page, and the
# CPack settings ./scripts/package uses.
include(GNUInstallDirs)

set(TUNEFOLIO_APP_ID com.example.Tunefolio)
set(TUNEFOLIO_HOMEPAGE "https://www.example.com/tunefolio/")
# The date of the release named by project(VERSION): change both together.
set(TUNEFOLIO_RELEASE_DATE 2026-12-22)

set(desktop_source ${PROJECT_SOURCE_DIR}/res/desktop)
set(desktop_binary ${PROJECT_BINARY_DIR}/res/desktop)

# Desktop entries, icon themes, AppStream and man pages are the free desktops'.
if(UNIX AND NOT APPLE)
  set(TUNEFOLIO_INSTALL_DESKTOP_FILES ON)
else()
  set(TUNEFOLIO_INSTALL_DESKTOP_FILES OFF)
endif()

if(TUNEFOLIO_INSTALL_DESKTOP_FILES)
  configure_file(${desktop_source}/tunefolio-cli.1.in ${desktop_binary}/tunefolio-cli.1 @ONLY)
  install(FILES ${desktop_binary}/tunefolio-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

if(TUNEFOLIO_BUILD_APP AND TUNEFOLIO_INSTALL_DESKTOP_FILES)
  install(FILES ${desktop_source}/${TUNEFOLIO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  set(pictures ${PROJECT_SOURCE_DIR}/res/pictures)
  install(FILES ${pictures}/tunefolio.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TUNEFOLIO_APP_ID}.svg)
  foreach(size 16 32 48 128 256)
    install(FILES ${pictures}/tunefolio-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TUNEFOLIO_APP_ID}.png)
  endforeach()

  # Every screenshot in docs/ (./scripts/screenshots writes them), the tree page
  # first as the default one. They are shown from the project's web pages.
  file(GLOB screenshots CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/docs ${PROJECT_SOURCE_DIR}/docs/*.png)
  list(SORT screenshots)
  set(tree_pages ${screenshots})
  list(FILTER tree_pages INCLUDE REGEX "tree")
  if(tree_pages)
    list(REMOVE_ITEM screenshots ${tree_pages})
    list(PREPEND screenshots ${tree_pages})
  endif()
  set(TUNEFOLIO_METAINFO_SCREENSHOTS "")
  set(type " type=\"default\"")
  foreach(name IN LISTS screenshots)
    string(REGEX REPLACE "\\.png$" "" caption ${name})
    string(REGEX REPLACE "[-_]+" " " caption ${caption})
    string(SUBSTRING ${caption} 0 1 initial)
    string(TOUPPER ${initial} initial)
    string(REGEX REPLACE "^." ${initial} caption ${caption})
    string(APPEND TUNEFOLIO_METAINFO_SCREENSHOTS "    <screenshot${type}>\n"
      "      <image>${TUNEFOLIO_HOMEPAGE}docs/${name}</image>\n"
      "      <caption>${caption}</caption>\n    </screenshot>\n")
    set(type "")
  endforeach()
  if(NOT TUNEFOLIO_METAINFO_SCREENSHOTS STREQUAL "")
    set(TUNEFOLIO_METAINFO_SCREENSHOTS "  <screenshots>\n${TUNEFOLIO_METAINFO_SCREENSHOTS}  </screenshots>\n")
  endif()
  configure_file(${desktop_source}/${TUNEFOLIO_APP_ID}.metainfo.xml.in
    ${desktop_binary}/${TUNEFOLIO_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${desktop_binary}/${TUNEFOLIO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The Windows zip and installer are made by ./scripts/package --windows
# (res/windows/tunefolio.nsi) from the installed tree.

# The Debian package: its dependencies are the libraries' packages that
# dpkg-shlibdeps finds for the installed programs (the Qt 6 runtime among them).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
else()
  set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_PACKAGE_NAME tunefolio)
set(CPACK_PACKAGE_VENDOR Quillspar)
set(CPACK_PACKAGE_CONTACT "Quillspar <tunefolio@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the Windows CD Player's disc database")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TUNEFOLIO_HOMEPAGE})
if(CPACK_GENERATOR STREQUAL "DEB")
  # A Debian package installs below /usr; other packages keep their own layout.
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "TUNEFOLIO reads cdplayer.ini, the disc database of the Windows CD Player,\n"
  "into a catalogue of artists, discs and tracks, which it shows as a tree or as\n"
  "artist and track lists, searches with a small boolean expression language and\n"
  "writes as an HTML report. tunefolio-cli does the same on the command line.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
include(CPack)
