# The Debian package that cpack -G DEB builds from this build, looked at
# without installing it: the files it puts under /usr and the dependencies
# dpkg-shlibdeps found in the programs.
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
expect_file_list("${files}" ${EXPECTED} "usr/")

execute_process(COMMAND ${DPKG_DEB} -f ${packages} Package Version Depends OUTPUT_VARIABLE fields
                COMMAND_ERROR_IS_FATAL ANY)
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
