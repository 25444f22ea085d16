#!/usr/bin/env bash
# Installs what is missing, builds, registers the application folder with the
# desktop (scripts/register-desktop.sh: the folder in the registry, menu
# entries, the handler of "qodl:" links) and starts the client from its
# application folder (the client's folders are found from its current folder).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
# The same build as the test command's (a unity build in build/), so that
# neither command compiles again what the other built.
"$repo/scripts/build.sh" "$repo/build" -DCMAKE_UNITY_BUILD=ON
"$repo/scripts/register-desktop.sh" "$repo/build"
cd "$repo/build/app"
exec ./morivanta "$@"
