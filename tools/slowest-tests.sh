#!/bin/bash
# slowest-tests.sh BUILD_DIR [N]: the N (default 10) slowest tests of the build tree's last
# CTest run, slowest first, each with its time and its time limit; one that took more than a
# third of its limit is marked, as on a slower or busier machine it is the next to fail.
# slowest-tests.sh --gtest LOG_DIR [N]: the slowest cases in the GoogleTest logs (*.log) there,
# as valgrind.sh leaves them.
set -eu
usage() { echo "usage: slowest-tests.sh BUILD_DIR [N] | --gtest LOG_DIR [N]" >&2; exit 2; }
gtest=0
[ "${1:-}" = --gtest ] && { gtest=1; shift; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
dir=$1
n=${2:-10}
case "$n" in ''|*[!0-9]*) usage ;; esac

if [ $gtest = 1 ]; then
    # "[       OK ] Suite.Case (123 ms)"
    cat "$dir"/*.log 2>/dev/null | sed -n 's/^\[ *\(OK\|FAILED\) *\] \([^ ]*\) (\([0-9]*\) ms)$/\3 \2/p' |
        sort -n -r | head -n "$n" | awk '{ printf "%8.1f s  %s\n", $1 / 1000, $2 }'
    exit 0
fi

log="$dir/Testing/Temporary/LastTest.log"
if [ ! -f "$log" ]; then
    echo "slowest-tests.sh: no test run in $dir" >&2
    exit 1
fi
# Each test's limit from CTest's listing: its "name", then among its properties "TIMEOUT" with
# the value on the next line.
# CTest writes a new LastTest.log even when it only lists: the run's is put back after.
limits=$(mktemp) run=$(mktemp)
trap 'cp "$run" "$log"; rm -f "$limits" "$run"' EXIT
cp "$log" "$run"
(cd "$dir" && ctest --show-only=json-v1 2>/dev/null) | awk '
    /^      "name" : / { sub(/^      "name" : "/, ""); sub(/",?$/, ""); name = $0 }
    /"name" : "TIMEOUT"/ { getline; gsub(/[^0-9.]/, ""); print "limit\t" name "\t" $0 }' >"$limits" || true
awk -F'\t' -v n="$n" '
    FNR == NR { limit[$2] = $3; next }
    /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0; next }
    /^Test time = / { t = $0; gsub(/[^0-9.]/, "", t); print t "\t" name "\t" (name in limit ? limit[name] : "") }
' "$limits" "$run" | sort -t$'\t' -k1,1 -g -r | head -n "$n" |
    awk -F'\t' '{ printf "%8.1f s  of %5s s  %s%s\n", $1, ($3 == "" ? "?" : $3 + 0), $2,
                  ($3 != "" && $1 * 3 > $3 ? "  (over a third of its limit)" : "") }'
