#!/bin/bash
# valgrind.sh [BINARY...]: runs the test binaries of the normal build under valgrind's memcheck,
# each cut into shards that run side by side. No display is given, so every case that opens a
# GL context or an X window skips (software GL under valgrind is slow and its driver's own
# reports would bury ours); all other cases run. Fails on any memcheck error (invalid reads
# and writes, uses of uninitialised values, bad frees, definite leaks) and on any failing case.
# Logs land in build/valgrind/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" valgrind
dir="$root/build"
cmake -S "$root" -B "$dir" -DZV_WERROR="${ZV_WERROR:-OFF}" -DZV_DEBUG_LINES="${ZV_DEBUG_LINES:-OFF}" >/dev/null
cmake --build "$dir" -j "${ZV_JOBS:-$(nproc)}" >/dev/null

binaries=("$@")
if [ ${#binaries[@]} -eq 0 ]; then
    for t in "$dir"/tests/*_tests; do [ -x "$t" ] && binaries+=("$(basename "$t")"); done
fi
logs="$dir/valgrind"
rm -rf "$logs"
mkdir -p "$logs"
shards=${ZV_VALGRIND_SHARDS:-4}
# Cases that run in the other configurations only:
# - a wait bounded by wall-clock time with a margin of a few milliseconds, or a tick rate
#   timed against the wall clock (valgrind runs code 20 to 50 times slower, with every shard
#   competing for the cores);
# - a program that cannot start: valgrind turns posix_spawn's vfork into a fork, so the child's
#   failed exec comes back as exit status 127 instead of an error from the spawn.
excluded="ArcadeServer.ALateReplyIsCollectedOnTheNextIdleStep:AqsFs.WaitVsyncFollowsTheTick:PfCommand.RunsProgramsWithoutAShell"

# One shard of one binary; its status (0 passed, 99 memcheck errors, else failing cases) goes
# to a file beside its log.
run_shard() {
    local bin=$1 shard=$2 log="$logs/$1.$2.log"
    local status=0
    (cd "$logs" && env -u DISPLAY -u ZV_REQUIRE_DISPLAY ZV_TEST_OUTPUT="$logs/output" \
        GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$shard" \
        valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite --num-callers=40 --child-silent-after-fork=yes \
        --suppressions="$root/tools/valgrind.supp" \
        "$dir/tests/$bin" --gtest_color=no --gtest_filter="-$excluded") >"$log" 2>&1 || status=$?
    echo "$status" >"$logs/$bin.$shard.status"
}
export -f run_shard
export dir logs shards root excluded

echo "== valgrind over ${#binaries[@]} test binaries, $shards shards each; left out: ${excluded//:/ }"
start=$(date +%s)
for b in "${binaries[@]}"; do
    for ((s = 0; s < shards; s++)); do echo "$b $s"; done
done | xargs -P "${ZV_JOBS:-$(nproc)}" -n 2 bash -c 'run_shard "$0" "$1"'

status=0
printf '%-18s %6s %8s  %s\n' binary passed skipped result
for b in "${binaries[@]}"; do
    passed=0 skipped=0 result=ok
    for ((s = 0; s < shards; s++)); do
        log="$logs/$b.$s.log"
        p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$log" | tail -1)
        k=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\{0,1\}, listed below:/\1/p' "$log" | tail -1)
        passed=$((passed + ${p:-0}))
        skipped=$((skipped + ${k:-0}))
        case "$(cat "$logs/$b.$s.status")" in
            0) ;;
            99) result="memcheck errors"; status=1; grep -m 30 -E "^==[0-9]+== " "$log" | sed "s|^|$b.$s: |" >&2 ;;
            *) [ "$result" = ok ] && result="failing cases"; status=1
               grep -E "^\[  FAILED  \] [A-Za-z]" "$log" | sed "s|^|$b.$s: |" >&2 ;;
        esac
    done
    printf '%-18s %6s %8s  %s\n' "$b" "$passed" "$skipped" "$result"
done
echo "== valgrind finished in $(( $(date +%s) - start )) s; logs in $logs"
exit $status
