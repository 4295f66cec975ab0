#!/bin/bash
# test.sh [--sanitize]: installs what is missing, checks the layer order of the includes,
# builds, and runs every test under the headless X server (or the current display when one is
# set). ZV_WERROR=ON makes every warning an error, ZV_DEBUG_LINES=ON keeps line tables only as
# debug information (CI sets both).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" build
# Includes keep the layer order before anything is built.
bash "$root/tools/check-layers.sh"
dir="$root/build"
opts=()
if [ "${1:-}" = "--sanitize" ]; then
    dir="$root/build-asan"
    opts=(-DZV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DZV_BUILD_BENCHMARKS=OFF)
fi
jobs=${ZV_JOBS:-$(nproc)}
began=$(date +%s)
cmake -S "$root" -B "$dir" -DZV_WERROR="${ZV_WERROR:-OFF}" -DZV_DEBUG_LINES="${ZV_DEBUG_LINES:-OFF}" "${opts[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
echo "== $(basename "$dir") built in $(( $(date +%s) - began )) s"
export ZV_REQUIRE_DISPLAY=1
export ZV_TEST_OUTPUT="$dir/test-output"
# The GL driver's threads come and go with each context; the leak checker's record of their
# dynamic thread-local blocks went stale and its exit scan crashed now and then. Static TLS and
# every heap block are still scanned.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Tests compile their shaders afresh (no thread of Mesa's disk cache outliving a test) and
# leave nothing in the home directory.
export MESA_SHADER_CACHE_DISABLE=${MESA_SHADER_CACHE_DISABLE:-true}
# Display tests run side by side, each with its own GL context: software GL's rasterizer
# threads per context are kept few, or the contexts together oversubscribe the processors
# many times over and the slowest tests crawl towards their timeouts.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
cd "$dir"
# The display tests start servers of their own (docs/headless.md); the rest share this one.
began=$(date +%s)
status=0
if [ -n "${DISPLAY:-}" ]; then
    ctest -j "$jobs" --output-on-failure || status=$?
else
    "$root/tools/headless-x.sh" ctest -j "$jobs" --output-on-failure || status=$?
fi
echo "== $(basename "$dir") tests ran in $(( $(date +%s) - began )) s"
exit $status
