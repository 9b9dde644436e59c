# What the end-to-end run scripts share: their required -D values, and a
# fresh folder per run with the private runtime folder Qt wants (without one
# it warns on standard error).

function(require_defines script)
  foreach(required ${ARGN})
    if(NOT DEFINED ${required})
      message(FATAL_ERROR "${script} needs -D${required}=...")
    endif()
  endforeach()
endfunction()

# Sets OUT to a new empty folder ${WORK}/PREFIX-<random> holding runtime/,
# and points XDG_RUNTIME_DIR at it. A fresh folder per run, so no two runs
# (or cases) share a path.
function(make_run_folder prefix out)
  string(RANDOM LENGTH 12 ALPHABET "abcdefghijklmnopqrstuvwxyz0123456789" token)
  set(folder "${WORK}/${prefix}-${token}")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}/runtime")
  file(CHMOD "${folder}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(ENV{XDG_RUNTIME_DIR} "${folder}/runtime")
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()
