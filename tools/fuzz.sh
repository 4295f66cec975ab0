#!/bin/bash
# fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets of tests/fuzz/ with clang and
# runs each for SECONDS (default 30; 0 replays the corpus once) from seeds made by the
# project's own writers, several targets at once (ZV_FUZZ_JOBS, default the number of
# processors). Fails on any finding: a crash, a sanitizer report, a leak, an input slower than
# 10 s or one that needs more than 2 GB. Corpora grow in build-fuzz/corpus/<target>/ from run
# to run; findings and logs land in build-fuzz/findings/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-30}
shift || true
case "$secs" in
    ''|*[!0-9]*) echo "usage: fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2 ;;
esac
bash "$root/tools/deps.sh" fuzz
dir="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DZV_BUILD_FUZZERS=ON -DZV_BUILD_TESTS=OFF -DZV_WERROR="${ZV_WERROR:-OFF}" \
    -DZV_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "${ZV_JOBS:-$(nproc)}" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for t in "$dir"/tests/fuzz/*_fuzz; do [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz.sh: no fuzz targets yet"
    exit 0
fi
for t in "${targets[@]}"; do
    if [ ! -x "$dir/tests/fuzz/$t" ]; then
        echo "fuzz.sh: no target $t (targets are tests/fuzz/<name>_fuzz.cpp)" >&2
        exit 2
    fi
done

findings="$dir/findings"
mkdir -p "$findings"
# Inputs of earlier runs stay; only those newer than this mark are this run's.
mark="$findings/.run-start"
touch "$mark"
# UBSan reports must end the run, or libFuzzer would never see them as findings.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

# One target: seeds into its corpus, then a bounded run. The status file says how it ended.
run_one() {
    local t=$1 corpus="$dir/corpus/$1" log="$findings/$1.log"
    mkdir -p "$corpus"
    rm -f "$findings/$t.status"
    ZV_FUZZ_SEED_DIR="$corpus" "$dir/tests/fuzz/$t" -runs=0 "$corpus" >/dev/null 2>&1 || true
    # 0 seconds replays the corpus once (libFuzzer's own 0 would mean no limit).
    local bound=(-max_total_time="$secs")
    [ "$secs" = 0 ] && bound=(-runs=0)
    if "$dir/tests/fuzz/$t" "${bound[@]}" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
        -artifact_prefix="$findings/$t-" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
        echo ok >"$findings/$t.status"
    else
        echo failed >"$findings/$t.status"
    fi
}

jobs=${ZV_FUZZ_JOBS:-$(nproc)}
echo "== fuzzing ${#targets[@]} targets, $secs s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-24s %12s %10s %8s  %s\n' target executions "exec/s" corpus result
for t in "${targets[@]}"; do
    log="$findings/$t.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    files=$(find "$dir/corpus/$t" -type f | wc -l)
    result=$(cat "$findings/$t.status" 2>/dev/null || echo failed)
    printf '%-24s %12s %10s %8s  %s\n' "$t" "${runs:--}" "${rate:--}" "$files" "$result"
    if [ "$result" != ok ]; then
        status=1
        {
            echo "fuzz.sh: $t found a fault; log: $log"
            find "$findings" -name "$t-*" -newer "$mark" | sed 's/^/  input: /'
            grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$log" | head -5
            tail -30 "$log"
        } >&2
    fi
done
exit $status
