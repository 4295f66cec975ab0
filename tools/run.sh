#!/bin/bash
# run.sh [-j N] [--seconds N] [--dry-run] [--headless]: installs what is missing, builds the game
# (kov4) and the data tree it reads as "../fs" (written again when missing or older than its
# generator), and runs it from the build tree.
# - With a display it runs until it is ended (Ctrl-C), played with the mouse and keys.
# - Without one (or with --headless) it runs under the headless X server and plays the shipped
#   input script on the fixed frame clock (the same frames on every machine), from a fresh board
#   state, and ends after the script's last line: tools/full-credit.input (a whole credit) once
#   it is recorded, else tools/play-stage1.input. It leaves a trace of the game's events,
#   screenshots of a few frames and the program's log in build/, says where, and prints the
#   log's mode changes. --seconds N ends it sooner if it takes longer than N seconds of wall time
#   (default 900).
# -j N builds with at most N jobs (default: the number of processors). --dry-run prints what
# would be built and run, and does nothing. ZV_BUILD_DIR names another build tree than build/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
    echo "usage: run.sh [-j N] [--seconds N] [--dry-run] [--headless]" >&2
    echo "  -j N         build with at most N parallel jobs (N >= 1; default: every processor)" >&2
    echo "  --seconds N  without a display: end the run after N seconds of wall time (N >= 1; default 900)" >&2
    echo "  --dry-run    print what would be built and run, and do nothing" >&2
    echo "  --headless   play the shipped input script under the headless X server even with a display" >&2
    exit 2
}
number() { [[ "$1" =~ ^[1-9][0-9]{0,5}$ ]]; }
jobs=${ZV_JOBS:-$(nproc)}
seconds=900
dry=0
headless=0
while [ $# -gt 0 ]; do
    case "$1" in
    -j) [ $# -ge 2 ] && number "$2" || usage; jobs=$2; shift 2 ;;
    -j*) number "${1#-j}" || usage; jobs=${1#-j}; shift ;;
    --seconds) [ $# -ge 2 ] && number "$2" || usage; seconds=$2; shift 2 ;;
    --dry-run) dry=1; shift ;;
    --headless) headless=1; shift ;;
    *) usage ;;
    esac
done

build=${ZV_BUILD_DIR:-$root/build}
# The run goes on in the build's game directory: a relative tree is taken from here.
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
# Only the program, the data tree and what they need: the first frame comes without waiting
# for the tests.
build_cmd=(cmake --build "$build" -j "$jobs" --target kov4)

if [ -n "${DISPLAY:-}" ] && [ "$headless" = 0 ]; then
    if [ "$dry" = 1 ]; then
        echo "build: ${build_cmd[*]}"
        echo "run: (cd $build/game && ./kov4)"
        exit 0
    fi
    bash "$root/tools/deps.sh" run
    cmake -S "$root" -B "$build" >/dev/null
    "${build_cmd[@]}"
    cd "$build/game"
    exec ./kov4
fi

# Headless: the shipped script (a whole credit once it is recorded), or until one is in the tree
# a stand-in that coins, starts and shoots.
run=$build/run
script=$root/tools/full-credit.input
[ -f "$script" ] || script=$root/tools/play-stage1.input
if [ ! -f "$script" ]; then
    script=$run/stand-in.input
fi
shots=$build/screenshots
trace=$run/trace.txt
log=$run/log.txt
# The frames to show: five of the script's shots, spread over its trigger presses (a zombie in
# the sights), or without shots five frames spread from the first START to the script's end
# (ZV_SHOT_FRAMES, when set, names others). The game acts on a script line of frame F in the
# program's frame F + 2 (docs/running.md), the frame a trigger line's shot is fired in; what the
# shot did shows from the frame after, so each picture is three frames on, its flash gone by then.
kScriptLag=2
kAfterShot=3
last_frame() { awk '$1 ~ /^[0-9]+$/ { n = $1 } END { print n + 0 }' "$1"; }
first_start() { awk '$1 ~ /^[0-9]+$/ && $2 == "start" { print $1; exit }' "$1"; }
shot_frames() {
    awk -v lag="$((kScriptLag + kAfterShot))" '$1 ~ /^[0-9]+$/ && $2 == "trigger" && $4 == 1 { f[n++] = $1 + lag }
        END { if (n >= 5) for (k = 1; k <= 5; ++k) printf "%s%d", (k > 1 ? "," : ""), f[int(n * k / 6)] }' "$1"
}

