#!/usr/bin/env bash
# Builds the Debian package orbivane_VERSION_ARCH.deb with cpack into
# build-package/ (override with PACKAGE_DIR) and prints its path; JOBS sets
# the parallel compile jobs (default: the machine's cores). Install it with:
# sudo apt-get install ./build-package/orbivane_*.deb
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
package_dir=${PACKAGE_DIR:-$here/build-package}
"$here/scripts/install-deps.sh"
"$here/scripts/configure.sh" package "$package_dir"
cmake --build "$package_dir" -j "${JOBS:-$(nproc)}"
(cd "$package_dir" && cpack -G DEB >/dev/null)
ls "$package_dir"/orbivane_*.deb
