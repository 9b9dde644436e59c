#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ (override with FUZZ_BUILD_DIR)
# and runs each for SECONDS (default 60), all at once. Fails on any crash,
# leak, sanitizer report or an input that takes over a second (three for
# batch_script, whose inputs are whole scripts on the window); a failing
# input is kept in build-fuzz/findings/. Prints each target's executions.
#
#   scripts/fuzz.sh            the bounded run of CI
#   scripts/fuzz.sh 600        ten minutes per target
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build_dir=${FUZZ_BUILD_DIR:-$here/build-fuzz}
"$here/scripts/install-deps.sh" clang libclang-rt-14-dev llvm-14

"$here/scripts/configure.sh" fuzz "$build_dir"
targets="scene_reader conversions batch_parsers batch_script"
cmake --build "$build_dir" -j "$(nproc)" --target $(for t in $targets; do echo "${t}_fuzzer"; done)

# Seeds: the scene fixtures and examples, the batch scripts and command
# lines of the end-to-end cases, a few number texts, hand-made scripts for
# the generator of batch_script.
corpus=$build_dir/corpus
findings=$build_dir/findings
rm -rf "$corpus" "$findings"
mkdir -p "$corpus"/{scene_reader,conversions,batch_parsers,batch_script} "$findings"
for scene in "$here"/tests/fixtures/scene/*.kro "$here"/examples/*.kro "$here"/tests/tools/scenes/*.kro; do
  cp "$scene" "$corpus/scene_reader/$(basename "$(dirname "$scene")")-$(basename "$scene")"
done
cp "$here"/fuzz/seeds/conversions/* "$corpus/conversions/"
cp "$here"/fuzz/seeds/batch_script/* "$corpus/batch_script/"
cp "$here"/tests/tools/cases/*.script "$corpus/batch_parsers/"
for args in "$here"/tests/tools/cases/*.args; do
  tr '\n' '\0' <"$args" >"$corpus/batch_parsers/$(basename "$args")"
done

symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# fontconfig, under Qt's font set-up, keeps a few allocations for the
# process's life; nothing else is suppressed.
export LSAN_OPTIONS=suppressions=$here/fuzz/lsan.supp:print_suppressions=0

pids=()
for target in $targets; do
  timeout=1
  [ "$target" = batch_script ] && timeout=3
  "$build_dir/fuzz/${target}_fuzzer" "$corpus/$target" \
    -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" \
    >"$build_dir/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  target=$(echo $targets | cut -d' ' -f$((i + 1)))
  if wait "${pids[$i]}"; then result=passed; else result=FAILED; status=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build_dir/$target.log" | tail -1)
  echo "fuzz $target: $result, ${runs:-?} executions in ${seconds} s, corpus $(ls "$corpus/$target" | wc -l) inputs"
  if [ "$result" = FAILED ]; then
    tail -n 60 "$build_dir/$target.log"
  fi
done
if [ -n "$(ls -A "$findings")" ]; then
  echo "findings:"; ls -l "$findings"
fi
exit $status
