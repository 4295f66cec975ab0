// The three particle emitters drawn under the headless X server on the scene kernel's real
// primitive node and texture essences, read back pixel by pixel.
#include <vector>

#include "scene/kernel/ryk_math.h"
#include "tests/utility/ulfrex/momentum/draw_fixture.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_ex.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_nd.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_pv.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"

namespace {

// A model whose every node stands at (0, -0.5, 0).
class LowNode : public RykSpangleBase {
public:
    int AttachResource(RykEssenceBase*) override { return 1; }
    int GetNodeMatrix(RyMatrix* out, unsigned) override {
        RykMatrixUnit(out);
        out->m[13] = -0.5f;
        return 1;
    }
};

using ParticlePixels = EffectDrawing;

// One long-lived 0.4-wide particle of the colour, still.
UbParticleArea Still(float r, float g, float b) {
    UbParticleArea e;
    e.limitMode = kUfmLimitCount;
    e.limit = 1.0f;
    e.width[0] = e.width[1] = e.height[0] = e.height[1] = 0.4f;
    e.removalValue = 1000.0f;
    e.colorKeys = {{0, r, g, b, 1}};
    return e;
}

TEST_F(ParticlePixels, AQuadAndTwoSpritesShowWhereTheirEmittersPutThem) {
    // A red billboard at the top left, a green point sprite at the top right and a blue node
    // sprite at the node below the middle, all on one hidden primitive leaf.
    UbParticleBillboardEx ex;
    ex.e = Still(1, 0, 0);
    ex.e.offset[0] = -0.5f, ex.e.offset[1] = 0.5f;
    UbParticleBillboardPV pv;
    pv.e = Still(0, 1, 0);
    pv.e.offset[0] = 0.5f, pv.e.offset[1] = 0.5f;
    UbParticleBillboardND nd;
    nd.limitMode = kUfmLimitCount;
    nd.limit = 1.0f;
    nd.width[0] = nd.width[1] = nd.height[0] = nd.height[1] = 0.4f;
    nd.life[0] = nd.life[1] = 1000.0f;
    nd.colorKeys = {{0, 0, 0, 1, 1}};
    UbLeafControl c;
    c.flags = 0x002;  // the leaf's own polygon hidden
    c.nodeKind = 8;
    c.lifeMin = -1.0f;
    c.emitInterval = 0.0f;
    c.resources[0] = {0};
    UbMomList l;
    l.moms = {UbMom(_ufmParticleBillboardEx::GetId(), UbParticleBillboardExBlock(ex)),
              UbMom(_ufmParticleBillboardPV::GetId(), UbParticleBillboardPVBlock(pv)),
              UbMom(_ufmParticleBillboardND::GetId(), UbParticleBillboardNDBlock(nd))};
    c.lists = {l};
    UbBranchData b;
    b.leaves = {c};
    UbTrunkData t;
    t.branches = {b};
    LowNode model;
    Play({t}, {{UbPlainChunk("DDS ", QxWriteDds(QxDdsSpec(), std::vector<uint8_t>(64, 0xFF))), -1}}, &model);
    srand(3);
    for (int f = 0; f < 3; ++f) Frame();
    m_ctx.SavePng("effect_particles");
    for (_ufkMomBase* m = m_pTrunk->m_ppBranches[0]->m_ppLists[0]->m_pMoms; m; m = m->m_pNext)
        EXPECT_FALSE(m->IsFailed()) << m->m_pRecord->kind;
    ExpectRgb(16, 48, 255, 0, 0, "billboard");
    ExpectRgb(48, 48, 0, 255, 0, "point sprite");
    ExpectRgb(32, 16, 0, 0, 255, "node sprite");
    // 0.4 wide is 12.8 pixels: 8 pixels off the middle is outside.
    ExpectRgb(16 + 8, 48, 0, 0, 0, "beside the billboard");
    ExpectRgb(48, 48 - 8, 0, 0, 0, "below the point sprite");
    ExpectRgb(32 + 8, 16, 0, 0, 0, "beside the node sprite");
    ExpectRgb(32, 32, 0, 0, 0, "the middle");
    delete m_pTrunk;
    m_pTrunk = nullptr;
}

}  // namespace
