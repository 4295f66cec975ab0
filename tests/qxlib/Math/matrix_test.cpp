// Matrix builders, transforming operations, inverses and projections.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "qxlib/Math/qxmath.h"
#include "qxlib/System/qxsystem.h"
#include "tests/support/qx/qx_expect.h"

namespace {

// Reference full 4x4 product a * b.
QXS_MATRIX Product(const QXS_MATRIX& a, const QXS_MATRIX& b) {
    // Elements are stored column by column, m[col * 4 + row]. The sum runs over the whole fourth
    // row too, so this also serves for projections and other matrices that are not affine.
    QXS_MATRIX r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = s;
        }
    return r;
}

// Unit length as it stands (0.01 + 0.49 + 0.01 + 0.49).
const QXS_QUATERNION kQuat = {0.1f, 0.7f, -0.1f, 0.7f};

// The translation takes part in the transform; the orthographic check below depends on it.
QXS_VECTOR Apply(const QXS_MATRIX& m, QXS_VECTOR v) {
    QXS_VECTOR r;
    qxTransformVector(&r, &m, &v);
    return r;
}

TEST(QxMatrix, SingleAxisRotationsTurnCounterClockwise) {
    QXS_MATRIX m;
    // A quarter turn is 0x4000, and each row gives the axis that must land on the next one: y to
    // z, z to x, x to y. The exact comparisons require sine and cosine to be exactly 1 and 0
    // there.
    struct { void (*make)(QXS_MATRIX*, int); QXS_VECTOR in, out; } cases[] = {
        {qxMakeRotateXMatrix, {0, 1, 0}, {0, 0, 1}},
        {qxMakeRotateYMatrix, {0, 0, 1}, {1, 0, 0}},
        {qxMakeRotateZMatrix, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        c.make(&m, 0x4000);
        QXS_VECTOR r = Apply(m, c.in);
        EXPECT_EQ(r.x, c.out.x);
        EXPECT_EQ(r.y, c.out.y);
        EXPECT_EQ(r.z, c.out.z);
        EXPECT_EQ(m.m[15], 1.0f);
    }
}

// Every post-multiplying operation equals src times the matrix of the operation, for
// separate and aliased destinations.
TEST(QxMatrix, TransformingOperationsPostMultiply) {
    const QXS_MATRIX src = QxSampleAffine();
    // The lambdas below capture nothing, so that they convert to plain function pointers, and
    // repeat these angles as literals. Change both together, or the expected products no longer
    // match.
    const int a = 0x1234, b = -0x2F00, c = 0x4321;
    QXS_MATRIX rx, ry, rz, s, t, q, axis;
    qxMakeRotateXMatrix(&rx, a);
    qxMakeRotateYMatrix(&ry, b);
    qxMakeRotateZMatrix(&rz, c);
    qxMakeScaleMatrix(&s, 2.0f, -3.0f, 0.5f);
    qxMakeTranslateMatrix(&t, 1.5f, -2.0f, 4.0f);
    qxMakeQuaternionMatrix(&q, &kQuat);
    qxMakeRotateAxisMatrix(&axis, 1.0f, 2.0f, -2.0f, a);
    struct Case {
        const char* name;
        void (*op)(QXS_MATRIX* dst, const QXS_MATRIX* src);
        QXS_MATRIX expect;
    };
    // Vectors are columns, so the rightmost factor acts first: src * rz * ry * rx turns about X,
    // then Y, then Z, and src comes last.
    const Case cases[] = {
        {"RotateX", [](QXS_MATRIX* d, const QXS_MATRIX* m) { qxRotateXMatrix(d, m, 0x1234); }, Product(src, rx)},
        {"RotateY", [](QXS_MATRIX* d, const QXS_MATRIX* m) { qxRotateYMatrix(d, m, -0x2F00); }, Product(src, ry)},
        {"RotateZ", [](QXS_MATRIX* d, const QXS_MATRIX* m) { qxRotateZMatrix(d, m, 0x4321); }, Product(src, rz)},
        {"RotateXYZ", [](QXS_MATRIX* d, const QXS_MATRIX* m) { qxRotateXYZMatrix(d, m, 0x1234, -0x2F00, 0x4321); },
         Product(Product(Product(src, rz), ry), rx)},
        {"RotateXZY", [](QXS_MATRIX* d, const QXS_MATRIX* m) { qxRotateXZYMatrix(d, m, 0x1234, -0x2F00, 0x4321); },
         Product(Product(Product(src, ry), rz), rx)},
        {"RotateZXY", [](QXS_MATRIX* d, const QXS_MATRIX* m) { qxRotateZXYMatrix(d, m, 0x1234, -0x2F00, 0x4321); },
         Product(Product(Product(src, ry), rx), rz)},
        {"Scale", [](QXS_MATRIX* d, const QXS_MATRIX* m) { qxScaleMatrix(d, m, 2.0f, -3.0f, 0.5f); }, Product(src, s)},
        {"Translate", [](QXS_MATRIX* d, const QXS_MATRIX* m) { qxTranslateMatrix(d, m, 1.5f, -2.0f, 4.0f); },
         Product(src, t)},
        {"Quaternion", [](QXS_MATRIX* d, const QXS_MATRIX* m) { qxQuaternionMatrix(d, m, &kQuat); }, Product(src, q)},
        {"Axis", [](QXS_MATRIX* d, const QXS_MATRIX* m) { qxRotateAxisMatrix(d, m, 1.0f, 2.0f, -2.0f, 0x1234); },
         Product(src, axis)},
    };
    for (const auto& k : cases) {
        QXS_MATRIX dst;
        // The fill makes every element a huge float, about 3.4e38, so one the operation fails to
        // write stands out.
        std::memset(&dst, 0x7F, sizeof dst);
        k.op(&dst, &src);
        EXPECT_TRUE(QxMatrixNear(dst, k.expect, 2e-6f)) << k.name;
        // With source and destination the same, an operation that overwrites a column it still has
        // to read would give a wrong product.
        QXS_MATRIX self = src;
        k.op(&self, &self);
        EXPECT_TRUE(QxMatrixNear(self, k.expect, 2e-6f)) << k.name << " in place";
    }
}

// The Euler builders apply X first (XYZ), and agree with the same-order quaternions.
TEST(QxMatrix, EulerBuildersMatchQuaternionsOfTheSameOrder) {
    struct Order {
        const char* name;
        void (*matrix)(QXS_MATRIX*, int, int, int);
        void (*quat)(QXS_QUATERNION*, int, int, int);
    };
    const Order orders[] = {
        {"XYZ", qxMakeRotateXYZMatrix, qxMakeRotateXYZQuaternion},
        {"XZY", qxMakeRotateXZYMatrix, qxMakeRotateXZYQuaternion},
        {"ZXY", qxMakeRotateZXYMatrix, qxMakeRotateZXYQuaternion},
    };
    // The set mixes quarter and half turns, a quarter turn in the middle of the order, odd values
    // that do not halve evenly, and one angle beyond a full turn.
    const int angles[][3] = {
        {0, 0, 0}, {0x4000, 0, 0}, {0, 0x4000, 0}, {0, 0, 0x4000}, {0x1000, 0x2000, 0x3000},
        {-0x3000, 0x7000, 0x0123}, {0x8000, 0x4000, -0x4000}, {0x2AAA, -0x5555, 0x7FFF}, {-1, 1, 0x10000 + 7},
    };
    for (const auto& o : orders)
        for (const auto& a : angles) {
            QXS_MATRIX m, fromQ;
            QXS_QUATERNION q;
            o.matrix(&m, a[0], a[1], a[2]);
            o.quat(&q, a[0], a[1], a[2]);
            // The comparison goes through matrices because q and -q are the same rotation. 0x10007
            // halves to 0x8003, half a turn away from 3, which flips the quaternion's sign but not
            // its matrix.
            qxMakeQuaternionMatrix(&fromQ, &q);
            // The quaternions halve odd angles by a shift: up to half a unit (5e-5 rad) apart.
            EXPECT_TRUE(QxMatrixNear(m, fromQ, 3e-4f)) << o.name << " " << a[0] << " " << a[1] << " " << a[2];
        }
    // These angles tell the orders apart: with Y first, the y axis would stay put and X would then
    // take it to z, giving (0, 0, 1) instead of (1, 0, 0).
    QXS_MATRIX m;
    qxMakeRotateXYZMatrix(&m, 0x4000, 0x4000, 0);  // X maps y to z, then Y maps z to x
    QXS_VECTOR r = Apply(m, {0, 1, 0});
    EXPECT_NEAR(r.x, 1.0f, 1e-6f);
    EXPECT_NEAR(r.y, 0.0f, 1e-6f);
    EXPECT_NEAR(r.z, 0.0f, 1e-6f);
}

TEST(QxMatrix, ZeroAnglesCopyOrLeaveAlone) {
    QXS_MATRIX src = QxSampleAffine();
    src.m[3] = 9.0f;  // not affine: a separate destination still gets the fourth row (0, 0, 0, 1)
    QXS_MATRIX dst;
    std::memset(&dst, 0, sizeof dst);
    // With all three angles zero the source is copied whole, so the 9 in the fourth row comes
    // along and the bytes match.
    qxRotateXYZMatrix(&dst, &src, 0, 0, 0);
    QXS_MATRIX expect = src;
    EXPECT_EQ(std::memcmp(&dst, &src, sizeof dst), 0);
    QXS_MATRIX self = src;
    // In place there is nothing to copy, and the matrix must keep every bit, the 9 included.
    qxRotateZXYMatrix(&self, &self, 0, 0, 0);
    EXPECT_EQ(std::memcmp(&self, &expect, sizeof self), 0);
    // Sine 0 and cosine 1 are also no turn, but this call still builds its result: the 9 copied
    // into dst above is replaced by 0.
    qxRotateYMatrixSinCos(&dst, &src, 0.0f, 1.0f);
    EXPECT_EQ(dst.m[3], 0.0f);
    EXPECT_EQ(dst.m[15], 1.0f);
}

TEST(QxMatrix, FastHelpersWorkInPlaceAndKeepTheFourthRow) {
    QXS_MATRIX ref = QxSampleAffine();
    QXS_MATRIX m = ref;
    // The 7s mark the fourth row. The copy in ref keeps its own row, since the ordinary operations
    // run on that one.
    m.m[3] = m.m[7] = m.m[11] = m.m[15] = 7.0f;
    qxRotateXYZMatrix(&ref, &ref, 0x100, 0x2000, -0x3000);
    qxTranslateMatrix(&ref, &ref, 1, 2, 3);
    qxScaleMatrix(&ref, &ref, 2, 3, 4);
    qxRotateZXYMatrix(&ref, &ref, 0x500, 0, 0x1500);
    // The same steps in the same order as on ref, because rotation, translation and scaling do not
    // commute. The exact comparison below then asks for identical results in the upper three rows.
    qxRotateXYZMatrixFast(&m, 0x100, 0x2000, -0x3000);
    qxTranslateMatrixFast(&m, 1, 2, 3);
    qxScaleMatrixFast(&m, 2, 3, 4);
    qxRotateZXYMatrixFast(&m, 0x500, 0, 0x1500);
    for (int i = 0; i < 16; ++i) {
        if (i % 4 == 3)
            EXPECT_EQ(m.m[i], 7.0f) << i;
        else
            EXPECT_EQ(m.m[i], ref.m[i]) << i;
    }
    // Column 1 is elements 4, 5 and 6; the 7 at index 7 is not part of the length.
    qxNormalizeColumn(&m, 1);
    EXPECT_NEAR(m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6], 1.0f, 1e-6f);
}

