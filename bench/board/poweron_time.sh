#!/bin/bash
# poweron_time.sh [-n RUNS] [--clock fixed|real] [BUILD_DIR]: starts kov4 headless RUNS times
# (default 3) from a fresh board state (an empty state directory, the shown-once markers in
# place, as tools/run.sh does) and prints, for each run, the milliseconds from the program's
# start to its first mode after power-on (the trace's first "mode" line past mode 0).
# One X server serves all runs, so its start is not counted.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=3
clock=fixed
while [ $# -gt 0 ]; do
    case "$1" in
    -n) runs=${2:?}; shift 2 ;;
    --clock) clock=${2:?}; shift 2 ;;
    *) break ;;
    esac
done
build=${1:-$root/build}
[ -x "$build/game/kov4" ] || { echo "poweron_time.sh: no $build/game/kov4 (build the kov4 target)" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
    exec "$root/tools/headless-x.sh" "$0" -n "$runs" --clock "$clock" "$build"
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/poweron.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
now_ms() { echo $(($(date +%s%N) / 1000000)); }
worst=0
for i in $(seq "$runs"); do
    d=$scratch/run$i
    mkdir -p "$d/state" "$d/markers"
    touch "$d/markers/warning" "$d/markers/mwlogo"
    start=$(now_ms)
    (cd "$build/game" && ZV_BOARD_STATE_DIR="$d/state" ZV_MARKER_DIR="$d/markers" ZV_FRAME_CLOCK="$clock" \
        ZV_TRACE="$d/trace.txt" exec ./kov4 >"$d/out.txt" 2>&1) &
    pid=$!
    ms=
    while kill -0 "$pid" 2>/dev/null; do
        # The trace is pushed out at every frame's end.
        if grep -q '^[0-9]* mode id=[1-9]' "$d/trace.txt" 2>/dev/null; then
            ms=$(($(now_ms) - start))
            break
        fi
        sleep 0.005
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -z "$ms" ]; then
        echo "run $i: ended before its first mode"; tail -5 "$d/out.txt"; exit 1
    fi
    echo "run $i: first mode after ${ms} ms ($(grep -m1 '^[0-9]* mode id=[1-9]' "$d/trace.txt"))"
    [ "$ms" -gt "$worst" ] && worst=$ms
done
echo "worst of $runs: ${worst} ms"
