// The spline, equal-space, wrap and erase commands.
#include <algorithm>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "tests/utility/ulfrex/momentum/command_fixture.h"
#include "utility/ulfrex/momentum/ufm_send_param_spline.h"
#include "utility/ulfrex/momentum/ufm_translate_spline.h"

namespace {

// Plays the spline, equal-space, wrap and erase commands and checks either the leaf's matrix or
// the values a receiver logged. The small builders turn lists of time and x keys into command
// blocks. A test calls PlayMoms first, then sets the trunk's coordinate matrix, which is the
// parent the leaf starts from, and then runs Frame, the first call being time 0. Order within the
// played list matters, as the erase test shows.
UbSplineKey SKey(float time, float x) {
    UbSplineKey k;
    k.time = time;
    k.x = x;
    return k;
}

// Key times are handed over as written and the command adds them up itself, so keys of 0 and 10
// lie at times 0 and 10. The default coordinate of -1 moves along the parent's own axes.
UbMomData TranslateSpline(const std::vector<UbSplineKey>& keys, int32_t coordinate = -1) {
    UbKeyRecords r;
    for (const UbSplineKey& k : keys) r.push_back(UbTranslateSplineKey(k));
    return UbMom(9, UbListsBlock({r}).U32(0).I32(coordinate).I32(0));
}

UbMomData SendParamSpline(const std::vector<UbSplineKey>& keys) {
    UbKeyRecords r;
    for (const UbSplineKey& k : keys) r.push_back(UbSendParamSplineKey(k));
    return UbMom(710, UbListsBlock({UbParamIds({1}), r}).U32(0));
}

using UfmSpline = CommandTest;

// Both commands treat a key's time as a length. The translate spline counts a key's own length in,
// so 10, 10, 10 become 10, 20, 30. The send-param spline counts only the lengths before it, giving
// 0, 10, 20. At time 0 both yield the first key's value, one by lying before it and the other by
// standing on it.
TEST_F(UfmSpline, KeyTimesDifferBetweenTheTwoSplines) {
    const std::vector<UbSplineKey> keys = {SKey(10, 1), SKey(10, 2), SKey(10, 3)};
    PlayMoms({TranslateSpline(keys)});
    Frame();
    const RykInterpolationKBSpline& t = static_cast<_ufmTranslateSpline*>(Mom())->m_spline;
    // The state is asserted before the key array is indexed, so a spline that was not built stops
    // the test here.
    ASSERT_EQ(t.GetState(), 1);
    EXPECT_EQ(t.m_pKeys[0].time, 10.0f);
    EXPECT_EQ(t.m_pKeys[2].time, 30.0f);
    EXPECT_EQ(Position().x, 1.0f);  // time 0 lies before the first key

    PlayMoms({SendParamSpline(keys), Receiver()});
    Frame();
    const RykInterpolationKBSpline& s = static_cast<_ufmSendParamSpline*>(Mom())->m_spline;
    ASSERT_EQ(s.GetState(), 1);
    EXPECT_EQ(s.m_pKeys[0].time, 0.0f);
    EXPECT_EQ(s.m_pKeys[1].time, 10.0f);
    EXPECT_EQ(s.m_pKeys[2].time, 20.0f);
    EXPECT_EQ(Received(), 1.0f);

    // One key is no spline.
    for (const UbMomData& m : {TranslateSpline({SKey(5, 1)}), SendParamSpline({SKey(5, 1)})}) {
        PlayMoms({m, Receiver()});
        Frame();
        EXPECT_TRUE(Mom()->IsFailed()) << m.kind;
        EXPECT_TRUE(ReceiverMom::s_log.empty());
    }
}

// At time 5 the spline gives x = 5. Type -1 adds it along the turned parent's x axis, ending at
// (100, 0, -5); type 0 replaces the place with 5; type 1 adds it on the world axis, 100 + 5; type
// 5 leaves the matrix alone and only raises the draw flag.
TEST_F(UfmSpline, CoordinateTypesSetAddMoveOrDrawOnly) {
    struct Case {
        int32_t coordinate;
        float x;  // on the keys' line x = 5 at time 5, the parent at x 100 turned a quarter about y
        float z;
    };
    // Own axes: the parent's x axis now points along -z.
    const Case cases[] = {{-1, 100, -5}, {0, 5, 0}, {1, 105, 0}, {5, 100, 0}};
    for (const Case& c : cases) {
        PlayMoms({TranslateSpline({SKey(0, 0), SKey(10, 10)}, c.coordinate)});
        RyMatrix* parent = m_pTrunk->GetCoordinateMatrix();
        // A quarter turn is 16384 of 65536 units. The place is written after the turn, so the turn
        // cannot move it.
        RykMatrixRotateY(parent, 16384, nullptr);
        (*parent)[12] = 100;
        for (int f = 0; f <= 5; ++f) Frame();
        EXPECT_NEAR(Position().x, c.x, 1e-4) << c.coordinate;
        EXPECT_NEAR(Position().z, c.z, 1e-4) << c.coordinate;
        EXPECT_EQ((Mom()->m_flags & kUfkMomDraws) != 0, c.coordinate == 5);
    }
}

// Five leaves share the range 0 to 1 in quarters, ends included: 0, 0.25, 0.5, 0.75, 1, each
// doubled by the step of 2. A lone leaf has no spacing to divide and takes the middle, 0.5 x 2 =
// 1.
TEST_F(UfmSpline, EqualSpaceSpreadsAnEmission) {
    UbMomData m = UbMom(712, UbListsBlock({UbParamIds({2})}).F32(0).F32(1));
    for (unsigned count : {5u, 1u}) {
        UbLeafControl c = Control();
        c.countMin = static_cast<float>(count);
        PlayMoms({m, Receiver()}, c);
        Frame(2.0f);
        std::vector<float> got;
        for (const auto& r : ReceiverMom::s_log) got.push_back(r.second);
        // Sorted so that the check does not depend on which leaf reports first.
        std::sort(got.begin(), got.end());
        const std::vector<float> want = count == 5 ? std::vector<float>{0, 0.5f, 1, 1.5f, 2} : std::vector<float>{1};
        EXPECT_EQ(got, want) << count;  // times the step
    }
}

TEST_F(UfmSpline, WrapKeepsTheLeafInTheBoxInFrontOfTheCamera) {
    RykEnv* env = new RykEnv(-1, 0);
    RykCamera* camera = new RykCamera;
    env->m_pCamera = camera;
    camera->SetPosition(0, 0, 0);
    // The target gives only the direction; the 20 at the end of the block sets how far ahead the
    // centre lies.
    camera->SetTarget(0, 0, 2);  // the centre at (0, 0, 20)
    struct Case {
        int32_t wy;
        float offset[3];
        float at[3];
    };
    // Offsets count from the centre, and half a width is 5. Whole widths drop out first, so 11 and
    // 1 both leave 1, which goes down by 5 to -4. Remainders of 0, 0.5 and -3.25 go up by 5
    // instead, to 5, 5.5 and 1.75. That is why an untouched y ends at 5 and z at 20 + 5 = 25.
    const Case cases[] = {
        {10, {1, 0, 0}, {-4, 5, 25}},
        {10, {10.5f, 0, 0}, {5.5f, 5, 25}},
        {10, {11, 0, 0}, {-4, 5, 25}},
        {10, {-3.25f, 0, 0}, {1.75f, 5, 25}},
        {0, {1, 7.5f, 0}, {-4, 7.5f, 25}},  // width 0: y is not wrapped
    };
    for (const Case& c : cases) {
        PlayMoms({UbMom(810001, UbBlock().I32(10).I32(c.wy).I32(10).I32(20))});
        RyMatrix* parent = m_pTrunk->GetCoordinateMatrix();
        (*parent)[12] = c.offset[0], (*parent)[13] = c.offset[1], (*parent)[14] = 20 + c.offset[2];
        // The global is set for this one frame and cleared again, so the second frame below has no
        // camera and no pointer to env outlives the test.
        _gpCurrentEnv = env;
        Frame();
        _gpCurrentEnv = nullptr;
        EXPECT_EQ(Position().x, c.at[0]) << c.offset[0];
        EXPECT_EQ(Position().y, c.at[1]) << c.offset[1];
        EXPECT_EQ(Position().z, c.at[2]);
        Frame();  // without a camera the matrix is left alone
        // Getting the parent's x back also shows that the wrap changed the leaf's matrix and not
        // the parent's.
        EXPECT_EQ(Position().x, c.offset[0]);
    }
    delete camera;
    // The test has just deleted the camera itself, so the pointer is cleared before env goes and
    // env cannot reach a freed camera.
    env->m_pCamera = nullptr;
    delete env;
}

TEST_F(UfmSpline, EraseDropsWhatCameBeforeIt) {
    UbGoalKey quarter;
    quarter.goal[1] = 90;
    UbGoalKey twice;
    twice.goal[0] = twice.goal[1] = twice.goal[2] = 2;
    const UbMomData rotate = UbMom(28, UbListsBlock({{UbVectorGoalKey(quarter)}}).U32(0));
    const UbMomData scale = UbMom(48, UbListsBlock({{UbVectorGoalKey(twice)}}).U32(0));
    const UbMomData erase = UbMom(31, UbBlock(), 0, 3);
    // With the erase last, the turn and the scale made before it are both gone, while the parent's
    // translation of 4 in y stays.
    PlayMoms({rotate, scale, erase});
    (*m_pTrunk->GetCoordinateMatrix())[13] = 4;
    Frame();
    RyMatrix unit = Rotated(0, 0, 0);
    unit[13] = 4;
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, unit));

    // With the erase first, only the parent's turn is dropped and the rotate that follows still
    // acts, leaving a pure quarter turn about y.
    PlayMoms({erase, rotate});
    RykMatrixRotateXYZ(m_pTrunk->GetCoordinateMatrix(), 1000, 0, 0, nullptr);
    Frame();
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(0, 16384, 0)));
    // The erase's window ends at 3 and these frames bring the counter to 4, so the parent's turn
    // of 1000 shows again beneath the quarter turn.
    for (int f = 0; f < 4; ++f) Frame();  // past the erase's window it acts no more
    RyMatrix turned = Rotated(1000, 0, 0);
    RykMatrixRotateXYZ(&turned, 0, 16384, 0, nullptr);
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, turned));
}

}  // namespace
