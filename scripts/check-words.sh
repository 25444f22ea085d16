#!/usr/bin/env bash
# Fails when a file of the project speaks of anything but the project: of a
# specification and its parts, of an earlier system it would copy, or of how
# the work on it is divided.
set -euo pipefail
cd "$(dirname "$0")/.."
phrases=(
  '\bParts? [0-9]+\.[0-9]+'
  '\b[Tt]he Parts\b'
  '\b[Tt]he original (system|program|client|runtime)'
  '\bspecification\b'
  '\b(per|in|by) the spec\b'
  '\blater pieces? of work\b'
  '\btheir own issues\b'
)
pattern="$(IFS='|'; echo "${phrases[*]}")"
if git ls-files -z | grep -zv '^scripts/check-words\.sh$' |
  xargs -0 grep -nIE "$pattern" --; then
  echo "The lines above speak of something other than the project." >&2
  exit 1
fi
