#!/bin/bash
# full-credit.sh [-j N] [--seconds N] [--dry-run]: plays the shipped whole credit,
# tools/full-credit.input (coin, start, the six stages with their result screens, the ending,
# the name entry, game over and back to the attract cycle), headless on the fixed frame clock
# from a fresh board state and the first stage (ZV_START_STAGE is not passed on), through
# tools/run.sh --headless; it prints the modes the game entered and where the trace, the
# screenshots (ZV_SHOT_FRAMES: the script's "# frames:" line when it has one) and the program's
# log are. -j N and --dry-run are run.sh's; --seconds N (default 3600) ends a slower run there.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
script=$root/tools/full-credit.input
if [ ! -f "$script" ]; then
    echo "full-credit.sh: $script is not recorded yet (tools/record-stage1.sh records it)" >&2
    exit 2
fi
args=()
seconds=3600
while [ $# -gt 0 ]; do
    case "$1" in
    --seconds) [ $# -ge 2 ] || { echo "usage: full-credit.sh [-j N] [--seconds N] [--dry-run]" >&2; exit 2; }
        seconds=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
    esac
done
frames=$(awk '$1 == "#" && $2 == "frames:" { print $3; exit }' "$script")
if [ -n "$frames" ]; then export ZV_SHOT_FRAMES="$frames"; fi
exec env -u ZV_START_STAGE bash "$root/tools/run.sh" --headless --seconds "$seconds" ${args[@]+"${args[@]}"}