TEST(QxMatrix, AffineProductAndInverse) {
    const QXS_MATRIX a = QxSampleAffine();
    QXS_MATRIX b;
    qxMakeRotateXYZMatrix(&b, 0x1000, 0x2000, 0x3000);
    qxTranslateMatrix(&b, &b, 4, 5, 6);
    QXS_MATRIX ab;
    qxMultiplyMatrix(&ab, &a, &b);
    EXPECT_TRUE(QxMatrixNear(ab, Product(a, b), 1e-5f));
    QXS_MATRIX alias = a;
    // The destination is also the left factor here, and the result must equal the separate one
    // exactly.
    qxMultiplyMatrix(&alias, &alias, &b);
    EXPECT_TRUE(QxMatrixNear(alias, ab, 0.0f));

    QXS_MATRIX inv, id;
    // ASSERT stops the test if no inverse was found, as the product below would then mean nothing.
    ASSERT_EQ(qxInvertMatrix(&inv, &a), 1);
    qxMultiplyMatrix(&id, &inv, &a);
    EXPECT_TRUE(QxMatrixNear(id, qxgUnitMatrix, 1e-5f));
    QXS_MATRIX exactRigid, rigid;  // quarter turns are exact, so both inverses agree exactly
    // Rotation and translation alone, with no scale, so the rigid inverse applies and can be held
    // against the general one.
    qxMakeRotateXYZMatrix(&exactRigid, 0x4000, 0x8000, 0xC000);
    qxTranslateMatrix(&exactRigid, &exactRigid, 4, 5, 6);
    qxInvertOrthoMatrix(&rigid, &exactRigid);
    ASSERT_EQ(qxInvertMatrix(&inv, &exactRigid), 1);
    EXPECT_TRUE(QxMatrixNear(rigid, inv, 0.0f));
}

