// Kernel scalars, random values, log output, memory helpers and the vector, matrix and
// quaternion functions where they differ from a plain formula.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qxlib/Math/qxmath.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "tests/scene/kernel/kernel_fixture.h"

namespace {

TEST(RykScalar, RoundingKeepsTheSignRules) {
    struct Case {
        // The fraction is written as the same float subtraction the function has to match, because
        // -2.7f + 2.0f need not equal the literal -0.7f bit for bit. The check against -0.7f
        // further down therefore allows rounding.
        float x, roundOff, floor, fraction;
    } cases[] = {
        {-2.7f, -2.0f, -3.0f, -2.7f + 2.0f},
        {2.7f, 2.0f, 2.0f, 2.7f - 2.0f},
        {-0.5f, -0.0f, -1.0f, -0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RykRoundOff(c.x), c.roundOff) << c.x;
        EXPECT_EQ(RykFloor(c.x), c.floor) << c.x;
        EXPECT_EQ(RykFraction(c.x), c.fraction) << c.x;
    }
    EXPECT_FLOAT_EQ(RykFraction(-2.7f), -0.7f);
    // The remainder takes the sign of the dividend: -7 is -2 * 3 - 1, so the result is -1 and not
    // 2.
    EXPECT_EQ(RykMod(-7.0f, 3.0f), -1.0f);
}

TEST(RykScalar, AnglesTruncateTowardsZero) {
    // A full turn is 65536 units, so a quarter turn is 16384, a half turn 32768 and 45 degrees
    // 8192. The half turn comes back positive, which a signed 16-bit value could not hold.
    EXPECT_EQ(RykArcTan2(1.0f, 0.0f), 16384);
    EXPECT_EQ(RykArcTan2(-1.0f, 0.0f), -16384);
    EXPECT_EQ(RykArcCos(-1.0f), 32768);
    EXPECT_EQ(RykArcTan(1.0f), 8192);
    EXPECT_EQ(RykArcTan2(NAN, 1.0f), INT32_MIN);  // no undefined conversion
    RyRotation a = {0, 100, -100, 0}, b = {1000, 300, 100, 0}, r;
    // Each component is a + (b - a) * 0.25: 0 + 250, 100 + 50 and -100 + 50.
    RykRotationInterpolate(&r, &a, &b, 0.25f);
    EXPECT_EQ(r.x, 250);
    EXPECT_EQ(r.y, 150);
    EXPECT_EQ(r.z, -50);
}

TEST(RykRandomValues, StayInsideTheirRanges) {
    // A fixed seed makes the sequence the same on every run with the same C library.
    srand(1);
    bool sawHalf = false;
    for (int i = 0; i < 20000; ++i) {
        const float r = RykRandom(10.0f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LT(r, 10.0f);
        // An exact 5.0 can be expected within 20000 draws only if the values lie on a coarse grid,
        // so this checks the step as well as the range.
        sawHalf |= r == 5.0f;
        ASSERT_EQ(RykRandomI(1), 0u);
        ASSERT_LT(RykRandomI(7), 7u);
        // The upper bound is excluded: from 3 to 6 only 3, 4 and 5 may come.
        const int k = RykRandomRangeI(3.0f, 6.0f);
        ASSERT_TRUE(k >= 3 && k <= 5) << k;
    }
    EXPECT_TRUE(sawHalf);
    // An empty range draws nothing instead of dividing by zero.
    EXPECT_EQ(RykRandomI(0), 0u);
    EXPECT_EQ(RykRandomRangeI(5.0f, 5.0f), 5);
    // A reversed range counts as empty, and an empty range returns its lower bound.
    EXPECT_EQ(RykRandomRangeI(5.0f, 2.0f), 5);
}

TEST(RykLog, CutsLongTextAndNeverReformatsIt) {
    {
        // The inner scope ends this capture before the second one starts.
        StderrCapture err;
        const std::string hundred(100, 'x');
        // Text is cut to 67 characters, and the return value is the length after the cut, not the
        // 100 asked for.
        EXPECT_EQ(RykLogPrint("%s", hundred.c_str()), 67);
        EXPECT_EQ(err.Take(), std::string(67, 'x'));
    }
    StderrCapture err;
    // The text itself contains a conversion. If the finished text were used as a format a second
    // time, %d would read an argument that was never passed.
    RykLogPrint("%s", "100%d");
    EXPECT_EQ(err.Take(), "100%d");
}

TEST(RykMemory, CopiesOverlapAndUnifiesByteOrder) {
    uint8_t b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Source and target overlap by five bytes. A plain forward byte copy would read bytes it had
    // already overwritten and spread the 1 over the range; the expected result shifts the values
    // and leaves the last byte, 8, alone.
    RykMemCopy(b + 1, b, 6);
    const uint8_t shifted[8] = {1, 1, 2, 3, 4, 5, 6, 8};
    EXPECT_EQ(memcmp(b, shifted, 8), 0);
    const uint8_t bytes[4] = {0x11, 0x22, 0x33, 0x44};
    uint32_t v;
    // memcpy moves the bytes without an unaligned or aliasing access, so the checks see the order
    // in memory: 11 22 33 44 goes in and 44 comes out first.
    memcpy(&v, bytes, 4);
    const uint32_t u = RykMemUnifyValue32(v);
    uint8_t out[4];
    memcpy(out, &u, 4);
    EXPECT_EQ(out[0], 0x44);
    EXPECT_EQ(out[3], 0x11);
    uint16_t s[3];
    // The count is in 16-bit elements. Were it in bytes, s[2] would stay unset.
    RykMemSet16(s, 0xBEEF, 3);
    EXPECT_EQ(s[2], 0xBEEF);
}

TEST(RykVector, NormaliseLeavesZeroAndUnitVectorsAlone) {
    RyVector zero = {0, 0, 0, 7}, unit = {0, 1, 0, 3}, out = {9, 9, 9, 9};
    // A zero vector has no direction to divide out, so it is passed through, including its w of 7.
    RykVectorNormalize(&out, &zero);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.w, 7.0f);  // copied whole
    RykVectorNormalize(&out, &unit);
    EXPECT_EQ(out.y, 1.0f);
    RyVector v = {3, 0, 4, 0};
    // A null source means the vector is changed in place. The length of (3, 0, 4) is 5, which
    // gives 0.6 and 0.8.
    RykVectorUnit(&v, nullptr);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    // The cross product may write over its operand.
    RyVector a = {1, 0, 0, 0}, b = {0, 1, 0, 0};
    // z is a.x * b.y - a.y * b.x. Writing the new x of 0 before z is computed would make z 0
    // instead of 1, so the function has to finish reading its operands first.
    RykVectorOuterProduct(&a, &a, &b);
    EXPECT_EQ(a.z, 1.0f);
    EXPECT_EQ(a.x, 0.0f);
}

TEST(RykVector, RotationTowardsADirection) {
    RyRotation r;
    // The z axis is the direction of no rotation; x lies a positive quarter turn about y from it.
    RykVectorToRotation(&r, 0, 0, 1);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    RykVectorToRotation(&r, 1, 0, 0);
    EXPECT_EQ(r.y, 16384);
    RykVectorToRotation(&r, 0, 1, 1);
    EXPECT_EQ(r.x, -8192);  // looking up turns negatively about x
}

// Every function that produces a rotation writes its fourth word, whatever the output held.
TEST(RykRotation, ResultsHaveTheirFourthWordZero) {
    // Lambdas without captures convert to plain function pointers, so functions with different
    // parameters fit into one table.
    struct Case {
        const char* name;
        void (*make)(RyRotation*);
    };
    const Case cases[] = {
        {"VectorToRotation(x, y, z)", [](RyRotation* r) { RykVectorToRotation(r, 1.0f, 0.5f, 1.0f); }},
        {"VectorToRotation(from, to)",
         [](RyRotation* r) {
             const RyVector from = {1, 2, 3, 0}, to = {2, 2, 4, 0};
             RykVectorToRotation(r, &from, &to);
         }},
        {"RotationInterpolate",
         [](RyRotation* r) {
             // The inputs carry 7 and 9 in their fourth words. Interpolating those as well would
             // give 8 where 0 is required.
             const RyRotation a = {0, 100, -100, 7}, b = {1000, 300, 100, 9};
             RykRotationInterpolate(r, &a, &b, 0.5f);
         }},
        {"QuaternionToAngleXYZ",
         [](RyRotation* r) {
             const RyQuaternion q = {0.0f, 0.38268343f, 0.0f, 0.92387953f};
             RykQuaternionQuaternionToAngleXYZ(r, &q);
         }},
    };
    for (const Case& c : cases) {
        RyRotation r;
        // Fills the output with nonzero bytes, so a fourth word the function leaves unwritten
        // fails the check.
        std::memset(&r, 0x5A, sizeof r);
        c.make(&r);
        EXPECT_EQ(r.pad, 0) << c.name;
    }
}

TEST(RykMatrix, UnitRotateAndUnitTranslateKeepTheOtherPart) {
    RyMatrix m, r, t;
    RykMatrixUnit(&m);
    RykMatrixRotateXYZ(&m, 1000, 2000, 3000, nullptr);
    const RyVector at = {5, 6, 7, 0};
    RykMatrixSetTranslate(&m, &at);
    RykMatrixUnitRotate(&r, &m);
    RykMatrixUnitTranslate(&t, &m);
    // Elements 0 to 11 hold the three axes and 12 to 14 the translation. r must have unit axes and
    // the translation (5, 6, 7), t the rotated axes and no translation.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(r.m[i], qxgUnitMatrix.m[i]) << i;
        EXPECT_EQ(t.m[i], m.m[i]) << i;
    }
    for (int i = 12; i < 15; ++i) {
        EXPECT_EQ(r.m[i], m.m[i]) << i;
        EXPECT_EQ(t.m[i], 0.0f) << i;
    }
    // Transposition turns the rotation back and keeps the translation where it was.
    RyMatrix tr, product;
    RykMatrixTranspose(&tr, &t);
    // t is a pure rotation, whose transpose is its inverse, so the product is the unit matrix up
    // to rounding.
    RykMatrixMul(&product, &t, &tr);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], qxgUnitMatrix.m[i], 1e-6f) << i;
    // m still holds the translation (5, 6, 7). A full 4x4 transposition would move it into the
    // last column; here element 13 must still be 6.
    RykMatrixTranspose(&m, nullptr);
    EXPECT_EQ(m.m[13], 6.0f);
}

