# The Debian package that cpack -G DEB builds from this build, looked at
# without installing it: the files it puts under /usr, unpacked and checked
# as an install is, the dependencies dpkg-shlibdeps found in the programs, the
# control fields, and what lintian says of it where lintian is installed (an
# error fails the test).
include(${CMAKE_CURRENT_LIST_DIR}/check_files.cmake)

find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_DEB OR NOT DPKG_SHLIBDEPS)
  message(STATUS "SKIPPED: dpkg-deb and dpkg-shlibdeps (dpkg-dev) are needed")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
expect_success(${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK})
file(GLOB packages ${WORK}/orbivane_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one orbivane_*.deb in ${WORK}, found: ${packages}")
endif()

execute_process(COMMAND ${DPKG_DEB} -c ${packages} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" listing "${listing}")
set(files "")
foreach(line ${listing})
  # Regular files only: "-rwxr-xr-x root/root 1234 date time ./usr/bin/orbivane"
  if(line MATCHES "^-.* \\./(.*)$")
    list(APPEND files "${CMAKE_MATCH_1}")
  endif()
endforeach()
expected_installed_files(expected ${EXPECTED} ${SOURCE}/examples)
expect_file_list("${files}" "${expected}" "usr/")

expect_success(${DPKG_DEB} -x ${packages} ${WORK}/unpacked)
expect_complete_install(${WORK}/unpacked/usr ${SOURCE} ${VERSION})

execute_process(COMMAND ${DPKG_DEB} -f ${packages} Package Version Maintainer Depends Recommends
                OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "${fields}")
foreach(field "Package: orbivane" "Version: ${VERSION}")
  string(FIND "${fields}" "${field}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package lacks '${field}':\n${fields}")
  endif()
endforeach()
foreach(library libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6)
  if(NOT fields MATCHES "Depends:.*${library} \\(>= ")
    message(FATAL_ERROR "the package does not depend on ${library}:\n${fields}")
  endif()
endforeach()
if(fields MATCHES "libqt6test")
  message(FATAL_ERROR "the package depends on Qt's test library:\n${fields}")
endif()
# The maintainer is the project, reached at an address, and the Recommends
# bring the tools whose triggers refresh the MIME and desktop databases.
if(NOT fields MATCHES "\nMaintainer: [^<\n]+ <[^@>\n]+@[^>\n]+>\n")
  message(FATAL_ERROR "the Maintainer field has no address:\n${fields}")
endif()
foreach(recommended fonts-liberation shared-mime-info desktop-file-utils)
  if(NOT fields MATCHES "\nRecommends:[^\n]* ${recommended}(,|\n)")
    message(FATAL_ERROR "the package does not recommend ${recommended}:\n${fields}")
  endif()
endforeach()

find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error ${packages}
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said_on_error)
  message(STATUS "lintian (${status}):\n${said}")
  if(NOT status EQUAL 0 OR said MATCHES "(^|\n)E: ")
    message(FATAL_ERROR "lintian finds errors in the package (${status}):\n${said}${said_on_error}")
  endif()
else()
  message(STATUS "lintian is not installed: the package is not checked by it")
endif()
