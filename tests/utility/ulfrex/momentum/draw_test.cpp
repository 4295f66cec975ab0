// Effects drawn under the headless X server: writer-made effect data on the scene kernel's
// real primitive nodes and texture essences, read back pixel by pixel.
#include <algorithm>
#include <cmath>

#include "qxlib/qxglproc.h"
#include "tests/utility/ulfrex/momentum/draw_fixture.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"

namespace {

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
    const int y = kDrawingSize / 2;
    ExpectRgb(8, y, 0, 128, 0, "green");
    ExpectRgb(24, y, 0, 0, 255, "blue");
    ExpectRgb(40, y, 255, 128, 255, "white");
    ExpectRgb(56, y, 255, 0, 0, "red");
}

// A goal key of three values over a duration, continuing into the next when `next`.
UbGoalKey GoalKey(float x, float y, float z, float duration, uint32_t next = 0) {
    UbGoalKey k;
    k.goal[0] = x, k.goal[1] = y, k.goal[2] = z;
    k.duration = duration;
    k.next = next;
    return k;
}

TEST_F(EffectDrawing, AFountainOfRisingSpinningBlinkingQuads) {
    // Every 4 frames three small white quads start along the bottom (a line placement), rise
    // 1.6 over their 40 frames of life, turn a full turn about the view axis, and blink between
    // yellow and green (red 1 -> 0 -> 1 every 10 frames).
    UbLeafControl c;
    c.nodeKind = 8;
    c.lifeMin = 40.0f;
    c.emitInterval = 4.0f;
    c.countMin = 3.0f;
    c.extent1 = c.extent2 = 0.08f;
    c.resources[0] = {0};
    const auto scalar = [](std::vector<UbGoalKey> keys) {
        UbKeyRecords r;
        for (const UbGoalKey& k : keys) r.push_back(UbScalarGoalKey(k));
        return r;
    };
    UbMomList l;
    l.moms = {
        UbMom(61, UbBlock().F32s({-0.6f, -0.9f, 0, 0.6f, -0.9f, 0})),
        UbMom(8, UbListsBlock({{UbTranslateGoalKey(GoalKey(0, 1.6f, 0, 40))}}).U32(0)),
        UbMom(28, UbListsBlock({{UbVectorGoalKey(GoalKey(0, 0, 360, 40))}}).U32(0)),
        UbMom(204, UbListsBlock({scalar({GoalKey(0, 0, 0, 5, 1), GoalKey(1, 0, 0, 5, 1)}), scalar({GoalKey(1, 0, 0, 0)}),
                                 scalar({GoalKey(0, 0, 0, 0)}), scalar({GoalKey(1, 0, 0, 0)})})
                       .U32(0)
                       .U32(0)
                       .U32(3)),
    };
    c.lists = {l};
    UbBranchData b;
    b.leaves = {c};
    UbTrunkData t;
    t.branches = {b};
    std::vector<uint8_t> white(64, 0xFF);
    Play({t}, {{UbPlainChunk("DDS ", QxWriteDds(QxDdsSpec(), white)), -1}});

    // The highest lit row of the middle column, and the red seen in it.
    struct Column {
        int top = -1, rows = 0, redMin = 255, redMax = 0, greenMin = 255;
    };
    const auto column = [&](int x0) {
        Column col;
        for (int y = 0; y < kDrawingSize; ++y) {
            bool lit = false;
            for (int x = x0 - 3; x <= x0 + 3; ++x) {
                const uint32_t p = m_ctx.Pixel(x, y);
                const int r = int(p >> 24), g = int(p >> 16 & 0xFF);
                if (g < 128) continue;
                lit = true;
                col.redMin = std::min(col.redMin, r), col.redMax = std::max(col.redMax, r);
                col.greenMin = std::min(col.greenMin, g);
            }
            if (lit) col.top = y, ++col.rows;
        }
        return col;
    };
    int previousTop = -1;
    for (int f = 1; f <= 36; ++f) {
        Frame();
        if (f % 12) continue;
        const Column middle = column(kDrawingSize / 2);
        EXPECT_GT(middle.top, previousTop) << "frame " << f << ": the quads rise";
        previousTop = middle.top;
    }
    m_ctx.SavePng("effect_fountain");
    for (int x : {13, kDrawingSize / 2, 51}) {
        const Column col = column(x);
        EXPECT_GT(col.rows, 30) << x;            // a trail of quads up the column
        EXPECT_LT(col.redMin, 64) << x;          // some green ...
        EXPECT_GT(col.redMax, 192) << x;         // ... some yellow at once: they blink out of step
        EXPECT_GT(col.greenMin, 200) << x;
    }
    EXPECT_EQ(column(4).rows, 0);  // nothing between the columns' edges and the border
    // Each quad has turned 9 degrees a frame of its age (the matrix of its last exec).
    int turned = 0;
    for (_ufkLeaf* leaf = m_pTrunk->m_ppBranches[0]->m_ppLists[0]; leaf; leaf = leaf->m_pNextLeaf) {
        const RyMatrix& m = leaf->m_status.node->m_matrix;
        const float degrees = std::atan2(std::fabs(m.m[1]), m.m[0]) * 180.0f / 3.14159265f;
        const float expected = std::fmod(9.0f * (leaf->m_age - 1.0f), 360.0f);
        EXPECT_NEAR(degrees, expected > 180.0f ? 360.0f - expected : expected, 1.5f) << leaf->m_age;
        ++turned;
    }
    EXPECT_GT(turned, 20);
}

}  // namespace
