// The game's screen-texture quads and the screen copy's sort distances, without GL: the anchored
// rectangle, the percentage quad on the screen or the resolution row, and the eight distance
// modes with their alpha and pass.
#include <gtest/gtest.h>

#include "game/core/resolution.h"
#include "game/effects/ufm_tex_screen_2.h"
#include "game/effects/ufm_texture_copy.h"
#include "game/effects/ufv_mgr.h"
#include "scene/kernel/ryk_camera.h"
#include "tests/utility/ulfrex/momentum/screen_fixture.h"

namespace {

// Plays a screen-quad command for some frames and checks the vertices of the primitive entry it
// queued, while the copy's distance modes are asked of a node directly. The 640 by 480 screen set
// here is what the expected positions are worked out from.
class ScreenQuads : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        _ufvAttachAllSystemMomentums(m_pRegistry);
        m_pEnv->m_screenWidth = 640;
        m_pEnv->m_screenHeight = 480;
    }
    std::vector<_rykPrimitivePolygon> Quad(int* useMatrix = nullptr) const {
        const auto e = Entries(kRykPrimEntryTex2D);
        // Empty unless exactly one textured 2D entry was queued, and useMatrix is then left as it
        // was. Callers check the size before they index.
        if (e.size() != 1) return {};
        if (useMatrix) *useMatrix = e[0].useMatrix;
        return e[0].vertices;
    }
};

TEST_F(ScreenQuads, TheAnchoredRectangleHangsLeftOfAndBelowItsAnchor) {
    UbTexScreen2 s;
    // Anchors are percentages of the screen: 100 across is x = 640 and 0 down is y = 0. With a
    // size of 64 by 32 the quad spans x 576 to 640 and y 0 to 32.
    s.anchorFrom[0] = s.anchorTo[0] = 100.0f;  // the right edge, the top
    s.size[0] = 64, s.size[1] = 32;
    Play({Mom(5021, UbTexScreen2Block(s))}, 8, {1});
    Frame();
    const auto q = Quad();
    ASSERT_EQ(q.size(), 4u);
    // Vertex order: top left, bottom left, top right, bottom right.
    const float at[4][2] = {{576, 0}, {576, 32}, {640, 0}, {640, 32}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q[i].x, at[i][0]) << i;
        EXPECT_EQ(q[i].y, at[i][1]) << i;
    }
    // Half the size at 50 %, moving with its anchor.
    s.scale[0] = s.scale[1] = 50.0f;
    // The anchor moves from 0 to 50 % down in 10 frames, and the 12 played go past the end, so it
    // rests at y = 240. The halved size is 32 by 16: left 640 - 32 = 608, bottom 240 + 16 = 256.
    s.anchorTo[1] = 50.0f;
    s.frames[1] = 10;
    Play({Mom(5021, UbTexScreen2Block(s))}, 8, {1});
    for (int f = 0; f < 12; ++f) Frame();
    EXPECT_EQ(Quad()[0].x, 608.0f);
    EXPECT_EQ(Quad()[1].y, 256.0f);
}

TEST_F(ScreenQuads, PercentagesTakeTheResolutionRowInModesThreeToFiveAndTheScreenOtherwise) {
    const unsigned row = GetResolutionType();
    const float w = float(screenSizeTbl[row].gameWidth), h = float(screenSizeTbl[row].gameHeight);
    struct Case { int mode; float w, h; int useMatrix; };
    for (const Case& c : {Case{5, w, h, 0}, Case{3, w, h, 1}, Case{4, w, h, 1}, Case{2, 640, 480, 0},
                          Case{1, 640, 480, 1}}) {
        UbTexScreen s;
        s.h.coordinateMode = c.mode;
        // Left, top, right and bottom in percent, not a width and height: on 640 by 480 the quad
        // runs from (160, 240) to x = 640.
        UbTexScreenRect(&s, 25, 50, 100, 100);
        Play({Mom(5022, UbTexScreenBlock(s))}, 8, {1});
        Frame();
        // Neither expected value, so a flag that was never filled in fails the check.
        int useMatrix = -1;
        const auto q = Quad(&useMatrix);
        ASSERT_EQ(q.size(), 4u) << c.mode;
        EXPECT_EQ(q[0].x, c.w / 4) << c.mode;
        EXPECT_EQ(q[0].y, c.h / 2) << c.mode;
        EXPECT_EQ(q[3].x, c.w) << c.mode;
        EXPECT_EQ(useMatrix, c.useMatrix) << c.mode;
    }
}

TEST_F(ScreenQuads, AnAnchoredKeyChainOutsideTheDataFailsIt) {
    UbBlock b;
    for (int i = 0; i < 14; ++i) b.U32(0);
    b.Null().I32(0);
    Play({Mom(5021, b)}, 8, {1});
    Frame();
    // The command is marked as failed and queues no quad.
    EXPECT_TRUE(Command()->IsFailed());
    EXPECT_TRUE(Entries(kRykPrimEntryTex2D).empty());
}

TEST_F(ScreenQuads, TheCopysDistanceModesSetItsSortValueAlphaAndPass) {
    struct Case { int mode; float value, alpha; uint8_t pass; };
    const float d = 10.0f;
    // With d = 10, mode 0 gives 10.01, just behind the plain distance, and mode 1 gives 9.99, just
    // before it. Modes 4 and 5 ignore d, and 6 and 7 add the parameter's offset: 10 + 2.5 = 12.5.
    // Alpha 0.99 goes with pass 8 and alpha 1 with pass 4.
    const Case cases[] = {
        {0, d + 0.01f, 0.99f, 8}, {1, d - 0.01f, 0.99f, 8}, {2, d - 0.01f, 1.0f, 4}, {3, d + 0.01f, 1.0f, 4},
        {4, 0.01f, 0.99f, 8},     {5, 999999.0f, 1.0f, 4},  {6, d + 2.5f, 0.99f, 8}, {7, d + 2.5f, 1.0f, 4},
        {9, d, 0.5f, 8},  // the plain distance, nothing else changed
    };
    RykCamera camera;
    camera.SetPosition(0, 0, 0);
    camera.SetTarget(0, 0, 1);
    for (const Case& c : cases) {
        RykSpangleCopyTexture node;
        // A value that modes 0 to 7 replace, so mode 9 can show that it leaves alpha alone.
        node.m_materialColor.a = 0.5f;
        _ufmTextureCopyParam p = {0, 0, 1.0f, c.mode, 2.5f};
        node.SetCopyParam(p, 640, 480);
        node.m_matrix.m[14] = -d;  // in front of a camera looking down -Z in view space
        EXPECT_FLOAT_EQ(node.GetDistanceToCamera(&camera), c.value) << c.mode;
        EXPECT_EQ(node.m_materialColor.a, c.alpha) << c.mode;
        EXPECT_EQ(node.m_drawFlags, c.pass) << c.mode;
        // Without a camera the distance is 0 in each mode, even in mode 5 with its fixed 999999.
        EXPECT_EQ(node.GetDistanceToCamera(static_cast<RykCamera*>(nullptr)), 0.0f);
    }
}

}  // namespace
