# Sourced by the scripts that run tests: TMPDIR becomes a folder of this run's
# own in memory where the machine has it, as /tmp may be on disk. The tests
# and fuzz targets write their scratch files many times a second, and on disk
# every file saved safely waits for the disk. libFuzzer ends a run without the
# targets' clean-up, so the folder goes when the sourcing script ends.
#   . scripts/memory-temp.sh <name>
temp_root=/tmp
[ -w /dev/shm ] && temp_root=/dev/shm
TMPDIR="$(mktemp -d "$temp_root/morivanta-$1.XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
