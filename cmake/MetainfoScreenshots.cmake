# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# tunefolio_metainfo_screenshots(OUT BASE_URL PNG...): the metainfo's
# <screenshots> element for the pictures ./scripts/screenshots writes into
# docs/, each at BASE_URL followed by its file name, the tree page first as
# the default one, the others by name; each caption is the file's name in
# words ("about-box.png" gives "About box"). Empty without pictures. Used by
# the build and, in script mode, by the install test.
function(tunefolio_metainfo_screenshots out base_url)
  set(names "")
  foreach(file IN LISTS ARGN)
    get_filename_component(name "${file}" NAME)
    list(APPEND names "${name}")
  endforeach()
  list(SORT names)
  # (list(FIND), not IN_LIST: script mode runs without the project's policies.)
  list(FIND names tree.png tree)
  if(NOT tree EQUAL -1)
    list(REMOVE_ITEM names tree.png)
    list(PREPEND names tree.png)
  endif()
  set(xml "")
  set(type " type=\"default\"")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "\\.png$" "" caption "${name}")
    string(REGEX REPLACE "[-_]+" " " caption "${caption}")
    string(SUBSTRING "${caption}" 0 1 initial)
    string(SUBSTRING "${caption}" 1 -1 rest)
    string(TOUPPER "${initial}" initial)
    string(APPEND xml "    <screenshot${type}>\n"
      "      <image>${base_url}${name}</image>\n"
      "      <caption>${initial}${rest}</caption>\n    </screenshot>\n")
    set(type "")
  endforeach()
  if(NOT xml STREQUAL "")
    set(xml "  <screenshots>\n${xml}  </screenshots>\n")
  endif()
  set(${out} "${xml}" PARENT_SCOPE)
endfunction()
