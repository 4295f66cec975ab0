// Kf matrices: layout, composition order, the rotation conventions and the perspective rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"

namespace {

// Polynomial sine and cosine are good to about 1e-6 here.
constexpr float kPoly = 2e-6f;

// Returned by value, so a test that writes into its matrix, such as one setting m[12], leaves any
// other copy alone.
KfMatrixQXGL Identity() {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    return m;
}

// Column c starts at element 4 * c, so c = 2 reads m[8], m[9] and m[10]. The fourth element, 4 * c
// + 3, is not looked at, and neither is the translation unless c is 3.
void ExpectColumn(const KfMatrixQXGL& m, int c, float x, float y, float z) {
    EXPECT_NEAR(m[4 * c], x, kPoly) << "column " << c;
    EXPECT_NEAR(m[4 * c + 1], y, kPoly) << "column " << c;
    EXPECT_NEAR(m[4 * c + 2], z, kPoly) << "column " << c;
}

// The point goes in with w = 0, yet the translation still has to be applied to it: the composition
// test moves the origin this way and gets w = 1 back.
KfVectorQXGL Apply(const KfMatrixQXGL& m, float x, float y, float z) {
    const KfVectorQXGL p = {x, y, z, 0};
    KfVectorQXGL r;
    KfCalcPoint(&r, &m, &p);
    return r;
}

TEST(KfMatrix, QuarterTurnsFollowTheRightHandRule) {
    const KfMatrixQXGL id = Identity();
    KfMatrixQXGL m = id;
    m[12] = 5;
    // A full turn is 65536 units, so 16384 is 90 degrees. Source and destination are the same
    // matrix here, so the call must not read elements it has already overwritten.
    KfRotateMatrixZ(&m, &m, 16384);
    ExpectColumn(m, 0, 0, 1, 0);
    ExpectColumn(m, 1, -1, 0, 0);
    ExpectColumn(m, 2, 0, 0, 1);
    EXPECT_EQ(m[12], 5.0f);  // translation untouched

    // Each call from here on starts from id and overwrites m, so neither the Z turn nor the
    // translation above carries over into these checks.
    KfRotateMatrixX(&m, &id, 16384);  // +Y towards +Z
    ExpectColumn(m, 1, 0, 0, 1);
    KfRotateMatrixY(&m, &id, 16384);  // +Z towards +X
    ExpectColumn(m, 2, 1, 0, 0);

    // X first, then Y: (0, 1, 0) -> (0, 0, 1) -> (1, 0, 0).
    KfRotateMatrixXYZ(&m, &id, 16384, 16384, 0);
    KfVectorQXGL p = Apply(m, 0, 1, 0);
    EXPECT_NEAR(p.x, 1, kPoly);
    EXPECT_NEAR(p.y, 0, kPoly);
    EXPECT_NEAR(p.z, 0, kPoly);
    // Z first, then X, then Y: (1, 0, 0) -> (0, 1, 0) -> (0, 0, 1) -> (1, 0, 0).
    KfRotateMatrixZXY(&m, &id, 16384, 16384, 16384);
    p = Apply(m, 1, 0, 0);
    EXPECT_NEAR(p.x, 1, kPoly);
    EXPECT_NEAR(p.y, 0, kPoly);
    EXPECT_NEAR(p.z, 0, kPoly);
}

TEST(KfMatrix, ZeroAngleCopiesAndFullTurnRewritesTheFourthRow) {
    KfMatrixQXGL src;
    // The values 1 to 16 are all different and non-zero, so a skipped or swapped element shows up.
    // The fourth row is 4, 8, 12, 16, clearly not the 0, 0, 0, 1 of an affine matrix.
    for (int i = 0; i < 16; ++i) src[i] = static_cast<float>(i + 1);
    KfMatrixQXGL dst;
    // Angle 0 has to give a byte-for-byte copy, odd fourth row included.
    KfRotateMatrixX(&dst, &src, 0);
    EXPECT_EQ(memcmp(&dst, &src, sizeof src), 0);
    // A full turn is not folded to angle 0. The sine and cosine must come out exact enough for
    // element 5 to stay 6 (6 * cos + 10 * sin), while the fourth row is replaced by 0, 0, 0, 1.
    KfRotateMatrixX(&dst, &src, 65536);
    EXPECT_EQ(dst[5], src[5]);
    EXPECT_EQ(dst[3], 0.0f);
    EXPECT_EQ(dst[7], 0.0f);
    EXPECT_EQ(dst[11], 0.0f);
    EXPECT_EQ(dst[15], 1.0f);
}

TEST(KfMatrix, RadiansTruncateToBinaryAngles) {
    const KfMatrixQXGL id = Identity();
    KfMatrixQXGL a, b;
    const float halfPi = static_cast<float>(M_PI / 2);
    KfRotateMatrixXRadian(&a, &id, halfPi);
    KfRotateMatrixX(&b, &id, 16384);
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0);
    // Truncation goes towards zero, so a negative angle is the mirror of the positive one: -16384,
    // not one unit further down.
    KfRotateMatrixXRadian(&a, &id, -halfPi);
    KfRotateMatrixX(&b, &id, -16384);
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0);

    // With 10430.378 units to the radian, 0.5 gives 5215.19 and 1.0 gives 10430.38. Both lose
    // their fraction, hence 5215 and 10430 in the binary call, and equal integers make the
    // matrices equal bit for bit.
    KfRotateMatrixXYZRadian(&a, &id, halfPi, 0.5f, 1.0f);
    KfRotateMatrixXYZ(&b, &id, 16384, 5215, 10430);
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0);
    // The in-place radian form turns in the ZXY order.
    a = id;
    // The angles are still passed as x, y, z although the turns are made Z first. Comparing with
    // KfRotateMatrixXYZ here would fail.
    KfRotateTargetMatrixXYZRadian(&a, halfPi, 0.5f, 1.0f);
    KfRotateMatrixZXY(&b, &id, 16384, 5215, 10430);
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0);
}

