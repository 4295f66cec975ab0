#!/bin/bash
# record-stage1.sh [-j N]: plays the first stage with the automatic player of
# tests/game/program/stage1_record_test.cpp and writes what it did as the shipped input scripts
# tools/play-stage1.input (it clears the stage) and tools/lose-stage1.input (it plays the street,
# then never shoots), the fourth stage tools/play-stage4.input (from ZV_START_STAGE=3, its
# scenes and its boss, whose weak point it shoots, to the clear), and plays the second stage from its start
# (ZV_START_STAGE=1) through its scenes and its elevator boss to its clear as
# tools/play-stage2.input, and to its game over as tools/lose-stage2.input (the canal played,
# then never a shot); the third stage from its start (ZV_START_STAGE=2) through its scenes
# into its train boss's fight as tools/play-stage3.input; the fifth stage from ZV_START_STAGE=4
# through its scenes and its boss (the wave missiles shot down, the boss inside its windows) to
# its clear as tools/play-stage5.input; and the last
# stage's boss fight
# from ZV_START_STAGE=5 to its clear as tools/stage6-boss.input.
# Run it again when the stage, its zombies or their motions change, then run the end-to-end
# tests (game_tests --gtest_filter='XDisplayStage[123]*'). ZV_BUILD_DIR names another build tree
# than build/; -j N builds with at most N jobs (default: the number of processors).
# --credit records only the whole credit, tools/full-credit.input (no ZV_START_STAGE: the six
# stages as the recordings above play them, the result screens, the ending and the name A, C, E
# shot in the name entry, to the game over), which tools/full-credit.sh and tools/run.sh play.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${ZV_JOBS:-$(nproc)}
usage() { echo "usage: record-stage1.sh [-j N] [--credit]" >&2; exit 2; }
recordings="PlayTheFirstStage LoseTheFirstStage PlayTheFourthStage PlayTheSecondStagesBoss LoseTheSecondStage PlayTheThirdStage PlayTheFifthStage PlayTheSixthStageBoss"
while [ $# -gt 0 ]; do
    case "$1" in
    -j) [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]{0,3}$ ]] || usage; jobs=$2; shift 2 ;;
    --credit) recordings=PlayAWholeCredit; shift ;;
    *) usage ;;
    esac
done
build=${ZV_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target game_tests >/dev/null
# Each recording runs in a process of its own (the fixed frame clock is read at the first
# start); its output is kept beside the build.
status=0
for t in $recordings; do
    log=$build/record-stage1-$t.log
    if ZV_RECORD_DIR="$root/tools" "$root/tools/headless-x.sh" "$build/tests/game_tests" \
        --gtest_also_run_disabled_tests --gtest_filter="XDisplayStage1Record.DISABLED_$t" >"$log" 2>&1; then
        grep '^wrote ' "$log" || true
    else
        echo "record-stage1.sh: $t failed; see $log" >&2
        status=1
    fi
done
exit "$status"
