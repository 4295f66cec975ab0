// Kf quaternions: half angles, the product order against the matrices, Euler conversions
// both ways and the degenerate blends.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"

namespace {

// The Kf half-angle polynomial is good to about 1e-3 near quarter turns.
constexpr float kPoly = 1e-3f;

// Compares the 3 x 3 part alone, skipping the fourth row and the translation. The tolerance is
// 2e-3 because the error of the half-angle polynomial roughly doubles on the way into a matrix
// element.
void ExpectSameRotation(const KfMatrixQXGL& a, const KfMatrixQXGL& b, const char* what) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(a[4 * c + r], b[4 * c + r], 2 * kPoly) << what << " element " << 4 * c + r;
}

TEST(KfQuaternion, CreateUsesTheHalfAngleAndAnyAxisLength) {
    // The axis has length 2. It must be normalised before use, or z would come out as 1.414
    // instead of 0.7071.
    const KfVectorQXGL axis = {0, 0, 2, 0};
    KfQuaternionQXGL q;
    KfCreateQuaternion(&q, &axis, 16384);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_NEAR(q.z, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-5f);

    KfCreateQuaternion(&q, &axis, 65536);  // half angle 32768: the identity rotation as -1
    EXPECT_NEAR(q.w, -1.0f, 1e-6f);
    KfQuaternionQXGL r;
    // Halving must round down. Division of -1 by 2 in C++ gives 0, which would lose the smallest
    // negative turn.
    KfCreateQuaternion(&r, &axis, -1);  // half angle -1, not 0
    EXPECT_LT(r.z, 0.0f);

    const KfVectorQXGL none = {0, 0, 0, 0};
    // An axis without direction yields the identity whatever the angle. The previous result had w
    // = -1, so w = 1 shows that q was written.
    KfCreateQuaternion(&q, &none, 1234);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
}

TEST(KfQuaternion, ProductOrderMatchesTheMatrices) {
    const KfVectorQXGL xAxis = {1, 0, 0, 0}, yAxis = {0, 1, 0, 0};
    KfQuaternionQXGL qx, qy, q;
    KfCreateQuaternion(&qx, &xAxis, 16384);
    KfCreateQuaternion(&qy, &yAxis, 16384);
    // The left operand is the rotation applied first, which matches the X then Y order of
    // KfRotateMatrixXYZ.
    KfMulQuaternion(&q, &qx, &qy);  // X, then Y
    KfMatrixQXGL id, fromQ, fromM;
    KfUnitMatrix(&id);
    KfQuaternionToMatrix(&fromQ, &q);
    KfRotateMatrixXYZ(&fromM, &id, 16384, 16384, 0);
    ExpectSameRotation(fromQ, fromM, "X then Y");
    KfMulQuaternion(&qx, &qx, &qy);  // aliasing allowed
    EXPECT_EQ(qx.x, q.x);
    EXPECT_EQ(qx.w, q.w);
}

// Binary angles with 65536 units to the turn: 8192 is 45 degrees and -16000 just under a quarter
// turn backwards.
struct EulerCase {
    int x, y, z;
};
// Away from the gimbal angles, where the decomposition cannot recover the polynomial's error.
const EulerCase kEuler[] = {
    {0, 0, 0}, {1000, -2000, 3000}, {12000, 8192, -4096}, {-30000, 12000, 20000}, {5000, 0, -16000},
};