if [ "$dry" = 1 ]; then
    echo "build: ${build_cmd[*]}"
    echo "run: (cd $build/game && ZV_INPUT_SCRIPT=$script ZV_FRAME_CLOCK=fixed ZV_TRACE=$trace ZV_SHOT_DIR=$shots" \
        "tools/headless-x.sh ./kov4 2>$log), at most $seconds s"
    exit 0
fi

mkdir -p "$run"
if [ "$script" = "$run/stand-in.input" ]; then
    {
        echo "# Stand-in for tools/play-stage1.input: coins, START, a few aimed shots and a reload."
        echo "150 coin 1 4"
        for f in 300 450; do echo "$f start 1 1"; echo "$((f + 8)) start 1 0"; done
        f=700
        for x in 16384 32768 49152 24576 40960 32768; do
            echo "$f gun 1 $x 30000"
            echo "$((f + 4)) trigger 1 1"
            echo "$((f + 8)) trigger 1 0"
            f=$((f + 60))
        done
        echo "1100 reload 1 1"
        echo "1110 reload 1 0"
        echo "1800 gun 1 32768 32768"
    } >"$script"
fi

bash "$root/tools/deps.sh" run
cmake -S "$root" -B "$build" >/dev/null
"${build_cmd[@]}"

end=$(($(last_frame "$script") + 300))
start=$(first_start "$script")
start=${start:-0}
frames=${ZV_SHOT_FRAMES:-}
[ -n "$frames" ] || frames=$(shot_frames "$script")
if [ -z "$frames" ]; then
    for k in 1 2 3 4 5; do frames="$frames${frames:+,}$((start + (end - start) * k / 6))"; done
fi
# Every run starts as the first: no credits or bookkeeping of an earlier one, and the
# shown-once warning and logo already shown, as the script expects.
rm -rf "$run/board-state" "$run/markers" "$shots"
mkdir -p "$run/board-state" "$run/markers" "$shots"
touch "$run/markers/warning" "$run/markers/mwlogo"
cd "$build/game"
# The program's log goes to the terminal and, whole, to $log.
(
    ZV_BOARD_STATE_DIR="$run/board-state" ZV_MARKER_DIR="$run/markers" ZV_INPUT_SCRIPT="$script" \
        ZV_FRAME_CLOCK=fixed ZV_END_FRAME="$end" ZV_TRACE="$trace" ZV_SHOT_DIR="$shots" ZV_SHOT_FRAMES="$frames" \
        "$root/tools/headless-x.sh" timeout --foreground --preserve-status -s TERM "$seconds" ./kov4 \
        2>&1 >&3 3>&- | tee "$log" >&2
    exit "${PIPESTATUS[0]}"
) 3>&1 && status=0 || status=$?
# The log's mode changes, "=== [mode](h:mm:ss) ===", each as the game entered it.
echo "run.sh: modes entered (the program's log $log):"
modes=$(grep -o '=== \[[0-9]*\]([0-9:]*) ===' "$log" 2>/dev/null || true)
if [ -n "$modes" ]; then echo "$modes" | sed 's/^/  /'; else echo "  none"; fi
# How far it got: the trace's last line names the program's last frame.
reached=$(awk '$2 == "end" { n = $1 } END { print (n == "" ? -1 : n) }' "$trace" 2>/dev/null || echo -1)
if [ "$reached" -ge "$end" ]; then
    echo "run.sh: played $script to frame $end (status $status)"
elif [ "$reached" -ge 0 ]; then
    echo "run.sh: stopped after $seconds s of wall time at frame $reached of $end, before the script's end (status $status)"
else
    echo "run.sh: the game ended before its last frame without saying where (status $status)"
fi
echo "run.sh: trace of the game's events: $trace"
written="" missing=""
for f in ${frames//,/ }; do
    name=$(printf "%s/frame-%06d.png" "$shots" "$f")
    if [ -e "$name" ]; then written="$written $name"; else missing="$missing${missing:+,}$f"; fi
done
if [ -n "$written" ]; then
    echo "run.sh: screenshots:"
    for name in $written; do echo "  $name"; done
else
    echo "run.sh: no screenshot written"
fi
[ -z "$missing" ] || echo "run.sh: frames not reached, no screenshot: $missing"
exit "$status"