TEST(QxMatrix, SingularInverseGivesZeroMatrix) {
    for (int col = 0; col < 4; ++col) {
        QXS_MATRIX m = QxSampleAffine(), inv;
        std::memset(&inv, 0x3F, sizeof inv);
        // A zero column among the first three makes the determinant 0. The translation column
        // cannot do that, so the last pass uses NaN instead, which a plain comparison of the
        // determinant with 0 would let through.
        if (col < 3) {
            m.m[col * 4] = m.m[col * 4 + 1] = m.m[col * 4 + 2] = 0.0f;
        } else {
            m.m[0] = NAN;
        }
        EXPECT_EQ(qxInvertMatrix(&inv, &m), 0) << col;
        // The buffer started with non-zero bytes, so these zeros must have been written by the
        // failed call.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(inv.m[i], 0.0f) << col << " " << i;
    }
}

TEST(QxMatrix, TransposeClearsTranslation) {
    QXS_MATRIX m = QxSampleAffine();
    // The transpose runs in place, so the original is kept for comparison. An element written
    // before its partner was read would show up twice.
    const QXS_MATRIX src = m;
    qxTransposeMatrix(&m, &m);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_EQ(m.m[c * 4 + r], src.m[r * 4 + c]);
    EXPECT_EQ(m.m[12], 0.0f);
    EXPECT_EQ(m.m[14], 0.0f);
    EXPECT_EQ(m.m[15], 1.0f);
}

