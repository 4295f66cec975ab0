// The oscillating value commands: the swing by counter, period and phase, the colour's signed
// half span, a period of 0, and the draws of the random forms.
#include <cmath>

#include "scene/kernel/ryk_util.h"
#include "tests/utility/ulfrex/momentum/command_fixture.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

using UfmOscillate = CommandTest;

// Translate Sin along world axes (vector type 1) with x values f and g.
UbMomData TranslateSin(float period, float f, float g, float phase) {
    return UbMom(6, UbBlock().F32s({period, f, g, 0, 0, 0, 0, phase}).U32(0).I32(1).I32(0));
}

TEST_F(UfmOscillate, TranslateSwingsWithPeriodAndPhase) {
    struct Case {
        float f, g, phase;
        float x[5];  // at t = 0, 15, 30, 45, 60
    };
    const Case cases[] = {
        {10, -10, 0, {0, 10, 0, -10, 0}},
        {-10, 10, 0, {0, 10, 0, -10, 0}},  // the same swing with the values swapped
        {10, -10, 90, {10, 0, -10, 0, 10}},
        {4, 8, 0, {6, 8, 6, 4, 6}},
    };
    for (const Case& c : cases) {
        PlayMoms({TranslateSin(60, c.f, c.g, c.phase)});
        for (int t = 0; t <= 60; ++t) {
            Frame();
            if (t % 15 == 0) {
                EXPECT_NEAR(Position().x, c.x[t / 15], 1e-5) << c.phase << " t " << t;
            }
        }
    }
    // A period of 0 rests at the centre; so does an angle beyond 32 bits (from t = 1 here).
    for (float period : {0.0f, 1e-30f}) {
        PlayMoms({TranslateSin(period, 3, 9, 45)});
        for (int f = 0; f < 3; ++f) {
            Frame();
            if (period == 0.0f || f > 0) {
                EXPECT_EQ(Position().x, 6.0f) << period << " " << f;
            }
        }
    }
}

TEST_F(UfmOscillate, RotateScaleSendAndColourSwing) {
    // Rotate 0 to 90 degrees: around 8192 units.
    PlayMoms({UbMom(26, UbBlock().F32s({60, 0, 90, 0, 0, 0, 0, 0}).U32(0))});
    Frame();
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(8192, 0, 0)));
    // Scale with both values 1 stays 1.
    PlayMoms({UbMom(46, UbBlock().F32s({7, 1, 1, 1, 1, 1, 1, 30}).U32(0))});
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(Leaf()->m_matrix[0], 1.0f);
    // Send-param, unclamped: 2 + 3 sin.
    PlayMoms({UbMom(703, UbIdsBlock({8}).F32s({40, 5, -1, 90}).U32(0)), Receiver()});
    Frame();
    EXPECT_EQ(Received(), 5.0f);

    // Colour red 0 / 1: 0.5 at t = 0, the first value 0 a quarter period on; swapped, 1 there.
    for (float first : {0.0f, 1.0f}) {
        PlayMoms({UbMom(201, UbBlock().F32s({40, first, 1 - first, 1, 1, 1, 1, 1, 1, 0}).U32(0).U32(0).U32(3))});
        Frame();
        EXPECT_EQ(Material().r, 0.5f);
        for (int f = 1; f <= 10; ++f) Frame();
        EXPECT_NEAR(Material().r, first, 1e-6);
        EXPECT_EQ(Material().g, 1.0f);
    }
    // A period of 0: the midpoint of the two values.
    PlayMoms({UbMom(201, UbBlock().F32s({0, 0.25f, 0.75f, 1, 1, 1, 1, 1, 1, 0}).U32(0).U32(0).U32(3))});
    Frame();
    EXPECT_EQ(Material().r, 0.5f);
}

TEST_F(UfmOscillate, RandomSinDrawsItsSwingBySeed) {
    // Base seed 0: the period from entry 0 (6), second values entries 1 to 3, first values
    // entries 4 to 6, the phase entry 7 (132 degrees).
    const float r256[2] = {0, 256};
    UbBlock b;
    b.F32s({r256[0], r256[1]});
    for (int i = 0; i < 6; ++i) b.F32s({r256[0], r256[1]});
    b.F32s({r256[0], r256[1]}).I32(0).U32(0).I32(1).I32(0);
    PlayMoms({UbMom(7, b)});
    Frame();
    const float s = RykSin(UfmDegreesToAngle(132));
    // x: second 128, first 174; y: second 80, first 56; z: second 27, first 0.
    EXPECT_EQ(Position().x, 23.0f * s + 151.0f);
    EXPECT_EQ(Position().y, 12.0f * s + 68.0f);
    EXPECT_EQ(Position().z, 13.5f * s + 13.5f);

    // Modes outside the table: period 0, values 0, phase 0 — the value 0; colour black.
    PlayMoms({UbMom(203, UbBlock().F32s({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2})
                              .I32(4).U32(0).U32(0).U32(3))});
    Frame();
    EXPECT_EQ(Material().r, 0.0f);
    EXPECT_EQ(Material().a, 0.0f);

    // Mode 3 with step 0 draws nothing: on its own counter the value stands still.
    srand(5);
    UbBlock wide;
    for (int i = 0; i < 8; ++i) wide.F32s({1, 500});
    PlayMoms({UbMom(7, UbBlock(wide).I32(3).U32(0).I32(1).I32(0))});
    Frame();
    Frame();
    Frame(0.0f);  // the counter still moved by the last step
    const RyVector held = Position();
    for (int f = 0; f < 3; ++f) Frame(0.0f);
    EXPECT_EQ(Position().x, held.x);
    Frame();
    EXPECT_NE(Position().x, held.x);
}

}  // namespace
