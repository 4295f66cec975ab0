// Quaternion products, conversions and blends.
#include <gtest/gtest.h>

#include <cmath>

#include "qxlib/Math/qxmath.h"
#include "tests/support/qx/qx_expect.h"

namespace {

// Checks quaternion and vector arithmetic against hand-worked values, matrix products and the
// standard library's sine. Angles are integers with 0x10000 to a full turn, so 0x4000 is 90
// degrees. Inputs go through operations that have to cancel or agree, such as conversion to a
// matrix and back, or log and then exp. Tolerances are zero where the float results come out exact
// and wider where rounding or approximation enters. The tests share no state.
QXS_QUATERNION AxisQuat(float x, float y, float z, int angle) {
    QXS_QUATERNION q;
    qxMakeRotateAxisQuaternion(&q, x, y, z, angle);
    return q;
}

float Dot(const QXS_QUATERNION& a, const QXS_QUATERNION& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

TEST(QxQuaternion, ProductAppliesTheRightOperandFirst) {
    // Quarter turns about x and z do not commute: the y component of the product is -0.5 in one
    // order and 0.5 in the other, so swapped operands show up in the matrix comparison.
    const QXS_QUATERNION a = AxisQuat(1, 0, 0, 0x4000), b = AxisQuat(0, 0, 1, 0x4000);
    QXS_QUATERNION ab;
    qxMultiplyQuaternion(&ab, &a, &b);
    QXS_MATRIX ma, mb, mab, product;
    qxMakeQuaternionMatrix(&ma, &a);
    qxMakeQuaternionMatrix(&mb, &b);
    qxMakeQuaternionMatrix(&mab, &ab);
    qxMultiplyMatrix(&product, &ma, &mb);
    EXPECT_TRUE(QxMatrixNear(mab, product, 1e-6f));
    QXS_QUATERNION inv, id;
    qxInvertQuaternion(&inv, &ab);
    qxMultiplyQuaternion(&id, &ab, &inv);
    EXPECT_TRUE(QxQuatNear(id, {0, 0, 0, 1}, 1e-6f));
}

// Every branch of the matrix-to-quaternion conversion: positive trace and each of the three
// largest-diagonal cases (half turns about x, y and z).
TEST(QxQuaternion, MatrixRoundTripOverEveryBranch) {
    // A rotation matrix has trace 4 * w * w - 1. At 0x1000 w is about 0.98 and the trace about
    // 2.85; a half turn has w near 0 and trace near -1. The last two fall just short of a half
    // turn about mixed axes: one ties x and y, the other has a negative y.
    const QXS_QUATERNION cases[] = {
        AxisQuat(1, 2, 3, 0x1000), AxisQuat(1, 0, 0, 0x8000), AxisQuat(0, 1, 0, 0x8000),
        AxisQuat(0, 0, 1, 0x8000), AxisQuat(1, 1, 0, 0x7000), AxisQuat(0, -1, 3, 0x7800),
    };
    for (const auto& q : cases) {
        QXS_MATRIX m;
        qxMakeQuaternionMatrix(&m, &q);
        QXS_QUATERNION back;
        qxMakeRotateMatrixQuaternion(&back, &m);
        // q and -q give the same matrix, so the sign cannot be recovered and either one has to
        // pass.
        EXPECT_TRUE(QxSameRotation(back, q, 1e-5f)) << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
}

TEST(QxQuaternion, ZeroInputsGiveZeros) {
    const QXS_QUATERNION zero = {0, 0, 0, 0};
    // Non-zero contents make a call that returns without writing r fail the check.
    QXS_QUATERNION r = {1, 2, 3, 4};
    EXPECT_EQ(qxNormalizeQuaternion(&r, &zero), 0);
    EXPECT_TRUE(QxQuatNear(r, zero, 0.0f));
    r = {1, 2, 3, 4};
    qxInvertQuaternion(&r, &zero);
    EXPECT_TRUE(QxQuatNear(r, zero, 0.0f));
    const QXS_QUATERNION unit = {0, 0, 0, 1}, half = {0, 0, 0, -1};  // half angles 0 and half a turn
    // The sine of the half angle is 0 for both inputs, so no axis can be found by dividing by it;
    // the log has to be zero rather than NaN.
    qxLogQuaternion(&r, &unit);
    EXPECT_TRUE(QxQuatNear(r, zero, 0.0f));
    qxLogQuaternion(&r, &half);
    EXPECT_TRUE(QxQuatNear(r, zero, 0.0f));
    qxExpQuaternion(&r, &zero);
    EXPECT_TRUE(QxQuatNear(r, unit, 0.0f));
}

TEST(QxQuaternion, LogAndExpAreInverse) {
    for (const auto& q : {AxisQuat(1, 0, 0, 0x2000), AxisQuat(0.3f, -0.4f, 0.5f, 0x5000), AxisQuat(0, 1, 1, -0x3000)}) {
        QXS_QUATERNION l, e;
        qxLogQuaternion(&l, &q);
        EXPECT_EQ(l.w, 0.0f);
        qxExpQuaternion(&e, &l);
        EXPECT_TRUE(QxQuatNear(e, q, 2e-4f));
    }
}

// Against a and -a the sign flip makes the dot product 1: the weights are 1 - t and -t.
TEST(QxQuaternion, SlerpOfOppositeSignsReturnsTheFirst) {
    // Components of 0.5 make the sums exact, which allows zero tolerance: at t = 0.25, x is 0.75 *
    // 0.5 + -0.25 * -0.5 = 0.5.
    const QXS_QUATERNION a = {0.5f, -0.5f, 0.5f, 0.5f}, na = {-0.5f, 0.5f, -0.5f, -0.5f};
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        QXS_QUATERNION r;
        qxSlerpQuaternion(&r, &a, &na, t);
        EXPECT_TRUE(QxQuatNear(r, a, 0.0f)) << t;
    }
    const QXS_QUATERNION b = AxisQuat(1, 2, 3, 0x1234), nb = {-b.x, -b.y, -b.z, -b.w};
    QXS_QUATERNION r;
    qxSlerpQuaternion(&r, &b, &nb, 0.3f);
    EXPECT_TRUE(QxQuatNear(r, b, 1e-7f));
}

// The corrected blend meets the true spherical blend at 0, 1/2 and 1, stays at unit length
// and takes the shorter arc.
TEST(QxQuaternion, SlerpFollowsTheShorterArcAtUnitLength) {
    const QXS_QUATERNION a = AxisQuat(0, 0, 1, 0), b = AxisQuat(0, 0, 1, 0x6000);
    const QXS_QUATERNION nb = {-b.x, -b.y, -b.z, -b.w};
    // A step of 0.125 is exact in binary, so t reaches 1 and the equality tests on t below hold.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        QXS_QUATERNION r, rn;
        qxSlerpQuaternion(&r, &a, &b, t);
        qxSlerpQuaternion(&rn, &a, &nb, t);
        EXPECT_NEAR(Dot(r, r), 1.0f, 1e-5f) << t;
        EXPECT_TRUE(QxQuatNear(r, rn, 1e-6f)) << t;
        // b turns 135 degrees and z holds the sine of half the angle, hence pi rather than 2 pi
        // per 65536; at t = 0.5 that is sin(33.75 degrees), about 0.556.
        const float exact = static_cast<float>(std::sin(0x6000 * t * M_PI / 65536.0));
        EXPECT_NEAR(r.z, exact, (t == 0.0f || t == 0.5f || t == 1.0f) ? 5e-5f : 0.015f) << t;
    }
    QXS_QUATERNION mid;
    qxSlerpQuaternion(&mid, &a, &b, 0.5f);
    EXPECT_TRUE(QxQuatNear(mid, AxisQuat(0, 0, 1, 0x3000), 1e-5f));
    qxSlerpNoInvQuaternion(&mid, &a, &b, 0.5f);
    EXPECT_TRUE(QxQuatNear(mid, AxisQuat(0, 0, 1, 0x3000), 1e-4f));
    qxSlerpNoInvQuaternion(&mid, &a, &nb, 0.0f);  // never negated
    EXPECT_TRUE(QxQuatNear(mid, a, 1e-6f));
}

TEST(QxQuaternion, LerpNormalisesAlongTheShorterArc) {
    const QXS_QUATERNION a = AxisQuat(0, 1, 0, 0), b = AxisQuat(0, 1, 0, 0x4000);
    const QXS_QUATERNION nb = {-b.x, -b.y, -b.z, -b.w};
    QXS_QUATERNION r, rn;
    EXPECT_EQ(qxLerpQuaternion(&r, &a, &b, 0.5f), 1);
    qxLerpQuaternion(&rn, &a, &nb, 0.5f);
    // With equal weights the normalised sum lies halfway along the arc, so a 90 degree turn gives
    // 45 degrees, as slerp would.
    EXPECT_TRUE(QxQuatNear(r, AxisQuat(0, 1, 0, 0x2000), 5e-5f));
    EXPECT_TRUE(QxQuatNear(rn, r, 1e-6f));
    const QXS_QUATERNION zero = {0, 0, 0, 0};
    EXPECT_EQ(qxLerpQuaternion(&r, &zero, &zero, 0.5f), 0);
}

// Evenly spaced keys about one axis need no correction: the inner point is the key itself,
// and squad through such points is the slerp.
TEST(QxQuaternion, SplineAndSquadOnAUniformTurn) {
    const QXS_QUATERNION q0 = AxisQuat(1, 0, 0, 0), q1 = AxisQuat(1, 0, 0, 0x1000);
    const QXS_QUATERNION q2 = AxisQuat(1, 0, 0, 0x2000), q3 = AxisQuat(1, 0, 0, 0x3000);
    QXS_QUATERNION a, b;
    qxSplineQuaternion(&a, &q0, &q1, &q2);
    qxSplineQuaternion(&b, &q1, &q2, &q3);
    EXPECT_TRUE(QxQuatNear(a, q1, 1e-4f));
    EXPECT_TRUE(QxQuatNear(b, q2, 1e-4f));
    QXS_QUATERNION s, l;
    qxSquadQuaternion(&s, &q1, &a, &b, &q2, 0.25f);
    qxSlerpQuaternion(&l, &q1, &q2, 0.25f);
    EXPECT_TRUE(QxQuatNear(s, l, 1e-4f));
}

TEST(QxQuaternion, AxisQuaternionHalvesTheAngle) {
    // The axis has length 2; z still comes out as sin(45 degrees), not twice that, because the
    // axis is normalised.
    const QXS_QUATERNION q = AxisQuat(0, 0, 2, 0x4000);
    EXPECT_NEAR(q.z, std::sqrt(0.5f), 5e-5f);  // the polynomial's error at 45 degrees
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 5e-5f);
    EXPECT_EQ(q.x, 0.0f);
    QXS_QUATERNION u;
    qxMakeUnitQuaternion(&u);
    EXPECT_TRUE(QxQuatNear(u, {0, 0, 0, 1}, 0.0f));
}