// Eye depth -near maps to -1 and -far to 0.
TEST(QxMatrix, ProjectionsMapNearToMinusOneAndFarToZero) {
    struct Case { int fov; float aspect, n, f; };
    const Case cases[] = {{0x4000, 1.0f, 1.0f, 2.0f}, {0x2AAA, 4.0f / 3.0f, 0.5f, 1000.0f}, {0x3000, 1.6f, 10.0f, 20000.0f}};
    for (const auto& c : cases) {
        QXS_MATRIX p;
        qxMakePerspectiveMatrix(&p, c.fov, c.aspect, c.n, c.f);
        // For a point on the view axis, depth and w depend on elements 10, 14, 11 and 15 alone.
        // The perspective result needs the division by w; the orthographic one below does not.
        const float zn = p.m[10] * -c.n + p.m[14], wn = p.m[11] * -c.n + p.m[15];
        const float zf = p.m[10] * -c.f + p.m[14], wf = p.m[11] * -c.f + p.m[15];
        EXPECT_NEAR(zn / wn, -1.0f, 1e-6f) << c.n;
        EXPECT_NEAR(zf / wf, 0.0f, 1e-6f) << c.f;
        // The factor is 2 pi / 65536, from angle units to radians. A field of view of 0x4000
        // halves to 0x2000, an eighth of a turn, whose cotangent is 1.
        const double g = 1.0 / std::tan((c.fov >> 1) * 9.58738019e-5);
        EXPECT_NEAR(p.m[5], g, 1e-5 * g);
        EXPECT_NEAR(p.m[0], g / c.aspect, 1e-5 * g);
        QXS_MATRIX o;
        qxMakeOrthoMatrix(&o, -2.0f, 6.0f, -1.0f, 3.0f, c.n, c.f);
        EXPECT_NEAR(o.m[10] * -c.n + o.m[14], -1.0f, 1e-6f);
        EXPECT_NEAR(o.m[10] * -c.f + o.m[14], 0.0f, 1e-6f);
        // The x range is -2 to 6, so x = 6 maps to 6 * 2 / 8 - 4 / 8 = 1, the right edge.
        EXPECT_EQ(Apply(o, {6.0f, 3.0f, 0.0f}).x, 1.0f);
    }
    QXS_MATRIX exact;
    // With near 1 and far 2 the two depth equations give element 10 = -1 and element 14 = -2, both
    // exact in float, so no tolerance is needed.
    qxMakePerspectiveMatrix(&exact, 0x4000, 1.0f, 1.0f, 2.0f);
    EXPECT_EQ(exact.m[10] * -1.0f + exact.m[14], -1.0f);
    EXPECT_EQ(exact.m[10] * -2.0f + exact.m[14], 0.0f);
    // The focus scale widens or narrows the field of view.
    QXS_MATRIX scaled;
    // The scale also affects matrices built later, so it is put back to 1 straight after this one.
    // A factor of 2 doubles the tangent of the half angle and so halves element 5.
    qxSetScreenFocusScale(2.0f);
    qxMakePerspectiveMatrix(&scaled, 0x4000, 1.0f, 1.0f, 2.0f);
    qxSetScreenFocusScale(1.0f);
    EXPECT_NEAR(scaled.m[5], exact.m[5] * 0.5f, 1e-6f);
}

