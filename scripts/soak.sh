#!/usr/bin/env bash
# Runs tools' orbivane-soak over the bundled examples, the soak scenes in
# tools/soak-scenes/ and a scene of 3000 circles, each in mover and in path
# mode, TICKS ticks per run (default 20000; the long soak is
# "scripts/soak.sh 100000"). Fails when a run ends by a signal or with a
# failed check (a value that is not finite, resident or peak memory more
# than 10% above that after 1,000 ticks), or writes anything on standard error but
# "error: TEXT" lines. Builds into build/ (override with BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
ticks=${1:-20000}
build_dir=${BUILD_DIR:-$here/build}
"$here/scripts/install-deps.sh"
"$here/scripts/configure.sh" default "$build_dir"
cmake --build "$build_dir" -j "$(nproc)" --target orbivane-soak
soak=$build_dir/tools/orbivane-soak

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$logs
# Each run is a scene and a mode, kept in two lists side by side so that a
# path with spaces stays one word.
scenes=() modes=()
for scene in "$here"/examples/*.kro "$here"/tools/soak-scenes/*.kro "$here"/tests/tools/scenes/r2_three_thousand.kro; do
  for mode in mover path; do
    scenes+=("$scene") modes+=("$mode")
  done
done

run_one() {
  local scene=$1 mode=$2 log
  log=$logs/$(basename "$scene" .kro)-$mode
  local status=0
  "$soak" --ticks "$ticks" --mode "$mode" "$scene" >"$log.out" 2>"$log.err" || status=$?
  echo "$status" >"$log.status"
}
export -f run_one
export soak ticks logs
for i in "${!scenes[@]}"; do
  printf '%s\0%s\0' "${scenes[$i]}" "${modes[$i]}"
done | xargs -0 -P "$(nproc)" -n 2 bash -c 'run_one "$0" "$1"'

failed=0
for i in "${!scenes[@]}"; do
  scene=${scenes[$i]} mode=${modes[$i]}
  log=$logs/$(basename "$scene" .kro)-$mode
  status=$(cat "$log.status")
  stray=$(grep -vc '^error: ' "$log.err" || true)
  errors=$(grep -c '^error: ' "$log.err" || true)
  if [ "$status" -ge 128 ]; then
    echo "FAILED: $scene ($mode mode) ended by signal $((status - 128))"; failed=1
  elif [ "$status" -ne 0 ]; then
    echo "FAILED: $(cat "$log.out")"; failed=1
  elif [ "$stray" -ne 0 ]; then
    echo "FAILED: $scene ($mode mode) wrote $stray lines that are not error lines:"; grep -v '^error: ' "$log.err" | head -5
    failed=1
  else
    echo "$(cat "$log.out") [$errors error lines]"
  fi
done
exit $failed
