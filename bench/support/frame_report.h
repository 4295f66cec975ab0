// The figures of a benchmark that measures whole frames: the time a frame takes, one item's
// share of it (counter `perItem`), the share of the 16.7 ms frame, and allocations per frame.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/alloc_count.h"

constexpr double kZvBenchFrameBudgetUs = 1e6 / 60.0;

inline void ZvBenchReportFrame(benchmark::State& state, double seconds, const char* perItem, int items,
                               const ZvBenchAllocCounts& a) {
    const double frames = static_cast<double>(state.iterations());
    if (frames <= 0) return;
    const double frameUs = seconds * 1e6 / frames;
    state.counters["frame_us"] = frameUs;
    state.counters[perItem] = frameUs * 1e3 / items;
    state.counters["budget_%"] = 100.0 * frameUs / kZvBenchFrameBudgetUs;
    state.counters["arena_allocs/frame"] = static_cast<double>(a.arena) / frames;
    state.counters["heap_allocs/frame"] = static_cast<double>(a.heap) / frames;
    state.counters["malloc/frame"] = static_cast<double>(a.malloc) / frames;
    state.counters["new/frame"] = static_cast<double>(a.cxx) / frames;
}
