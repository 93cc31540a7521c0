# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# The tree's layers as libraries: platform <- db <- search, report; the
# command line and the viewer on top. Each layer's library sees only its own
# folder and those of the libraries it links, so that a wrong include (db/
# reaching into search/, say) is not found and fails the build, and a wrong
# call cannot be declared.

# tunefolio_layer_folder(TARGET FOLDER): gives TARGET, and whoever links it,
# the headers of FOLDER (a folder of the source root) under their usual
# names "FOLDER/...": an include folder of the build tree holds a link to
# FOLDER and nothing else.
function(tunefolio_layer_folder target folder)
  set(dir ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC RESULT failed)
  if(failed)
    # No links here (Windows without the right): the whole tree is seen, and
    # tools/check-includes alone keeps the layers apart.
    message(WARNING "no link for ${folder}/ (${failed}): its layer is not kept apart by the build")
    set(dir ${PROJECT_SOURCE_DIR})
  endif()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${dir}>)
endfunction()

# tunefolio_layer(TARGET FOLDER [LINKS LIBRARY...]): the static library of
# the layer in FOLDER, linking the layers below it.
function(tunefolio_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "LINKS")
  add_library(${target} STATIC)
  tunefolio_layer_folder(${target} ${folder})
  if(layer_LINKS)
    target_link_libraries(${target} PUBLIC ${layer_LINKS})
  endif()
endfunction()
