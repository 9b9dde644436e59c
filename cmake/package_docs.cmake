# The documents an install carries beside the programs, built as a Debian
# package wants them: the manual pages and the changelog compressed with
# gzip -9n (no name and no time stamp inside, so every build gives the same
# bytes), and the licence as a machine-readable copyright file. The contact
# is the project's own, the package's maintainer too (cmake/packaging.cmake).
set(ORBIVANE_CONTACT "Orbivane developers <orbivane@users.noreply.invalid>")
find_program(GZIP_PROGRAM gzip REQUIRED)

# The copyright file takes the notice and the licence text from LICENSE, so
# the two never disagree. Its format wants the text indented by one space,
# with " ." for an empty line.
function(orbivane_configure_copyright license template output)
  file(READ ${license} text)
  if(NOT text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n+(.*[^\n])\n*$")
    message(FATAL_ERROR "${license} lacks the line 'Copyright (c) ...' before the licence text")
  endif()
  set(ORBIVANE_COPYRIGHT "${CMAKE_MATCH_1}")
  string(REPLACE "\n" "\n " ORBIVANE_LICENSE_TEXT " ${CMAKE_MATCH_2}")
  string(REPLACE "\n \n" "\n .\n" ORBIVANE_LICENSE_TEXT "${ORBIVANE_LICENSE_TEXT}")
  configure_file(${template} ${output} @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license})
endfunction()

# Adds FILE.gz beside each FILE (all in the build tree) to the target.
function(orbivane_gzip_files target)
  set(outputs "")
  foreach(file ${ARGN})
    add_custom_command(OUTPUT ${file}.gz
      COMMAND ${GZIP_PROGRAM} -9nkf ${file}
      DEPENDS ${file} VERBATIM)
    list(APPEND outputs ${file}.gz)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

set(docs ${PROJECT_BINARY_DIR}/data)
configure_file(data/orbivane.1.in ${docs}/orbivane.1 @ONLY)
configure_file(data/orbivane-batch.1.in ${docs}/orbivane-batch.1 @ONLY)
configure_file(data/changelog.in ${docs}/changelog @ONLY)
orbivane_configure_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/data/copyright.in ${docs}/copyright)
orbivane_gzip_files(orbivane_compressed_docs ${docs}/orbivane.1 ${docs}/orbivane-batch.1 ${docs}/changelog)
set(ORBIVANE_MAN_PAGES ${docs}/orbivane.1.gz ${docs}/orbivane-batch.1.gz)
set(ORBIVANE_DOCS ${docs}/changelog.gz ${docs}/copyright)
