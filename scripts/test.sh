#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/build.sh"
cd "$repo/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
