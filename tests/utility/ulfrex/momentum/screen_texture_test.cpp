// The screen texture quad: keyed positions and colours that trail the counter by a frame, the
// texture rectangle and its scroll, the node matrix rule, and blocks the data does not hold.
#include <gtest/gtest.h>

#include "tests/utility/ulfrex/momentum/screen_fixture.h"

namespace {

// Checks the textured screen quad by what reaches the leaf's recording node. The tests fill a
// parameter struct, play it as a block, run frames and read the queued entries back with Quad or
// Entries. Frame clears the node's records before it advances, so these describe the last frame
// only, and the tables of expected values count from the first Frame after the play. The key span
// test at the end calls the element's own set-up directly and needs no scene.
class TexScreen : public ScreenTest {
protected:
    UfkTrunk* PlayQuad(const UbTexScreen& s, const std::vector<UbMomData>& before = {}) {
        std::vector<UbMomData> moms = before;
        moms.push_back(Mom(_ufmTexScreen::GetId(), UbTexScreenBlock(s)));
        return Play(moms, 8, {1});
    }
    // Gives an empty list unless exactly one quad was queued, so a missing or doubled entry shows
    // as a size other than 4.
    std::vector<_rykPrimitivePolygon> Quad() const {
        const auto e = Entries(kRykPrimEntryTex2D);
        return e.size() == 1 ? e[0].vertices : std::vector<_rykPrimitivePolygon>{};
    }
};

// The key covers 100 units between frames 10 and 20, which is 10 a frame. The drawn value belongs
// to the count before: index 11 still shows 0, index 12 shows (12 - 1 - 10) x 10 = 10, and index
// 21 reaches 100, which index 22 holds.
TEST_F(TexScreen, KeysMoveAShareAFrameOneFrameLateAndHoldTheirEnd) {
    UbTexScreen s;
    UbTexScreenRect(&s, 0, 0, 64, 32);
    s.keys[0].to[0] = 100.0f;
    s.keys[0].frames[0] = 10;
    s.keys[0].frames[1] = 20;
    // Colours: alpha, red, green, blue.
    s.keys[0].colorFrom[0] = 255, s.keys[0].colorFrom[1] = 0, s.keys[0].colorFrom[2] = 0, s.keys[0].colorFrom[3] = 255;
    s.keys[0].colorTo[0] = 255, s.keys[0].colorTo[1] = 100, s.keys[0].colorTo[2] = 0, s.keys[0].colorTo[3] = 255;
    s.keys[0].colorFrames[0] = 10, s.keys[0].colorFrames[1] = 20;
    PlayQuad(s);
    std::vector<float> xs;
    std::vector<uint32_t> reds;
    for (int f = 0; f <= 22; ++f) {
        Frame();
        const auto q = Quad();
        ASSERT_EQ(q.size(), 4u) << f;
        xs.push_back(q[0].x);
        // Red is the top byte of the vertex colour, although the key lists alpha first.
        reds.push_back(q[0].color >> 24);
    }
    const std::vector<float> x = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100};
    ASSERT_EQ(xs.size(), x.size());
    for (size_t f = 0; f < x.size(); ++f) EXPECT_NEAR(xs[f], x[f], 1e-4f) << "frame " << f;
    EXPECT_EQ(reds[11], 0u);
    EXPECT_EQ(reds[12], 10u);
    EXPECT_EQ(reds[22], 100u);
    const auto q = Quad();
    EXPECT_EQ(q[0].color & 0xFFFF, 0xFFFFu) << "blue and alpha";
    // The other corners never move; the texture rectangle in strip order.
    EXPECT_EQ(q[3].x, 64.0f);
    EXPECT_EQ(q[3].y, 32.0f);
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q[i].u, uv[i][0]) << i;
        EXPECT_EQ(q[i].v, uv[i][1]) << i;
    }
}

TEST_F(TexScreen, ModesZeroAndOneTakeTheNodeMatrixAndTheBlendGoesToTheNode) {
    struct Case { int mode; int useMatrix; };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 0}, Case{5, 0}}) {
        UbTexScreen s;
        s.h.coordinateMode = c.mode;
        s.h.blend = 4;
        PlayQuad(s);
        Frame();
        const auto e = Entries(kRykPrimEntryTex2D);
        ASSERT_EQ(e.size(), 1u) << c.mode;
        EXPECT_EQ(e[0].useMatrix, c.useMatrix) << c.mode;
        EXPECT_EQ(e[0].surface, -1) << "the node's own";
        // The entry itself carries no blend. Keep reads it off the node while drawing, so a 4 here
        // means the command had set the node before the quad was drawn.
        EXPECT_EQ(e[0].blend, 4);
    }
}

