#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh        the build in build/ and every test
#   scripts/test.sh --ci   what CI runs: the format check, then the tests in
#                          a build that treats warnings as errors, again in a
#                          build with AddressSanitizer and
#                          UndefinedBehaviorSanitizer, the threaded suites
#                          in a build with ThreadSanitizer, and each fuzz
#                          target for 20 seconds (scripts/fuzz.sh). These
#                          builds are unity builds, which compile in about
#                          half the time.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

run_tests() { # build-folder [ctest options...]
  local build="$1"
  shift
  (cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@")
}

if [ "${1:-}" != "--ci" ]; then
  # Each file on its own, so that one that compiles only beside others fails.
  "$repo/scripts/build.sh" "$repo/build" -DCMAKE_UNITY_BUILD=OFF
  run_tests "$repo/build"
  exit 0
fi

"$repo/scripts/install-deps.sh"
"$repo/scripts/check-format.sh"
unity=-DCMAKE_UNITY_BUILD=ON
"$repo/scripts/build.sh" "$repo/build" -DMORIVANTA_WARNINGS_AS_ERRORS=ON "$unity"
run_tests "$repo/build"
# The sanitizer builds take the data the plain build generated.
"$repo/scripts/build.sh" "$repo/build-asan" -DMORIVANTA_SANITIZE=address,undefined \
  -DMORIVANTA_GENERATED_DATA_FROM="$repo/build" "$unity"
run_tests "$repo/build-asan"
# Qt is not built for the thread checker: what its own code does between
# threads cannot be seen, so only the project's code is checked. Qt starts
# processes from a program that has threads, which the checker allows here.
export TSAN_OPTIONS="ignore_noninstrumented_modules=1 die_after_fork=0"
. "$repo/scripts/compiler-cache.sh"
cmake -S "$repo" -B "$repo/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORIVANTA_SANITIZE=thread -DMORIVANTA_GENERATED_DATA_FROM="$repo/build" "$unity"
cmake --build "$repo/build-tsan" --parallel "$(nproc)" --target threaded_tests
run_tests "$repo/build-tsan" --label-regex threaded
unset TSAN_OPTIONS
"$repo/scripts/fuzz.sh" 20
