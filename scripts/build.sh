#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything.
#   scripts/build.sh [build-folder [cmake options...]]
# The build folder is build/ unless given; the options go to cmake's
# configure step (for instance -DMORIVANTA_SANITIZE=address,undefined).
# Each file compiles on its own unless the options ask for a unity build
# (-DCMAKE_UNITY_BUILD=ON): the setting is passed every time, since a folder
# keeps the last one in its cache, and the caller's, coming later, wins.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build}"
shift $(($# > 0 ? 1 : 0))
"$repo/scripts/install-deps.sh"
. "$repo/scripts/compiler-cache.sh"
# A folder that this script configured with the same options, and nothing
# configured since, is not configured again: the build step itself
# configures again when a CMake file has changed.
configure=(cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DCMAKE_UNITY_BUILD=OFF "$@")
configured="$build/.configured-with"
if [ ! -f "$build/build.ninja" ] || [ ! -f "$configured" ] ||
  [ "$build/CMakeCache.txt" -nt "$configured" ] ||
  [ "$(<"$configured")" != "${configure[*]}" ]; then
  rm -f "$configured"
  "${configure[@]}"
  echo "${configure[*]}" >"$configured"
fi
# Ninja itself, which configures again where a CMake file changed, rather
# than through cmake --build, whose own start doubled the time a tree that is
# up to date takes to say so.
ninja -C "$build" -j "$(nproc)"
