// The blur belt: its strip from the second sample on, the texture laid along it, the history
// that shifts only on whole frames, the fade and its step, the colour sources and the blocks it
// refuses.
#include <chrono>

#include "tests/utility/ulfrex/momentum/particle_fixture.h"
#include "utility/ulfrex/momentum/ufm_blur_belt.h"
#include "utility/ulfrex/momentum/ufm_common.h"
#include "utility/ulfrex/ufk_util.h"

namespace {

class BlurBelt : public ParticleTest {
protected:
    static UbMomData Belt(const UbBlurBelt& p) { return Mom(_ufmBlurBelt::GetId(), UbBlurBeltBlock(p)); }
    _ufmBlurBelt* Command() const { return MomTest::Command<_ufmBlurBelt>(); }
    // A frame with the followed node at x.
    void FrameAt(float x, float step = 1.0f) {
        Model()->nodeMatrix.m[12] = x;
        Frame(step);
    }
};

TEST_F(BlurBelt, TheSecondSampleDrawsTwoVerticesAPairWithTheTextureStretchedAlong) {
    UbBlurBelt p;
    Emit(Belt(p), Model());
    FrameAt(0);
    EXPECT_EQ(Primitive()->Entries(), 0u) << "one sample: nothing to draw";
    FrameAt(1);
    RecordingPrimitive* node = Primitive();
    ASSERT_EQ(node->quads.size(), 1u);
    ASSERT_EQ(node->quads[0].size(), 16u);
    EXPECT_EQ(node->strips[0], 0);
    EXPECT_TRUE(node->attributes[0] & 0x40000u);
    const std::vector<_rykPrimitivePolygon>& v = node->quads[0];
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(v[2 * k].u, k == 7 ? 1.0f : float(k) * (1.0f / 7.0f)) << k;
        EXPECT_EQ(v[2 * k + 1].u, v[2 * k].u) << k;
        EXPECT_EQ(v[2 * k].v, 0.0f) << k;
        EXPECT_EQ(v[2 * k + 1].v, 1.0f) << k;
        // Edge B a unit above edge A, on the node's path; alpha falling 0.1 a pair.
        EXPECT_NEAR(v[2 * k + 1].y - v[2 * k].y, 1.0f, 1e-5f) << k;
        EXPECT_EQ(v[2 * k].color & 0xff, uint32_t(_ufkFloatToInt((1.0f - 0.1f * k) * 255.0f))) << k;
    }
    EXPECT_NEAR(v[0].x, 1.0f, 0.05f) << "the newest end at the node";
    EXPECT_LT(v[14].x, v[0].x);
}

