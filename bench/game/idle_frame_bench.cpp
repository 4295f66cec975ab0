// The game's idle frame after power-on: the whole frame body (begin of frame, input and file
// servers, the task phases, rendering of the 18 environments, the server passes, the end of
// frame with the buffer swap) over 600 frames, with the pacer measuring instead of waiting,
// against the 16.7 ms frame: its minimum, median and maximum and what a frame allocates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/support/alloc_count.h"
#include "bench/game/kov4_rig.h"
#include "bench/support/frame_report.h"
#include "game/program/app_main.h"
#include "game/core/frame_rate.h"
#include "game/program/my_app.h"

namespace {

constexpr int kFrames = 600;
constexpr int kPowerOnFrames = 60;

void Frame() { myapp->RunFrame(); }

void BM_Kov4IdleFrameAfterPowerOn(benchmark::State& state) {
    std::string work;
    if (!Kov4BenchStart(state, &work)) return;
    for (int i = 0; i < kPowerOnFrames; ++i) Frame();
    // The pacer measures (mode 1) rather than waits, so a frame is its work alone.
    const tagFRAMERATE_CONFIG measure = {1, 0, 0, 16667, 5};
    FrameRateMgr_Init(&measure);
    std::vector<double> us(kFrames);
    ZvBenchAllocCounts allocs = {};
    for (auto _ : state) {
        const ZvBenchAllocCounts before = ZvBenchAllocNow();
        for (double& t : us) {
            const auto t0 = std::chrono::steady_clock::now();
            Frame();
            t = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        }
        allocs = ZvBenchAllocNow() - before;
    }
    std::sort(us.begin(), us.end());
    state.counters["min_us"] = us.front();
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["max_us"] = us.back();
    state.counters["budget_%"] = 100.0 * us[us.size() / 2] / kZvBenchFrameBudgetUs;
    state.counters["heap_allocs/frame"] = double(allocs.heap) / kFrames;
    state.counters["malloc/frame"] = double(allocs.malloc) / kFrames;
    state.counters["new/frame"] = double(allocs.cxx) / kFrames;
    Kov4BenchFinish(work);
}
BENCHMARK(BM_Kov4IdleFrameAfterPowerOn)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
