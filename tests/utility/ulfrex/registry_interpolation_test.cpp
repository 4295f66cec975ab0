// The command registry and the effect kernel's curves.
#include <cmath>

#include "scene/kernel/ryk_heap.h"
#include "tests/utility/ulfrex/ulfrex_fixture.h"
#include "utility/ulfrex/ufk_interpolation.h"
#include "utility/ulfrex/ufk_momserver.h"

namespace {

// The tests compare the addresses of these two and never need a command from them, so null will
// do.
_ufkMomBase* MakeA(_ufkTrunkStatus*, _ufkBranchStatus*, _ufkLeafStatus*) { return nullptr; }
_ufkMomBase* MakeB(_ufkTrunkStatus*, _ufkBranchStatus*, _ufkLeafStatus*) { return nullptr; }
unsigned Kind5() { return 5; }
unsigned Kind10() { return 10; }
unsigned Kind702() { return 702; }

using UfkRegistry = UlfrexTest;

// Kinds 5 and 10 fall into the same bucket, so they test the chain: the later one goes behind the
// first, and the lookup has to walk past 5 to find 10.
TEST_F(UfkRegistry, KindsShareBucketsAndTheFirstRegistrationStays) {
    UfkMomServer* s = new UfkMomServer;
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->AttachMomentum(MakeA, Kind5));
    EXPECT_TRUE(s->AttachMomentum(MakeB, Kind10));
    ASSERT_NE(s->m_buckets[0], nullptr);
    EXPECT_EQ(s->m_buckets[0]->id, 5u);
    EXPECT_EQ(s->m_buckets[0]->next->id, 10u);
    EXPECT_EQ(s->_GetMomentumSetup(10), MakeB);
    EXPECT_TRUE(s->AttachMomentum(MakeA, Kind702));
    // A second registration of a kind is refused and changes nothing, so the lookup below still
    // gives the first creator.
    EXPECT_FALSE(s->AttachMomentum(MakeB, Kind702));
    EXPECT_EQ(s->_GetMomentumSetup(702), MakeA);
    // A kind that was never registered gives null.
    EXPECT_EQ(s->_GetMomentumSetup(15), nullptr);
    EXPECT_FALSE(s->AttachMomentum(nullptr, Kind5));

    EXPECT_TRUE(UfkSetDefaultMomentumServer(s));
    // The default cannot be set again while one is in place, not even to the same server.
    EXPECT_FALSE(UfkSetDefaultMomentumServer(s));
    EXPECT_EQ(_ufkGetDefaultMomentumServer(), s);
    // This only clears the default. The server still belongs to the test, which deletes it
    // afterwards.
    UfkEraseDefaultMomentumServer();
    EXPECT_EQ(_ufkGetDefaultMomentumServer(), nullptr);
    delete s;
}

TEST_F(UfkRegistry, RegistrationWithoutMemoryFails) {
    // The server is made before the heap is used up, so the allocation that fails is the one for
    // the registration.
    UfkMomServer* s = new UfkMomServer;
    std::vector<void*> taken;
    while (void* p = RykHeapAlloc(64, 0)) taken.push_back(p);
    EXPECT_FALSE(s->AttachMomentum(MakeA, Kind5));
    // The failed call must leave nothing behind: the kind is not found, and the same registration
    // succeeds once the blocks are returned.
    EXPECT_EQ(s->_GetMomentumSetup(5), nullptr);
    for (void* p : taken) RykHeapFree(p, 0);
    EXPECT_TRUE(s->AttachMomentum(MakeA, Kind5));
    delete s;
}

TEST(UfkCurves, ScalarCurvesAndForwardDifferences) {
    // At 0.5 the cubic gives (0 + 3 x 1 + 3 x 2 + 3) / 8 = 1.5. The Hermite curve goes from 0 to 1
    // with flat tangents, so half way it is 0.5. Neville runs through 0, 1 and 4 at 0, 1 and 2,
    // which is the square, so 3 gives 9, outside the given points. The quadratic gives 2 x 0.5 x
    // 0.5 x 1 = 0.5.
    const float bezier4[] = {0, 1, 2, 3}, hermite[] = {0, 1, 0, 0}, neville[] = {0, 1, 4}, bezier3[] = {0, 1, 0};
    EXPECT_EQ(_ufkInterpolationBezier4(bezier4, 0.5f), 1.5);
    EXPECT_EQ(_ufkInterpolationHermite(hermite, 0.5f), 0.5);
    EXPECT_EQ(_ufkInterpolationNeville3(neville, 3.0f), 9.0);
    EXPECT_EQ(_ufkInterpolationBezier3(bezier3, 0.5f), 0.5);
    // Starting at 0 with a step of 0.5, the calls give the curve at 0, 0.5 and 1. Next returns the
    // current value and then moves on, so the first call gives the start.
    _ufkInterpolationBezierAD3 ad(bezier3, 0.0f, 0.5f);
    EXPECT_EQ(ad.Next(), 0.0f);
    EXPECT_EQ(ad.Next(), 0.5f);
    EXPECT_EQ(ad.Next(), 0.0f);
    const RyVector points[] = {{0, 0, 0, 0}, {1, 2, 0, 0}, {0, 4, 0, 0}};
    _ufkInterpolationBezierAD3Point adp(points, 0.0f, 0.5f);
    // The first point is the one at 0 and is dropped. The second is half way: y = 0.5 x 2 + 0.25 x
    // 4 = 2.
    adp.Next();
    const RyVector* mid = adp.Next();
    EXPECT_EQ(mid->x, 0.5f);
    EXPECT_EQ(mid->y, 2.0f);
}

