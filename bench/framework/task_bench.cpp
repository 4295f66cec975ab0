// One frame of the task tree (Pre, Main, Draw, Post, CleanUp) over 5,000 tasks laid out like
// the game: a root, 26 managers and their objects.
#include <benchmark/benchmark.h>

#include "framework/task/ml_task.h"

namespace {

class BenchTask : public MlTask {
public:
    explicit BenchTask(MlTaskSystem* s) : MlTask(s) {}
    explicit BenchTask(MlTask* p) : MlTask(p) {}
    void Main() override { ++m_user; }
    void Draw() override { ++m_user; }
};

void BM_TaskTreeFrame(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    constexpr int kManagers = 26;
    MlTaskSystem sys;
    BenchTask* root = new BenchTask(&sys);
    BenchTask* managers[kManagers];
    for (auto& m : managers) m = new BenchTask(root);
    for (int i = 0; i < total - kManagers - 1; ++i) new BenchTask(managers[i % kManagers]);
    for (auto _ : state) {
        sys.ExecPre();
        sys.ExecMain();
        sys.ExecDraw();
        sys.ExecPost();
        sys.ExecCleanUp();
    }
    benchmark::DoNotOptimize(root->m_user);
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_TaskTreeFrame)->Arg(5000);

}  // namespace
