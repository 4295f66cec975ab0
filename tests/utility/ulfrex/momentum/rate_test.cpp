// The rate value commands: from the counter or added up frame by frame, whole angles per step,
// the send-param clamps, and the drawn rates.
#include "tests/utility/ulfrex/momentum/command_fixture.h"

namespace {

using UfmRate = CommandTest;

TEST_F(UfmRate, ComputedFromTheCounter) {
    // Translate Add (1, 0, 0) on its own counter, window from frame 10 (vector type 1).
    PlayMoms({UbMom(1, UbBlock().F32s({1, 0, 0}).U32(0).I32(1).I32(0), 10)});
    for (int f = 0; f <= 10; ++f) Frame();
    EXPECT_EQ(Position().x, 0.0f);
    for (int f = 11; f <= 15; ++f) Frame();
    EXPECT_EQ(Position().x, 5.0f);
    // Translate Accel (2, 0, 0): 9 at t = 3.
    PlayMoms({UbMom(2, UbBlock().F32s({2, 0, 0}).U32(0).I32(1).I32(0))});
    for (int f = 0; f <= 3; ++f) Frame();
    EXPECT_EQ(Position().x, 9.0f);
    // Scale Add 0.1: 1 at t = 0, 2 at t = 10; Accel 0.5: 1 + 0.25 t^2.
    PlayMoms({UbMom(41, UbBlock().F32s({0.1f, 0.1f, 0.1f}).U32(0)), UbMom(42, UbBlock().F32s({0.5f, 0.5f, 0.5f}).U32(0))});
    Frame();
    EXPECT_EQ(Leaf()->m_matrix[0], 1.0f);
    for (int f = 1; f <= 10; ++f) Frame();
    EXPECT_EQ(Leaf()->m_matrix[0], 2.0f * 26.0f);
}

TEST_F(UfmRate, RotationsAddWholeAnglesEachFrame) {
    PlayMoms({UbMom(21, UbBlock().F32s({90, 0, 0}).U32(0))});
    for (int angle : {0, 16384, 32768}) {
        Frame();
        EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(angle, 0, 0))) << angle;
    }
    PlayMoms({UbMom(21, UbBlock().F32s({90, 0, 0}).U32(0))});
    for (int angle : {0, 8192, 16384, 24576}) {
        Frame(0.5f);
        EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(angle, 0, 0))) << angle;
    }
    // Accel (2, 0, 0) on the branch counter, opening at 4: trunc(2 x 8 x 182.04445) first.
    PlayMoms({UbMom(22, UbBlock().F32s({2, 0, 0}).U32(1), 4)});
    for (int f = 0; f <= 4; ++f) Frame();
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(2912, 0, 0)));
    Frame();  // the increment of t 4 to 5: 2 x 4.5 degrees
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(2912 + 1638, 0, 0)));
}

TEST_F(UfmRate, SendParamClampsAndWraps) {
    struct Case {
        int32_t clamp;
        std::vector<float> sent;  // t = 0 … 6
    };
    const Case cases[] = {{2, {0, 1, 2, 3, 4, 1, 2}}, {1, {0, 1, 2, 3, 4, 4, 4}}, {0, {0, 1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        PlayMoms({UbMom(701, UbIdsBlock({2}).F32(1).U32(0).I32(c.clamp).F32(0).F32(4)), Receiver()});
        std::vector<float> sent;
        for (int t = 0; t <= 6; ++t) {
            Frame();
            sent.push_back(Received());
        }
        EXPECT_EQ(sent, c.sent) << c.clamp;
    }
    // Accel: t^2 / 2 x rate.
    PlayMoms({UbMom(702, UbIdsBlock({2}).F32(4).U32(0).I32(0).F32(0).F32(0)), Receiver()});
    for (int t = 0; t <= 3; ++t) Frame();
    EXPECT_EQ(Received(), 18.0f);
}

TEST_F(UfmRate, DrawnRatesAddUpFrameByFrame) {
    // Mode 0, seeds 0, 1, 2: acceleration (6, 128, 80); on its own counter at step 1 the value is
    // a n^2 / 2 at counter n.
    PlayMoms({UbMom(5, UbBlock().F32s({0, 0, 0, 256, 256, 256}).I32(0).U32(0).I32(1).I32(0))});
    for (int n = 0; n <= 5; ++n) {
        Frame();
        EXPECT_EQ(Position().x, 6.0f * n * n / 2) << n;
        EXPECT_EQ(Position().y, 128.0f * n * n / 2) << n;
    }
    // Add on the branch counter, opening at 3: velocity x t first, then velocity x step.
    PlayMoms({UbMom(4, UbBlock().F32s({0, 0, 0, 256, 0, 0}).I32(1).U32(1).I32(1).I32(0), 3)});
    for (int f = 0; f <= 3; ++f) Frame();
    // The branch counter seeds the draw: entry 3 (27).
    EXPECT_EQ(Position().x, 27.0f * 3);
    Frame(2.0f);
    EXPECT_EQ(Position().x, 27.0f * 5);

    // Mode 3: with step 0 nothing is drawn or added.
    srand(3);
    PlayMoms({UbMom(4, UbBlock().F32s({1, 1, 1, 9, 9, 9}).I32(3).U32(0).I32(1).I32(0))});
    Frame();
    Frame();
    const float held = Position().x;
    Frame(0.0f);
    EXPECT_EQ(Position().x, held);
    Frame();
    EXPECT_GT(Position().x, held);

    // Scale RandomAdd with the uniform flag: one growth for all axes, from 1.
    PlayMoms({UbMom(44, UbBlock().F32s({0, 5, 5, 0.5f, 9, 9}).I32(0).U32(0).U32(1))});
    Frame();
    Frame();
    EXPECT_EQ(Leaf()->m_matrix[0], 1.0f + 6.0f / 512.0f);
    EXPECT_EQ(Leaf()->m_matrix[5], 1.0f + 6.0f / 512.0f);
}

TEST_F(UfmRate, TheValueFreezesAfterTheWindowWithKeepAffection) {
    for (uint32_t flags : {kUfdMomKeep | kUfdMomKeepAffection, kUfdMomKeep}) {
        PlayMoms({UbMom(1, UbBlock().F32s({1, 0, 0}).U32(0).I32(1).I32(0), 0, 3, flags)});
        for (int f = 0; f < 7; ++f) Frame();
        EXPECT_EQ(Position().x, flags & kUfdMomKeepAffection ? 3.0f : 0.0f) << flags;
    }
}

}  // namespace
