// Effects drawn under the headless X server: the kernel's command classes and the drawing
// commands on the scene kernel's real primitive nodes and texture essences, a square view of
// the unit cube, and the pixels read back.
#pragma once

#include "scene/qx/ryk_light_spangle.h"
#include "scene/qx/ryk_qx_texture.h"
#include "tests/support/qx_gl_view.h"
#include "tests/utility/ulfrex/ulfrex_fixture.h"
#include "utility/ulfrex/momentum/ufm_momentums.h"
#include "utility/ulfrex/ufk_trunk.h"
// Last: X11's macros (Status) would break the kernel's headers.
#include "tests/support/gl_test_context.h"

// The drawable's side in pixels.
constexpr int kDrawingSize = 64;

class EffectDrawing : public UlfrexTest {
protected:
    void SetUp() override {
        UlfrexTest::SetUp();
        ZV_GL_CONTEXT_OR_SKIP(m_ctx, kDrawingSize, kDrawingSize);
        QxTestOrthoView(kDrawingSize);
        m_pEssences->AttachEssence(SetUpQXTextureDDSInstance, essenceTexureDDS_GetMatchingID);
        m_pSpangles = new RykSpangleServer(256);
        m_pSpangles->AttachSpangle(RykQXSpanglePrimitive::SetUp, RykQXSpanglePrimitive::GetId);
        RykSetDefaultSpangleServer(m_pSpangles);
        m_pRegistry = new UfkMomServer;
        UfmAttachValueMomentums(m_pRegistry);
        UfmAttachDrawMomentums(m_pRegistry);
    }
    void TearDown() override {
        delete m_pTrunk;
        delete m_pData;
        delete m_pRegistry;
        RykEraseDefaultSpangleServer();
        delete m_pSpangles;
        UlfrexTest::TearDown();
    }
    // The trunks' first, its branches following `coordinate`'s nodes.
    void Play(const std::vector<UbTrunkData>& trunks, const std::vector<UbResource>& resources,
              RykSpangleBase* coordinate = nullptr) {
        m_pData = new UfkDataInst(Load(WriteUbda(trunks)));
        m_pData->AttachResource(Load(WriteUbrs(resources)));
        m_pTrunk = new UfkTrunk(1.0f);
        ASSERT_EQ(m_pTrunk->Start(m_pData, 0, coordinate, m_pRegistry), 1);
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
