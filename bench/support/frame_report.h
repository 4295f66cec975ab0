// The figures of a benchmark that measures whole frames: the time a frame takes, one item's
// share of it (counter `perItem`), the share of the 16.7 ms frame, and allocations per frame.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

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

// Runs `frame` once to warm up, then once per iteration, and reports the frames.
template <class Frame>
void ZvBenchRunFrames(benchmark::State& state, const char* perItem, int items, Frame&& frame) {
    frame();
    const ZvBenchAllocCounts before = ZvBenchAllocNow();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ZvBenchReportFrame(state, seconds, perItem, items, ZvBenchAllocNow() - before);
}