TEST(QxVector, OperationsAndTheirFastTwins) {
    const QXS_VECTOR a = {1, 2, 3}, b = {-4, 0.5f, 2};
    QXS_VECTOR r;
    qxCrossProductVector(&r, &a, &b);
    EXPECT_EQ(r.x, 2.0f * 2.0f - 3.0f * 0.5f);
    EXPECT_EQ(r.y, 3.0f * -4.0f - 1.0f * 2.0f);
    EXPECT_EQ(r.z, 1.0f * 0.5f - 2.0f * -4.0f);
    qxScaleAddVector(&r, &a, &b, 2.0f);
    EXPECT_EQ(r.x, -7.0f);
    EXPECT_EQ(qxDotProductVector(&a, &b), -4.0f + 1.0f + 6.0f);
    EXPECT_EQ(qxDistanceSqVector(&a, &b), 25.0f + 2.25f + 1.0f);

    // The differing w values reveal whether an operation writes, reads or copies w. The length
    // below is 5 for (3, 4, 0) although w is still -1.
    QXS_VECTORFAST fa = {1, 2, 3, 42.0f}, fb = {-4, 0.5f, 2, 0.0f}, fr = {0, 0, 0, -1.0f};
    qxCrossProductVectorFast(&fr, &fa, &fb);
    EXPECT_EQ(fr.x, 2.5f);
    EXPECT_EQ(fr.w, -1.0f);  // w is never touched
    qxSetUpVectorFast(&fr, 3, 4, 0);
    EXPECT_EQ(qxLengthVectorFast(&fr), 5.0f);
    EXPECT_EQ(qxNormalizeVectorFast(&fr, &fr), 1);
    EXPECT_NEAR(fr.x, 0.6f, 1e-7f);
    EXPECT_EQ(fr.w, -1.0f);
    qxCopyVectorFast(&fr, &fa);
    EXPECT_EQ(fr.w, 42.0f);

    const QXS_VECTOR zero = {0, 0, 0};
    r = {1, 1, 1};
    EXPECT_EQ(qxNormalizeVector(&r, &zero), 0);
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.z, 0.0f);

    const QXS_MATRIX m = QxSampleAffine();
    // The point gets the translation, 0.8 + 0.4 - 1.8 + 3 = 2.4; the normal does not and gives
    // -0.6.
    qxTransformVector(&r, &m, &a);
    EXPECT_EQ(r.x, 0.8f * 1 + 0.2f * 2 + -0.6f * 3 + 3.0f);
    qxTransformNormalVector(&r, &m, &a);
    EXPECT_EQ(r.x, 0.8f * 1 + 0.2f * 2 + -0.6f * 3);
    QXS_VECTORFAST ft;
    qxTransformVectorFast(&ft, &m, &fa);
    EXPECT_EQ(ft.y, -0.3f * 1 + 0.9f * 2 + 0.1f * 3 + -2.0f);
}

// Far from the origin the squared distance keeps the small difference.
TEST(QxVector, SquaredDistanceIsSummedInDouble) {
    // Floats of this size are 2 apart, so both x values are exact; the sum is 2 * 2 + 1 * 1 = 5.
    const QXS_VECTOR a = {16777216.0f, 0, 0}, b = {16777218.0f, 1, 0};
    EXPECT_EQ(qxDistanceSqVector(&a, &b), 5.0f);
    EXPECT_EQ(qxDistanceVector(&a, &b), std::sqrt(5.0f));
}

}  // namespace