TEST(KfQuaternion, EulerOrdersAgreeWithTheMatricesAndRoundTrip) {
    KfMatrixQXGL id;
    KfUnitMatrix(&id);
    for (const auto& c : kEuler) {
        const KfRotationWIN rot = {c.x, c.y, c.z, 99};
        KfQuaternionQXGL q;
        KfMatrixQXGL fromQ, fromM;

        KfRotationToQuaternionXYZ(&q, &rot);
        KfQuaternionToMatrix(&fromQ, &q);
        KfRotateMatrixXYZ(&fromM, &id, c.x, c.y, c.z);
        ExpectSameRotation(fromQ, fromM, "XYZ");
        KfRotationWIN back;
        KfQuaternionToRotationXYZ(&back, &q);
        EXPECT_EQ(back.pad, 0);
        KfMatrixQXGL again;
        // The recovered angles are turned into a matrix again instead of being compared with c,
        // since different triples can describe one rotation.
        KfRotateMatrixXYZ(&again, &id, back.x, back.y, back.z);
        ExpectSameRotation(again, fromM, "XYZ round trip");

        KfRotationToQuaternionZXY(&q, &rot);
        KfQuaternionToMatrix(&fromQ, &q);
        KfRotateMatrixZXY(&fromM, &id, c.x, c.y, c.z);
        ExpectSameRotation(fromQ, fromM, "ZXY");
        // Here x is the middle angle, and -30000 lies beyond a quarter turn. The same rotation is
        // also (32768 - x, y + 32768, z + 32768), so (-30000, 12000, 20000) may come back as
        // (-2768, -20768, -12768) after wrapping.
        KfQuaternionToRotationZXY(&back, &q);
        KfRotateMatrixZXY(&again, &id, back.x, back.y, back.z);
        ExpectSameRotation(again, fromM, "ZXY round trip");

        KfQuaternionQXGL a;
        // q still holds the ZXY result at this point, so this comparison has to come before q is
        // reused below.
        KfAngleToQuaternionZXY(&a, c.x, c.y, c.z);
        EXPECT_EQ(a.x, q.x);
        EXPECT_EQ(a.w, q.w);
        // Radians halve to trunc(r * 0.5 * 10430.378): the same half angles for even angles.
        const KfVectorQXGL radians = {KfBinaryAngleToRadian(c.x), KfBinaryAngleToRadian(c.y),
                                      KfBinaryAngleToRadian(c.z), 0};
        KfRadianToQuaternionXYZ(&a, &radians);
        KfRotationToQuaternionXYZ(&q, &rot);
        // One unit of half angle is about 9.6e-5 radians, so the tolerance leaves room for a
        // truncation that lands one unit off.
        EXPECT_NEAR(a.x, q.x, 1e-4f);
        EXPECT_NEAR(a.w, q.w, 1e-4f);
    }
}

TEST(KfQuaternion, EulerDecompositionEdges) {
    const KfQuaternionQXGL id = {0, 0, 0, 1};
    // The sevens show that all four words are written, the spare one included.
    KfRotationWIN r = {7, 7, 7, 7};
    KfQuaternionToRotationXYZ(&r, &id);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.z, 0);
    EXPECT_EQ(r.pad, 0);

    // Y at +90 degrees: m0 = m1 = 0, the gimbal branch, Z folded into X.
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    m[0] = 0, m[1] = 0, m[2] = -1;
    m[8] = 1, m[9] = 0, m[10] = 0;
    KfVectorQXGL v;
    KfMatrix2XYZEuler(&v, &m);
    EXPECT_EQ(v.z, 0.0f);
    // Exact comparison holds because the result is itself a binary angle converted to radians.
    EXPECT_EQ(v.y, KfBinaryAngleToRadian(16384));

    // Angles come back quantised to binary angles.
    KfMatrixQXGL id4, z;
    KfUnitMatrix(&id4);
    KfRotateMatrixZ(&z, &id4, 12345);
    KfMatrix2ZXYEuler(&v, &z);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_NEAR(v.z, KfBinaryAngleToRadian(12345), 2 * kKfAngleToRadian);
    // Converting to a binary angle and back changes nothing, so v.z was already a whole number of
    // units.
    EXPECT_EQ(v.z, KfBinaryAngleToRadian(KfRadianToBinaryAngle(v.z)));
    KfQuaternionQXGL q;
    // The same angle is now recovered by way of a quaternion, which has to agree within the same
    // two units.
    KfMatrixToQuaternion(&q, &z);
    KfQuaternionToRadianZXY(&v, &q);
    EXPECT_NEAR(v.z, KfBinaryAngleToRadian(12345), 2 * kKfAngleToRadian);
}

