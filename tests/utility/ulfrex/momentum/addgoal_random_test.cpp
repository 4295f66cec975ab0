// The add-goal commands (running totals of eased amounts) and the random goal commands
// (durations, goals and powers drawn by random mode and seed).
#include <cmath>

#include "tests/utility/ulfrex/momentum/command_fixture.h"

namespace {

UbGoalKey Amount(float x, float duration, uint32_t next = 0) {
    UbGoalKey k;
    k.goal[0] = x;
    k.duration = duration;
    k.next = next;
    return k;
}

UbMomData AddGoal(uint32_t kind, const std::vector<UbGoalKey>& keys, int32_t control = 0) {
    UbKeyRecords r;
    for (const UbGoalKey& k : keys) r.push_back(kind == 709 ? UbScalarGoalKey(k) : UbVectorGoalKey(k));
    UbMomData m = kind == 709 ? UbMom(kind, UbListsBlock({UbParamIds({1}), r}).U32(0)) : UbMom(kind, UbListsBlock({r}).U32(0));
    m.control = control;
    return m;
}

UbRandomGoalKey Range(float lo, float hi, float dLo, float dHi, uint32_t next = 0) {
    UbRandomGoalKey k;
    for (auto& g : k.goal) g[0] = lo, g[1] = hi;
    k.duration[0] = dLo;
    k.duration[1] = dHi;
    k.next = next;
    return k;
}

UbMomData RandomTranslate(const std::vector<UbRandomGoalKey>& keys, int32_t mode) {
    UbKeyRecords r;
    for (const UbRandomGoalKey& k : keys) r.push_back(UbTranslateRandomGoalKey(k));
    return UbMom(11, UbListsBlock({r}).I32(mode).U32(0));
}

using UfmAddGoal = CommandTest;

TEST_F(UfmAddGoal, TotalsGrowByTheEasedAmountTimesTheStep) {
    // Translate: amounts 0, 0.1 … 1 over 10 frames; the total is their running sum.
    PlayMoms({AddGoal(10, {Amount(1, 10)})});
    const float early[] = {0.0f, 0.1f, 0.3f, 0.6f};
    for (float x : early) {
        Frame();
        EXPECT_FLOAT_EQ(Position().x, x);
    }
    for (int f = 4; f <= 10; ++f) Frame();
    float before = Position().x;
    Frame();
    EXPECT_EQ(Position().x - before, 1.0f);  // from frame 10 on one more unit a frame

    // At step 0.5 the key time still advances 1 a frame; each frame adds half the amount.
    PlayMoms({AddGoal(10, {Amount(1, 10)})});
    for (int f = 0; f <= 10; ++f) Frame(0.5f);
    before = Position().x;
    Frame(0.5f);
    EXPECT_EQ(Position().x - before, 0.5f);

    // The send-param form advances by the step: its goal only after 20 frames at 0.5.
    PlayMoms({AddGoal(709, {Amount(1, 10)}), Receiver()});
    std::vector<float> sent;
    for (int f = 0; f <= 21; ++f) {
        Frame(0.5f);
        sent.push_back(Received());
    }
    EXPECT_FLOAT_EQ(sent[10] - sent[9], 0.25f);  // amount 0.5 at frame 10
    EXPECT_FLOAT_EQ(sent[20] - sent[19], 0.5f);
    EXPECT_FLOAT_EQ(sent[21] - sent[20], 0.5f);

    // Scale: the first key's amount is 1 from the start, so the factor is k + 1 on frame k.
    UbGoalKey one = Amount(1, 0);
    one.goal[1] = one.goal[2] = 1;
    PlayMoms({AddGoal(50, {one})});
    for (int f = 0; f < 4; ++f) {
        Frame();
        EXPECT_EQ(Leaf()->m_matrix[0], f + 1.0f);
    }
}

TEST_F(UfmAddGoal, RotateAddsWholeAnglesAndLapsFail) {
    PlayMoms({AddGoal(30, {Amount(1, 0)})});
    Frame();
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(182, 0, 0)));
    for (int f = 1; f < 360; ++f) Frame();
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(65520, 0, 0)));  // 16 short of a turn

    // A one-key continuing list fails when its time is up, and the leaf is no longer moved.
    PlayMoms({AddGoal(10, {Amount(1, 3, 1)})});
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_FALSE(Mom()->IsFailed());
    EXPECT_GT(Position().x, 0.0f);
    Frame();
    EXPECT_TRUE(Mom()->IsFailed());
    EXPECT_EQ(Position().x, 0.0f);
}

