#!/bin/bash
# run.sh: installs what is missing, builds, and runs the program (under the headless X
# server when no display is set).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" run
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j "$(nproc)"
echo "There is nothing to run yet: the framework has no program of its own so far." >&2
exit 0
