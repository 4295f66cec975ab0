#!/bin/bash
# run.sh [ARGS...]: installs what is missing, builds, and runs the program (under the headless
# X server when no display is set). Until the game exists the program is the framework's
# sample (tools/sample/); ARGS go to it (--frames N ends it after N frames).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" run
cmake -S "$root" -B "$root/build" >/dev/null
# Only the program and what it links: the first frame comes without waiting for the tests.
cmake --build "$root/build" -j "$(nproc)" --target zv_sample
program="$root/build/tools/sample/zv_sample"
if [ -n "${DISPLAY:-}" ]; then
    exec "$program" "$@"
fi
# Nobody can press Escape on the headless server: stop after ten seconds unless told.
[ $# -eq 0 ] && set -- --frames 600
exec "$root/tools/headless-x.sh" "$program" "$@"
