#!/usr/bin/env bash
# Configures (preset "default") and builds everything into build/ (override
# with BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$here/build}
"$here/scripts/configure.sh" default "$build_dir"
cmake --build "$build_dir" -j "$(nproc)"