TEST(QxMatrix, FullProductsTouchOnlyWhatCanBeNonZero) {
    QXS_MATRIX p;
    qxMakePerspectiveMatrix(&p, 0x3000, 1.5f, 1.0f, 100.0f);
    const QXS_MATRIX m = QxSampleAffine();
    QXS_MATRIX r;
    qxMultiplyProjectionMatrix(&r, &p, &m);
    EXPECT_TRUE(QxMatrixNear(r, Product(p, m), 1e-5f));

    // A fourth row other than (0, 0, 0, 1) matters here: a translation on the left adds multiples
    // of that row to the others, which an affine shortcut would miss.
    QXS_MATRIX full = m;
    full.m[3] = 0.5f;
    full.m[7] = -1.0f;
    full.m[11] = 2.0f;
    full.m[15] = 3.0f;
    QXS_MATRIX t, s;
    qxMakeTranslateMatrix(&t, 1, -2, 3);
    qxMakeScaleMatrix(&s, 2, -1, 0.5f);
    qxMultiplyTranslationMatrix44(&r, 1, -2, 3, &full);
    EXPECT_TRUE(QxMatrixNear(r, Product(t, full), 1e-6f));
    qxMultiplyScalingMatrix44(&r, 2, -1, 0.5f, &full);
    // Scaling on the left is one multiplication per element, so the result must match exactly.
    EXPECT_TRUE(QxMatrixNear(r, Product(s, full), 0.0f));
}

TEST(QxMatrix, AxisRotationNormalisesItsAxis) {
    QXS_MATRIX a, z;
    // The axis has length 2. Used as it stands it would distort the matrix; normalised, it gives
    // the plain Z rotation.
    qxMakeRotateAxisMatrix(&a, 0.0f, 0.0f, 2.0f, 0x1555);
    qxMakeRotateZMatrix(&z, 0x1555);
    EXPECT_TRUE(QxMatrixNear(a, z, 1e-6f));
}

TEST(QxMatrixStack, DepthIsBoundedBothWays) {
    // A stack of depth 2 needs three matrices, since the entry at depth 0 is in use before the
    // first push.
    QXS_MATRIX storage[3];
    QXS_MATRIXSTACK st;
    qxSetUpMatrixStack(&st, storage, 2);
    EXPECT_TRUE(QxMatrixNear(*qxGetCurrentMatrix(&st), qxgUnitMatrix, 0.0f));
    QXS_MATRIX t;
    qxMakeTranslateMatrix(&t, 1, 2, 3);
    qxPushMatrix(&st, &t);
    // A null push repeats the current matrix, so storage[2] holds the translation as well.
    qxPushMatrix(&st, nullptr);
    EXPECT_EQ(st.depth, 2u);
    EXPECT_EQ(qxGetCurrentMatrix(&st), &storage[2]);
    EXPECT_EQ(storage[2].m[13], 2.0f);
    qxPushMatrix(&st, &qxgUnitMatrix);  // full: ignored
    EXPECT_EQ(st.depth, 2u);
    EXPECT_EQ(storage[2].m[13], 2.0f);
    // Pop returns the new depth and stays at 0 once there, so the bottom entry cannot be lost.
    EXPECT_EQ(qxPopMatrix(&st), 1u);
    EXPECT_EQ(qxPopMatrix(&st), 0u);
    EXPECT_EQ(qxPopMatrix(&st), 0u);
    EXPECT_EQ(qxGetCurrentMatrix(&st), &storage[0]);
    // This replaces the entry at the current depth, here the bottom one, without a push.
    qxSetCurrentMatrix(&st, &t);
    EXPECT_EQ(storage[0].m[12], 1.0f);
    qxPushMatrix(&st, nullptr);
    // Clearing returns to depth 0 and also resets the bottom entry, which held the translation, to
    // the unit matrix.
    qxClearMatrixStack(&st);
    EXPECT_EQ(st.depth, 0u);
    EXPECT_TRUE(QxMatrixNear(storage[0], qxgUnitMatrix, 0.0f));
}

}  // namespace
