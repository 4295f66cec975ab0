// The lightning bolt: its points shared out over the divisions, the colours from start through
// middle to end, the ribbon across the view, a still bolt while the step is 0, nodes of the
// coordinate object as control points, and the blocks it refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/utility/ulfrex/momentum/screen_fixture.h"

namespace {

// Bolt(t) plays a fresh effect with a single bolt in it, and Bolt() gives the command of that
// effect; the tests then read the strips the frame left on the screen.
class Thunder : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The camera stands in front of the middle of the default bolt, which runs from x = 0 to x
        // = 10, and looks along +Z. A ribbon turned to the view therefore spreads in y.
        Look({5, 0, -20, 1}, {5, 0, 0, 1});
    }
    // On a texture of `surfaces` surfaces.
    void Bolt(const UbThunder& t, RykSpangleBase* coordinate = nullptr, uint8_t surfaces = 1) {
        UbLeafControl c = Control({Mom(_ufmThunder::GetId(), UbThunderBlock(t))});
        c.resources[0] = {0};
        UbBranchData b;
        b.leaves = {c};
        UbTrunkData tr;
        tr.branches = {b};
        // Several tests call Bolt in a loop, and the pointers to data and trunk are overwritten
        // below, so the effect of the round before has to be stopped first.
        Stop();
        m_pData = new UfkDataInst(Load(WriteUbda({tr})));
        // The one byte of this chunk is the surface count that SurfacesEssence reads. It is
        // attached before the trunk starts, so the leaf finds its texture.
        m_pData->AttachResource(Load(WriteUbrs({{UbPlainChunk("TXSF", {surfaces}), -1}})));
        m_pTrunk = new UfkTrunk(1.0f);
        m_pTrunk->Start(m_pData, 0, coordinate, m_pRegistry);
    }
    std::vector<ScreenEntry> Strips() const { return Entries(kRykPrimEntryTex3D); }
    _ufmThunder* Bolt() const { return Command<_ufmThunder>(); }
};

TEST_F(Thunder, PointsAreSharedOutOverTheDivisionsEachStripRunningItsTextureToL) {
    struct Case { int segments; uint32_t divisions; std::vector<int> pairs; };
    // N is segments + 1 points, and n is segments / divisions, at least 1. Nine segments in two
    // divisions give n = 4: points 0 to 4 make 5 pairs, and the last strip takes points 4 to 9,
    // which is 6. With three segments and nine divisions, the four points give four strips, the
    // last of which has only point 3.
    const Case cases[] = {
        {8, 2, {5, 5}},           // n = 4
        {9, 2, {5, 6}},           // the last division takes what remains
        {3, 9, {2, 2, 2, 1}},     // more divisions than segments: n = 1, d = N
    };
    for (const Case& c : cases) {
        UbThunder t;
        t.segments = c.segments;
        t.divisions = c.divisions;
        t.textureLength = 4;
        Bolt(t);
        Frame();
        const auto s = Strips();
        ASSERT_EQ(s.size(), c.pairs.size()) << c.segments << "/" << c.divisions;
        for (size_t k = 0; k < s.size(); ++k) {
            // Each point gives two vertices, one for either edge of the ribbon: u is 0 on the
            // first and 1 on the second.
            ASSERT_EQ(s[k].vertices.size(), 2 * size_t(c.pairs[k])) << k;
            EXPECT_EQ(s[k].vertices.front().v, 0.0f) << k;
            // A strip of a single pair has no length to spread the texture over, so its v stays at
            // 0.
            if (c.pairs[k] > 1) {
                EXPECT_FLOAT_EQ(s[k].vertices.back().v, 4.0f) << k;
            }
            EXPECT_EQ(s[k].vertices[0].u, 0.0f);
            EXPECT_EQ(s[k].vertices[1].u, 1.0f);
        }
        // A strip's last pair is the next one's first.
        EXPECT_EQ(s[0].vertices.back().x, s[1].vertices[1].x);
        EXPECT_EQ(s[0].blend, 4);
    }
}

