// Kf scalar math: the random sequences, the polynomial sine and cosine, angle conversions
// and rounding helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "framework/kf_vorn/kf_math.h"

namespace {

// Results are compared with fixed numbers or with the C library. The integer and the float random
// generators each keep a global state, which KfInitMath sets to 0, so the sequence cases start
// with it or with a seed. Angles are integers with 65536 to the full turn: KfSinCos evaluates
// polynomials on them, and the inverse functions truncate to them.
TEST(KfRandom, SequencesFromAFreshStart) {
    KfInitMath();
    // Each draw steps the state by s * M + 1 and uses its high word. From 0 the first step gives
    // 1, with high word 0; the second gives M + 1, with high word 0x5851F42D = 1481765933, which
    // leaves 33 modulo 100.
    const unsigned kExpected[] = {0, 33, 43, 62, 29};
    for (unsigned e : kExpected) EXPECT_EQ(KfRandomI(100), e);
    EXPECT_EQ(KfRandom(1.0f), 0.0f);
    // The same second draw as a fraction: 1481765933 / 2^31.
    EXPECT_EQ(KfRandom(1.0f), 0.6900010108947754f);
    // The two states are independent: the integer one moved only through KfRandomI.
    KfInitMath();
    KfRandom(1.0f);
    EXPECT_EQ(KfRandomI(100), 0u);
}

TEST(KfRandom, SeedsReturnThePreviousStateSoASequenceCanBeReplayed) {
    KfInitMath();
    EXPECT_EQ(KfRandomSeed(1234), 0u);
    float a = KfRandom(10.0f);
    float b = KfRandom(10.0f);
    // The state after the two draws above: (1234 * M + 1) * M + 1, wrapping at 64 bits.
    EXPECT_EQ(KfRandomSeed(1234), 1234u * 0x5851F42D4C957F2DULL * 0x5851F42D4C957F2DULL +
                                      0x5851F42D4C957F2DULL + 1);
    EXPECT_EQ(KfRandom(10.0f), a);
    EXPECT_EQ(KfRandom(10.0f), b);

    EXPECT_EQ(KfRandomSeedI(77), 0u);
    unsigned i = KfRandomI(1000);
    KfRandomSeedI(77);
    EXPECT_EQ(KfRandomI(1000), i);
}

TEST(KfRandom, ZeroRangeGivesZeroAndStillAdvances) {
    KfInitMath();
    EXPECT_EQ(KfRandomI(0), 0u);
    EXPECT_EQ(KfRandomI(100), 33u);  // the second draw of the sequence
}

TEST(KfRandom, LargestDrawReachesMax) {
    // A state whose next draw is 0x7FFFFFFF: the float conversion rounds it to 2^31.
    // s' = s*M + 1 has high word 0x7FFFFFFF when s = (0x7FFFFFFF00000000 - 1) * M^-1.
    uint64_t inv = 0x5851F42D4C957F2DULL;  // M^-1 mod 2^64 by Newton iteration
    // An odd number is its own inverse in the lowest 3 bits and each round doubles the correct
    // bits, so six rounds more than cover 64.
    for (int k = 0; k < 6; ++k) inv *= 2 - 0x5851F42D4C957F2DULL * inv;
    KfRandomSeed((0x7FFFFFFF00000000ULL - 1) * inv);
    // The upper bound is part of the range, so a caller that scales a draw to an index must allow
    // for it.
    EXPECT_EQ(KfRandom(3.0f), 3.0f);
}

TEST(KfRandom, EasyRandomStaysInRangeAndSeedsTheFloatState) {
    EXPECT_EQ(KfEasyRandomSeed(-5), -5);
    // -5 enters the 64-bit state as 0xFFFFFFFB, without sign extension.
    EXPECT_EQ(KfRandomSeed(0), 0xFFFFFFFBu);  // zero-extended
    for (int k = 0; k < 1000; ++k) {
        float v = KfEasyRandom(2.0f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 2.0f);
    }
    KfEasyRandomSeed(9);
    float first = KfEasyRandom(1.0f);
    KfEasyRandomSeed(9);
    EXPECT_EQ(KfEasyRandom(1.0f), first);
}

struct SinCosCase {
    int angle;
    float s, c;
};
const SinCosCase kSinCos[] = {
    {0, 0.0f, 1.0f},          {16384, 1.0f, 0.0f}, {32768, 0.0f, -1.0f}, {49152, -1.0f, 0.0f},
    {-16384, -1.0f, 0.0f},    {65536, 0.0f, 1.0f}, {8192, 0.70710678f, 0.70710678f},
    {-8192, -0.70710678f, 0.70710678f}, {0x12345, 0.0f, 0.0f},
};

TEST(KfSinCos, PolynomialMatchesTheQuadrants) {
    for (const auto& c : kSinCos) {
        float s, co;
        KfSinCos(&s, &co, c.angle);
        float es = c.s, ec = c.c;
        // The zeros in this row are placeholders. The angle wraps to 0x2345 = 9029, about 49.6
        // degrees, and the expected values come from the C library.
        if (c.angle == 0x12345) {
            double r = (c.angle & 0xFFFF) * (M_PI / 32768.0);
            es = static_cast<float>(std::sin(r));
            ec = static_cast<float>(std::cos(r));
        }
        // The truncated polynomials are good to about 1e-3 at the quadrant edges.
        EXPECT_NEAR(s, es, 1e-3f) << c.angle;
        EXPECT_NEAR(co, ec, 1e-3f) << c.angle;
    }
    float s0, c0, s1, c1;
    KfSinCos(&s0, &c0, 0);
    EXPECT_EQ(s0, 0.0f);
    EXPECT_EQ(c0, 1.0f);
    // 49152 and -16384 are the same angle modulo 65536, so the results must agree exactly.
    KfSinCos(&s0, &c0, 49152);
    KfSinCos(&s1, &c1, -16384);
    EXPECT_EQ(s0, s1);
    EXPECT_EQ(c0, c1);
    KfSinCos(&s0, &c0, 32768);
    EXPECT_EQ(s0, 0.0f);
    EXPECT_EQ(c0, -1.0f);
}

struct AngleOutCase {
    const char* name;
    int got, want;
};

TEST(KfAngles, InverseFunctionsTruncateToBinaryAngles) {
    // The sign of a zero y picks the side of the half turn, 32768 or -32768. atanh(0.5) is about
    // 5729.5 units and loses its fraction. NaN becomes INT32_MIN.
    const AngleOutCase cases[] = {
        {"atan2(1,0)", KfArcTan2(1, 0), 16384},
        {"atan2(0,-1)", KfArcTan2(0, -1), 32768},
        {"atan2(-1,0)", KfArcTan2(-1, 0), -16384},
        {"atan2(-0,-1)", KfArcTan2(-0.0f, -1), -32768},
        {"atanh(0.5)", KfArcTanh(0.5f), 5729},
        {"asin(1)", KfArcSin(1.0f), 16384},
        {"acos(-1)", KfArcCos(-1.0f), 32768},
        {"atan(-1)", KfArcTan(-1.0f), -8192},
        {"acot(1)", KfArcCot(1.0f), 8192},
        {"asin(2) is NaN", KfArcSin(2.0f), INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    // This float lies just below a quarter turn and the next one, used below, just above.
    EXPECT_EQ(KfRadianToBinaryAngle(1.5707963f), 16383);  // truncation, not rounding
    EXPECT_EQ(KfRadianToBinaryAngle(-1.5707964f), -16384);
    EXPECT_EQ(KfRadianToBinaryAngle(1e30f), INT32_MIN);
}

TEST(KfAngles, AccurateFunctionsConvertTheWholeAngle) {
    // KfSin doesn't reduce the angle to one turn first; the same float product is needed for an
    // exact match.
    EXPECT_EQ(KfSin(16384 + 65536), std::sin(static_cast<float>(16384 + 65536) * kKfAngleToRadian));
    EXPECT_NEAR(KfCos(32768), -1.0f, 1e-7f);
    EXPECT_NEAR(KfTan(8192), 1.0f, 1e-6f);
    EXPECT_NEAR(KfCot(8192), 1.0f, 1e-5f);  // from the polynomials
    EXPECT_NEAR(KfSec(0), 1.0f, 0.0f);
    EXPECT_TRUE(std::isinf(KfCosec(0)));
    EXPECT_NEAR(KfCosechM(1.0f), 1.0 / std::sinh(1.0), 1e-6);
    EXPECT_NEAR(KfArcTan2M(1, 1), M_PI / 4, 1e-7);
}

struct RoundCase {
    const char* name;
    float got, want;
};

TEST(KfScalar, RoundingAndRemainders) {
    // RoundOff goes toward zero and RoundUp away from it, while Ceil and Floor follow the number
    // line. Fraction and Mod keep the sign of the first operand: -7 is -2 * 3 - 1. As -0.0 equals
    // 0.0 here, the sign of Ceil(-0.5) isn't checked.
    const RoundCase cases[] = {
        {"RoundOff(-1.5)", KfRoundOff(-1.5f), -1.0f}, {"RoundOff(1.5)", KfRoundOff(1.5f), 1.0f},
        {"RoundUp(-1.5)", KfRoundUp(-1.5f), -2.0f},   {"RoundUp(1.25)", KfRoundUp(1.25f), 2.0f},
        {"Fraction(-1.25)", KfFraction(-1.25f), -0.25f}, {"Fraction(2.75)", KfFraction(2.75f), 0.75f},
        {"Mod(-7,3)", KfMod(-7.0f, 3.0f), -1.0f},     {"Mod(7.5,2)", KfMod(7.5f, 2.0f), 1.5f},
        {"Ceil(-0.5)", KfCeil(-0.5f), -0.0f},         {"Floor(-0.5)", KfFloor(-0.5f), -1.0f},
        {"Hypot(3,4)", KfHypot(3, 4), 5.0f},          {"InvertSqrt(4)", KfInvertSqrt(4), 0.5f},
        {"Log2(8)", KfLog2(8), 3.0f},                 {"Abs(-2)", KfAbs(-2), 2.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    // NaN never compares equal, so these two can't be rows of the table.
    EXPECT_TRUE(std::isnan(KfSqrt(-1.0f)));
    EXPECT_TRUE(std::isnan(KfMod(1.0f, 0.0f)));
}

}  // namespace
