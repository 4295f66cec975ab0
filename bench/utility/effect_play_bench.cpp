// The effect runtime at full load: one trunk whose branch holds 4096 primitive leaves with
// three commands each, run through exec, draw (sorted through the spangle server's sort
// manager) and post-exec every frame, against the 16.7 ms frame; what a frame allocates.
#include <benchmark/benchmark.h>

#include "bench/support/frame_report.h"
#include "bench/utility/effect_bench.h"
#include "utility/ulfrex/ufk_mombase.h"

namespace {

constexpr int kLeaves = 4096;
constexpr unsigned kMoveKind = 9100;

// A command of the commonest shape: a move along the leaf's axes by its counter.
class Move : public _ufkMomBase {
public:
    Move(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufkMomBase(t, b, l) {}
    void ExecCallingNow(RyMatrix* m, float) override {
        const RyVector v = {0.01f * m_counter, 0.0f, 0.0f, 0.0f};
        CalcTranslateVectorMain(m, TRANS_OWN_AXES, &v, 0);
    }
    static unsigned GetId() { return kMoveKind; }
};

void BM_UfkTrunk4096Leaves(benchmark::State& state) {
    UfkBenchPlay play(kLeaves);
    play.m_registry->AttachMomentum(UfkMomSetUp<Move>, Move::GetId);
    const UbMomData move = UfkBenchPlay::Mom(kMoveKind);
    play.Play(kLeaves, {move, move, move}, 0, true);
    ZvBenchRunFrames(state, "leaf_ns", kLeaves, [&] { play.Frame(); });
    state.SetItemsProcessed(state.iterations() * kLeaves);
}
BENCHMARK(BM_UfkTrunk4096Leaves)->Unit(benchmark::kMicrosecond);

}  // namespace
