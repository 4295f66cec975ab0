#!/bin/bash
# bench.sh [FILTER]: builds the normal configuration and runs the benchmark binary zv_bench
# (every case, or those whose names match the regular expression FILTER), each case
# ZV_BENCH_REPS times (default 5), and writes the medians as a Markdown table with the machine
# it ran on: build/bench/results.md (the raw figures in build/bench/results.json). Cases that
# need a display (shader builds) run under the headless X server when none is set.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" bench
dir="$root/build"
cmake -S "$root" -B "$dir" >/dev/null
cmake --build "$dir" -j "${ZV_JOBS:-$(nproc)}" --target zv_bench >/dev/null
filter=${1:-.}
reps=${ZV_BENCH_REPS:-5}
out="$dir/bench"
# Shader builds are timed as compiles, not as hits in Mesa's disk cache.
export MESA_SHADER_CACHE_DISABLE=true
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run=("$out/zv_bench" --benchmark_filter="$filter" --benchmark_repetitions="$reps"
     --benchmark_report_aggregates_only=true --benchmark_out="$out/results.json" --benchmark_out_format=json)
echo "== zv_bench, $reps runs of each case; console output in $out/console.log"
if [ -n "${DISPLAY:-}" ]; then
    "${run[@]}" >"$out/console.log" 2>&1
else
    "$root/tools/headless-x.sh" "${run[@]}" >"$out/console.log" 2>&1
fi
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
mhz=$(sed -n 's/^cpu MHz[[:space:]]*: \([0-9]*\).*/\1/p' /proc/cpuinfo | head -1)
[ -n "$mhz" ] && cpu="$cpu at $mhz MHz"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
build=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")
threads="llvmpipe on its default of a thread a processor"
[ -n "${LP_NUM_THREADS:-}" ] && threads="llvmpipe on $LP_NUM_THREADS threads"
machine="Measured $(date -u +%Y-%m-%d) on ${cpu:-an unknown processor} ($(nproc) processors, $threads), \
$("$compiler" --version | head -1), $build build, medians of $reps runs, commit \
$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown); load average \
$load_before before and $(cut -d' ' -f1-3 /proc/loadavg) after."
python3 "$root/tools/bench_table.py" "$out/results.json" "$machine" >"$out/results.md"
cat "$out/results.md"
