#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each on its seed
# inputs, all at once, for as long as gives each the processor time it would
# have in `seconds` on a core of its own: no core then waits out a last round
# that has fewer targets than cores.
#   scripts/fuzz.sh [seconds]   each target's time on a core (20 unless given)
# A finding (crash, sanitizer report, leak, broken property) fails the script;
# the input that caused it is kept in build-fuzz/findings/ and named in the
# target's output.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$repo/build-fuzz"
seconds="${1:-20}"
targets=(profile item_file source_line voice_library lexicon login_reply wave_file message_frame movie)

. "$repo/scripts/compiler-cache.sh"
CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORIVANTA_FUZZ=ON -DMORIVANTA_WARNINGS_AS_ERRORS=ON
cmake --build "$build" --parallel "$(nproc)" --target fuzz_targets
mkdir -p "$build/findings" "$build/logs"
. "$repo/scripts/memory-temp.sh" fuzz
# A smaller quarantine than the address checker's default keeps it from
# touching fresh memory on every run.
export ASAN_OPTIONS="quarantine_size_mb=64${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# New inputs go to corpus/<target>; the seeds stay as written.
run_target() { # target
  local target="$1"
  mkdir -p "$build/corpus/$target"
  if "$build/fuzz/${target}_fuzzer" -max_total_time="$run_for" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    "$build/corpus/$target" "$build/seeds/$target" >"$build/logs/$target.log" 2>&1; then
    echo "fuzz $target: $(grep -m1 '^stat::number_of_executed_units' "$build/logs/$target.log" |
      awk '{print $2}') runs, no finding"
  else
    cat "$build/logs/$target.log"
    echo "fuzz $target: FINDING, reproducer in $build/findings/" >&2
    return 1
  fi
}

cores=$(nproc)
run_for=$(((seconds * ${#targets[@]} + cores - 1) / cores))
((run_for >= seconds)) || run_for=$seconds
for target in "${targets[@]}"; do
  run_target "$target" &
done
failed=0
for _ in "${targets[@]}"; do
  wait -n || failed=1
done
exit "$failed"