TEST(KfQuaternion, BlendsAndDegenerateInputs) {
    const KfQuaternionQXGL q = {0.5f, 0.5f, 0.5f, 0.5f}, minus = {-0.5f, -0.5f, -0.5f, -0.5f};
    KfQuaternionQXGL r;
    // Halfway between q and its negative the terms cancel: 0.5 * 0.5 - 0.5 * 0.5 = 0. The result
    // is the zero quaternion, since it is not normalised afterwards either.
    KfGetQuaternionLerp(&r, &q, &minus, 0.5f);  // no sign correction
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.w, 0.0f);
    // Both ends are the same rotation. Once the sign of the second is flipped the arc has no
    // length, so the weight 0.3 makes no difference.
    KfGetQuaternionSlerp(&r, &q, &minus, 0.3f);  // shorter arc: stays q
    EXPECT_FLOAT_EQ(r.x, 0.5f);
    const KfQuaternionQXGL zero = {0, 0, 0, 0};
    KfNormalizeQuaternion(&r, &zero);
    // A division by the zero length would give NaN, and a NaN in any component would make this sum
    // fail the comparison.
    EXPECT_EQ(r.x + r.y + r.z + r.w, 0.0f);
    const KfQuaternionQXGL big = {0, 3, 0, 4};
    KfNormalizeQuaternion(&r, &big);
    EXPECT_FLOAT_EQ(r.y, 0.6f);
    EXPECT_EQ(KfGetQuaternionLength(&big), 5.0f);
    EXPECT_EQ(KfInnerProductQuaternion(&big, &big), 25.0f);

    KfConjugateQuaternion(&r, &q);
    EXPECT_EQ(r.x, -0.5f);
    EXPECT_EQ(r.w, 0.5f);
    // The inverse is the conjugate divided by the squared length, 25. Dividing by the length 5
    // would give -0.6 for y instead of -0.12.
    KfInverseQuaternion(&r, &big);
    EXPECT_FLOAT_EQ(r.y, -3.0f / 25);
    EXPECT_FLOAT_EQ(r.w, 4.0f / 25);
}

TEST(KfQuaternion, RotationArcs) {
    const KfVectorQXGL a = {1, 0, 0, 0}, b = {0, 1, 0, 0}, na = {-1, 0, 0, 0};
    KfQuaternionQXGL q;
    KfQuaternionRotationArc(&q, &a, &a);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);

    KfVectorQXGL v;
    // The arc from x to y is a quarter turn about z, so turning a by it must reproduce b.
    KfQuaternionRotationArc(&q, &a, &b);
    KfQuaternionRotateVector(&v, &q, &a);
    EXPECT_NEAR(v.x, 0, 1e-6f);
    EXPECT_NEAR(v.y, 1, 1e-6f);
    EXPECT_EQ(v.w, 1.0f);

    // Opposite vectors: a half turn that still takes a to -a (no division by zero).
    KfQuaternionRotationArc(&q, &a, &na);
    // A half turn has w = cos(90 degrees) = 0. Its axis may be any perpendicular to a, so the test
    // checks where a ends up and not which axis was picked.
    EXPECT_EQ(q.w, 0.0f);
    KfQuaternionRotateVector(&v, &q, &a);
    EXPECT_NEAR(v.x, -1, 1e-6f);
    EXPECT_NEAR(v.y, 0, 1e-6f);
    EXPECT_NEAR(v.z, 0, 1e-6f);
}

TEST(KfQuaternion, MatrixRotationKeepsTheTranslation) {
    KfMatrixQXGL m, r;
    KfUnitMatrix(&m);
    m[12] = 1, m[13] = 2, m[14] = 3;
    const KfQuaternionQXGL twice = {0, 0, 2, 2};  // 90 degrees about Z, not normalised
    // The result must equal that of z = w = 0.7071. The squared length is 8, and without dividing
    // by it 2 * z * w would put 8 into r[1] instead of 1.
    KfRotateMatrixByQuaternion(&r, &m, &twice);
    EXPECT_NEAR(r[1], 1, 1e-6f);
    EXPECT_NEAR(r[4], -1, 1e-6f);
    // The translation is not turned with the axes; a quarter turn about Z would have made (1, 2,
    // 3) into (-2, 1, 3).
    EXPECT_EQ(r[12], 1.0f);
    EXPECT_EQ(r[14], 3.0f);
    EXPECT_EQ(r[15], 1.0f);
}

}  // namespace
