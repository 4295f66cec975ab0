#!/bin/bash
# run.sh [--seconds N]: installs what is missing, builds the game (kov4) and the data tree it
# reads as "../fs" (written again when missing or older than its generator), and runs it from
# the build tree. Under the headless X server (no display set) nobody can end it, so it is
# sent SIGTERM after N seconds (default 20); with a display it runs until it is ended.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=20
if [ "${1:-}" = "--seconds" ] && [ -n "${2:-}" ]; then
    seconds=$2
    shift 2
fi
if [ $# -ne 0 ] || ! [ "$seconds" -ge 1 ] 2>/dev/null; then
    echo "usage: run.sh [--seconds N]   (N >= 1: how long the headless run lasts)" >&2
    exit 2
fi
bash "$root/tools/deps.sh" run
cmake -S "$root" -B "$root/build" >/dev/null
# Only the program, the data tree and what they need: the first frame comes without waiting
# for the tests.
cmake --build "$root/build" -j "$(nproc)" --target kov4
cd "$root/build/game"
if [ -n "${DISPLAY:-}" ]; then
    exec ./kov4
fi
exec "$root/tools/headless-x.sh" timeout --foreground --preserve-status -s TERM "$seconds" ./kov4
