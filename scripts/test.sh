#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh        the build in build/ and every test
#   scripts/test.sh --ci   what CI runs: the format check, then the tests in
#                          a build by GCC 12 that treats warnings as errors,
#                          again in a build with AddressSanitizer and
#                          UndefinedBehaviorSanitizer made by clang 14, the
#                          threaded suites in a build with ThreadSanitizer,
#                          and each fuzz target for 20 seconds of a core
#                          (scripts/fuzz.sh). CI's trees carry line tables
#                          only (-g1), all that a failure's stack needs.
# Both build each target as one file (a unity build), so that two files of a
# target that keep the same name to themselves fail here as they fail in CI;
# the run command builds build/ the same way, so the two share it.
# scripts/build.sh without that option compiles each file on its own, also
# in a folder that a unity build used before, so a file that compiles only
# beside others fails there. CI leaves that check out: compiling every file
# alone, even for syntax only, costs far more than three minutes on 2 cores.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
unity=-DCMAKE_UNITY_BUILD=ON
. "$repo/scripts/memory-temp.sh" tests

# Each test runs once, as a process of its own (in the sanitizer trees a
# process may run several short cases of one suite): one that hangs is ended
# at its time-out and named there, and never run again to pass. The only hang
# allowed for is the web engine's own shutdown once every check has passed
# and the program's parts have stopped: the web suites' main gives it a
# bounded time, then ends with the tests' result and says so; a hang of the
# project's own code at that end fails the test case. The test cases whose
# engine shutdown was cut short are named here, passed or not, and a run
# where it happened to more than two fails: an engine that hangs that often
# hides real hangs.
most_cut_short=2
run_tests() { # build-folder [ctest options...]
  local build="$1" status=0
  shift
  # Half as many again as there are cores: the tests at a sound server, the
  # page loads and the processes started spend much of their time waiting.
  (cd "$build" && ctest --output-on-failure --parallel $(($(nproc) * 3 / 2)) --timeout 60 "$@") ||
    status=$?
  awk -v most="$most_cut_short" '/^[0-9]+\/[0-9]+ Testing: / { name = $3 }
    /^test main: the shutdown after the tests did not end.*in the web engine.s own shutdown/ {
      print "test.sh: the shutdown of " name " was cut short"; ++cut }
    END { if (cut > most) {
      print "test.sh: " cut " shutdowns were cut short, more than " most; exit 1 } }' \
    "$build/Testing/Temporary/LastTest.log" || status=1
  return "$status"
}
# A sanitizer slows a test several times over, so its trees allow a test
# three minutes before naming it as hung. A tree that has not run its tests
# yet takes the plain tree's times, so that ctest starts the longest first
# and the run does not end on one long test while the other cores wait.
run_sanitized_tests() { # build-folder [ctest options...]
  local costs=Testing/Temporary/CTestCostData.txt
  if [ ! -f "$1/$costs" ] && [ -f "$repo/build/$costs" ]; then
    mkdir -p "$(dirname "$1/$costs")"
    cp "$repo/build/$costs" "$1/$costs"
  fi
  run_tests "$@" --timeout 180
}

if [ "${1:-}" != "--ci" ]; then
  "$repo/scripts/build.sh" "$repo/build" "$unity"
  run_tests "$repo/build"
  exit 0
fi

# Each step says how long it took, so that a slow one shows in CI's log.
step() { # name command...
  local name="$1" started=$SECONDS
  shift
  "$@"
  echo "test.sh: $name took $((SECONDS - started)) s"
}
tsan_build() {
  . "$repo/scripts/compiler-cache.sh"
  cmake -S "$repo" -B "$repo/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMORIVANTA_SANITIZE=thread -DMORIVANTA_GENERATED_DATA_FROM="$repo/build" "$unity" \
    -DMORIVANTA_TEST_TIMES_FROM="$repo/build"
  cmake --build "$repo/build-tsan" --parallel "$(nproc)" --target threaded_tests
}
# CI starts with an empty compiler cache, where the cache only costs: each
# file is preprocessed once more to look it up, and every result is stored.
export CCACHE_DISABLE=1
step "installing" "$repo/scripts/install-deps.sh"
step "the format check" "$repo/scripts/check-format.sh"
line_tables=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
step "the plain build" "$repo/scripts/build.sh" "$repo/build" -DMORIVANTA_WARNINGS_AS_ERRORS=ON \
  "$unity" "${line_tables[@]}"
step "the plain tests" run_tests "$repo/build"
# The run command builds build/ as the test command does: once the tests have
# run, building again must compile and link nothing, or each command would
# build again after the other.
nothing_left_to_build() {
  local output
  output="$(cmake --build "$repo/build")"
  if grep -E "Re-running CMake|Building|Linking" <<<"$output"; then
    echo "test.sh: building build/ again after its tests did the work above"
    return 1
  fi
}
step "building again" nothing_left_to_build
# The sanitizer builds take the data the plain build generated, and its
# test times: there the short cases of a suite share a process, since a
# process's start under a checker costs more than most cases
# (cmake/MorivantaTesting.cmake). Debian 12's
# own clang (14) builds the AddressSanitizer tree, so that both of Debian's
# compilers build the whole tree, each with warnings as errors, without a
# third build: clang takes about half of GCC's time, and its check of object
# types also sees a member reached while its object is being destroyed.
step "the AddressSanitizer build" env CC=clang-14 CXX=clang++-14 "$repo/scripts/build.sh" \
  "$repo/build-asan" -DMORIVANTA_SANITIZE=address,undefined -DMORIVANTA_WARNINGS_AS_ERRORS=ON \
  -DMORIVANTA_GENERATED_DATA_FROM="$repo/build" -DMORIVANTA_TEST_TIMES_FROM="$repo/build" "$unity"
# A global made as the program loads (`QString& g_x = *new QString;`) is
# bound before another library's globals read it only by the chance of the
# link order: the checker reports any global of the project read while the
# globals of another file are being made, whatever this link's order. Each
# target is one file here, so a read between two files of one target is
# not seen.
ASAN_OPTIONS=check_initialization_order=1:strict_init_order=1 \
  step "the AddressSanitizer tests" run_sanitized_tests "$repo/build-asan"
# Qt is not built for the thread checker: what its own code does between
# threads cannot be seen, so only the project's code is checked, and a call
# Qt carries to another thread is not taken for a race
# (scripts/tsan-suppressions.txt). Qt starts processes from a program that
# has threads, which the checker allows here.
export TSAN_OPTIONS="ignore_noninstrumented_modules=1 die_after_fork=0 suppressions=$repo/scripts/tsan-suppressions.txt"
step "the ThreadSanitizer build" tsan_build
step "the ThreadSanitizer tests" run_sanitized_tests "$repo/build-tsan" --label-regex threaded
unset TSAN_OPTIONS
step "fuzzing" "$repo/scripts/fuzz.sh" 20
