# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
# The run time of the Windows build. Programs without Qt carry the C and C++
# run times inside (tunefolio_static_runtime), so that they need no DLL
# beside them. The Qt programs share the run-time DLLs with Qt's own, which
# are installed beside them with Qt's and the Windows platform plugin; the
# tests find them all through the emulator's path.

function(tunefolio_static_runtime target)
  if(MINGW)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

if(NOT WIN32 OR NOT TUNEFOLIO_BUILD_APP)
  return()
endif()

# The compiler's own DLLs: the C++ library, the unwinder, POSIX threads.
set(TUNEFOLIO_RUNTIME_DLLS "")
if(MINGW)
  foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
      OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll}" OR NOT EXISTS "${dll}")
      message(FATAL_ERROR "The compiler does not find its run-time DLL ${name}")
    endif()
    list(APPEND TUNEFOLIO_RUNTIME_DLLS ${dll})
  endforeach()
endif()

get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT qt_core_dll)
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(TUNEFOLIO_QT_BIN_DIR ${qt_core_dll} DIRECTORY)
get_filename_component(TUNEFOLIO_QT_PLUGIN_DIR ${TUNEFOLIO_QT_BIN_DIR}/../plugins ABSOLUTE)

if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(folders ${TUNEFOLIO_QT_BIN_DIR})
  foreach(dll IN LISTS TUNEFOLIO_RUNTIME_DLLS)
    get_filename_component(folder ${dll} REALPATH)
    get_filename_component(folder ${folder} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(path_options "")
  foreach(folder IN LISTS folders)
    list(APPEND path_options --path ${folder})
  endforeach()
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 runner)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 1 prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${runner} ${prefix} --retry-wine-errors ${path_options})
endif()

# Beside the viewer: Qt's DLLs, the run time, the Windows platform plugin
# and the native style.
set(qt_dlls "")
foreach(module Core Gui Widgets)
  list(APPEND qt_dlls ${TUNEFOLIO_QT_BIN_DIR}/Qt6${module}.dll)
endforeach()
install(FILES ${qt_dlls} ${TUNEFOLIO_RUNTIME_DLLS} DESTINATION bin)
install(FILES ${TUNEFOLIO_QT_PLUGIN_DIR}/platforms/qwindows.dll DESTINATION bin/platforms)
if(EXISTS ${TUNEFOLIO_QT_PLUGIN_DIR}/styles/qwindowsvistastyle.dll)
  install(FILES ${TUNEFOLIO_QT_PLUGIN_DIR}/styles/qwindowsvistastyle.dll DESTINATION bin/styles)
endif()
