// Effects drawn under the headless X server: writer-made effect data on the scene kernel's
// real primitive nodes and texture essences, read back pixel by pixel.
#include <cmath>

#include "qxlib/qxglproc.h"
#include "scene/qx/ryk_light_spangle.h"
#include "scene/qx/ryk_qx_texture.h"
#include "tests/support/qx_gl_view.h"
#include "tests/utility/ulfrex/ulfrex_fixture.h"
#include "tools/qxwriter/dds_writer.h"
#include "utility/ulfrex/momentum/ufm_momentums.h"
#include "utility/ulfrex/ufk_trunk.h"
// Last: X11's macros (Status) would break the kernel's headers.
#include "tests/support/gl_test_context.h"

namespace {

constexpr int kSize = 64;

class EffectDrawing : public UlfrexTest {
protected:
    void SetUp() override {
        UlfrexTest::SetUp();
        ZV_GL_CONTEXT_OR_SKIP(m_ctx, kSize, kSize);
        QxTestOrthoView(kSize);
        m_pEssences->AttachEssence(SetUpQXTextureDDSInstance, essenceTexureDDS_GetMatchingID);
        m_pSpangles = new RykSpangleServer(256);
        m_pSpangles->AttachSpangle(RykQXSpanglePrimitive::SetUp, RykQXSpanglePrimitive::GetId);
        RykSetDefaultSpangleServer(m_pSpangles);
        m_pRegistry = new UfkMomServer;
        UfmAttachValueMomentums(m_pRegistry);
    }
    void TearDown() override {
        delete m_pTrunk;
        delete m_pData;
        delete m_pRegistry;
        RykEraseDefaultSpangleServer();
        delete m_pSpangles;
        UlfrexTest::TearDown();
    }
    void Play(const std::vector<UbTrunkData>& trunks, const std::vector<UbResource>& resources) {
        m_pData = new UfkDataInst(Load(WriteUbda(trunks)));
        m_pData->AttachResource(Load(WriteUbrs(resources)));
        m_pTrunk = new UfkTrunk(1.0f);
        ASSERT_EQ(m_pTrunk->Start(m_pData, 0, nullptr, m_pRegistry), 1);
    }
    void Frame() {
        QxTestClear();
        m_pTrunk->ServerExec(1.0f);
        m_pTrunk->ServerDraw();
        m_pTrunk->ServerPostExec();
    }
    // The colour of a pixel, y from the bottom.
    void ExpectRgb(int x, int y, int r, int g, int b, const char* what) const {
        const uint32_t p = m_ctx.Pixel(x, y);
        EXPECT_NEAR(int(p >> 24), r, 12) << what << " at " << x << "," << y;
        EXPECT_NEAR(int(p >> 16 & 0xFF), g, 12) << what << " at " << x << "," << y;
        EXPECT_NEAR(int(p >> 8 & 0xFF), b, 12) << what << " at " << x << "," << y;
    }

    GlTestContext m_ctx;
    RykSpangleServer* m_pSpangles = nullptr;
    UfkMomServer* m_pRegistry = nullptr;
    UfkDataInst* m_pData = nullptr;
    UfkTrunk* m_pTrunk = nullptr;
};

// A 4 x 4 texture whose columns are red, green, blue and white.
std::vector<uint8_t> ColumnTexture() {
    const uint8_t bgra[4][4] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}};
    std::vector<uint8_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) px.insert(px.end(), bgra[x], bgra[x] + 4);
    QxDdsSpec spec;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

TEST_F(EffectDrawing, AScrolledTintedPrimitiveShowsItsShiftedTexels) {
    // A primitive leaf over the whole view, its texture scrolled by a quarter (0.125 a frame
    // for two frames) and its colour set to (1, 0.5, 1) by a one-key colour.
    UbLeafControl c;
    c.nodeKind = 8;
    c.lifeMin = -1.0f;
    c.emitInterval = 0.0f;
    c.resources[0] = {0};
    UbMomList l;
    UbMomData scroll;
    scroll.kind = 301;
    scroll.params = UbBlock().F32(0.125f).F32(0.0f).U32(0).U32(0);
    UbMomData tint;
    tint.kind = 206;
    tint.params = UbBlock().U32(0).U32(3).Link(UbEntryList({UbBlock().F32s({0, 1, 0.5f, 1, 1})}));
    l.moms = {scroll, tint};
    c.lists = {l};
    UbBranchData b;
    b.leaves = {c};
    UbTrunkData t;
    t.branches = {b};
    Play({t}, {{ColumnTexture(), -1}});
    for (int f = 0; f < 3; ++f) Frame();
    m_ctx.SavePng("effect_uv_scroll_tint");
    // Screen columns show texel columns 1, 2, 3, 0, green halved.
    const int y = kSize / 2;
    ExpectRgb(8, y, 0, 128, 0, "green");
    ExpectRgb(24, y, 0, 0, 255, "blue");
    ExpectRgb(40, y, 255, 128, 255, "white");
    ExpectRgb(56, y, 255, 0, 0, "red");
}

}  // namespace