// Worked through for the first case: u0 gains 0.25 a frame from index 2. The first step would span
// 0.25 to 1.25, past 1, so the quad shows -0.75 to 0.25. At index 5 it spans exactly 0 to 1, which
// is not past 1 and stays; the next step wraps again. An end of -1 never stops. An end of 3 still
// steps in frame 3, so two steps leave u0 at -0.5.
TEST_F(TexScreen, ScrollsFromItsStartToItsEndOrForEverAndWrapsTheWholeRectangle) {
    struct Case { int start, end; std::vector<float> u0; };
    const Case cases[] = {
        // The right edge passing 1.0 moves all four back by one.
        {2, -1, {0, 0, -0.75f, -0.5f, -0.25f, 0, -0.75f}},
        {2, 3, {0, 0, -0.75f, -0.5f, -0.5f, -0.5f, -0.5f}},
        {3, 3, {0, 0, 0, 0, 0, 0, 0}},  // equal frames: no scroll
    };
    for (const Case& c : cases) {
        UbTexScreen s;
        s.h.scroll[0] = -0.25f;  // subtracted: u grows
        s.h.scrollFrames[0] = c.start;
        s.h.scrollFrames[1] = c.end;
        PlayQuad(s);
        std::vector<float> u0;
        for (size_t f = 0; f < c.u0.size(); ++f) {
            Frame();
            u0.push_back(Quad()[0].u);
            EXPECT_EQ(Quad()[2].u - Quad()[0].u, 1.0f) << "keeps its width, frame " << f;
        }
        EXPECT_EQ(u0, c.u0) << c.start << ".." << c.end;
    }
}

// A key on the y of corner 1 and an endless scroll in v are both running when the step drops to 0.
// The quad has to be queued again, because Frame cleared the last one, but neither motion may
// advance.
TEST_F(TexScreen, AStepOfNothingDrawsTheQuadWhereItWas) {
    UbTexScreen s;
    s.keys[1].to[1] = 10.0f;
    s.keys[1].frames[1] = 10;
    s.h.scroll[1] = 0.5f;
    s.h.scrollFrames[1] = -1;
    PlayQuad(s);
    for (int f = 0; f < 4; ++f) Frame();
    const auto before = Quad();
    Frame(0.0f);
    const auto paused = Quad();
    ASSERT_EQ(paused.size(), 4u);
    EXPECT_EQ(paused[1].y, before[1].y);
    EXPECT_EQ(paused[1].v, before[1].v);
}

TEST_F(TexScreen, TheColourSourceTakesTheNodesGeneralColourForAllFour) {
    UbTexScreen s;
    s.colorSource = 1;
    PlayQuad(s);
    // The leaf gives its node the trunk's colour multiplier as its general colour.
    m_pTrunk->m_status.colorMultiplier = {1.0f, 0.5f, 0.0f, 1.0f};
    Frame();
    // From the top byte down: red 1.0 is FF, green 0.5 is 127.5 cut down to 7F, blue is 00 and
    // alpha FF.
    for (const auto& v : Quad()) EXPECT_EQ(v.color, 0xFF7F00FFu);
}

TEST_F(TexScreen, ABlockOrKeyChainOutsideTheDataFailsIt) {
    UbBlock noChains;
    for (int i = 0; i < 14; ++i) noChains.U32(0);
    noChains.Null().Null().Null().Null().I32(0);
    // The first block ends after two ints. The second goes on past them but has null for all four
    // key chains. Either one must fail the command in its first frame, with no quad queued.
    for (const UbBlock& b : {UbBlock().I32(2).I32(0), noChains}) {
        Play({Mom(_ufmTexScreen::GetId(), b)}, 8, {1});
        Frame();
        EXPECT_TRUE(Command()->IsFailed());
        EXPECT_TRUE(Entries(kRykPrimEntryTex2D).empty());
    }
}

}  // namespace

// Key frames from the data may lie further apart than an int reaches.
TEST(TexScreenKeys, ASpanWiderThanAnIntIsHeldAtItsRange) {
    struct Case {
        int32_t start, end, duration, active;
    };
    // The span is end minus start, held to the int range. 10 - INT32_MIN is 2147483658, above
    // INT32_MAX, so it is held there; -5 - INT32_MAX is -2147483652, below INT32_MIN, so it is
    // held at that end. Only the spans above 0 come out active: 6 does, while 0 and the negative
    // one do not.
    const Case cases[] = {{INT32_MIN, 10, INT32_MAX, 1}, {INT32_MAX, -5, INT32_MIN, 0}, {3, 9, 6, 1}, {4, 4, 0, 0}};
    for (const Case& c : cases) {
        _ElementCtrl e{};
        e.startFrame = c.start;
        e.endFrame = c.end;
        e._InitElement();
        EXPECT_EQ(e.duration, c.duration) << c.start << " " << c.end;
        EXPECT_EQ(e.active, c.active) << c.start << " " << c.end;
    }
}
