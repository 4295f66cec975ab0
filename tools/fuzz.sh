#!/bin/bash
# fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets with clang and runs each for
# SECONDS (default 30) from seeds made by the project's writers. Fails on any finding.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-30}
shift || true
bash "$root/tools/deps.sh" fuzz
dir="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DZV_BUILD_FUZZERS=ON -DZV_BUILD_TESTS=OFF \
    -DZV_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "$(nproc)" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for t in "$dir"/tests/fuzz/*_fuzz; do [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz.sh: no fuzz targets yet"
    exit 0
fi
status=0
for t in "${targets[@]}"; do
    corpus="$dir/corpus/$t"
    mkdir -p "$corpus" "$dir/findings"
    ZV_FUZZ_SEED_DIR="$corpus" "$dir/tests/fuzz/$t" -runs=0 "$corpus" >/dev/null 2>&1 || true
    echo "== $t ($secs s)"
    if ! "$dir/tests/fuzz/$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$dir/findings/$t-" -print_final_stats=1 "$corpus" >"$dir/findings/$t.log" 2>&1; then
        echo "fuzz.sh: $t found a fault; log: $dir/findings/$t.log" >&2
        tail -40 "$dir/findings/$t.log" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units" "$dir/findings/$t.log" || true
    fi
done
exit $status
