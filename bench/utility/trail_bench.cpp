// The trails at full load: 128 blur belts and 128 billboard tails, each with a history of 32
// samples and 32 vertex pairs, following a circling node and rebuilt every frame (exec, draw,
// post-exec) against the 16.7 ms frame, and what a frame allocates (nothing once sized).
#include <benchmark/benchmark.h>

#include "bench/support/frame_report.h"
#include "bench/utility/effect_bench.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "utility/ulfrex/momentum/ufm_billboard_tail.h"
#include "utility/ulfrex/momentum/ufm_blur_belt.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"

namespace {

constexpr int kTrails = 128;
constexpr int kSamples = 32;

// A node circling the origin, one turn in 120 frames, turning as it goes.
class CirclingNode : public RykSpangleBase {
public:
    int AttachResource(RykEssenceBase*) override { return 1; }
    int GetNodeMatrix(RyMatrix* out, unsigned) override {
        RykMatrixUnit(out);
        RykMatrixRotateY(out, m_frame * 546, nullptr);
        out->m[12] = 10.0f * RykCos(m_frame * 546);
        out->m[14] = 10.0f * RykSin(m_frame * 546);
        return 1;
    }
    int m_frame = 0;
};

// Trails of the play that drew a strip in the last frame.
template <class C>
int Shown(const UfkBenchPlay& play) {
    int n = 0;
    for (_ufkLeaf* l = play.Trunk()->m_ppBranches[0]->m_ppLists[0]; l; l = l->m_pNextLeaf)
        n += static_cast<C*>(l->m_pMoms)->Shown();
    return n;
}

template <class C>
void Run(benchmark::State& state, const UbBlock& block) {
    const UbMomData mom = UbMom(C::GetId(), block);
    UfkBenchPlay play(kTrails, true);
    CirclingNode node;
    play.Play(kTrails, {mom}, 1, false, 8, &node);
    // Fill the histories first.
    for (int f = 0; f < kSamples + 8; ++f, ++node.m_frame) play.Frame();
    ZvBenchRunFrames(state, "trail_ns", kTrails, [&] {
        ++node.m_frame;
        play.Frame();
    });
    state.counters["shown"] = Shown<C>(play);
    state.SetItemsProcessed(state.iterations() * kTrails);
}

void BM_UfmBlurBelts128(benchmark::State& state) {
    UbBlurBelt p;
    p.history = p.segments = kSamples - 1;
    p.alphaDecrease = 1.0f / kSamples;
    p.a.widthMode = 1;
    p.a.widthAmount = 0.5f;
    p.b.offset[1] = 3.0f;
    p.b.widthMode = 2;
    p.b.widthAmount = 0.5f;
    p.colorSource = 3;
    p.pull = 1.0f;
    Run<_ufmBlurBelt>(state, UbBlurBeltBlock(p));
}
BENCHMARK(BM_UfmBlurBelts128)->Unit(benchmark::kMicrosecond);

void BM_UfmBillboardTails128(benchmark::State& state) {
    UbBillboardTail p;
    p.history = kSamples - 1;
    p.segments = kSamples - 1;  // 32 points, 32 pairs
    p.alphaDecrease = 1.0f / kSamples;
    p.node = 0;
    p.headWidth = 2.0f;
    p.joint = 1;
    p.textureMode = 1;
    p.colorSource = 3;
    p.pull = 1.0f;
    Run<_ufmBillboardTail>(state, UbBillboardTailBlock(p));
}
BENCHMARK(BM_UfmBillboardTails128)->Unit(benchmark::kMicrosecond);

}  // namespace
