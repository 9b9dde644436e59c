#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (override with SANITIZE_BUILD_DIR) and runs the whole test
# suite there; any sanitizer report fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${SANITIZE_BUILD_DIR:-$here/build-sanitize}
"$here/scripts/install-deps.sh"
"$here/scripts/configure.sh" sanitize "$build_dir"
cmake --build "$build_dir" -j "$(nproc)"
cd "$build_dir"
# fontconfig, under Qt's font set-up, keeps a few allocations for the
# process's life; nothing else is suppressed.
export LSAN_OPTIONS=suppressions=$here/fuzz/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
