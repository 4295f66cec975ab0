// The billboard tail: its sections and joints, its narrowing, the straight path, the slot a
// paused frame overwrites, the fade and its end, the shift, and the blocks it refuses.
#include <chrono>

#include "tests/utility/ulfrex/momentum/particle_fixture.h"
#include "utility/ulfrex/momentum/ufm_billboard_tail.h"
#include "utility/ulfrex/ufk_util.h"

namespace {

class BillboardTail : public ParticleTest {
protected:
    static UbMomData Tail(const UbBillboardTail& p) {
        return Mom(_ufmBillboardTail::GetId(), UbBillboardTailBlock(p));
    }
    _ufmBillboardTail* Command() const { return MomTest::Command<_ufmBillboardTail>(); }
    // Frames of the leaf moving along x, one unit a frame, from x = 0; the last frame's strip.
    std::vector<_rykPrimitivePolygon> Run(const UbBillboardTail& p, int frames, float step = 1.0f) {
        Emit(Tail(p));
        for (int f = 0; f < frames; ++f) {
            Place(Translation(float(f), 0, 0));
            Frame(step);
        }
        return Primitive()->quads.empty() ? std::vector<_rykPrimitivePolygon>() : Primitive()->quads[0];
    }
    static float Width(const std::vector<_rykPrimitivePolygon>& v, int pair) {
        const _rykPrimitivePolygon &a = v[2 * pair], &b = v[2 * pair + 1];
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }
};

TEST_F(BillboardTail, SectionsRepeatTheTextureWithAJointPairBetween) {
    UbBillboardTail p;
    p.segments = 10;
    p.sections = 2;
    const std::vector<_rykPrimitivePolygon> v = Run(p, 6);
    ASSERT_EQ(v.size(), 24u) << "11 points and one joint";
    EXPECT_EQ(Command()->m_points, 11);
    EXPECT_EQ(Command()->m_perSection, 5);
    EXPECT_TRUE(Primitive()->attributes[0] & 0x40000u);
    for (int e = 0; e < 2; ++e) {
        EXPECT_EQ(v[12 + e].x, v[10 + e].x) << "pair 6 stands on pair 5";
        EXPECT_EQ(v[12 + e].y, v[10 + e].y);
    }
    // Texture mode 0: u by fifths up to 1 at the joint, from 0 again after it.
    const float u[12] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(v[2 * k].u, u[k], 1e-6f) << k;
    // Alphas fall 0.1 a point; the joint pair keeps its first's.
    EXPECT_EQ(v[10].color & 0xff, v[12].color & 0xff);
    EXPECT_EQ(v[14].color & 0xff, uint32_t(_ufkFloatToInt((1.0f - 0.6f) * 255.0f)));
    // Texture mode 1 lays the node's rectangle over each section.
    p.textureMode = 1;
    const std::vector<_rykPrimitivePolygon> w = Run(p, 6);
    ASSERT_EQ(w.size(), 24u);
    EXPECT_EQ(w[10].u, 1.0f);
    EXPECT_EQ(w[12].u, 0.0f) << "the joint restarts at u-start";
    EXPECT_NEAR(w[14].u, 0.2f, 1e-6f);
    EXPECT_EQ(w[1].v, 1.0f);
}

TEST_F(BillboardTail, TheWidthNarrowsFromHeadToTail) {
    UbBillboardTail p;
    p.segments = 4;
    p.headWidth = 2.0f;
    p.tailWidth = 0.0f;
    const std::vector<_rykPrimitivePolygon> v = Run(p, 6);
    ASSERT_EQ(v.size(), 10u);
    const float half[5] = {1, 0.75f, 0.5f, 0.25f, 0};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(Width(v, k), 2.0f * half[k], 1e-4f) << k;
    // Across the line of sight: the leaf runs along x under a camera on z.
    EXPECT_NEAR(std::fabs(v[0].y - v[1].y), 2.0f, 1e-4f);
}

TEST_F(BillboardTail, TheStraightPathStopsShortOfTheOldestSample) {
    UbBillboardTail p;
    p.path = 1;
    p.history = 3;
    p.segments = 4;
    const std::vector<_rykPrimitivePolygon> v = Run(p, 10);
    ASSERT_EQ(v.size(), 10u);
    // Samples x = 6 to 9; the head at the newest, the last point filled / Q = 3 / 5 above slot 0.
    const _ufmBillboardTail* c = Command();
    EXPECT_EQ(c->m_filled, 3);
    EXPECT_NEAR((v[0].x + v[1].x) * 0.5f, 9.0f, 1e-4f);
    EXPECT_NEAR(c->m_pPoints[4].x, 6.0f + 0.6f, 1e-4f);
}

TEST_F(BillboardTail, APausedFrameOverwritesTheNewestSample) {
    UbBillboardTail p;
    Emit(Tail(p));
    const float steps[] = {1, 1, 1, 0, 0, 1};
    std::vector<int32_t> filled;
    for (int f = 0; f < 6; ++f) {
        Place(Translation(float(f), 0, 0));
        Frame(steps[f]);
        filled.push_back(Command()->m_filled);
    }
    EXPECT_EQ(filled, (std::vector<int32_t>{0, 1, 2, 2, 2, 3}));
    EXPECT_EQ(Command()->m_pHistory[2].x, 4.0f) << "the last paused frame's place";
}

TEST_F(BillboardTail, AfterItsLifeTheTailFadesThenEnds) {
    UbBillboardTail p;
    p.alpha = 0.8f;
    p.alphaDecrease = 0.0f;
    p.life = 4.0f;
    p.fade = 20.0f;
    Emit(Tail(p));
    std::vector<uint32_t> alpha;
    for (int f = 0; f < 30; ++f) {
        Place(Translation(float(f), 0, 0));
        Frame();
        if (!Primitive()->quads.empty()) alpha.push_back(Primitive()->quads[0][1].color & 0xff);
    }
    EXPECT_FLOAT_EQ(Command()->m_fadeStep, 0.04f + 3.0f / 255.0f);
    // Clock 5 is the first past the life: 0.8 - 1 x step.
    EXPECT_EQ(alpha.at(4), uint32_t(_ufkFloatToInt((0.8f - (0.04f + 3.0f / 255.0f)) * 255.0f)));
    EXPECT_EQ(alpha.back(), 0u);
    EXPECT_TRUE(Command()->m_state & kUfkFlagDead) << "past life and fade";
}

TEST_F(BillboardTail, AShiftMovesTheWholeHistoryAndTheControlIntDoesNothing) {
    UbBillboardTail p;
    Run(p, 3);
    _ufmBillboardTail* c = Command();
    c->ControlCallback(0, 12345);
    EXPECT_EQ(c->m_pHistory[1].x, 1.0f);
    c->Shift({10, 0, 0, 0});
    EXPECT_EQ(c->m_pHistory[0].x, 10.0f);
    EXPECT_EQ(c->m_pHistory[2].x, 12.0f);
}

TEST_F(BillboardTail, BlocksItCannotDrawFailItAtOnce) {
    struct Case {
        const char* name;
        int32_t segments, sections, history;
        float life, fade;
        bool fails;
    } const kCases[] = {
        {"no segment", 0, 1, 7, -1, 10, true},   {"no section", 8, 0, 7, -1, 10, true},
        {"one sample", 8, 1, 0, -1, 10, true},   {"fade 0 with a life", 8, 1, 7, 5, 0, true},
        {"fade 0, never fading", 8, 1, 7, -1, 0, false}, {"more sections than segments", 2, 5, 7, -1, 10, false},
    };
    const auto begun = std::chrono::steady_clock::now();
    for (const Case& c : kCases) {
        UbBillboardTail p;
        p.segments = c.segments;
        p.sections = c.sections;
        p.history = c.history;
        p.life = c.life;
        p.fade = c.fade;
        Run(p, 12);
        EXPECT_EQ(Command()->IsFailed(), c.fails) << c.name;
        EXPECT_EQ(Primitive()->Entries(), c.fails ? 0u : 1u) << c.name;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
}

}  // namespace

namespace {

TEST_F(BillboardTail, TheWritersTailTrunkTrailsBehindTheTrunksPlace) {
    const float red[3] = {1.0f, 0.2f, 0.1f};
    PlayData({UbTailTrunk(0, red, 1.5f, -1.0f)}, {{UbPlainChunk("TXSF", {1}), -1}});
    for (int f = 0; f < 8; ++f) {
        Place(Translation(float(f) * 2.0f, 0, 0));
        Frame();
    }
    const _ufmBillboardTail* c = Command();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsFailed());
    ASSERT_EQ(Primitive()->quads.size(), 1u);
    const std::vector<_rykPrimitivePolygon>& v = Primitive()->quads[0];
    ASSERT_EQ(v.size(), 26u);
    // The head at the trunk's place, 1.5 wide; the tail behind it, towards where it came from.
    EXPECT_NEAR((v[0].x + v[1].x) * 0.5f, 14.0f, 0.05f);
    EXPECT_NEAR(Width(v, 0), 1.5f, 1e-3f);
    EXPECT_LT(v[24].x, v[0].x - 4.0f);
    EXPECT_EQ(v[0].color >> 8, 0xff3319u);
}

}  // namespace
