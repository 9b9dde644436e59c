# Runs one end-to-end case of orbivane-batch and compares what it produced
# with what the case expects, byte for byte.
#
#   cmake -DBATCH=<orbivane-batch> -DCASES=<cases folder> -DSCENES=<scenes folder>
#         -DWORK=<folder for temporary folders> -DCASE=<name> -P run_case.cmake
#
# A case NAME is a set of files in the cases folder:
#   NAME.script   the script (required)
#   NAME.args     the command line, one argument per line (default: the two
#                 lines "--separator" and "." then "@SCRIPT@"); without
#                 "@SCRIPT@" the script is fed on standard input
#   NAME.out      the whole expected standard output (absent: empty)
#   NAME.err      the whole expected standard error (absent: empty)
#   NAME.status   the expected exit status (absent: 0)
#   NAME.file.F   the expected bytes of the file F that the run writes into
#                 its temporary folder
#   NAME.written  files, one a line, that the run must write into its
#                 temporary folder, whatever their bytes
# In the script, the arguments and the expected texts, @TMP@ stands for the
# run's own fresh temporary folder, @SCENES@ for the scenes folder and
# @SCRIPT@ for the script as run.

cmake_minimum_required(VERSION 3.22)

foreach(required BATCH CASES SCENES WORK CASE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_case.cmake needs -D${required}=...")
  endif()
endforeach()

# A fresh folder per run, so no two runs (or cases) share a path.
string(RANDOM LENGTH 12 ALPHABET "abcdefghijklmnopqrstuvwxyz0123456789" token)
set(tmp "${WORK}/${CASE}-${token}")
file(REMOVE_RECURSE "${tmp}")
file(MAKE_DIRECTORY "${tmp}")

function(read_case_text file default result)
  if(EXISTS "${file}")
    file(READ "${file}" text)
  else()
    set(text "${default}")
  endif()
  string(REPLACE "@TMP@" "${tmp}" text "${text}")
  string(REPLACE "@SCENES@" "${SCENES}" text "${text}")
  string(REPLACE "@SCRIPT@" "${tmp}/script" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

read_case_text("${CASES}/${CASE}.script" "" script)
file(WRITE "${tmp}/script" "${script}")

set(default_args "--separator\n.\n@SCRIPT@\n")
read_case_text("${CASES}/${CASE}.args" "${default_args}" args_text)
string(REGEX REPLACE "\n$" "" args_text "${args_text}")
# One argument per line.
string(REPLACE "\n" ";" args "${args_text}")
if(args_text STREQUAL "")
  set(args "")
endif()

set(input_option "")
string(FIND "${args_text}" "${tmp}/script" script_argument)
if(script_argument EQUAL -1)
  set(input_option INPUT_FILE "${tmp}/script")
endif()

# Qt wants a private runtime folder; without one it warns on standard error.
file(MAKE_DIRECTORY "${tmp}/runtime")
file(CHMOD "${tmp}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{XDG_RUNTIME_DIR} "${tmp}/runtime")

execute_process(COMMAND "${BATCH}" ${args}
  ${input_option}
  WORKING_DIRECTORY "${tmp}"
  OUTPUT_VARIABLE actual_out
  ERROR_VARIABLE actual_err
  RESULT_VARIABLE actual_status)

read_case_text("${CASES}/${CASE}.out" "" expected_out)
read_case_text("${CASES}/${CASE}.err" "" expected_err)
read_case_text("${CASES}/${CASE}.status" "0" expected_status)
string(STRIP "${expected_status}" expected_status)

find_program(DIFF diff)
set(failures "")

function(compare what expected actual)
  if(expected STREQUAL actual)
    return()
  endif()
  file(WRITE "${tmp}/expected.${what}" "${expected}")
  file(WRITE "${tmp}/actual.${what}" "${actual}")
  if(DIFF)
    execute_process(COMMAND "${DIFF}" -u "${tmp}/expected.${what}" "${tmp}/actual.${what}"
      OUTPUT_VARIABLE difference)
  else()
    set(difference "expected:\n${expected}\nactual:\n${actual}\n")
  endif()
  message("${CASE}: ${what} differs:\n${difference}")
  set(failures "${failures} ${what}" PARENT_SCOPE)
endfunction()

compare(stdout "${expected_out}" "${actual_out}")
compare(stderr "${expected_err}" "${actual_err}")
if(NOT actual_status STREQUAL expected_status)
  message("${CASE}: exit status ${actual_status}, expected ${expected_status}")
  set(failures "${failures} status")
endif()

file(GLOB expected_files "${CASES}/${CASE}.file.*")
foreach(expected_file ${expected_files})
  get_filename_component(name "${expected_file}" NAME)
  string(LENGTH "${CASE}.file." prefix_length)
  string(SUBSTRING "${name}" ${prefix_length} -1 written)
  if(NOT EXISTS "${tmp}/${written}")
    message("${CASE}: the run wrote no file ${written}")
    set(failures "${failures} ${written}")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expected_file}" "${tmp}/${written}"
    RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    file(READ "${expected_file}" expected_hex HEX)
    file(READ "${tmp}/${written}" actual_hex HEX)
    message("${CASE}: ${written} differs:\nexpected bytes ${expected_hex}\nactual bytes   ${actual_hex}")
    set(failures "${failures} ${written}")
  endif()
endforeach()

if(EXISTS "${CASES}/${CASE}.written")
  file(STRINGS "${CASES}/${CASE}.written" written_files)
  foreach(written ${written_files})
    if(NOT EXISTS "${tmp}/${written}")
      message("${CASE}: the run wrote no file ${written}")
      set(failures "${failures} ${written}")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "${CASE} failed:${failures} (run folder kept: ${tmp})")
endif()
file(REMOVE_RECURSE "${tmp}")
