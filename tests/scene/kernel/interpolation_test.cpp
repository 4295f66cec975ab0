// Kernel interpolation: curve end points, the stepping evaluator, and the Kochanek-Bartels
// spline through its keys, at its end, looping, closed and with easing.
#include <cmath>

#include "scene/kernel/ryk_interpolation.h"
#include "tests/scene/kernel/kernel_fixture.h"

namespace {

using Key = RykInterpolationKBSpline::Key;

TEST(RykCurves, PassThroughTheirEndPoints) {
    const float p[4] = {1, 5, -2, 7};
    EXPECT_EQ(RykInterpolationBezier4(p, 0), 1.0f);
    EXPECT_EQ(RykInterpolationBezier4(p, 1), 7.0f);
    EXPECT_EQ(RykInterpolationBezier3(p, 1), -2.0f);
    EXPECT_EQ(RykInterpolationHermite(p, 0), 1.0f);
    EXPECT_EQ(RykInterpolationHermite(p, 1), 5.0f);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(RykInterpolationNeville3(p, static_cast<float>(x)), p[x]) << x;
    RykInterpolationBezierAD3 step(p, 0.0f, 0.25f);
    for (int i = 0; i <= 4; ++i) EXPECT_NEAR(step.Next(), RykInterpolationBezier3(p, i * 0.25f), 1e-5f) << i;
}

class KBSpline : public KernelTest {
protected:
    void Keys(int n, float step) {
        for (int i = 0; i < n; ++i)
            RykInterpolationKBSpline::SetKey(m_keys[i], i * step, float(i * i), float(3 - i), float(i % 2), 0, 0, 0, 0,
                                             0);
    }
    Key m_keys[6];
};

TEST_F(KBSpline, PassesThroughEveryKeyAndStopsShortOfTheLast) {
    Keys(5, 10.0f);
    RykInterpolationKBSpline* s = new RykInterpolationKBSpline(m_keys, 5);
    ASSERT_EQ(s->GetState(), 1);
    EXPECT_EQ(s->m_type, ZvTag("ZVIK"));
    for (int i = 0; i < 4; ++i) {
        RyVector v;
        s->GetPosition(v, i * 10.0f);
        EXPECT_NEAR(v.x, m_keys[i].position.x, 1e-4f) << i;
        EXPECT_NEAR(v.y, m_keys[i].position.y, 1e-4f) << i;
    }
    RyVector end, before;
    s->GetPosition(end, 40.0f);
    s->GetPosition(before, 40.0f - 1e-4f);
    EXPECT_EQ(end.x, before.x);
    EXPECT_NE(end.x, 16.0f);
    delete s;
}

TEST_F(KBSpline, LoopingTimeWrapsIntoTheSpan) {
    Keys(3, 10.0f);
    RykInterpolationKBSpline looping, plain;
    looping.m_looping = 1;
    ASSERT_EQ(looping.Create(m_keys, 3), 1);
    ASSERT_EQ(plain.Create(m_keys, 3), 1);
    float x1, y1, z1, x2, y2, z2;
    // The time is clamped below the end first, then wrapped: only times inside the span loop.
    looping.GetPosition(x1, y1, z1, 15.0f);
    plain.GetPosition(x2, y2, z2, 15.0f);
    EXPECT_EQ(x1, x2);
    looping.GetPosition(x1, y1, z1, -3.0f);  // below 0 is 0
    EXPECT_EQ(x1, 0.0f);
}

TEST_F(KBSpline, ClosedSplineHasMatchingTangentsAtTheSeam) {
    for (int i = 0; i < 5; ++i) {
        const float a = i * 1.5707964f;  // a square loop, the last key back at the first
        RykInterpolationKBSpline::SetKey(m_keys[i], i * 10.0f, std::cos(a), std::sin(a), 0, 0, 0, 0, 0, 0);
    }
    RykInterpolationKBSpline s;
    s.m_closed = 1;
    ASSERT_EQ(s.Create(m_keys, 5), 1);
    const Key* k = s.m_pKeys;
    EXPECT_NEAR(k[0].outgoing.x, k[4].incoming.x, 1e-5f);
    EXPECT_NEAR(k[0].outgoing.y, k[4].incoming.y, 1e-5f);
    EXPECT_GT(k[0].outgoing.y, 0.5f);  // heading on round the loop, not flattened at the end
}

TEST_F(KBSpline, EaseAndFailedCreation) {
    EXPECT_EQ(RykInterpolationKBSpline::Ease(0.3f, 0, 0), 0.3f);
    // 0.75 + 0.75 scales to 0.5 + 0.5: the curve is then two parabolas meeting at the middle.
    EXPECT_NEAR(RykInterpolationKBSpline::Ease(0.5f, 0.75f, 0.75f), 0.5f, 1e-6f);
    EXPECT_NEAR(RykInterpolationKBSpline::Ease(0.25f, 0.75f, 0.75f), 0.125f, 1e-6f);
    Keys(1, 1.0f);
    RykInterpolationKBSpline s;
    EXPECT_EQ(s.Create(m_keys, 1), 0);
    EXPECT_EQ(s.GetState(), 0);
    float x = 42, y = 42, z = 42;
    s.GetPosition(x, y, z, 0.0f);
    EXPECT_EQ(x, 42.0f);
}

}  // namespace
