#!/usr/bin/env bash
# Builds everything with ThreadSanitizer (gcc: clang 14's run-time crashes
# when a test starts a process) into build-tsan/ (override with
# TSAN_BUILD_DIR), runs the whole test suite there, then records an example
# with orbivane-batch (frames, gif and video, the encoders beside the ticks); any
# report fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TSAN_BUILD_DIR:-$here/build-tsan}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
"$here/scripts/install-deps.sh"
"$here/scripts/configure.sh" tsan "$build_dir"
cmake --build "$build_dir" -j "$jobs"
cd "$build_dir"
# A report ends the process with status 66, which fails its test; the one
# suppression (Qt's own threads) is explained in tsan.supp.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 history_size=4 suppressions=$here/scripts/tsan.supp"
# Left out: the look test, whose viewer is too slow to start under the
# sanitizer for its time limits, and the tests that open Qt's real file
# dialog (RealDialogTest, and the screen tests at scale 2): the dialog runs
# Qt's own directory thread, which Qt, not instrumented, shares with the
# window's thread through its own locks. No code of ours runs on it. Left
# out too: the window on screens of several device pixel ratios (hidpi_tests),
# where Qt's GUI library converts and scales the screen's images on its own
# pooled threads, handed over through Qt's locks that the sanitizer cannot
# see; the reports name only Qt's frames. The canvas at those ratios runs
# under the sanitizer in the batch tool's tests at --scale 2 and 1.5.
# The circles panel's tests, and those of the remembered layout that open the
# panel, are left out for the same reason: opening the panel, a second
# top-level window, makes Qt's GUI library allocate a task on the window's
# thread and free it on its own pooled thread (Qt's frames alone on that
# side); the panel's model and the edits it makes run under the sanitizer in
# the editing tests and the batch tool's editing cases, and reading and
# writing the layout in the remembered layout's other tests.
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$jobs}" \
  -LE look -E 'inside_the_screen_at_scale_2|RealDialogTest|^Ratios/OnEachScreen\.|^HiDpiTest\.|^CirclesPanelTest\.|^RememberedLayoutTest\.(WhatWasToggledShowsAgainAfterARestart|ThePanelClosedByItsCloseButtonIsRememberedClosed)$'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for threads in 1 3 8; do
  printf 'load %s\ngo\nframes %s 40\ngif %s 40\nvideo %s 40\n' "$here/examples/moving-mirrors.kro" "$work" \
    "$work/moving.gif" "$work/moving.mp4" |
    LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen ./tools/orbivane-batch --threads "$threads" --size 640x480
  test -s "$work/moving.gif" && test -s "$work/frame-00040.png" && test -s "$work/moving.mp4"
  echo "tsan.sh: recording on $threads threads: no report"
done
