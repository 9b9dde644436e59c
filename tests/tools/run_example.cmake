# Runs one bundled example scene through orbivane-batch for 1000 ticks in the
# mode it is made for and checks that nothing went wrong: no error line, a
# clean exit, every number of the list finite, and every circle the scene
# moves away from its loaded place after tick 999 or after tick 1000 (a word of
# one mirror brings its circle back every second tick).
#
#   cmake -DBATCH=<orbivane-batch> -DSCENE=<file.kro> -DWORK=<folder>
#         [-DBRUSH=<presses of "Brush +" before "go">]
#         [-DSTILL=<indices of circles the motion maps onto themselves>]
#         -P run_example.cmake
#
# The circles that must move: in mover mode every circle from moverCount on,
# in path mode every circle with a path word (hidden ones included).

cmake_minimum_required(VERSION 3.22)

include(${CMAKE_CURRENT_LIST_DIR}/run_folder.cmake)
require_defines(run_example.cmake BATCH SCENE WORK)
if(NOT DEFINED BRUSH)
  set(BRUSH 0)
endif()

get_filename_component(name "${SCENE}" NAME_WE)
make_run_folder(example-${name} tmp)

set(script "load ${SCENE}\n")
foreach(press RANGE 1 ${BRUSH})
  if(BRUSH GREATER 0)
    string(APPEND script "brush\n")
  endif()
endforeach()
string(APPEND script "dump\ngo\ntick 999\ndump\ntick\ndump\n")
file(WRITE "${tmp}/script" "${script}")

execute_process(COMMAND "${BATCH}" --separator . "${tmp}/script"
  WORKING_DIRECTORY "${tmp}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)

set(failures "")
if(NOT status EQUAL 0)
  list(APPEND failures "exit status ${status}")
endif()
if(NOT err STREQUAL "")
  list(APPEND failures "standard error:\n${err}")
endif()

# The three dumps: before "go", after tick 999 and after tick 1000.
string(REPLACE "\nend\n" "\n;" dumps "${out}")
list(REMOVE_ITEM dumps "")
list(LENGTH dumps dump_count)
if(NOT dump_count EQUAL 3)
  message(FATAL_ERROR "${name}: ${dump_count} dumps in the output instead of 3:\n${out}\n${err}")
endif()
list(GET dumps 0 before)
list(GET dumps 1 next_to_last)
list(GET dumps 2 after)

string(REGEX MATCH "pathTotal (-?[0-9]+)" match "${before}")
set(path_total ${CMAKE_MATCH_1})
string(REGEX MATCH "moverCount (-?[0-9]+)" match "${before}")
set(mover_count ${CMAKE_MATCH_1})

string(REGEX MATCHALL "\nc [^\n]*" circles_before "${before}")
string(REGEX MATCHALL "\nc [^\n]*" circles_next_to_last "${next_to_last}")
string(REGEX MATCHALL "\nc [^\n]*" circles_after "${after}")
list(LENGTH circles_before count)
list(LENGTH circles_after count_after)
if(count EQUAL 0 OR NOT count EQUAL count_after)
  list(APPEND failures "${count} circles before the ticks and ${count_after} after")
endif()

if("${next_to_last}${after}" MATCHES "(nan|inf)")
  list(APPEND failures "a number that is not finite after the ticks")
endif()

# A dumped number in thousandths of a pixel, truncated; numbers in exponent
# form are below 10^-5 (0 here) or beyond any picture (kept as text).
function(to_thousandths text result)
  if(text MATCHES "^(-?)([0-9]+)(\\.([0-9]*))?$")
    set(sign "${CMAKE_MATCH_1}")
    set(fraction "${CMAKE_MATCH_4}000")
    string(SUBSTRING "${fraction}" 0 3 fraction)
    math(EXPR value "${sign}(${CMAKE_MATCH_2} * 1000 + 1${fraction} - 1000)")
  elseif(text MATCHES "e-")
    set(value 0)
  else()
    set(value "${text}")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

# Moved: the centre or the radius changed by a hundredth of a pixel or more,
# more than any rounding of a circle mapped onto itself.
function(moved_apart before after result)
  set(apart FALSE)
  foreach(k RANGE 0 2)
    list(GET before ${k} a)
    list(GET after ${k} b)
    to_thousandths("${a}" a)
    to_thousandths("${b}" b)
    if(a MATCHES "^-?[0-9]+$" AND b MATCHES "^-?[0-9]+$")
      math(EXPR gap "${a} - ${b}")
      if(gap GREATER_EQUAL 10 OR gap LESS_EQUAL -10)
        set(apart TRUE)
      endif()
    elseif(NOT a STREQUAL b)
      set(apart TRUE)
    endif()
  endforeach()
  set(${result} ${apart} PARENT_SCOPE)
endfunction()

set(moved 0)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last})
  list(GET circles_before ${i} line_before)
  list(GET circles_next_to_last ${i} line_next_to_last)
  list(GET circles_after ${i} line_after)
  # "c I X Y R COLOUR FILL path=WORD"
  string(REGEX REPLACE "^\nc [0-9]+ ([^ ]+) ([^ ]+) ([^ ]+) .*$" "\\1;\\2;\\3" place_before "${line_before}")
  string(REGEX REPLACE "^\nc [0-9]+ ([^ ]+) ([^ ]+) ([^ ]+) .*$" "\\1;\\2;\\3" place_next_to_last "${line_next_to_last}")
  string(REGEX REPLACE "^\nc [0-9]+ ([^ ]+) ([^ ]+) ([^ ]+) .*$" "\\1;\\2;\\3" place_after "${line_after}")
  string(REGEX REPLACE "^.* path=(.*)$" "\\1" word "${line_before}")
  if(path_total GREATER 3)
    set(meant_to_move FALSE)
    if(NOT word STREQUAL "")
      set(meant_to_move TRUE)
    endif()
  else()
    set(meant_to_move FALSE)
    if(i GREATER_EQUAL mover_count)
      set(meant_to_move TRUE)
    endif()
  endif()
  if(i IN_LIST STILL)
    set(meant_to_move FALSE)
  endif()
  if(meant_to_move)
    math(EXPR moved "${moved} + 1")
    moved_apart("${place_before}" "${place_next_to_last}" apart_next_to_last)
    moved_apart("${place_before}" "${place_after}" apart)
    if(NOT apart AND NOT apart_next_to_last)
      string(REPLACE ";" " " place_before "${place_before}")
      string(REPLACE ";" " " place_after "${place_after}")
      list(APPEND failures "circle ${i} did not move: x y r ${place_before}, then ${place_after}")
    endif()
  endif()
endforeach()
if(moved EQUAL 0)
  list(APPEND failures "no circle is meant to move")
endif()

if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${name}:\n${failures}\n(run folder kept: ${tmp})")
endif()
file(REMOVE_RECURSE "${tmp}")
