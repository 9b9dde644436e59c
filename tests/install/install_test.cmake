# cmake --install into a fresh prefix: every file in its place, the programs
# run from there with the build's version, the documents and examples are
# complete, and the desktop files pass the checkers made for them where they
# are installed.
include(${CMAKE_CURRENT_LIST_DIR}/check_files.cmake)

file(REMOVE_RECURSE ${PREFIX})
expect_success(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX})

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
expected_installed_files(expected ${EXPECTED} ${SOURCE}/examples)
expect_file_list("${installed}" "${expected}" "")
expect_complete_install(${PREFIX} ${SOURCE} ${VERSION})

foreach(program orbivane orbivane-batch)
  execute_process(COMMAND ${PREFIX}/bin/${program} --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT version STREQUAL "${program} ${VERSION}\n")
    message(FATAL_ERROR "${program} --version gave '${version}' (status ${status})")
  endif()
endforeach()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  expect_success(${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/org.orbivane.Orbivane.metainfo.xml)
else()
  message(STATUS "appstreamcli is not installed: the metainfo is not checked")
endif()

# The MIME database built from the package knows the scene type by its name
# and by its first line.
find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
  expect_success(${UPDATE_MIME_DATABASE} ${PREFIX}/share/mime)
  file(STRINGS ${PREFIX}/share/mime/globs2 globs REGEX "application/x-orbivane-scene:\\*\\.kro$")
  file(STRINGS ${PREFIX}/share/mime/magic magic REGEX "KIRO C\\+\\+v\\.1")
  if(NOT globs OR NOT magic)
    message(FATAL_ERROR "the MIME database lacks the scene type: globs '${globs}', magic '${magic}'")
  endif()
else()
  message(STATUS "update-mime-database is not installed: the MIME package is not checked")
endif()
