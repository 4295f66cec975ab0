// The game's idle frame after power-on: the whole frame body (begin of frame, input and file
// servers, the task phases, rendering of the 18 environments, the server passes, the end of
// frame with the buffer swap) over 600 frames, with the pacer measuring instead of waiting,
// against the 16.7 ms frame: its minimum, median and maximum and what a frame allocates. The
// frames that enter a mode (the title's entry builds its tasks, and the GL driver compiles the
// shaders they bring) are counted apart from the steady frames: their allocations and their
// number, and the allocations of a steady frame.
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
#include "game/core/upper_links.h"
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
    ZvBenchAllocCounts steady = {}, entry = {};
    int entries = 0;
    for (auto _ : state) {
        for (double& t : us) {
            const int mode = GetMainMode();
            const ZvBenchAllocCounts before = ZvBenchAllocNow();
            const auto t0 = std::chrono::steady_clock::now();
            Frame();
            t = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            const ZvBenchAllocCounts made = ZvBenchAllocNow() - before;
            if (GetMainMode() != mode) {
                entry = entry + made;
                ++entries;
            } else {
                steady = steady + made;
            }
        }
    }
    std::sort(us.begin(), us.end());
    const double steadyFrames = double(std::max(1, kFrames - entries));
    state.counters["min_us"] = us.front();
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["max_us"] = us.back();
    state.counters["budget_%"] = 100.0 * us[us.size() / 2] / kZvBenchFrameBudgetUs;
    state.counters["heap_allocs/frame"] = double(steady.heap) / steadyFrames;
    state.counters["malloc/frame"] = double(steady.malloc) / steadyFrames;
    state.counters["new/frame"] = double(steady.cxx) / steadyFrames;
    state.counters["mode_entries"] = entries;
    state.counters["mode_entry_heap_allocs"] = double(entry.heap);
    state.counters["mode_entry_malloc"] = double(entry.malloc);
    state.counters["mode_entry_new"] = double(entry.cxx);
    Kov4BenchFinish(work);
}
BENCHMARK(BM_Kov4IdleFrameAfterPowerOn)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
