#!/usr/bin/env bash
# Configures a build folder from a preset of CMakePresets.json:
#
#   scripts/configure.sh PRESET BUILD_DIR [CMAKE OPTIONS...]
#
# Under CI (CI=true, as .ci/run sets it) every warning is an error.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
preset=$1 build_dir=$2
shift 2
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S "$here" --preset "$preset" -B "$build_dir" -DORBIVANE_WERROR="$werror" "$@" >/dev/null
