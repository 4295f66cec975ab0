// The attract ranking's frame: the program started in this process under the headless display
// is taken to the ranking screen, and once its first five rows have come in, 200 of its frames
// are measured, each a step of 1.0 without the pacer's wait: the screen's 131 sprites (ten rows
// of plate, place, name, seven digits and total rank, and the heading) stepped and drawn with
// its 3D set behind them. The screen's tasks (stepping the sprites and queueing their batches)
// against the 16.7 ms frame, the rendering of the environments and the whole frame, each its
// median, and the allocations the frames make.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/game/kov4_rig.h"
#include "bench/support/alloc_count.h"
#include "bench/support/frame_report.h"
#include "game/core/frame_rate.h"
#include "game/director/mode_ctrl.h"
#include "game/screens/attract_screens.h"

namespace {

constexpr int kFrames = 200;
// The first group of rows is in from 342 frames after the screen is ready.
constexpr int kRowsInFrames = 350;

using Clock = Kov4PhaseProbe::Clock;

void Frame() { myapp->RunFrame(); }

// The ranking asked for from the advertising screen, until its rows are made.
bool ReachRanking(Kov4PhaseProbe** before) {
    for (int f = 0; f < 4000; ++f) {
        // The probe before the screen: made before the screen is, among the controller's children.
        if (!*before && GetMainMode() == kModeAdvertise) *before = new Kov4PhaseProbe(ModeCtrlTask());
        if (GetMainMode() == kModeAdvertise && !ModeCtrl_IsChangePending()) ModeCtrl_SetNextMode(kModeRanking);
        if (GetMainMode() == kModeRanking && ModeCtrl->m_modeTask && (ModeCtrl->m_modeTask->m_flag & kScreenDataReady))
            return true;
        Frame();
    }
    return false;
}

void BM_AttractRankingFrame(benchmark::State& state) {
    Kov4BenchMarkers markers;
    std::string work;
    if (!Kov4BenchStartStepped(state, &markers, &work)) return;
    Kov4PhaseProbe* before = nullptr;
    const bool ready = ReachRanking(&before);
    Kov4PhaseProbe* after = ready ? new Kov4PhaseProbe(ModeCtrlTask()) : nullptr;
    for (int f = 0; ready && f < kRowsInFrames; ++f) Frame();
    if (!ready) {
        Kov4BenchGiveUp(state, work, "the ranking never came");
        return;
    }
    std::vector<double> whole(kFrames), screen(kFrames), render(kFrames);
    ZvBenchAllocCounts allocs = {};
    for (auto _ : state) {
        const ZvBenchAllocCounts start = ZvBenchAllocNow();
        for (int i = 0; i < kFrames; ++i) {
            const Clock::time_point t0 = Clock::now();
            Frame();
            whole[size_t(i)] = Kov4Us(t0, Clock::now());
            // The screen's tasks in Pre, Main and the Draw phase that queues its sprites, then
            // the environments' rendering.
            screen[size_t(i)] = Kov4Us(before->pre, after->pre) + Kov4Us(before->main, after->main) +
                                Kov4Us(before->draw, after->draw);
            render[size_t(i)] = Kov4Us(after->draw, before->post);
        }
        allocs = ZvBenchAllocNow() - start;
    }
    FrameRateMgr_SetClock(nullptr);
    const double screenUs = Kov4Median(screen);
    state.counters["screen_us"] = screenUs;
    state.counters["screen_budget_%"] = 100.0 * screenUs / kZvBenchFrameBudgetUs;
    state.counters["render_us"] = Kov4Median(render);
    state.counters["frame_us"] = Kov4Median(whole);
    state.counters["sprites"] = kRankingSprites;
    state.counters["allocs/frame"] = double(allocs.Total()) / kFrames;
    if (GetMainMode() != kModeRanking) state.SkipWithError("the ranking ended before the frames were measured");
    Kov4BenchFinish(work);
}
BENCHMARK(BM_AttractRankingFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
