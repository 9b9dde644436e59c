# Runs tools/render-gallery on two examples into a fresh folder and checks
# that it made a still and an animation of each.
#
#   cmake -DGALLERY=<tools/render-gallery> -DBATCH=<orbivane-batch> -DWORK=<folder> -P run_gallery.cmake

cmake_minimum_required(VERSION 3.22)

foreach(required GALLERY BATCH WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_gallery.cmake needs -D${required}=...")
  endif()
endforeach()

string(RANDOM LENGTH 12 ALPHABET "abcdefghijklmnopqrstuvwxyz0123456789" token)
set(tmp "${WORK}/gallery-${token}")
file(REMOVE_RECURSE "${tmp}")
file(MAKE_DIRECTORY "${tmp}/runtime")
file(CHMOD "${tmp}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{XDG_RUNTIME_DIR} "${tmp}/runtime")

execute_process(COMMAND bash "${GALLERY}" --batch "${BATCH}" --out "${tmp}/pictures" rings steiner-chain
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "render-gallery: exit status ${status}\n${out}${err}(run folder kept: ${tmp})")
endif()

file(GLOB made RELATIVE "${tmp}/pictures" "${tmp}/pictures/*")
list(SORT made)
set(expected rings.gif rings.png steiner-chain.gif steiner-chain.png)
if(NOT made STREQUAL expected)
  message(FATAL_ERROR "render-gallery made '${made}', not '${expected}' (run folder kept: ${tmp})")
endif()
file(REMOVE_RECURSE "${tmp}")
