#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything.
#   scripts/build.sh [build-folder [cmake options...]]
# The build folder is build/ unless given; the options go to cmake's
# configure step (for instance -DMORIVANTA_SANITIZE=address,undefined).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build}"
shift $(($# > 0 ? 1 : 0))
"$repo/scripts/install-deps.sh"
. "$repo/scripts/compiler-cache.sh"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" --parallel "$(nproc)"
