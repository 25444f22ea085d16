#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client from its
# application folder (the client's folders are found from its current folder).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/build.sh"
cd "$repo/build/app"
exec ./morivanta "$@"
