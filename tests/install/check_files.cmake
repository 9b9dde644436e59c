# Fails unless the files ACTUAL (relative paths) are exactly the paths of
# the list LINES, each with PREFIX in front.
function(expect_file_list actual lines prefix)
  set(expected "")
  foreach(line ${lines})
    list(APPEND expected "${prefix}${line}")
  endforeach()
  list(SORT expected)
  list(SORT actual)
  if(NOT actual STREQUAL expected)
    list(JOIN expected "\n  " expected_text)
    list(JOIN actual "\n  " actual_text)
    message(FATAL_ERROR "the files differ from the list\nexpected:\n  ${expected_text}\nactual:\n  ${actual_text}")
  endif()
endfunction()

# Runs a command; a failure shows its output.
function(expect_success)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  list(JOIN ARGN " " command)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${command} failed (${status}):\n${out}${err}")
  endif()
  message(STATUS "passed: ${command}\n${out}${err}")
endfunction()

# The lines of EXPECTED, and share/orbivane/examples/ followed by the name of
# every file in the folder EXAMPLES: the files an install holds.
function(expected_installed_files out expected_file examples)
  file(STRINGS ${expected_file} lines)
  file(GLOB scenes LIST_DIRECTORIES false RELATIVE ${examples} ${examples}/*)
  foreach(scene ${scenes})
    list(APPEND lines "share/orbivane/examples/${scene}")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Fails unless FILE is gzip data compressed as gzip -n leaves it: no file
# name and no time stamp in the header, so every build gives the same bytes.
function(expect_reproducible_gzip file)
  file(READ ${file} header LIMIT 8 HEX)
  if(NOT header MATCHES "^1f8b08")
    message(FATAL_ERROR "${file} is not gzip data (it begins with ${header})")
  endif()
  string(SUBSTRING "${header}" 6 2 flags)
  string(SUBSTRING "${header}" 8 8 stamp)
  if(NOT flags STREQUAL "00" OR NOT stamp STREQUAL "00000000")
    message(FATAL_ERROR "${file} keeps a name or a time stamp (flags ${flags}, time ${stamp}): compress it with gzip -n")
  endif()
endfunction()

# The text of the gzip file FILE.
function(read_gzip out file)
  execute_process(COMMAND gzip -dc ${file} OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -dc ${file} failed (${status})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# What every install holds beside the programs, looked at under ROOT (the
# prefix, or usr/ of the package): the example scenes as they stand in
# SOURCE/examples; the manual pages compressed, of this VERSION; the Debian
# changelog, whose first entry is this VERSION; the copyright file with the
# licence text of SOURCE/LICENSE; and a desktop entry that
# desktop-file-validate (where it is installed) finds nothing to say about.
function(expect_complete_install root source version)
  file(GLOB scenes LIST_DIRECTORIES false RELATIVE ${source}/examples ${source}/examples/*)
  foreach(scene ${scenes})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
      ${source}/examples/${scene} ${root}/share/orbivane/examples/${scene} RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "share/orbivane/examples/${scene} differs from examples/${scene}")
    endif()
  endforeach()

  foreach(page orbivane orbivane-batch)
    set(file ${root}/share/man/man1/${page}.1.gz)
    expect_reproducible_gzip(${file})
    read_gzip(text ${file})
    string(TOUPPER ${page} title)
    if(NOT text MATCHES "^\\.TH ${title} 1 [^\n]*\"Orbivane ${version}\"")
      message(FATAL_ERROR "${file} is not the manual page of ${page} ${version}")
    endif()
    if(NOT text MATCHES "share/orbivane/examples")
      message(FATAL_ERROR "${file} does not say where the example scenes are")
    endif()
  endforeach()

  set(changelog ${root}/share/doc/orbivane/changelog.gz)
  expect_reproducible_gzip(${changelog})
  read_gzip(text ${changelog})
  if(NOT text MATCHES "^orbivane \\(${version}\\) [a-z]+; urgency=[a-z]+\n")
    message(FATAL_ERROR "the changelog's first entry is not of version ${version}:\n${text}")
  endif()
  if(NOT text MATCHES "\n -- [^<\n]+ <[^@>\n]+@[^>\n]+>  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ ")
    message(FATAL_ERROR "the changelog's entry lacks its signature line:\n${text}")
  endif()

  file(READ ${root}/share/doc/orbivane/copyright copyright)
  file(READ ${source}/LICENSE license)
  string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]+)" notice "${license}")
  set(holder "${CMAKE_MATCH_1}")
  string(REGEX MATCH "Permission is hereby granted[^\n]*" first_line "${license}")
  if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     OR NOT copyright MATCHES "\nFiles: \\*\nCopyright: ${holder}\nLicense: Expat\n ${first_line}\n"
     OR NOT copyright MATCHES "\n \\.\n")
    message(FATAL_ERROR "the copyright file does not carry the licence of LICENSE:\n${copyright}")
  endif()

  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(DESKTOP_FILE_VALIDATE)
    set(entry ${root}/share/applications/orbivane.desktop)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry} RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT status EQUAL 0 OR NOT said STREQUAL "")
      message(FATAL_ERROR "desktop-file-validate ${entry} (${status}):\n${said}")
    endif()
  else()
    message(STATUS "desktop-file-validate is not installed: the desktop entry is not checked")
  endif()
endfunction()
