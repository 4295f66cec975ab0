// The floating carrier: buoyancy below the water, free fall above it with the cube's shape
// kept by its springs, and one mount matrix for every mount number.
#include <gtest/gtest.h>

#include <cmath>

#include "game/stage/float_obj.h"

namespace {

float Edge(const CFloatObj& f, int a, int b) {
    const KfVectorQXGL d = f.m_points[a].pos - f.m_points[b].pos;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(FloatObj, RisesBelowTheWaterAndFallsAboveItKeepingItsShape) {
    const KfRotationWIN level = {0, 0, 0, 0};
    CFloatObj high({0, 50, 0, 1}, level, 0.0f);
    EXPECT_EQ(high.m_springNum, 16);
    for (int step = 1; step <= 3; ++step) {
        high.CalcOnly();
        // Falling from rest: 0.0196 more each step, kept at 0.99 of the last.
        EXPECT_LT(high.m_points[0].pos.y, 46.0f);
        EXPECT_NEAR(Edge(high, 0, 1), 8.0f, 1e-3f) << step;
        EXPECT_NEAR(Edge(high, 0, 6), std::sqrt(192.0f), 1e-3f) << step;
    }
    EXPECT_NEAR(high.m_points[0].pos.y, 46.0f - 0.0196f * (1 + 1.99f + 2.9701f), 1e-4f);

    CFloatObj low({0, -10, 0, 1}, level, 0.0f);
    const float start = low.m_points[4].pos.y;
    for (int i = 0; i < 10; ++i) low.CalcOnly();
    EXPECT_GT(low.m_points[4].pos.y, start) << "buoyancy lifts a sunken float";
    EXPECT_NEAR(Edge(low, 4, 5), 8.0f, 1e-2f);
}

TEST(FloatObj, EveryMountNumberGivesTheFloatsMatrix) {
    CFloatObj f({3, 1, -2, 1}, {0, 0x2000, 0, 0}, 0.0f);
    f.CalcOnly();
    const KfMatrixQXGL m = f.GetMountMatrix(0);
    for (int n : {1, 7, -3}) {
        const KfMatrixQXGL o = f.GetMountMatrix(n);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(o[i], m[i]) << n << " " << i;
    }
    EXPECT_NEAR(m[12], 3.0f, 1e-3f) << "the middle of the bottom face";
    EXPECT_NEAR(m[14], -2.0f, 1e-3f);
    EXPECT_EQ(f.GetMountNo(5), 5);
    EXPECT_EQ(f.IsReach(0), 0);
    EXPECT_EQ(f.IsEnd(), 0);
}

}  // namespace