TEST(UfkCurves, EaseKeepsItsEndBranchesForNonZeroEases) {
    struct Case {
        float u, a, b, out;
    };
    // The last two cases are the ends where an ease is 0. Its branch would divide by that 0, so
    // the result has to come from the straight part.
    const Case cases[] = {
        {0.3f, 0, 0, 0.3f},   // no easing
        {0.5f, 1, 1, 0.5f},   // a and b halved
        {1.0f, 0.5f, 0, 1.0f}, // no ease-to: the straight part reaches 1, no 0 x infinity
        {0.0f, 0, 0.5f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(_ufkInterpolationKBSpline::Ease(c.u, c.a, c.b), c.out) << c.u;
}

class UfkSpline : public UlfrexTest {};

TEST_F(UfkSpline, KeysGivePositionsAndEqualTimesStayFinite) {
    _ufkInterpolationKBSpline::Key keys[3];
    // The arguments after the key are the time, then x, y and z; the remaining ones shape the
    // curve and stay 0 here.
    _ufkInterpolationKBSpline::SetKey(keys[0], 0, 0, 0, 0, 0, 0, 0, 0, 0);
    _ufkInterpolationKBSpline::SetKey(keys[1], 10, 10, 20, 0, 0, 0, 0, 0, 0);
    _ufkInterpolationKBSpline* s = new _ufkInterpolationKBSpline(keys, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_type, ZvTag("UCIK"));
    ASSERT_EQ(s->GetState(), 1);
    RyVector p = {};
    // With two keys and nothing to bend the curve, half the time is half the way: (5, 10).
    s->GetPosition(p, 5.0f);
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    EXPECT_FLOAT_EQ(p.y, 10.0f);
    // A time at the last key is taken just before it, so x comes close to 10 without reaching it.
    s->GetPosition(p, 10.0f);  // just before the last key
    EXPECT_LT(p.x, 10.0f);
    EXPECT_GT(p.x, 9.99f);

    // Three keys, two of them at one time: no NaN anywhere, the later key's position there.
    _ufkInterpolationKBSpline::SetKey(keys[1], 5, 4, 0, 0, 0, 0, 0, 0, 0);
    _ufkInterpolationKBSpline::SetKey(keys[2], 5, 8, 0, 0, 0, 0, 0, 0, 0);
    // This puts all three keys at time 5, so the spans on both sides of the middle key are 0.
    // Tangents scaled by the span lengths would then be 0 / 0.
    keys[0].time = 5;
    ASSERT_EQ(s->Create(keys, 3), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(std::isfinite(s->m_pKeys[k].incoming.x)) << k;
        EXPECT_TRUE(std::isfinite(s->m_pKeys[k].outgoing.x)) << k;
    }
    // Key 0 goes back to time 0, which leaves an empty span at the end of the spline only.
    _ufkInterpolationKBSpline::SetKey(keys[0], 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(s->Create(keys, 3), 1);
    s->GetPosition(p, 5.0f);  // the end, just before it
    EXPECT_TRUE(std::isfinite(p.x));
    s->GetPosition(p, 4.9999f);
    EXPECT_TRUE(std::isfinite(p.x));
    // Now the empty span is at the start. At time 0 the search must pass it, so the position is
    // that of key 1, x = 2, and not of key 0.
    _ufkInterpolationKBSpline::SetKey(keys[0], 0, 1, 0, 0, 0, 0, 0, 0, 0);
    _ufkInterpolationKBSpline::SetKey(keys[1], 0, 2, 0, 0, 0, 0, 0, 0, 0);
    _ufkInterpolationKBSpline::SetKey(keys[2], 10, 3, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(s->Create(keys, 3), 1);
    s->GetPosition(p, 0.0f);
    EXPECT_EQ(p.x, 2.0f);
    delete s;
}

}  // namespace