// Strip k shows surface (node surface + k) % count. With three surfaces and the node on 1, that is
// 1, 2, 0, 1.
TEST_F(Thunder, EachStripTakesTheNextSurfaceFromTheNodesOwnWrappingAtTheCount) {
    struct Case {
        uint8_t surfaces;
        unsigned nodeSurface;
        std::vector<int> strips;
    };
    const Case cases[] = {
        {3, 1, {1, 2, 0, 1}},
        {1, 0, {0, 0, 0, 0}},
        {2, 0, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        UbThunder t;
        t.segments = 8;
        t.divisions = 4;
        Bolt(t, nullptr, c.surfaces);
        // The primitive exists only after a first frame; the surface set on it then counts for the
        // second.
        Frame();
        ASSERT_NE(Primitive(), nullptr);
        Primitive()->SetTextureSurfaceNumber(c.nodeSurface);
        Frame();
        std::vector<int> got;
        for (const ScreenEntry& e : Strips()) got.push_back(e.surface);
        EXPECT_EQ(got, c.strips) << int(c.surfaces) << " from " << c.nodeSurface;
    }
}

TEST_F(Thunder, TheRibbonLiesAlongTheSplineAcrossTheView) {
    UbThunder t;  // control points (0, 0, 0) and (10, 0, 0), width 0.5
    // Ten segments over a length of 10 put point j at x = j.
    t.segments = 10;
    Bolt(t);
    Frame();
    const auto s = Strips();
    ASSERT_EQ(s.size(), 1u);
    for (int j = 0; j <= 10; ++j) {
        // The two vertices of a pair lie on either side of the spline point, so their mean is the
        // point itself. The width of 0.5 is applied to both sides, which makes the ribbon 1 wide.
        const auto& a = s[0].vertices[2 * j];
        const auto& b = s[0].vertices[2 * j + 1];
        EXPECT_NEAR((a.x + b.x) / 2, float(j), 2e-3f) << j;
        // Looking along +Z at a bolt along +X: the ribbon spans y.
        EXPECT_NEAR(std::fabs(a.y - b.y), 1.0f, 1e-4f) << j;
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    }
}

// Over points 0 to 6, red rises 0, 0.5, 1 through the head of two, stays at 1 for points 2 to 4,
// and falls back over the tail to 0.
TEST_F(Thunder, ColoursRunFromTheStartToTheMiddleOverTheHeadAndToTheEndOverTheTail) {
    UbThunder t;
    t.segments = 6;  // 7 points
    t.head = 2;
    t.tail = 2;
    t.start.rgba[0] = 0.0f;
    t.middle.rgba[0] = 1.0f;
    t.end.rgba[0] = 0.0f;
    // A range above its base is clipped to it.
    t.middle.rgba[1] = 0.2f;
    // A range of 0.5 about 0.2 would reach below 0. Clipped to 0.2, it leaves green between 0 and
    // 0.4.
    t.middle.range[1] = 0.5f;
    Bolt(t);
    Frame();
    std::vector<uint32_t> red, green;
    for (int j = 0; j < 7; ++j) {
        // Doubling and rounding turns 0, 0.5 and 1 into 0, 1 and 2, so small rounding errors do
        // not matter.
        red.push_back(Bolt()->m_pPoints[j].color.r * 2 + 0.5f);
        green.push_back(Bolt()->m_pPoints[j].color.g <= 0.4f + 1e-6f ? 1 : 0);
    }
    EXPECT_EQ(red, (std::vector<uint32_t>{0, 1, 2, 2, 2, 1, 0}));
    EXPECT_FLOAT_EQ(Bolt()->m_colors[1].range.g, 0.2f);
    EXPECT_EQ(green[3], 1u) << "middle green within base + clipped range";
}

TEST_F(Thunder, WithoutAHeadNoPointIsAHeadAndWithoutATailOnlyTheLastIs) {
    UbThunder t;
    t.segments = 4;
    Bolt(t);
    Frame();
    std::vector<int> kinds;
    for (int j = 0; j < 5; ++j) kinds.push_back(Bolt()->m_pPoints[j].kind);
    // The last point is marked as tail even when the tail has no length; the other four, the first
    // included, carry 0.
    EXPECT_EQ(kinds, (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST_F(Thunder, AStillStepKeepsTheVerticesAndARefreshIntervalFlickers) {
    UbThunder t;
    // Without jitter each refresh would give the same vertices, and a new shape could not be told
    // from an old one.
    t.middle.jitter[1] = 1.0f;
    t.intervals[1] = 2.0f;  // poly-line every other frame
    Bolt(t);
    std::vector<float> y;
    // The interval of 2 covers the first two frames, so the third draws a new shape. The two
    // frames of step 0 then have to show that shape again.
    for (float step : {1.0f, 1.0f, 1.0f, 0.0f, 0.0f}) {
        Frame(step);
        y.push_back(Strips()[0].vertices[8].y);
    }
    EXPECT_EQ(y[0], y[1]) << "within the interval";
    EXPECT_NE(y[1], y[2]) << "new jitter";
    EXPECT_EQ(y[3], y[2]);
    EXPECT_EQ(y[4], y[2]);
}

TEST_F(Thunder, ANodeControlPointFollowsTheCoordinateObject) {
    // Node matrices converted by the leaf's matrix, as a model's are.
    struct Converting : RecordingNode {
        int GetNodeConverted(RyMatrix* out, const RyMatrix* base, int) override {
            // The node's matrix moves by 7 in y and is taken into the space of the base passed in.
            // The control point at (10, 0, 0) therefore ends at (10, 7, 0).
            RykMatrixMul(out, base, &nodeMatrix);
            return 1;
        }
    } model;
    model.nodeMatrix = Translation(0, 7, 0);
    UbThunder t;
    // Mode -1 makes this control point follow a node of the coordinate object instead of standing
    // still.
    t.controls[1].mode = -1;
    t.controls[1].node = 3;
    Bolt(t, &model);
    Frame();
    // The mean of the last two vertices is the last point of the spline, which lies on the last
    // control point.
    const auto last = Strips()[0].vertices;
    EXPECT_NEAR((last[last.size() - 1].y + last[last.size() - 2].y) / 2, 7.0f, 2e-3f);
    EXPECT_NEAR((last[last.size() - 1].x + last[last.size() - 2].x) / 2, 10.0f, 2e-3f);
}

TEST_F(Thunder, FewerThanTwoPointsOrControlPointsOrNoDivisionFailIt) {
    // No segments means one point, and one control point gives no curve. Each round spoils one
    // value and leaves the others at their defaults; a bolt that fails draws nothing.
    for (int k = 0; k < 3; ++k) {
        UbThunder t;
        if (k == 0) t.segments = 0;
        if (k == 1) t.controls.resize(1);
        if (k == 2) t.divisions = 0;
        Bolt(t);
        Frame();
        EXPECT_TRUE(Bolt()->IsFailed()) << k;
        EXPECT_TRUE(Strips().empty()) << k;
    }
}

}  // namespace