TEST(RykMatrix, ColumnsAndRadianAngles) {
    RyMatrix m;
    RykMatrixUnit(&m);
    // Starts as ones, so that a component the call leaves unwritten would show in the sum. Column
    // 3 lies past the rotation's three columns and gives zeros.
    RyVector c = {1, 1, 1, 1};
    RykMatrixGetRotateColumn(&c, &m, 3);
    EXPECT_EQ(c.x + c.y + c.z + c.w, 0.0f);
    RykMatrixGetRotateColumn(&c, &m, 1);
    EXPECT_EQ(c.y, 1.0f);
    RyMatrix byRadian, byAngle;
    RykMatrixRotateXRadian(&byRadian, 3.14159265f, &m);
    RykMatrixRotateX(&byAngle, 32768, &m);
    // The comparison is bit for bit: pi in radians has to end in exactly the matrix that 32768
    // units give.
    EXPECT_EQ(memcmp(&byRadian, &byAngle, sizeof byAngle), 0);
    // Scaling multiplies the source by the scale on the right: the axes grow.
    RyMatrix s;
    RykMatrixScaleXYZ(&s, 2, 3, 4, &byAngle);
    EXPECT_FLOAT_EQ(s.m[5], byAngle.m[5] * 3);
    // The second index picks the group of four and the first the element in it: 3 * 4 + 1 is
    // element 13.
    RykMatrixSetElement(&s, 1, 3, 9.0f);
    EXPECT_EQ(s.m[13], 9.0f);
    EXPECT_EQ(RykMatrixGetElement(&s, 1, 3), 9.0f);
}

