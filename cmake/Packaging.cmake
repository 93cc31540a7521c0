# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# Installing like any Linux desktop program, and the Debian package.
# The programs' own install(TARGETS) lines are in app/ and cli/; this adds the
# desktop entry, the icon, the AppStream metainfo, the man pages, the
# copyright file and the changelog, and the CPack settings ./scripts/package
# uses.

set(TUNEFOLIO_APP_ID com.example.Tunefolio)
set(TUNEFOLIO_HOMEPAGE "https://www.example.com/tunefolio/")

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
  set(debian_source ${PROJECT_SOURCE_DIR}/res/debian)
  install(FILES ${debian_source}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  configure_file(${debian_source}/changelog ${PROJECT_BINARY_DIR}/res/debian/changelog COPYONLY)
  tunefolio_install_compressed(${PROJECT_BINARY_DIR}/res/debian/changelog ${CMAKE_INSTALL_DOCDIR})
  add_custom_target(tunefolio-compressed-docs ALL DEPENDS ${compressed_files})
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

  # Every screenshot in docs/ (./scripts/screenshots writes them), the tree page
  # first as the default one. They are shown from the project's web pages.
  file(GLOB screenshots CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/docs ${PROJECT_SOURCE_DIR}/docs/*.png)
  list(SORT screenshots)
  set(tree_pages ${screenshots})
  list(FILTER tree_pages INCLUDE REGEX "^tree\\.png$")
  if(tree_pages)
    list(REMOVE_ITEM screenshots ${tree_pages})
    list(PREPEND screenshots ${tree_pages})
  endif()
  set(TUNEFOLIO_METAINFO_SCREENSHOTS "")
  set(type " type=\"default\"")
  foreach(name IN LISTS screenshots)
    string(REGEX REPLACE "\\.png$" "" caption ${name})
    string(REGEX REPLACE "[-_]+" " " caption ${caption})
    # The first letter in upper case ("about box" gives "About box").
    string(SUBSTRING ${caption} 0 1 initial)
    string(SUBSTRING ${caption} 1 -1 rest)
    string(TOUPPER ${initial} initial)
    set(caption "${initial}${rest}")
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
  # Stripped as Debian's checker asks; the version block is an allocated
  # section of its own, which strip keeps (the install test reads it back).
  set(CPACK_STRIP_FILES ON)
  # Reports, mail links and the web page are opened through xdg-open.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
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
