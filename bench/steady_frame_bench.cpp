// A game frame's foundation work measured against the 16.7 ms frame: 60 characters posing a
// 60-bone body from its motion, alone and inside the task tree's phases over 5,000 tasks, with
// every allocation counted over steady-state frames (there must be none).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/qxlib/qx_bench_body.h"
#include "bench/support/alloc_count.h"
#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"

namespace {

using namespace qxbench;

constexpr int kCharacters = 60;
constexpr int kTasks = 5000;
constexpr int kManagers = 26;
constexpr int kWarmUpFrames = 8;

// One character: its own pose buffers and its place in its motion.
struct Character {
    Pose pose;
    float frame = 0.0f;
    void Step(const Body& b) {
        qxCalcMatrixPaletteMotion(pose.palette, nullptr, b.object, b.walk, frame, &pose.base, &pose.stack, 0);
        frame = NextFrame(frame);
    }
};

Character* Characters() {
    static Character c[kCharacters];
    static bool spread = false;
    if (!spread) {
        for (int i = 0; i < kCharacters; ++i) c[i].frame = 3.1f * i;  // not all in step
        spread = true;
    }
    return c;
}

void BM_QxPoseFrame60x60(benchmark::State& state) {
    const Body& b = Shared();
    Character* cs = Characters();
    for (int f = 0; f < kWarmUpFrames; ++f)
        for (int i = 0; i < kCharacters; ++i) cs[i].Step(b);
    const ZvBenchAllocCounts before = ZvBenchAllocNow();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < kCharacters; ++i) cs[i].Step(b);
        benchmark::DoNotOptimize(cs[kCharacters - 1].pose.palette[kBones - 1].m[12]);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ZvBenchReportFrame(state, seconds, "node_ns", kCharacters * kBones, ZvBenchAllocNow() - before);
    state.SetItemsProcessed(state.iterations() * kCharacters * kBones);
}
BENCHMARK(BM_QxPoseFrame60x60)->Unit(benchmark::kMicrosecond);

class Counter : public MlTask {
public:
    explicit Counter(MlTaskSystem* system) : MlTask(system) {}
    explicit Counter(MlTask* parent) : MlTask(parent) {}
    void Main() override { ++m_user; }
    void Draw() override { ++m_user; }
};

// A character task poses in Main, as the game's characters do.
class Posing : public MlTask {
public:
    Posing(MlTask* parent, Character* c) : MlTask(parent), m_character(c) {}
    void Main() override { m_character->Step(Shared()); }

private:
    Character* m_character;
};

void BM_SteadyFrameTaskTreeAndPosing(benchmark::State& state) {
    Character* cs = Characters();
    MlTaskSystem sys;
    MlTask* root = new Counter(&sys);
    MlTask* managers[kManagers];
    for (MlTask*& m : managers) m = new Counter(root);
    for (int i = 0; i < kCharacters; ++i) new Posing(managers[i % kManagers], &cs[i]);
    for (int i = 0; i < kTasks - 1 - kManagers - kCharacters; ++i) new Counter(managers[i % kManagers]);
    auto frame = [&] {
        sys.ExecPre();
        sys.ExecMain();
        sys.ExecDraw();
        sys.ExecPost();
        sys.ExecCleanUp();
    };
    for (int f = 0; f < kWarmUpFrames; ++f) frame();
    const ZvBenchAllocCounts before = ZvBenchAllocNow();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ZvBenchReportFrame(state, seconds, "node_ns", kCharacters * kBones, ZvBenchAllocNow() - before);
}
BENCHMARK(BM_SteadyFrameTaskTreeAndPosing)->Unit(benchmark::kMicrosecond);

}  // namespace
