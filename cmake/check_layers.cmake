# Checks that includes only point down the layers of the source tree, and that Qt stays in the
# window and the charts: the command line reaches the charts only through their Qt-free headers. Run as a script: cmake -DROOT=<source tree> -P check_layers.cmake
#
#   base      error kinds, floating-point checks
#   model     the simulation: generator, power, rates, agents, yearly cycle
#   text      number texts          (beside the simulation)
#   results   results file, charts' view range (beside the simulation; formats with text)
#   batch     the batch: its state, steps, observer, parameter texts
#   study     many batches over parameter sets, without results files, and their measures
#   plots     the charts as pictures and the report (Qt inside, Qt-free headers for the cli)
#   cli, ui   the command line and the window, on top; bench beside them
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layers.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(allowed_base base)
set(allowed_model base model)
set(allowed_text base text)
set(allowed_results base text results)
set(allowed_batch base model text results batch)
set(allowed_study base model text batch study)
set(allowed_plots base model text results batch study plots)
set(allowed_cli base model text results batch study plots cli)
set(allowed_bench base model text results batch study bench)
set(allowed_ui base model text results batch ui)
set(qt_free base model text results batch study cli bench)
set(folders base model text results batch study plots cli bench ui)
set(all_folders ${folders} tests)

# The headers of plots/ that use Qt: a Qt-free folder may not include them.
set(qt_headers "")
file(GLOB_RECURSE plots_headers RELATIVE "${ROOT}" "${ROOT}/plots/*.h")
foreach(header IN LISTS plots_headers)
  file(STRINGS "${ROOT}/${header}" qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
  if(qt_includes)
    list(APPEND qt_headers "${header}")
  endif()
endforeach()

set(violations "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/([^\"]+)\"")
        set(target_folder "${CMAKE_MATCH_1}")
        set(target "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
        if(target_folder IN_LIST all_folders AND NOT target_folder IN_LIST allowed_${folder})
          string(APPEND violations "  ${source} includes ${target}: ${folder}/ may not use ${target_folder}/\n")
        elseif(target IN_LIST qt_headers AND folder IN_LIST qt_free)
          string(APPEND violations "  ${source} includes ${target}: it uses Qt, which ${folder}/ may not\n")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*[/>]?[^>]*)>" AND folder IN_LIST qt_free)
        string(APPEND violations "  ${source} includes <${CMAKE_MATCH_1}>: Qt belongs to the window and the charts only\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that break the layers:\n${violations}")
endif()
message(STATUS "Layers kept: every include points down")