TEST_F(BlurBelt, AFullHistoryShiftsOnlyWhenTheClocksWholePartGrows) {
    UbBlurBelt p;
    p.history = 2;
    Emit(Belt(p), Model());
    std::vector<std::vector<float>> seen;
    for (int f = 1; f <= 6; ++f) {
        FrameAt(float(f), 0.5f);
        const _ufmBlurBelt* c = Command();
        seen.push_back({c->m_pPositionsA[0].x, c->m_pPositionsA[1].x, c->m_pPositionsA[2].x});
    }
    // Clock 1.5 fills the last slot, 2.0 and 2.5 overwrite it, 3.0 shifts.
    EXPECT_EQ(seen[2], (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(seen[3], (std::vector<float>{1, 2, 4}));
    EXPECT_EQ(seen[4], (std::vector<float>{1, 2, 5}));
    EXPECT_EQ(seen[5], (std::vector<float>{2, 5, 6}));
}

TEST_F(BlurBelt, AfterItsLifeTheBeltFadesByItsStepAndThenFreezes) {
    UbBlurBelt p;
    p.a.alpha = 1.0f;
    p.b.alpha = 0.5f;
    p.fade = 10.0f;
    p.life = 5.0f;
    Emit(Belt(p), Model());
    std::vector<std::vector<_rykPrimitivePolygon>> drawn;
    for (int f = 1; f <= 17; ++f) {
        FrameAt(float(f));
        drawn.push_back(Primitive()->quads.empty() ? std::vector<_rykPrimitivePolygon>() : Primitive()->quads[0]);
    }
    EXPECT_EQ(Command()->FadeStep(), 26) << "255 / 10 = 25, too little for 10 frames";
    EXPECT_EQ(drawn[4][0].color & 0xff, 255u) << "clock 5: not past the life";
    EXPECT_EQ(drawn[5][0].color & 0xff, 255u - 26) << "clock 6";
    EXPECT_EQ(drawn[5][1].color & 0xff, 127u - 26);
    EXPECT_EQ(drawn[6][0].color & 0xff, 255u - 52);
    EXPECT_EQ(drawn[5][0].color >> 8, 0xffffffu) << "only the alpha byte";
    EXPECT_EQ(drawn[14][0].color & 0xff, 0u) << "clock 15: gone";
    // Past life and fade nothing is sampled: the last strip stays.
    EXPECT_EQ(drawn[16][0].x, drawn[14][0].x);
}

TEST_F(BlurBelt, ColourSourcesCombineTheEdgeColourWithTheLeafs) {
    struct Case {
        int32_t source;
        uint32_t color;
    } const kCases[] = {
        {0, 0xff7f3fffu},  // own: 1, 0.5, 0.25, 1
        {1, 0x7f7f7f7fu},  // the material's 0.5
        {2, 0x7effbf7eu},  // the sum: 1.5 wraps to 126
        {3, 0x7f3f1f7fu},  // the product
        {7, 0xff7f3fffu},  // undefined: own
    };
    for (const Case& c : kCases) {
        UbBlurBelt p;
        p.a.color[0] = 1.0f, p.a.color[1] = 0.5f, p.a.color[2] = 0.25f;
        p.colorSource = c.source;
        Emit(Belt(p), Model());
        FrameAt(0);
        FrameAt(1);
        ASSERT_EQ(Primitive()->quads.size(), 1u) << c.source;
        // The leaf's own white at first; the colour is made again at each rebuild.
        Primitive()->m_materialColor = {0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(UfmPackColor(Command()->_GetUseColor(1.0f, 0.5f, 0.25f, 1.0f)), c.color) << c.source;
    }
}

TEST_F(BlurBelt, ThePullMovesBothEdgesTowardsTheCamera) {
    UbBlurBelt p;
    p.pull = 2.0f;
    Emit(Belt(p), Model());
    FrameAt(0);
    FrameAt(0);
    const std::vector<_rykPrimitivePolygon>& v = Primitive()->quads.at(0);
    // The camera stands at z 200 over the origin.
    EXPECT_NEAR(v[0].z, 2.0f, 1e-4f);
    EXPECT_GT(v[1].z, 1.99f);
}

TEST_F(BlurBelt, TheBranchsCoordinateModeNamesTheMatrixTheNodesAreTakenIn) {
    // Mode 1 the trunk's matrix (here 5 along z), any other the identity.
    for (uint32_t mode : {1u, 0u, 7u}) {
        UbLeafControl c = Control({Belt(UbBlurBelt())});
        c.resources[0] = {0};
        UbBranchData b;
        b.coordinateMode = mode;
        b.leaves = {c};
        UbTrunkData t;
        t.branches = {b};
        Stop();
        m_pData = new UfkDataInst(Load(WriteUbda({t})));
        m_pData->AttachResource(Load(WriteUbrs({{UbPlainChunk("TXSF", {1}), -1}})));
        m_pTrunk = new UfkTrunk(1.0f);
        m_pTrunk->Start(m_pData, 0, Model(), m_pRegistry);
        Place(Translation(0, 0, 5));
        FrameAt(0);
        FrameAt(1);
        ASSERT_EQ(Primitive()->quads.size(), 1u) << mode;
        EXPECT_NEAR(Primitive()->quads[0][0].z, mode == 1 ? 5.0f : 0.0f, 1e-4f) << mode;
    }
}

TEST_F(BlurBelt, BlocksItCannotDrawFailItAtOnce) {
    struct Case {
        const char* name;
        float life, fade;
        int32_t history, segments;
        unsigned kind;
        int textures;
        bool fails;
    } const kCases[] = {
        {"fade 0 with a life", 5, 0, 7, 7, 8, 1, true},
        {"negative fade", 5, -3, 7, 7, 8, 1, true},
        {"fade 0, never fading", -1, 0, 7, 7, 8, 1, false},
        {"one pair", -1, 10, 7, 0, 8, 1, true},
        {"one sample", -1, 10, 0, 7, 8, 1, true},
        {"negative counts", -1, 10, -5, -5, 8, 1, true},
        {"no texture", -1, 10, 7, 7, 8, 0, true},
        {"a model leaf", -1, 10, 7, 7, 0, 1, true},
    };
    const auto begun = std::chrono::steady_clock::now();
    for (const Case& c : kCases) {
        UbBlurBelt p;
        p.life = c.life;
        p.fade = c.fade;
        p.history = c.history;
        p.segments = c.segments;
        Emit(Belt(p), Model(), c.kind, c.textures);
        for (int f = 0; f < 12; ++f) FrameAt(float(f));
        EXPECT_EQ(Command()->IsFailed(), c.fails) << c.name;
        if (c.kind == 8) {
            EXPECT_EQ(Primitive()->Entries(), c.fails ? 0u : 1u) << c.name;
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
    // No coordinate object: nothing is sampled or drawn.
    Emit(Belt(UbBlurBelt()));
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(Primitive()->Entries(), 0u);
}

TEST(BlurBeltFadeStep, TheLeastStepThatEmptiesTheBrighterEdgeInTime) {
    struct Case {
        float alpha, length;
        bool ok;
        int32_t step;
    } const kCases[] = {
        {1.0f, 10.0f, true, 26}, {0.5f, 10.0f, true, 26}, {1.0f, 1.0f, true, 255}, {1.0f, 255.0f, true, 1},
        {0.0f, 4.0f, true, 64},  {1.0f, 0.0f, false, 0},  {1.0f, -1.0f, false, 0}, {1.0f, 1e-12f, false, 0},
    };
    for (const Case& c : kCases) {
        int32_t step = 0;
        EXPECT_EQ(UfmBeltFadeStep(c.alpha, c.length, &step), c.ok) << c.alpha << " " << c.length;
        if (c.ok) {
            EXPECT_EQ(step, c.step) << c.alpha << " " << c.length;
        }
    }
    float f = 0.0f;
    ASSERT_TRUE(UfmTailFadeStep(0.8f, 20.0f, &f));
    EXPECT_FLOAT_EQ(f, 0.04f + 3.0f / 255.0f);
    EXPECT_FALSE(UfmTailFadeStep(0.8f, 0.0f, &f));
}

// The tail's step is the search's own float for every length, however many adds it takes; a
// length so short that the adds stop changing the step is refused rather than searched for ever.
TEST(TailFadeStep, GivesTheSearchsFloatForEveryLength) {
    const auto search = [](float alpha, float length) {
        float f = alpha / length;
        while (length * f < 1.0f) f += 1.0f / 255.0f;
        return f;
    };
    struct Case { float alpha, length; } const kCases[] = {
        {0.8f, 20.0f}, {1.0f, 0.5f}, {0.1f, 0.01f}, {0.3f, 0.003f}, {-2.0f, 0.05f},
        {0.0f, 0.0007f}, {0.5f, 1e-4f}, {1.0f, 7.77f}, {0.9f, 2.5e-5f},
    };
    for (const Case& c : kCases) {
        float f = -1.0f;
        ASSERT_TRUE(UfmTailFadeStep(c.alpha, c.length, &f)) << c.alpha << " " << c.length;
        EXPECT_EQ(f, search(c.alpha, c.length)) << c.alpha << " " << c.length;
    }
    float f = 0.0f;
    EXPECT_FALSE(UfmTailFadeStep(0.1f, 1e-6f, &f)) << "the adds stall before a millionth is reached";
    EXPECT_FALSE(UfmTailFadeStep(-1.0f, 1e-7f, &f));
}

}  // namespace
