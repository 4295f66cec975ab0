// Binary-angle sine and cosine and the square roots.
#include <gtest/gtest.h>

#include <cmath>

#include "qxlib/Math/qxmath.h"

namespace {

struct SinCase { int angle; float sine; };
const SinCase kExactSines[] = {
    {0, 0.0f}, {0x4000, 1.0f}, {0x8000, 0.0f}, {0xC000, -1.0f},
    {0x10000, 0.0f}, {-0x4000, -1.0f}, {0x14000, 1.0f},
};

TEST(QxSinCos, QuarterTurnsAreExact) {
    for (const auto& c : kExactSines) EXPECT_EQ(qxSin(c.angle), c.sine) << std::hex << c.angle;
    EXPECT_EQ(qxCos(0), 1.0f);
    EXPECT_EQ(qxCos(0x8000), -1.0f);
    float s, c;
    qxSinCos(0, &s, &c);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(c, 1.0f);
}

TEST(QxSinCos, OnlyTheLow16BitsCount) {
    for (int a : {1, 0x1234, 0x5FFF, 0x9ABC, 0xE001, 0xFFFF}) {
        EXPECT_EQ(qxSin(0x10000 + a), qxSin(a)) << a;
        EXPECT_EQ(qxSin(a - 0x30000), qxSin(a)) << a;
    }
    float s1, c1, s2, c2;
    qxSinCos(-1, &s1, &c1);
    qxSinCos(0xFFFF, &s2, &c2);
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(c1, c2);
}

// Every angle: the pair agrees bit for bit with the single functions, and the octant
// polynomials stay within their truncation error of the true values.
TEST(QxSinCos, WholeCircleMatchesSingleFunctionsAndLibm) {
    float worst = 0.0f;
    for (int a = 0; a < 0x10000; ++a) {
        float s, c;
        qxSinCos(a, &s, &c);
        ASSERT_EQ(s, qxSin(a)) << a;
        ASSERT_EQ(c, qxCos(a)) << a;
        const double r = a * (2.0 * M_PI / 65536.0);
        worst = std::fmax(worst, std::fabs(s - static_cast<float>(std::sin(r))));
        worst = std::fmax(worst, std::fabs(c - static_cast<float>(std::cos(r))));
    }
    EXPECT_LT(worst, 4e-5f);
}

TEST(QxSqrt, SignedRootAndReciprocal) {
    EXPECT_EQ(qxSqrt(-4.0f), -2.0f);
    EXPECT_EQ(qxSqrt(9.0f), 3.0f);
    EXPECT_EQ(qxSqrt(0.0f), 0.0f);
    EXPECT_EQ(qxInvertSqrt(4.0f), 0.5f);
    EXPECT_TRUE(std::isinf(qxInvertSqrt(0.0f)));
}

}  // namespace
