// Kf value types and vector functions: what happens to w, the null-source forms, degenerate
// normalisation and angle wrapping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/kf_vorn/kf_vector.h"

namespace {

// Compares bits, w included. Unlike ==, this lets a NaN match itself and tells -0 from +0.
bool SameBits(const KfVectorQXGL& a, const KfVectorQXGL& b) { return memcmp(&a, &b, sizeof a) == 0; }

TEST(KfVector, NormalizeKeepsDegenerateInputsAndTheDestinationW) {
    KfVectorQXGL src = {3, 4, 0, 7};
    KfVectorQXGL dst = {9, 9, 9, 5};
    // The length is 5, giving 0.6 and 0.8. The 7 in the source's w must not replace the 5 already
    // in the destination.
    KfNormalizeVector(&dst, &src);
    EXPECT_EQ(dst.x, 0.6f);
    EXPECT_EQ(dst.y, 0.8f);
    EXPECT_EQ(dst.z, 0.0f);
    EXPECT_EQ(dst.w, 5.0f);

    // Zero, exact unit length and NaN are copied whole (w included) or left in place.
    const KfVectorQXGL kKept[] = {{0, 0, 0, 3}, {0, 1, 0, 2}, {NAN, 1, 0, 4}};
    for (const auto& k : kKept) {
        // Nines in every component prove that a kept input is copied over completely, unlike the
        // normal case above, where w stays.
        dst = {9, 9, 9, 9};
        KfNormalizeVector(&dst, &k);
        EXPECT_TRUE(SameBits(dst, k)) << k.x << " " << k.y;
        KfVectorQXGL self = k;
        self.Unit();
        EXPECT_TRUE(SameBits(self, k));
    }

    KfVectorQXGL in = {0, 0, 2, 8};
    // Without a source the vector is normalised in place: length 2 turns z into 1 and w stays 8.
    KfNormalizeVector(&in, nullptr);
    EXPECT_TRUE(SameBits(in, KfVectorQXGL{0, 0, 1, 8}));
}

TEST(KfVector, NullSourceFormsWorkOnTheDestination) {
    const KfVectorQXGL a = {1, 2, 3, 0};
    KfVectorQXGL v = {10, 20, 30, 4};
    // With a null second source the destination takes its place as operand, here a + v. The later
    // calls continue from each result, so the order of these steps matters.
    KfAddVector(&v, &a, nullptr);
    EXPECT_TRUE(SameBits(v, KfVectorQXGL{11, 22, 33, 4}));
    KfSubVector(&v, &a, nullptr);  // v - a, not a - v
    EXPECT_TRUE(SameBits(v, KfVectorQXGL{10, 20, 30, 4}));
    KfMulVector(&v, 0.5f, nullptr);
    EXPECT_TRUE(SameBits(v, KfVectorQXGL{5, 10, 15, 4}));

    KfVectorQXGL old = {1, 0, 0, 6};
    KfVectorQXGL cross = old;
    const KfVectorQXGL yAxis = {0, 1, 0, 0};
    KfOuterProduct(&cross, &yAxis, nullptr);  // old x a
    // Built with the explicit form for comparison. It starts with w = 6 because the product leaves
    // w alone. Swapped operands would give z = -1 instead of 1.
    KfVectorQXGL expect = {0, 0, 0, 6};
    KfOuterProduct(&expect, &old, &yAxis);
    EXPECT_TRUE(SameBits(cross, expect));
    EXPECT_EQ(cross.z, 1.0f);

    KfVectorQXGL d = {0, 0, 0, 2};
    // v is (5, 10, 15) by now, so a - v is (-4, -8, -12): with both sources given, the first minus
    // the second.
    KfSubVector(&d, &a, &v);
    EXPECT_TRUE(SameBits(d, KfVectorQXGL{-4, -8, -12, 2}));
}

TEST(KfVector, InterpolationEndsAndProducts) {
    const KfVectorQXGL a = {1, 2, 3, 0}, b = {5, -6, 7, 0};
    KfVectorQXGL r = {0, 0, 0, 9};
    KfInterpolateVector(&r, &a, &b, 0.0f);
    EXPECT_TRUE(SameBits(r, KfVectorQXGL{1, 2, 3, 9}));
    KfInterpolateVector(&r, &a, &b, 1.0f);
    EXPECT_TRUE(SameBits(r, KfVectorQXGL{5, -6, 7, 9}));
    // r is (5, -6, 7) from the call before, and halfway to (1, 2, 3) lies (3, -2, 5). Each
    // component must be read before it is overwritten.
    KfInterpolateVector(&r, &r, &a, 0.5f);  // aliasing allowed
    EXPECT_TRUE(SameBits(r, KfVectorQXGL{3, -2, 5, 9}));

    // The dot product sums in double: 1e8 + 1 - 1e8 survives.
    const KfVectorQXGL p = {1e4f, 1, -1e4f, 0}, q = {1e4f, 1, 1e4f, 0};
    // Near 1e8 neighbouring floats are 8 apart, so a sum kept in float would lose the 1 and return
    // 0.
    EXPECT_EQ(KfInnerProduct(&p, &q), 1.0f);
    const KfVectorQXGL l = {3, 4, 12, 0};
    EXPECT_EQ(KfGetVectorScalar(&l), 13.0f);
    EXPECT_EQ(KfDistancePoint(&l), 13.0f);
}

TEST(KfVector, MembersAndOperators) {
    KfVectorQXGL v = {2, 4, 8, 1};
    v.Div(2.0f);
    EXPECT_TRUE(SameBits(v, KfVectorQXGL{1, 2, 4, 1}));
    // Multiplies per component, giving (1, 4, 12). SetXY then replaces the first two and leaves z
    // and w.
    v.Mul(1, 2, 3);
    v.SetXY(-1, -2);
    EXPECT_TRUE(SameBits(v, KfVectorQXGL{-1, -2, 12, 1}));
    v.Init();
    EXPECT_TRUE(SameBits(v, KfVectorQXGL{0, 0, 0, 0}));

    const KfVectorQXGL z = {0, 0, 0, 0};
    // Negation flips the sign bit, so +0 becomes -0. Computing 0 - x would give +0 and fail here.
    KfVectorQXGL n = -z;
    EXPECT_TRUE(std::signbit(n.x) && std::signbit(n.y) && std::signbit(n.z));
    KfVectorQXGL inf = KfVectorQXGL{1, -1, 0, 0} / 0.0f;  // IEEE, no trap
    EXPECT_TRUE(std::isinf(inf.x) && inf.x > 0);
    EXPECT_TRUE(std::isinf(inf.y) && inf.y < 0);
    EXPECT_TRUE(std::isnan(inf.z));

    // The usual precedence applies: (1, 2, 3) + (2, 2, 2) - (0, 0, 1) = (3, 4, 4). Dividing by (3,
    // 4, 2) and multiplying by 3 then gives (3, 3, 6).
    KfVectorQXGL s = KfVectorQXGL{1, 2, 3, 0} + KfVectorQXGL{1, 1, 1, 0} * 2.0f - KfVectorQXGL{0, 0, 1, 0};
    EXPECT_EQ(s.x, 3.0f);
    EXPECT_EQ(s.y, 4.0f);
    EXPECT_EQ(s.z, 4.0f);
    s /= KfVectorQXGL{3, 4, 2, 1};
    s *= 3.0f;
    EXPECT_EQ(s.x, 3.0f);
    EXPECT_EQ(s.z, 6.0f);
}

TEST(KfRotation, AnglesWrapButAreNeverReduced) {
    KfRotationWIN r = {40000, 0, -5, 77};
    // The sum 80000 is more than a full turn of 65536 and still stays as it is.
    r.Add(40000, 1, 5);
    EXPECT_EQ(r.x, 80000);
    EXPECT_EQ(r.y, 1);
    EXPECT_EQ(r.z, 0);
    EXPECT_EQ(r.pad, 77);  // the spare word is untouched

    KfRotationWIN big = {0x7FFFFFFF, INT32_MIN, 0, 0};
    // Signed overflow is undefined in C++, so the addition needs unsigned arithmetic or the like
    // to wrap reliably.
    big += KfRotationWIN{1, -1, 0, 0};
    EXPECT_EQ(big.x, INT32_MIN);  // two's-complement wrap
    EXPECT_EQ(big.y, 0x7FFFFFFF);
    // INT32_MIN has no positive counterpart in 32 bits, so its negation wraps back to itself.
    KfRotationWIN neg = -KfRotationWIN{INT32_MIN, 3, -4, 0};
    EXPECT_EQ(neg.x, INT32_MIN);
    EXPECT_EQ(neg.y, -3);
    EXPECT_EQ(neg.z, 4);
    KfRotationWIN d = KfRotationWIN{1, 2, 3, 0} - KfRotationWIN{3, 2, 1, 0};
    EXPECT_EQ(d.x, -2);
    EXPECT_EQ(d.z, 2);
}

TEST(KfVector, AngleQuaternionMatchesHalfAngles) {
    const KfVectorQXGL a = {static_cast<float>(M_PI / 2), 0, 0, 0};
    KfQuaternionQXGL q;
    // The input is in radians, not binary angles: a quarter turn about x has a half angle of 45
    // degrees, so x and w are both 0.7071.
    KfAngleToQuaternion(&q, &a);
    EXPECT_NEAR(q.x, std::sqrt(0.5), 1e-6);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_NEAR(q.w, std::sqrt(0.5), 1e-6);
}

TEST(KfTextureNormal, UnitChangesOnlyTheFirstAxis) {
    KfTextureNormalVertex t = {{0, 3, 4}, {0, 0, 5}};
    // The first axis has length 5 and becomes (0, 0.6, 0.8). The second would have z = 1 if it
    // were normalised too.
    t.Unit();
    EXPECT_EQ(t.first[1], 0.6f);
    EXPECT_EQ(t.first[2], 0.8f);
    EXPECT_EQ(t.second[2], 5.0f);
}

}  // namespace
