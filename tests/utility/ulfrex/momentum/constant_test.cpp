// The constant value commands: values times the step by target, the random draws by mode and
// seed, and the applying mark after the window.
#include <cmath>

#include "tests/utility/ulfrex/momentum/command_fixture.h"

namespace {

using UfmConstant = CommandTest;

// The parent turned a quarter about y and placed at (100, 0, 0).
RyMatrix Parent() {
    RyMatrix m;
    RykMatrixUnit(&m);
    RykMatrixRotateXYZ(&m, 0, 16384, 0, nullptr);
    m[12] = 100;
    return m;
}

TEST_F(UfmConstant, NormalValuesGoByTheStep) {
    // Translate moves along the matrix's own axes whatever the vector type (1 here).
    for (float step : {1.0f, 2.0f}) {
        PlayMoms({UbMom(0, UbBlock().F32s({1, 2, 3}).I32(1).I32(0))});
        *m_pTrunk->GetCoordinateMatrix() = Parent();
        Frame(step);
        RyMatrix expect = Parent();
        RykMatrixTranslateXYZ(&expect, step, 2 * step, 3 * step, nullptr);
        EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, expect)) << step;
    }
    struct Case {
        float degrees;
        int angle;
    };
    for (const Case& c : {Case{90, 16384}, Case{30, 5461}}) {
        PlayMoms({UbMom(20, UbBlock().F32s({c.degrees, 0, 0}))});
        Frame();
        EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(c.angle, 0, 0))) << c.degrees;
    }
    // At step 0 (a leaf whose time stands) the scale collapses the element.
    PlayMoms({UbMom(40, UbBlock().F32s({2, 3, 4}))});
    Frame(0.0f);
    for (int i : {0, 1, 2, 5, 10}) EXPECT_EQ(Leaf()->m_matrix[i], 0.0f) << i;

    // Send-param sends its value unscaled; colour replaces the node's.
    PlayMoms({UbMom(700, UbIdsBlock({3}).F32(0.75f)), Receiver(),
              UbMom(200, UbBlock().F32s({0.5f, 0.25f, 1, 0.125f}).U32(0).U32(3))});
    Frame(2.0f);
    EXPECT_EQ(ReceiverMom::s_log.at(0), std::make_pair(3u, 0.75f));
    EXPECT_EQ(Material().g, 0.25f);
    EXPECT_EQ(Material().a, 0.125f);
}

TEST_F(UfmConstant, RandomModeZeroSeedsByCounterAndBatchIndex) {
    // First leaf: seeds 0, 1, 2, table entries 6, 128, 80; the second leaf seeds 1, 2, 3.
    UbLeafControl c = Control();
    c.countMin = 2;
    PlayMoms({UbMom(3, UbBlock().F32s({0, 0, 0, 256, 256, 256}).I32(0).I32(1).I32(0))}, c);
    Frame();
    const auto at = [](const _ufkLeaf* l) { return std::vector<float>{l->m_matrix[12], l->m_matrix[13], l->m_matrix[14]}; };
    EXPECT_EQ(at(Leaf(0)), (std::vector<float>{6, 128, 80}));
    EXPECT_EQ(at(Leaf(1)), (std::vector<float>{128, 80, 27}));
    Frame();
    EXPECT_EQ(at(Leaf(0)), (std::vector<float>{6, 128, 80}));  // mode 0 draws once

    // Scale with the uniform flag: one draw from the x range for all axes.
    PlayMoms({UbMom(43, UbBlock().F32s({0, 5, 5, 256, 9, 9}).I32(0).U32(1))});
    Frame();
    EXPECT_EQ(Leaf()->m_matrix[0], 6.0f);
    EXPECT_EQ(Leaf()->m_matrix[5], 6.0f);
}

TEST_F(UfmConstant, ModeTwoDrawsOnceModeThreeEachFrameWithAStep) {
    srand(11);
    for (int32_t mode : {2, 3}) {
        PlayMoms({UbMom(23, UbBlock().F32s({0, 0, 0, 360, 360, 360}).I32(mode))});
        Frame();
        const RyMatrix first = Leaf()->m_matrix;
        Frame(0.0f);
        const RyMatrix paused = Leaf()->m_matrix;
        bool changed = false;
        for (int f = 0; f < 4; ++f) {
            Frame();
            changed = changed || !SameMatrix(Leaf()->m_matrix, first);
        }
        EXPECT_EQ(changed, mode == 3) << mode;
        EXPECT_FALSE(SameMatrix(paused, first)) << mode;  // rotated by 0 at step 0
    }
    // A colour in mode 3 whose first step is 0 stays (1, 1, 1, 1) until a step comes.
    PlayMoms({UbMom(202, UbBlock().F32s({0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0.5f}).I32(3).U32(0).U32(3))});
    Frame(0.0f);
    EXPECT_EQ(Material().r, 1.0f);
    EXPECT_EQ(Material().a, 1.0f);
    Frame();
    EXPECT_LT(Material().r, 0.5f);
}

TEST_F(UfmConstant, ModesOutsideTheTableDrawZero) {
    const RyMatrix parent = Parent();
    // Translate by a zero vector (type 1: the element stays), scale collapses, colour goes black.
    PlayMoms({UbMom(3, UbBlock().F32s({1, 1, 1, 2, 2, 2}).I32(5).I32(1).I32(0)),
              UbMom(202, UbBlock().F32s({1, 1, 1, 1, 1, 1, 1, 1}).I32(5).U32(0).U32(0))});
    *m_pTrunk->GetCoordinateMatrix() = parent;
    Frame();
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, parent));
    EXPECT_EQ(Material().r, 0.0f);
    EXPECT_EQ(Material().a, 0.0f);
    PlayMoms({UbMom(43, UbBlock().F32s({1, 1, 1, 2, 2, 2}).I32(-1).U32(0))});
    Frame();
    EXPECT_EQ(Leaf()->m_matrix[0], 0.0f);
    // Send-param keeps its value at 0.
    PlayMoms({UbMom(704, UbIdsBlock({1}).F32(3).F32(4).I32(9)), Receiver()});
    Frame();
    EXPECT_EQ(Received(), 0.0f);
}

TEST_F(UfmConstant, AfterTheWindowOnlyKeepAffectionApplies) {
    struct Case {
        uint32_t flags;
        bool applied;
    };
    for (const Case& c : {Case{kUfdMomKeep | kUfdMomKeepAffection, true}, Case{kUfdMomKeep, false}, Case{0, false}}) {
        PlayMoms({UbMom(20, UbBlock().F32s({90, 0, 0}), 0, 2, c.flags)});
        for (int f = 0; f < 3; ++f) Frame();
        EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(16384, 0, 0)));
        Frame();
        Frame();
        EXPECT_EQ(SameMatrix(Leaf()->m_matrix, Rotated(16384, 0, 0)), c.applied) << c.flags;
    }
    // A sender whose only successors are senders fails and sends nothing.
    PlayMoms({UbMom(700, UbIdsBlock({1}).F32(2)), UbMom(700, UbIdsBlock({1}).F32(2))});
    Frame();
    EXPECT_TRUE(Mom()->IsFailed());
}

}  // namespace