TEST_F(UfmAddGoal, JumpsEaseTheAmountAndKeepTheTotal) {
    PlayMoms({AddGoal(10, {Amount(2, 0), Amount(9, 9), Amount(0, 4)}, 5)});
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(Position().x, 6.0f);
    // From amount 2 to 0 in 4 frames; a held key spent no time, so the first of them adds 2.
    m_pTrunk->SetMomentumControlId(-1, 5, 1, 2);
    const float totals[] = {8.0f, 9.5f, 10.5f, 11.0f, 11.0f};
    for (float x : totals) {
        Frame();
        EXPECT_EQ(Position().x, x);
    }
}

using UfmRandomGoal = CommandTest;

TEST_F(UfmRandomGoal, ModeZeroDrawsFromTheTableBySeed) {
    // First leaf (batch index 0), window at 0: seed 0 draws the duration (6/256 of 0 … 256),
    // seeds 1, 2, 3 the goals (128, 80, 27 of 256).
    UbLeafControl c = Control();
    c.countMin = 2;
    PlayMoms({RandomTranslate({Range(0, 256, 0, 256)}, 0)}, c);
    for (int f = 0; f <= 3; ++f) Frame();
    EXPECT_EQ(Position().x, 64.0f);
    EXPECT_EQ(Position().y, 40.0f);
    EXPECT_EQ(Position().z, 13.5f);
    for (int f = 4; f <= 6; ++f) Frame();
    EXPECT_EQ(Position().x, 128.0f);
    // The second leaf's seeds are one higher: duration 128, goal x 80.
    const RyMatrix& second = Leaf(1)->m_matrix;
    EXPECT_EQ(second[12], 80.0f * 6.0f / 128.0f);
}

TEST_F(UfmRandomGoal, ModesOutsideTheTableDrawZeroAndModeThreeWanders) {
    // Every draw 0: durations 0, so a looping list fails in its first frame.
    for (int32_t mode : {4, -1}) {
        PlayMoms({RandomTranslate({Range(5, 9, 2, 3, 1), Range(5, 9, 2, 3, 1)}, mode)});
        Frame();
        EXPECT_TRUE(Mom()->IsFailed()) << mode;
        EXPECT_EQ(Position().x, 0.0f);
    }
    // Mode 2: whole hundredths of the range, never its ends.
    srand(7);
    for (int i = 0; i < 20; ++i) {
        PlayMoms({RandomTranslate({Range(0, 100, 0, 0)}, 2)});
        Frame();
        const float x = Position().x;
        EXPECT_TRUE(x >= 1.0f && x <= 99.0f && x == std::floor(x)) << x;
    }
    // Mode 3 redraws the goal each frame with a step; a paused leaf (step 0) keeps it.
    PlayMoms({RandomTranslate({Range(0, 1000, 50, 50)}, 3)});
    Frame();
    Frame();
    Frame(0.0f);  // spends the last step, draws nothing
    const RyVector held = Position();
    for (int f = 0; f < 2; ++f) Frame(0.0f);
    EXPECT_EQ(Position().x, held.x);
    EXPECT_EQ(Position().y, held.y);
    Frame();
    EXPECT_NE(Position().x, held.x);
}

TEST_F(UfmRandomGoal, ColourChannelsAndSendersDrawWithTheirOwnSeeds) {
    UbRandomGoalKey k = Range(0, 256, 0, 0);
    const UbKeyRecords channel = {UbScalarRandomGoalKey(k)};
    PlayMoms({UbMom(205, UbListsBlock({channel, channel, channel, channel}).I32(0).U32(0).U32(0).U32(3))});
    Frame();
    // The seed of channel n is n: its goal draws entry n + 1.
    EXPECT_EQ(Material().r, 128.0f);
    EXPECT_EQ(Material().g, 80.0f);
    EXPECT_EQ(Material().b, 27.0f);
    EXPECT_EQ(Material().a, 174.0f);

    // Mode 1 seeds from the branch counter: a leaf made at 2 draws its goal from entry 3.
    UbLeafControl c = Control();
    c.emitStart = 2;
    PlayMoms({UbMom(711, UbListsBlock({UbParamIds({4}), channel}).I32(1).U32(0)), Receiver()}, c);
    for (int f = 0; f <= 2; ++f) Frame();
    EXPECT_EQ(Received(), 27.0f);
}

}  // namespace
