// Key interpolators over every key layout.
#include <gtest/gtest.h>

#include <cmath>

#include "qxlib/Math/Interpolate/qxinterpolate.h"
#include "qxlib/Node/qxmotion.h"
#include "tests/support/qx/qx_expect.h"

namespace {

// A full turn is 0x10000. From 0x7000 to -0x7000 the plain difference is -0xE000, which wraps to
// +0x2000, so the midpoint is 0x7000 + 0x1000 = 0x8000, held in an int16_t as -0x8000. Without the
// wrap the blend would run back through 0.
TEST(QxInterpolate, SixteenBitAnglesTakeTheShorterWay) {
    const QXS_KEY_A16_1 one[] = {{0, 0x7000}, {2, -0x7000}};
    int16_t a = 0;
    qxInterpolateLinearA16_1(one, 2, 1.0f, &a);
    EXPECT_EQ(a, -0x8000);
    // Each component wraps by itself: the first crosses the half turn upwards, the third crosses
    // it downwards, and the middle one is a plain blend from 0 to 0x100.
    const QXS_KEY_A16_3 three[] = {{0, {0x7000, 0, -0x7000}}, {2, {-0x7000, 0x100, 0x7000}}};
    int16_t v[3] = {};
    qxInterpolateLinearA16_3(three, 2, 1.0f, v);
    EXPECT_EQ(v[0], -0x8000);
    EXPECT_EQ(v[1], 0x80);
    EXPECT_EQ(v[2], -0x8000);
    // Zero slopes put the Hermite curve exactly halfway at the middle frame, so the spline must
    // give the same -0x8000 as the linear blend.
    const QXS_KEY_A16_1_SISPLINE si[] = {{0, 0x7000, 0, 0}, {2, -0x7000, 0, 0}};
    qxInterpolateSISplineA16_1(si, 2, 1.0f, &a);
    EXPECT_EQ(a, -0x8000);
}

// Here 0x10000 is a real distance, so the midpoint is 0x8000. Cut to 16 bits both keys would be 0
// and the track would stand still.
TEST(QxInterpolate, ThirtyTwoBitAnglesAreNotWrapped) {
    const QXS_KEY_A32_1 one[] = {{0, 0}, {2, 0x10000}};
    int32_t a = 0;
    qxInterpolateLinearA32_1(one, 2, 1.0f, &a);
    EXPECT_EQ(a, 0x8000);
    const QXS_KEY_A32_3 three[] = {{0, {0, 0x10000, -0x100}}, {2, {0x10000, 0, 0x100}}};
    int32_t v[3];
    qxInterpolateLinearA32_3(three, 2, 1.0f, v);
    EXPECT_EQ(v[0], 0x8000);
    EXPECT_EQ(v[1], 0x8000);
    EXPECT_EQ(v[2], 0);
}

// Past the last key every layout holds its last value; before the first, constant keys give
// the first value and the blending kinds extrapolate the first segment.
TEST(QxInterpolate, EndsHoldOrExtrapolate) {
    // The first segment rises by 1 a frame, so frame -5 extrapolates to -5. The second rises by 2
    // and is not continued past frame 20.
    const QXS_KEY_F1 f1[] = {{0, 0}, {10, 10}, {20, 30}};
    float f = 0;
    qxInterpolateLinearF1(f1, 3, 25.0f, &f);
    EXPECT_EQ(f, 30.0f);
    qxInterpolateLinearF1(f1, 3, -5.0f, &f);
    EXPECT_EQ(f, -5.0f);
    qxInterpolateConstantF1(f1, 3, -5.0f, &f);
    EXPECT_EQ(f, 0.0f);
    // A constant key holds until the next key's frame is reached: 19.9 is still short of 20, so
    // the value from frame 10 stays.
    qxInterpolateConstantF1(f1, 3, 19.9f, &f);
    EXPECT_EQ(f, 10.0f);

    const QXS_KEY_F3 f3[] = {{0, {1, 2, 3}}, {4, {5, 6, 7}}};
    float v[3];
    qxInterpolateLinearF3(f3, 2, 100.0f, v);
    EXPECT_EQ(v[2], 7.0f);
    qxInterpolateLinearF3(f3, 2, 1.0f, v);
    EXPECT_EQ(v[0], 2.0f);
    // Frame 3 is three quarters through the segment, so 0 to 4 gives 3 and 8 to 0 gives 2. The
    // constant form still returns the first key there.
    const QXS_KEY_F2 f2[] = {{0, {0, 8}}, {4, {4, 0}}};
    qxInterpolateLinearF2(f2, 2, 3.0f, v);
    EXPECT_EQ(v[0], 3.0f);
    EXPECT_EQ(v[1], 2.0f);
    qxInterpolateConstantF2(f2, 2, 3.0f, v);
    EXPECT_EQ(v[1], 8.0f);

    // Bezier keys hold the frame, the value, then the arriving and the leaving handle, each as a
    // frame offset and a value offset from the key.
    const QXS_KEY_F1_BEZIER bz[] = {{0, 0, 0, 0, 2, 1}, {6, 9, -2, -1, 0, 0}};
    qxInterpolateBezierF1(bz, 2, 7.0f, &f);
    EXPECT_EQ(f, 9.0f);
    const QXS_KEY_F1_SISPLINE si[] = {{0, 0, 0, 1}, {6, 9, 1, 0}};
    qxInterpolateSISplineF1(si, 2, 7.0f, &f);
    EXPECT_EQ(f, 9.0f);
    const QXS_KEY_U1 u1[] = {{0, 5}, {3, 9}};
    uint32_t u = 0;
    qxInterpolateLinearU1(u1, 2, 3.5f, &u);
    EXPECT_EQ(u, 9u);
    const QXS_KEY_QUAT_4 q4[] = {{0, {0, 0, 0, 1}}, {3, {0, 1, 0, 0}}};
    QXS_QUATERNION q;
    qxInterpolateSlerpQuat_4(q4, 2, 9.0f, &q);
    EXPECT_TRUE(QxQuatNear(q, {0, 1, 0, 0}, 0.0f));
    // A held Euler key is still converted, so the expected value is the last key's angles in the
    // same rotation order. Tolerance 0 leaves no room for a trace of the first key.
    const QXS_KEY_A32_3 e3[] = {{0, {0, 0, 0}}, {3, {0x1000, 0x2000, 0x3000}}};
    QXS_QUATERNION expect;
    qxRotXYZtoQuat(&expect, 0x1000, 0x2000, 0x3000, kQxRotOrderZXY);
    qxInterpolateSquadA32_3(e3, 2, 4.0f, &q, kQxRotOrderZXY);
    EXPECT_TRUE(QxQuatNear(q, expect, 0.0f));
}

// A pair of keys on one frame holds the first of them instead of dividing by zero.
TEST(QxInterpolate, EqualKeyFramesHoldTheFirstKey) {
    // Frame 3 lies before both keys on frame 5, so the search stays at the first of them and meets
    // a segment of zero length. From frame 5 on it would move to the second key and miss this
    // case.
    const QXS_KEY_F1 f1[] = {{5, 1}, {5, 2}, {10, 3}};
    float f = 0;
    qxInterpolateLinearF1(f1, 3, 3.0f, &f);
    EXPECT_EQ(f, 1.0f);
    // Halfway from frame 5 to 10: 2 + (3 - 2) * 0.5 = 2.5.
    qxInterpolateLinearF1(f1, 3, 7.5f, &f);  // the next segment is sound
    EXPECT_EQ(f, 2.5f);
    const QXS_KEY_F1_BEZIER bz[] = {{5, 1, 0, 0, 1, 0}, {5, 2, -1, 0, 0, 0}};
    qxInterpolateBezierF1(bz, 2, 3.0f, &f);
    EXPECT_EQ(f, 1.0f);
    const QXS_KEY_F1_SISPLINE si[] = {{5, 1, 0, 0}, {5, 2, 0, 0}};
    qxInterpolateSISplineF1(si, 2, 3.0f, &f);
    EXPECT_EQ(f, 1.0f);
    const QXS_KEY_A16_1 a16[] = {{5, 100}, {5, 200}};
    int16_t a = 0;
    qxInterpolateLinearA16_1(a16, 2, 3.0f, &a);
    EXPECT_EQ(a, 100);
    const QXS_KEY_QUAT_4 q4[] = {{5, {0, 0, 0, 1}}, {5, {1, 0, 0, 0}}};
    QXS_QUATERNION q;
    qxInterpolateSquadQuat_4(q4, 2, 3.0f, &q);
    EXPECT_TRUE(QxQuatNear(q, {0, 0, 0, 1}, 0.0f));
    // The solver handles the zero length itself: with start and end both on frame 5 it returns
    // parameter 0, the start of the segment.
    EXPECT_EQ(qxSolveBezier(5, 1, 5, -1, 5), 0.0f);
}

TEST(QxInterpolate, TriggerIsOnForTheTriggerTime) {
    const QXS_KEY_U1 keys[] = {{10, 7}, {20, 8}};
    struct Case { float frame, triggerTime; int on; uint32_t value; };
    // A key is on from its frame up to and including frame + trigger time: with time 1 the key at
    // 10 is on at 11 and off at 11.5, and with time 2 it is on at 11.5. Frame 5 comes before the
    // first key, yet counts as on with that key's value.
    const Case cases[] = {
        {10.0f, 1.0f, 1, 7}, {11.0f, 1.0f, 1, 7}, {11.5f, 1.0f, 0, 0}, {5.0f, 1.0f, 1, 7},
        {11.5f, 2.0f, 1, 7}, {20.5f, 1.0f, 1, 8}, {21.25f, 1.0f, 0, 0},
    };
    for (const auto& c : cases) {
        qxSetNodeUserMotionTriggerTime(c.triggerTime);
        // 99 is neither a key value nor 0, so the off cases show that 0 is written, not that the
        // output was left alone.
        uint32_t v = 99;
        EXPECT_EQ(qxInterpolateTriggerU1(keys, 2, c.frame, &v), c.on) << c.frame;
        EXPECT_EQ(v, c.value) << c.frame;
    }
    // The trigger time outlives the call that sets it, so it ends at 1 whatever the last row of
    // the table holds.
    qxSetNodeUserMotionTriggerTime(1.0f);
}

// Handles a third of the way along make the frame curve linear: s is the segment parameter.
// Handles that double back make it non-monotonic; the solver still returns s in [0, 1].
TEST(QxInterpolate, BezierSolverStaysInTheSegment) {
    // The second handle is an offset back from the end, so the control frames are 0, 3, 6, 9 and
    // the curve is 9s. Frame 2.5 gives s of about 0.278.
    for (float x : {0.0f, 1.0f, 2.5f, 7.0f, 9.0f}) EXPECT_NEAR(qxSolveBezier(0, 3, 9, -3, x), x / 9.0f, 1e-6f) << x;
    struct Handles { float b, d; };
    // For example {30, -30} puts the control frames at 0, 30, -20, 10. More than one s can then
    // fit a frame, so just the range is checked, not a value.
    const Handles weird[] = {{-20, 20}, {30, -30}, {-9, -9}, {0, 40}, {-40, 0}, {50, 50}};
    for (const auto& h : weird)
        for (float x = 0.0f; x <= 10.0f; x += 0.5f) {
            const float s = qxSolveBezier(0, h.b, 10, h.d, x);
            EXPECT_GE(s, 0.0f) << h.b << " " << h.d << " " << x;
            EXPECT_LE(s, 1.0f) << h.b << " " << h.d << " " << x;
        }
    const QXS_KEY_F1_BEZIER linear[] = {{0, 0, 0, 0, 3, 3}, {9, 9, -3, -3, 0, 0}};
    float f;
    qxInterpolateBezierF1(linear, 2, 4.5f, &f);
    EXPECT_NEAR(f, 4.5f, 1e-5f);
    // The value control points are 0x1000, 0x2000, 0x3000, 0x4000, so s = 0.5 gives 0x2800. The
    // margin of 2 covers the solver's error and the conversion to an integer.
    const QXS_KEY_A32_1_BEZIER angle[] = {{0, 0x1000, 0, 0, 3, 0x1000}, {9, 0x4000, -3, -0x1000, 0, 0}};
    int32_t a;
    qxInterpolateBezierA32_1(angle, 2, 4.5f, &a);
    EXPECT_NEAR(a, 0x2800, 2);
}

TEST(QxInterpolate, HermiteFollowsItsSlopes) {
    // Slopes equal to the chord make the spline a straight line.
    const QXS_KEY_F1_SISPLINE line[] = {{0, 0, 2, 2}, {5, 10, 2, 2}};
    float f;
    // The chord rises 10 / 5 = 2 a frame, so frame 2 gives 4.
    qxInterpolateSISplineF1(line, 2, 2.0f, &f);
    EXPECT_NEAR(f, 4.0f, 1e-6f);
    const QXS_KEY_A32_1_SISPLINE flat[] = {{0, 0, 0, 0}, {4, 0x1000, 0, 0}};
    int32_t a;
    // 3/16 - 2/64 = 5/32, and 0x1000 * 5 / 32 is the whole number 640, so an exact comparison
    // holds.
    qxInterpolateSISplineA32_1(flat, 2, 1.0f, &a);  // smoothstep at 1/4: 5/32 of the way
    EXPECT_EQ(a, 0x1000 * 5 / 32);
}

TEST(QxInterpolate, UnsignedWordsKeepTheirTopBit) {
    // Read as signed, both keys would be negative. They and their midpoint are multiples of 256,
    // the spacing of floats in this range, so the result is exact even if the blend goes through
    // float.
    const QXS_KEY_U1 keys[] = {{0, 0xF0000000u}, {2, 0xF0000200u}};
    uint32_t u;
    qxInterpolateLinearU1(keys, 2, 1.0f, &u);
    EXPECT_EQ(u, 0xF0000100u);
    qxInterpolateConstantU1(keys, 2, 1.0f, &u);
    EXPECT_EQ(u, 0xF0000000u);
}

// Hide keys compare their float frames with the frame cut to a whole number.
TEST(QxInterpolate, HideKeysUseWholeFrames) {
    const QXS_KEY_S32_1 keys[] = {{0, 0}, {1.5f, 1}, {3, 0}};
    struct Case { float frame; int32_t value; };
    // Frame 1.7 is cut to 1, which is below the key at 1.5, so the first value still holds; the
    // change shows at 2.0. Frame -4 comes before the keys and takes the first value.
    const Case cases[] = {{1.0f, 0}, {1.7f, 0}, {2.0f, 1}, {2.9f, 1}, {3.0f, 0}, {-4.0f, 0}};
    for (const auto& c : cases) {
        int32_t v = -1;
        qxInterpolateConstantS32_1(keys, 3, c.frame, &v);
        EXPECT_EQ(v, c.value) << c.frame;
    }
}

// Four keys: the middle segment is a squad, the outer ones are slerps.
TEST(QxInterpolate, SquadOnlyWithKeysOnBothSides) {
    QXS_KEY_QUAT_4 keys[4];
    // The steps are uneven (0x1000, 0x2800, 0x800) and the axis tilts from key to key, so the
    // squad's path differs measurably from a slerp.
    const int angles[4] = {0, 0x1000, 0x3800, 0x4000};
    for (int i = 0; i < 4; ++i) {
        keys[i].frame = static_cast<float>(i * 10);
        qxMakeRotateAxisQuaternion(&keys[i].q, 1, 0.2f * i, 0, angles[i]);
    }
    QXS_QUATERNION got, expect;
    qxInterpolateSquadQuat_4(keys, 4, 5.0f, &got);
    qxSlerpQuaternion(&expect, &keys[0].q, &keys[1].q, 0.5f);
    EXPECT_TRUE(QxQuatNear(got, expect, 0.0f));
    qxInterpolateSquadQuat_4(keys, 4, 25.0f, &got);
    qxSlerpQuaternion(&expect, &keys[2].q, &keys[3].q, 0.5f);
    EXPECT_TRUE(QxQuatNear(got, expect, 0.0f));
    QXS_QUATERNION a, b;
    // Each inner control point comes from a key and its two neighbours, which is why a squad needs
    // a key on either side of the segment. Frame 12.5 is a quarter of the way from key 1 to key 2.
    qxSplineQuaternion(&a, &keys[0].q, &keys[1].q, &keys[2].q);
    qxSplineQuaternion(&b, &keys[1].q, &keys[2].q, &keys[3].q);
    qxSquadQuaternion(&expect, &keys[1].q, &a, &b, &keys[2].q, 0.25f);
    qxInterpolateSquadQuat_4(keys, 4, 12.5f, &got);
    EXPECT_TRUE(QxQuatNear(got, expect, 0.0f));
    QXS_QUATERNION slerp;
    qxSlerpQuaternion(&slerp, &keys[1].q, &keys[2].q, 0.25f);
    // Without this check, keys whose squad and slerp coincide would let a plain slerp pass the
    // test.
    EXPECT_FALSE(QxQuatNear(got, slerp, 1e-5f));
}

// Euler keys become quaternions in the node's order before they blend.
TEST(QxInterpolate, EulerKeysBlendAsQuaternions) {
    // Both tables hold the same angles, so the 16-bit and 32-bit layouts must give the same
    // quaternion. Frame 1 of 4 is the blend factor 0.25.
    const QXS_KEY_A16_3 k16[] = {{0, {0x1000, 0x2000, 0}}, {4, {0x1000, 0x2000, 0x4000}}};
    const QXS_KEY_A32_3 k32[] = {{0, {0x1000, 0x2000, 0}}, {4, {0x1000, 0x2000, 0x4000}}};
    for (int order : {0, kQxRotOrderXZY, kQxRotOrderZXY}) {
        QXS_QUATERNION q0, q1, expect, got;
        qxRotXYZtoQuat(&q0, 0x1000, 0x2000, 0, order);
        qxRotXYZtoQuat(&q1, 0x1000, 0x2000, 0x4000, order);
        qxSlerpQuaternion(&expect, &q0, &q1, 0.25f);
        qxInterpolateSlerpA16_3(k16, 2, 1.0f, &got, order);
        EXPECT_TRUE(QxQuatNear(got, expect, 0.0f)) << order;
        qxInterpolateSlerpA32_3(k32, 2, 1.0f, &got, order);
        EXPECT_TRUE(QxQuatNear(got, expect, 0.0f)) << order;
        // expect is reused: from here on it holds the lerp of the same two quaternions.
        qxLerpQuaternion(&expect, &q0, &q1, 0.25f);
        qxInterpolateLerpA32_3(k32, 2, 1.0f, &got, order);
        EXPECT_TRUE(QxQuatNear(got, expect, 0.0f)) << order;
        qxInterpolateLerpA16_3(k16, 2, 1.0f, &got, order);
        EXPECT_TRUE(QxQuatNear(got, expect, 0.0f)) << order;
    }
    QXS_QUATERNION xyz, zxy;
    qxRotXYZtoQuat(&xyz, 0x1000, 0x2000, 0x3000, 0x300);  // unknown codes mean XYZ
    qxMakeRotateXYZQuaternion(&zxy, 0x1000, 0x2000, 0x3000);
    EXPECT_TRUE(QxQuatNear(xyz, zxy, 0.0f));
}

TEST(QxInterpolate, EmptyTracksWriteNothing) {
    // 42 must survive both a count of 0 and a negative count, with no key pointer to read.
    float f = 42.0f;
    qxInterpolateLinearF1(nullptr, 0, 1.0f, &f);
    qxInterpolateConstantF1(nullptr, -1, 1.0f, &f);
    EXPECT_EQ(f, 42.0f);
    uint32_t u = 3;
    // An empty track differs from a trigger that is off: both return 0, but the empty one leaves
    // the output as it was.
    EXPECT_EQ(qxInterpolateTriggerU1(nullptr, 0, 1.0f, &u), 0);
    EXPECT_EQ(u, 3u);
}

}  // namespace