// The binary-angle in-place forms keep the XYZ order (the radian one turns ZXY).
TEST(KfMatrix, InPlaceRotationsMatchTheCopyingForms) {
    KfMatrixQXGL src;
    // The upper part is deliberately no rotation and the translation is not zero: elements 12 to
    // 14 become 0.5, 1.5 and 2.5. The fourth row is kept at 0, 0, 0, 1.
    for (int i = 0; i < 16; ++i) src[i] = i % 4 == 3 ? 0.0f : static_cast<float>(i % 5) - 1.5f;
    src[15] = 1.0f;
    KfMatrixQXGL a = src, b;
    // The overload without a source reads and writes the same matrix. The memcmp below demands
    // identical bits, so both forms must do the same arithmetic in the same order.
    KfRotateMatrixXYZ(&a, 1000, -7000, 20000);
    KfRotateMatrixXYZ(&b, &src, 1000, -7000, 20000);
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0);
    a = src;
    KfRotateMatrixZ(&a, 12345);
    KfRotateMatrixZ(&b, &src, 12345);
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0);
}

TEST(KfMatrix, CompositionAppliesTheNewOperationFirst) {
    const KfMatrixQXGL id = Identity();
    KfMatrixQXGL t = id, r, m;
    t[12] = 1;
    KfRotateMatrixZ(&r, &id, 16384);
    KfMulMatrix4x3(&m, &t, &r);  // translate, then rotate
    // The origin tells the two orders apart. Moved to (1, 0, 0) and then turned about Z it lands
    // on (0, 1, 0); turned first, it would end at (1, 0, 0).
    KfVectorQXGL o = Apply(m, 0, 0, 0);
    EXPECT_NEAR(o.x, 0, kPoly);
    EXPECT_NEAR(o.y, 1, kPoly);
    EXPECT_EQ(o.w, 1.0f);
    KfMulMatrix4x3(&t, &t, &r);  // aliasing the destination
    EXPECT_EQ(memcmp(&t, &m, sizeof m), 0);

    KfMatrixQXGL y;
    KfRotateMatrixY(&y, &id, 16384);
    // After the quarter turn about Y, column 0 is (0, 0, -1). A step of (1, 0, 0) is weighed by
    // the columns rather than added to elements 12 to 14, so (3, 0, 0) becomes (3, 0, -1).
    y[12] = 3;
    const KfVectorQXGL step = {1, 0, 0, 0};
    KfTranslateMatrix(&m, &y, &step);  // along the matrix's own x axis, now -z
    EXPECT_NEAR(m[12], 3, kPoly);
    EXPECT_NEAR(m[14], -1, kPoly);
    EXPECT_EQ(m[15], 1.0f);
    KfTranslateTargetMatrix(&y, &step);
    EXPECT_EQ(memcmp(&y, &m, sizeof m), 0);
}

// The w goes into m[15], and scale is the factor expected on x and y for it.
struct PerspectiveCase {
    float w, scale;
};
// The cases with w up to 1 follow 2 - w (0.5 gives 1.5, 0 gives 2, -1 gives 3), and 4 gives the
// reciprocal, 0.25. The two rules meet at w = 1, and the first keeps w = 0 from dividing by zero.
const PerspectiveCase kPerspective[] = {{0.5f, 1.5f}, {0.0f, 2.0f}, {4.0f, 0.25f}, {1.0f, 1.0f}, {-1.0f, 3.0f}};