TEST(RykQuaternion, AxisAngleMatrixAndEulerAgree) {
    RyQuaternion q;
    const RyVector axis = {0, 2, 0, 0};  // need not be a unit axis
    // A quarter turn has a half angle of 45 degrees, so y and w are both the root of 0.5. Without
    // bringing the axis of length 2 to unit length, y would be twice that.
    RykQuaternionCreate(&q, &axis, 16384);
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.y, std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(q.w, std::sqrt(0.5f));
    // Single turns about x and about y come back from the quaternion's angles.
    for (const RyRotation r : {RyRotation{4096, 0, 0, 0}, RyRotation{0, -8192, 0, 0}}) {
        RyRotation back;
        RykRotationToQuaternionXYZ(&q, &r);
        RykQuaternionQuaternionToAngleXYZ(&back, &q);
        // The way through float trigonometry may cost a unit or two out of 65536, hence the
        // tolerance. The axis not turned must come back as exactly 0 in z.
        EXPECT_NEAR(back.x, r.x, 2);
        EXPECT_NEAR(back.y, r.y, 2);
        EXPECT_EQ(back.z, 0);
        EXPECT_EQ(back.pad, 0);
    }
    // The product with the conjugate is the identity.
    RyQuaternion c, id;
    // q still holds the last turn of the loop, -8192 about y. For a unit quaternion the conjugate
    // is the inverse.
    RykQuaternionConjugate(&c, &q);
    RykQuaternionMul(&id, &q, &c);
    EXPECT_NEAR(id.w, 1.0f, 1e-6f);
    EXPECT_NEAR(id.x, 0.0f, 1e-6f);
    const RyVector none = {0, 0, 0, 0};
    RykQuaternionCreate(&q, &none, 1000);
    EXPECT_EQ(q.w, 1.0f);  // no axis, no turn
}

}  // namespace
