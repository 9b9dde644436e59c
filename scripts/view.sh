#!/usr/bin/env bash
# Installs what is missing, builds, and opens the viewer on a bundled scene
# (or on the scene file given as the argument).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
exec "${BUILD_DIR:-$here/build}/orbivane" "${1:-$here/examples/rings.kro}"
