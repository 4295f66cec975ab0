// The value commands at full load, 4096 primitive leaves (the spangle pool) played frame by frame
// (exec, draw, post-exec) against the 16.7 ms frame, and what a frame allocates: each leaf with
// a goal, a sin and a rate command; and each with four goal-type commands (a looping translate
// goal on the branch clock, a random rotate goal redrawn every frame, a colour goal of sine and
// power curves, an add-goal scale).
#include <benchmark/benchmark.h>

#include "bench/support/frame_report.h"
#include "bench/utility/effect_bench.h"
#include "tools/ulfrexwriter/ub_params.h"

namespace {

constexpr int kLeaves = 4096;

UbGoalKey BenchKey(float x, float duration, uint32_t interpolation) {
    UbGoalKey k;
    k.goal[0] = k.goal[1] = x;
    k.duration = duration;
    k.interpolation = interpolation;
    k.power = 2.0f;
    k.next = 1;
    return k;
}

void BM_UfmGoalCommands4096Leaves(benchmark::State& state) {
    UfkBenchPlay play(kLeaves);
    const UbKeyRecords path = {UbTranslateGoalKey(BenchKey(3, 7, 0)), UbTranslateGoalKey(BenchKey(-2, 5, 1)),
                               UbTranslateGoalKey(BenchKey(1, 9, 2))};
    const UbKeyRecords rates = {UbVectorGoalKey(BenchKey(0.01f, 30, 1)), UbVectorGoalKey(BenchKey(-0.01f, 30, 1))};
    UbRandomGoalKey wander;
    wander.goal[1][1] = 360.0f;
    wander.duration[0] = 10.0f;
    wander.duration[1] = 20.0f;
    wander.next = 1;
    const UbKeyRecords fade = {UbScalarGoalKey(BenchKey(0.2f, 11, 1)), UbScalarGoalKey(BenchKey(0.9f, 13, 2))};
    play.Play(kLeaves, {UbMom(8, UbListsBlock({path}).U32(1)),
                        UbMom(29, UbListsBlock({{UbVectorRandomGoalKey(wander)}}).I32(3).U32(0)),
                        UbMom(204, UbListsBlock({fade, fade, fade, fade}).U32(0).U32(0).U32(0)),
                        UbMom(50, UbListsBlock({rates}).U32(0))});
    ZvBenchRunFrames(state, "leaf_ns", kLeaves, [&] { play.Frame(); });
    state.SetItemsProcessed(state.iterations() * kLeaves);
}
BENCHMARK(BM_UfmGoalCommands4096Leaves)->Unit(benchmark::kMicrosecond);

// A looping translate goal, a rotate sin on the branch clock and an accumulating scale.
void BM_UfmValueCommands4096Leaves(benchmark::State& state) {
    UfkBenchPlay play(kLeaves);
    const UbKeyRecords path = {UbTranslateGoalKey(BenchKey(3, 7, 1)), UbTranslateGoalKey(BenchKey(-2, 5, 2))};
    play.Play(kLeaves, {UbMom(8, UbListsBlock({path}).U32(0)),
                        UbMom(26, UbBlock().F32s({90, 0, 30, -15, 15, 0, 45, 10}).U32(1)),
                        UbMom(44, UbBlock().F32s({0, 0, 0, 0.01f, 0.02f, 0.03f}).I32(1).U32(0).U32(0))});
    ZvBenchRunFrames(state, "leaf_ns", kLeaves, [&] { play.Frame(); });
    state.SetItemsProcessed(state.iterations() * kLeaves);
}
BENCHMARK(BM_UfmValueCommands4096Leaves)->Unit(benchmark::kMicrosecond);

}  // namespace
