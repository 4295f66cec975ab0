// Interpolation: curve values at their ends and middles, the forward-difference steppers
// against the direct curve, ease, and the spline's clamping and tangents.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/zv_interpolation.h"

namespace {

struct CurveCase {
    const char* name;
    float got, want;
};

TEST(Interpolation, CurveValues) {
    // The expected values can be worked out by hand. The eased middle is (0 + 0 + 3 + 1) / 8 =
    // 0.5. v3 holds the squares of 0, 1 and 2, so Neville3 gives 9 at 3, beyond its points, while
    // as Bezier points the same values give 0.5 * 1 + 0.25 * 4 = 1.5. herm is two end values and
    // two zero tangents.
    const float ease[4] = {0, 0, 1, 1};
    const float v4[4] = {3, -1, 7, 5};
    const float v3[3] = {0, 1, 4};
    const float herm[4] = {2, 6, 0, 0};
    const CurveCase cases[] = {
        {"Bezier4 eased middle", ZvInterpolationBezier4(ease, 0.5f), 0.5f},
        {"Bezier4 at 0", ZvInterpolationBezier4(v4, 0.0f), 3.0f},
        {"Bezier4 at 1", ZvInterpolationBezier4(v4, 1.0f), 5.0f},
        {"Bezier3 middle", ZvInterpolationBezier3(v3, 0.5f), 1.5f},
        {"Neville3 at 3", ZvInterpolationNeville3(v3, 3.0f), 9.0f},
        {"Neville3 at 1.5", ZvInterpolationNeville3(v3, 1.5f), 2.25f},
        {"Hermite at 0", ZvInterpolationHermite(herm, 0.0f), 2.0f},
        {"Hermite at 1", ZvInterpolationHermite(herm, 1.0f), 6.0f},
        {"Hermite middle", ZvInterpolationHermite(herm, 0.5f), 4.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(Interpolation, SteppersWalkTheQuadratic) {
    const float v[3] = {1, 5, 2};
    // The arguments are start and step. The first Next returns the value at the start, so five
    // calls cover 0 to 1. The steps add up rounding, hence the tolerant comparison.
    ZvInterpolationBezierAD3 step(v, 0.0f, 0.25f);
    for (int k = 0; k <= 4; ++k) EXPECT_FLOAT_EQ(step.Next(), ZvInterpolationBezier3(v, k * 0.25f)) << k;

    const KfVectorQXGL p[3] = {{0, 0, 0, 7}, {2, 4, -2, 0}, {4, 0, 6, 0}};
    const float xs[3] = {0, 2, 4}, ys[3] = {0, 4, 0}, zs[3] = {0, -2, 6};
    ZvInterpolationBezierAD3Point points(p, 0.5f, 0.125f);
    for (int k = 0; k <= 4; ++k) {
        const float t = 0.5f + k * 0.125f;
        const KfVectorQXGL* q = points.Next();
        EXPECT_FLOAT_EQ(q->x, ZvInterpolationBezier3(xs, t)) << t;
        EXPECT_FLOAT_EQ(q->y, ZvInterpolationBezier3(ys, t)) << t;
        EXPECT_FLOAT_EQ(q->z, ZvInterpolationBezier3(zs, t)) << t;
        // w is not interpolated but taken from the first point; the curve would give 0.25 * 7 =
        // 1.75 at t = 0.5.
        EXPECT_EQ(q->w, 7.0f);
    }
}

struct EaseCase {
    float s, out, in, want;
};
// With 0.5 and 0.5 the two parabolas meet in the middle: 0.25 * 0.25 / 0.5 = 0.125, mirrored to
// 0.875 at 0.75. A pair of 1 and 1 exceeds 1 in sum and is scaled to the same halves, so it gives
// the same results.
const EaseCase kEase[] = {
    {0.3f, 0, 0, 0.3f},       {0.25f, 0.5f, 0.5f, 0.125f}, {0.5f, 0.5f, 0.5f, 0.5f},
    {0.75f, 0.5f, 0.5f, 0.875f}, {0.25f, 1, 1, 0.125f},     {0.5f, 1, 1, 0.5f},
    {1.0f, 0.5f, 0, 1.0f},    // no ease in: the linear part reaches 1 (no 0 / 0)
    {0.0f, 0, 0.5f, 0.0f},
};

TEST(Interpolation, EaseParabolasAndNormalisation) {
    for (const auto& c : kEase)
        EXPECT_FLOAT_EQ(ZvInterpolationKBSpline::Ease(c.s, c.out, c.in), c.want) << c.s << " " << c.out << " " << c.in;
}

class Spline : public ::testing::Test {
protected:
    using Key = ZvInterpolationKBSpline::Key;
    // The arguments after the key are time, x, y, z and tension. The last interval is twice as
    // long as the others, which the tangent test relies on.
    void Fill(float tension) {
        ZvInterpolationKBSpline::SetKey(keys[0], 0, 0, 0, 0, tension, 0, 0, 0, 0);
        ZvInterpolationKBSpline::SetKey(keys[1], 1, 1, 2, 0, tension, 0, 0, 0, 0);
        ZvInterpolationKBSpline::SetKey(keys[2], 2, 3, 2, 1, tension, 0, 0, 0, 0);
        ZvInterpolationKBSpline::SetKey(keys[3], 4, 4, 0, 1, tension, 0, 0, 0, 0);
    }
    Key keys[4];
};

TEST_F(Spline, PassesThroughKeysAndClampsTime) {
    Fill(0);
    // Only three of the four keys are used, so the curve ends at time 2.
    ZvInterpolationKBSpline s(keys, 3);
    EXPECT_EQ(s.m_type, ZvTag("ZVIK"));
    ASSERT_EQ(s.GetState(), 1);
    KfVectorQXGL p, q;
    s.GetPosition(p, 1.0f);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    s.GetPosition(p, -1.0f);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    // A time at or past the end gives exactly the sample at 1.9999, just short of the last key.
    s.GetPosition(p, 2.0f);
    s.GetPosition(q, 1.9999f);
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.z, q.z);
    s.GetPosition(p, 50.0f);
    EXPECT_EQ(p.x, q.x);
    float x, y, z;
    s.GetPosition(x, y, z, 0.5f);
    s.GetPosition(p, 0.5f);
    EXPECT_EQ(x, p.x);
    EXPECT_EQ(y, p.y);
    EXPECT_EQ(z, p.z);

    // Recreating from its own keys is safe: the new array is filled before the old one goes.
    ASSERT_EQ(s.Create(s.m_keys.get(), s.m_count), 1);
    s.GetPosition(q, 0.5f);
    EXPECT_EQ(q.x, p.x);
}

TEST_F(Spline, TangentsFollowTensionAndKeyCount) {
    Fill(1);
    ZvInterpolationKBSpline s(keys, 4);
    for (unsigned i = 0; i < 4; ++i) {
        const auto& k = s.m_keys[i];
        if (i > 0) {
            // The sum of squares is 0 only if both parts are, and it accepts -0 as well. The
            // incoming side of the first key and the outgoing side of the last are left out, as no
            // segment uses them.
            EXPECT_EQ(k.incoming.x * k.incoming.x + k.incoming.y * k.incoming.y, 0.0f) << i;
        }
        if (i < 3) {
            EXPECT_EQ(k.outgoing.x * k.outgoing.x + k.outgoing.y * k.outgoing.y, 0.0f) << i;
        }
    }
    // With zero tangents the segment is the smoothstep between its keys.
    KfVectorQXGL p;
    s.GetPosition(p, 1.5f);
    EXPECT_FLOAT_EQ(p.x, 2.0f);

    Fill(0);
    // With just two keys both tangents are the difference of the points, here (1, 2, 0).
    ZvInterpolationKBSpline two(keys, 2);
    EXPECT_EQ(two.m_keys[0].outgoing.y, 2.0f);  // p1 - p0
    EXPECT_EQ(two.m_keys[1].incoming.x, 1.0f);
    ZvInterpolationKBSpline four(keys, 4);
    // Inner key 1: g1 = (1, 2, 0), g2 = (2, 0, 1), times 0, 1, 2: both halves of the sum.
    EXPECT_FLOAT_EQ(four.m_keys[1].incoming.x, 1.5f);
    EXPECT_FLOAT_EQ(four.m_keys[1].outgoing.y, 1.0f);
    // Inner key 2 sits at times 1, 2, 4: a third of the sum in, two thirds out.
    EXPECT_FLOAT_EQ(four.m_keys[2].incoming.x, 1.0f);
    // The differences before and after key 2 have x = 2 and 1, so the sum 3 splits into 1 and 2.
    EXPECT_FLOAT_EQ(four.m_keys[2].outgoing.x, 2.0f);
}

TEST_F(Spline, TooFewKeysAreRefused) {
    Fill(0);
    ZvInterpolationKBSpline s;
    EXPECT_EQ(s.GetState(), 0);
    // The nines are markers that show whether GetPosition wrote anything.
    KfVectorQXGL p = {9, 9, 9, 9};
    s.GetPosition(p, 0.5f);  // no keys: nothing written
    EXPECT_EQ(p.x, 9.0f);
    // Keeps what the refused Create prints out of the test log; the text itself is not checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.Create(keys, 1), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.GetState(), 0);
    EXPECT_EQ(s.m_keys, nullptr);
    ASSERT_EQ(s.Create(keys, 2), 1);
    // Two keys are the smallest accepted count, and m_last is the index of the last one.
    EXPECT_EQ(s.m_last, 1u);
}

}  // namespace
