// The particle emitters at full load: 128 emitter leaves with pools of 256 (32,768 particles)
// played frame by frame (exec, draw, post-exec) against the 16.7 ms frame, and what a frame
// allocates (nothing once the pools are sized): camera-facing billboards rolling along their
// screen-plane velocity through a sprite sheet with scale and colour curves; node sprites with
// drag, node follow, fade and camera pull on two moving nodes; point sprites in the leaf's space.
#include <benchmark/benchmark.h>

#include "bench/support/frame_report.h"
#include "bench/utility/effect_bench.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_ex.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_nd.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_pv.h"

namespace {

constexpr int kEmitters = 128;
constexpr int kPool = 256;
// 8 a frame living 31 frames keep the pools full.
constexpr int kPerFrame = 8;
constexpr float kLife = 31.0f;

// Two nodes circling at different heights, one turn in 120 frames.
class BenchModel : public RykSpangleBase {
public:
    int AttachResource(RykEssenceBase*) override { return 1; }
    int GetNodeMatrix(RyMatrix* out, unsigned node) override {
        RykMatrixUnit(out);
        RykMatrixRotateY(out, m_frame * 546, nullptr);
        out->m[12] = 10.0f * RykCos(m_frame * 546);
        out->m[13] = 5.0f * float(node);
        return 1;
    }
    int m_frame = 0;
};

UbParticleArea Appearance() {
    UbParticleArea e;
    e.pool = kPool;
    e.count = kPerFrame;
    e.interval = 0.0f;
    e.removalValue = kLife;
    e.radius = 4.0f;
    e.width[1] = 2.0f;
    e.velocity[0][0] = -1.0f, e.velocity[0][1] = 1.0f;
    e.velocity[1][1] = 2.0f;
    e.acceleration[1][0] = e.acceleration[1][1] = -0.05f;
    e.scaleOn = 1;
    e.scaleKeys = {{5, 0.5f, 0.5f}, {25, 2, 1.5f}};
    e.colorMode = 3;
    e.colorKeys = {{0, 1, 1, 0, 1}, {10, 1, 0.5f, 0, 1}, {20, 0.3f, 0.3f, 0.3f, 0}};
    e.cellOn = 1;
    e.across = 4;
    e.down = 4;
    e.endCell = 15;
    e.cellFrames = 2.0f;
    e.cellLoop = 1;
    e.angleMode = 2;
    return e;
}

// Live particles of every emitter of the play.
template <class C>
int Live(const UfkBenchPlay& play) {
    int n = 0;
    for (_ufkLeaf* l = play.Trunk()->m_ppBranches[0]->m_ppLists[0]; l; l = l->m_pNextLeaf)
        for (auto* p = static_cast<C*>(l->m_pMoms)->m_pool.live; p; p = p->next) ++n;
    return n;
}

template <class C>
void Run(benchmark::State& state, const UbBlock& block) {
    UfkBenchPlay play(kEmitters, true);
    BenchModel model;
    play.Play(kEmitters, {UfkBenchPlay::Mom(C::GetId(), block)}, 1, false, 8, &model);
    // Fill the pools first.
    for (int f = 0; f < 40; ++f, ++model.m_frame) play.Frame();
    ZvBenchRunFrames(state, "particle_ns", kEmitters * kPool, [&] {
        ++model.m_frame;
        play.Frame();
    });
    state.counters["particles"] = Live<C>(play);
    state.SetItemsProcessed(state.iterations() * kEmitters * kPool);
}

void BM_UfmParticleBillboards128x256(benchmark::State& state) {
    UbParticleBillboardEx p;
    p.e = Appearance();
    Run<_ufmParticleBillboardEx>(state, UbParticleBillboardExBlock(p));
}
BENCHMARK(BM_UfmParticleBillboards128x256)->Unit(benchmark::kMicrosecond);

void BM_UfmParticleNodeSprites128x256(benchmark::State& state) {
    const UbParticleArea e = Appearance();
    UbParticleBillboardND p;
    p.pool = kPool;
    p.interval = 0.0f;
    p.life[0] = p.life[1] = kLife;
    p.fade = 10.0f;
    p.drag = -0.02f;
    p.dragStops = 1;
    p.followDecay[0] = p.followDecay[1] = 0.05f;
    p.velocity[0][0] = -1.0f, p.velocity[0][1] = 1.0f;
    p.acceleration[1][0] = p.acceleration[1][1] = -0.05f;
    p.scaleOn = 1;
    p.scaleKeys = e.scaleKeys;
    p.colorMode = 3;
    p.colorKeys = e.colorKeys;
    p.cellOn = 1;
    p.across = 4;
    p.down = 4;
    p.endCell = 15;
    p.cellFrames = 2.0f;
    p.cellLoop = 1;
    p.directionMode = 1;
    p.nodes = {UbEmitterNode(), UbEmitterNode()};
    for (uint32_t i = 0; i < 2; ++i) {
        p.nodes[i].node = i;
        p.nodes[i].radius = 2.0f;
        p.nodes[i].count = kPerFrame / 2;
        p.nodes[i].pull = 1.0f;
        p.nodes[i].turnVelocity = 1;
    }
    Run<_ufmParticleBillboardND>(state, UbParticleBillboardNDBlock(p));
}
BENCHMARK(BM_UfmParticleNodeSprites128x256)->Unit(benchmark::kMicrosecond);

void BM_UfmParticlePointSprites128x256(benchmark::State& state) {
    UbParticleBillboardPV p;
    p.e = Appearance();
    p.e.angleMode = 1;
    p.coordinateMode = kUfmPvLeafSpaceTurned;
    Run<_ufmParticleBillboardPV>(state, UbParticleBillboardPVBlock(p));
}
BENCHMARK(BM_UfmParticlePointSprites128x256)->Unit(benchmark::kMicrosecond);

}  // namespace