TEST(KfMatrix, PerspectiveScalesXYButNeverDividesZ) {
    for (const auto& c : kPerspective) {
        KfMatrixQXGL m = Identity();
        m[15] = c.w;  // w' of the origin-offset point
        m[12] = 2;
        m[13] = -4;
        m[14] = 6;
        // Transforming the origin yields the translation column itself, (2, -4, 6), with w' =
        // m[15]. For w = 4 the result is (0.5, -1, 6, 4). The factors are short binary fractions,
        // so exact comparison works.
        const KfVectorQXGL p = {0, 0, 0, 0};
        KfVectorQXGL r;
        KfCalcPointPerspective(&r, &m, &p);
        EXPECT_EQ(r.x, 2 * c.scale) << c.w;
        EXPECT_EQ(r.y, -4 * c.scale) << c.w;
        EXPECT_EQ(r.z, 6.0f) << c.w;
        EXPECT_EQ(r.w, c.w) << c.w;
    }
}

TEST(KfMatrix, VectorsAndElementAccess) {
    KfMatrixQXGL m = Identity();
    m[12] = 7;
    const KfVectorQXGL v = {1, 2, 3, 9};
    KfVectorQXGL r = v;
    KfCalcVector(&r, &m, &r);  // translation ignored, w = 1, in place
    EXPECT_EQ(r.x, 1.0f);
    EXPECT_EQ(r.w, 1.0f);

    // The fives are a marker: a count of 0 must leave the output as it was.
    KfVectorQXGL out[2] = {{5, 5, 5, 5}, {5, 5, 5, 5}};
    KfCalcPoints(out, &m, &v, 0);
    EXPECT_EQ(out[0].x, 5.0f);
    const KfVectorQXGL two[2] = {{1, 0, 0, 0}, {0, 1, 0, 0}};
    // The matrix is the identity with 7 in m[12], so (1, 0, 0) gives x = 8 and (0, 1, 0) gives x =
    // 7.
    KfCalcPoints(out, &m, two, 2);
    EXPECT_EQ(out[0].x, 8.0f);
    EXPECT_EQ(out[1].x, 7.0f);

    // Column 1 lies in m[4] to m[6], so the 3 goes to m[6]. Row 2 is m[2], m[6], m[10], which is
    // why it comes back as r.y; w is written as 0.
    KfSetMatrixRotationColumn(&m, 1, &v);
    KfGetMatrixRotationRow(&r, &m, 2);
    EXPECT_EQ(r.y, 3.0f);
    EXPECT_EQ(r.w, 0.0f);
    KfGetMatrixRotationColumn(&r, &m, 3);  // the translation
    EXPECT_EQ(r.x, 7.0f);
    KfGetMatrixRotationColumn(&r, &m, 7);  // taken modulo 4, never out of the matrix
    EXPECT_EQ(r.x, 7.0f);
    // Row 0 is spread over m[0], m[4] and m[8], so the z of v ends up in m[8].
    KfSetMatrixRotationRow(&m, 0, &v);
    EXPECT_EQ(m[8], 3.0f);

    KfMatrixQXGL a, b;
    KfFillMatrix(&a, 2);
    KfFillMatrix(&b, 0.5f);
    // Each element goes 2 - 0.5 = 1.5 and then 1.5 + 1.5 = 3, m[15] included. The destination is
    // also an operand in both calls.
    KfSubMatrix(&a, &a, &b);
    KfAddMatrix(&a, &a, &a);
    EXPECT_EQ(a[15], 3.0f);
    // The two resets split the matrix between them: this one restores the axes and m[3] but leaves
    // the translation at 3, and the next one clears the translation and sets m[15] to 1.
    KfUnitMatrixRotation(&a);
    EXPECT_EQ(a[0], 1.0f);
    EXPECT_EQ(a[3], 0.0f);
    EXPECT_EQ(a[12], 3.0f);
    KfUnitMatrixTranslation(&a);
    EXPECT_EQ(a[12], 0.0f);
    EXPECT_EQ(a[15], 1.0f);
}

TEST(KfTextureNormal, RotateTurnsBothAxesAndKeepsThemApart) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixZ(&m, &m, 16384);
    // The translation must not reach the axes, which are directions. If it were added, their first
    // components would be off by 100.
    m[12] = 100;
    KfTextureNormalVertex t = {{1, 0, 0}, {0, 2, 0}};
    t.Rotate(&m);
    EXPECT_NEAR(t.first[1], 1, kPoly);
    // The second axis has length 2, so the error of the sine and cosine doubles with it, and so
    // does the tolerance.
    EXPECT_NEAR(t.second[0], -2, 2 * kPoly);
    EXPECT_NEAR(t.second[2], 0, kPoly);
}

}  // namespace
