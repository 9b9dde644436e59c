# Runs scripts/render-gallery on two examples into a fresh folder and checks
# that it made a still and an animation of each.
#
#   cmake -DGALLERY=<scripts/render-gallery> -DBATCH=<orbivane-batch> -DWORK=<folder> -P run_gallery.cmake

cmake_minimum_required(VERSION 3.22)

include(${CMAKE_CURRENT_LIST_DIR}/run_folder.cmake)
require_defines(run_gallery.cmake GALLERY BATCH WORK)
make_run_folder(gallery tmp)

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
