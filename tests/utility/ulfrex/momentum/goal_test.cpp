// The goal commands played frame by frame: the key walk and its holds, laps and failures,
// counter kinds, position modes, jumps, the send-param start time and the colour channels.
#include <cmath>

#include "tests/utility/ulfrex/momentum/command_fixture.h"

namespace {

UbGoalKey Key(float x, float duration, uint32_t next = 0, int32_t jump = -1) {
    UbGoalKey k;
    k.goal[0] = x;
    k.duration = duration;
    k.next = next;
    k.jump = jump;
    return k;
}

UbMomData TranslateGoal(const std::vector<UbGoalKey>& keys, uint32_t counter = 0, float start = 0.0f) {
    UbKeyRecords r;
    for (const UbGoalKey& k : keys) r.push_back(UbTranslateGoalKey(k));
    return UbMom(8, UbListsBlock({r}).U32(counter), start);
}

UbMomData VectorGoal(uint32_t kind, const std::vector<UbGoalKey>& keys) {
    UbKeyRecords r;
    for (const UbGoalKey& k : keys) r.push_back(UbVectorGoalKey(k));
    return UbMom(kind, UbListsBlock({r}).U32(0));
}

UbKeyRecords Scalars(const std::vector<UbGoalKey>& keys) {
    UbKeyRecords r;
    for (const UbGoalKey& k : keys) r.push_back(UbScalarGoalKey(k));
    return r;
}

// Colour goal over the material colour, replacing it.
UbMomData ColorGoal(const std::vector<UbGoalKey> (&channels)[4], int32_t control = 0) {
    UbMomData m = UbMom(204, UbListsBlock({Scalars(channels[0]), Scalars(channels[1]), Scalars(channels[2]), Scalars(channels[3])}).U32(0).U32(0).U32(3));
    m.control = control;
    return m;
}

using UfmGoal = CommandTest;

TEST_F(UfmGoal, TranslateWalksHoldsAndLoops) {
    struct Case {
        std::vector<UbGoalKey> keys;
        uint32_t counter;
        float start;
        std::vector<std::pair<int, float>> frames;  // frame of the leaf, x
    };
    const Case cases[] = {
        // One key held: k on frame k, then 10 for good.
        {{Key(10, 10)}, 0, 0, {{0, 0}, {1, 1}, {7, 7}, {10, 10}, {11, 10}, {30, 10}}},
        // Two continuing keys loop: 0 to 10 and back over 20 frames.
        {{Key(10, 10, 1), Key(0, 10, 1)}, 0, 0, {{5, 5}, {10, 10}, {15, 5}, {20, 0}, {25, 5}, {45, 5}}},
        // On the branch counter, opening at 15: half way through the second key.
        {{Key(10, 10, 1), Key(0, 10, 1)}, 1, 15, {{15, 5}, {20, 0}}},
        // Negative durations count as 0: taken at once, then held.
        {{Key(4, -3), Key(9, 5)}, 0, 0, {{0, 4}, {3, 4}}},
    };
    for (const Case& c : cases) {
        PlayMoms({TranslateGoal(c.keys, c.counter, c.start)});
        int frame = 0;
        for (const auto& [at, x] : c.frames) {
            for (; frame <= at; ++frame) Frame();
            EXPECT_EQ(Position().x, x) << "frame " << at << " counter " << c.counter;
            EXPECT_EQ(Position().y, 0.0f);
        }
        EXPECT_FALSE(Mom()->IsFailed());
    }
}

TEST_F(UfmGoal, KeepAffectionAppliesTheLastValueAfterTheWindow) {
    struct Case {
        uint32_t flags;
        float after;
    };
    const Case cases[] = {{kUfdMomKeep | kUfdMomKeepAffection, 5}, {kUfdMomKeep, 0}, {0, 0}};
    for (const Case& c : cases) {
        UbMomData m = TranslateGoal({Key(10, 10)});
        m.end = 5;
        m.flags = c.flags;
        PlayMoms({m});
        for (int f = 0; f <= 5; ++f) Frame();
        EXPECT_EQ(Position().x, 5.0f);
        for (int f = 0; f < 3; ++f) Frame();
        EXPECT_EQ(Position().x, c.after) << c.flags;
    }
}

TEST_F(UfmGoal, LapsWithoutDurationFailAndLongCountersStayShort) {
    // Instantaneous looping keys, given or negative: the first frame fails and nothing moves.
    for (float d : {0.0f, -2.0f}) {
        PlayMoms({TranslateGoal({Key(3, d, 1), Key(6, d, 1)})});
        Frame();
        EXPECT_TRUE(Mom()->IsFailed()) << d;
        EXPECT_EQ(Position().x, 0.0f) << d;
    }
    // Far into a looping list of tiny durations on the branch counter: whole cycles are spent at
    // once, so the walk ends.
    std::vector<UbGoalKey> tiny;
    for (int i = 0; i < 4; ++i) tiny.push_back(Key(static_cast<float>(i), 1e-6f, 1));
    PlayMoms({TranslateGoal(tiny, 1, 50)});
    for (int f = 0; f <= 50; ++f) Frame();
    EXPECT_FALSE(Mom()->IsFailed());
    EXPECT_TRUE(std::isfinite(Position().x));
}

TEST_F(UfmGoal, RotateTurnsTheLongWayAndScaleStartsAtOne) {
    PlayMoms({VectorGoal(28, {Key(270, 10)})});
    for (int f = 0; f <= 5; ++f) Frame();
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(24576, 0, 0)));  // 135 degrees, not -45
    PlayMoms({VectorGoal(28, {Key(90, 10)})});
    for (int f = 0; f <= 10; ++f) Frame();
    EXPECT_TRUE(SameMatrix(Leaf()->m_matrix, Rotated(16384, 0, 0)));

    UbGoalKey k = Key(3, 4);
    k.goal[1] = k.goal[2] = 3;
    PlayMoms({VectorGoal(48, {k})});
    Frame();
    EXPECT_EQ(Leaf()->m_matrix[0], 1.0f);
    for (int f = 1; f <= 2; ++f) Frame();
    EXPECT_EQ(Leaf()->m_matrix[0], 2.0f);  // 1 + (3 - 1) x 2/4
    EXPECT_EQ(Leaf()->m_matrix[10], 2.0f);
}

TEST_F(UfmGoal, PositionModesPlaceOrMove) {
    struct Case {
        int32_t mode;
        float goal, x5;  // x after 5 of 10 frames, the parent at x 100
    };
    const Case cases[] = {
        {0, 10, 105},  // along the matrix's axes
        {1, 0, 50},    // placed: the first placing key starts at the matrix's position
        {2, 10, 105},  // offset from the matrix's position
        {-1, 10, 55},  // a node's point without a coordinate object: the goal as it stands
        {7, 10, 55},
    };
    for (const Case& c : cases) {
        UbGoalKey k = Key(c.goal, 10);
        k.positionMode = c.mode;
        PlayMoms({TranslateGoal({k})});
        (*m_pTrunk->GetCoordinateMatrix())[12] = 100;
        for (int f = 0; f <= 5; ++f) Frame();
        EXPECT_EQ(Position().x, c.x5) << c.mode;
    }
    // Mode -1 with no coordinate object ends at the goal as stored.
    UbGoalKey k = Key(3, 0);
    k.goal[1] = 4;
    k.positionMode = -1;
    PlayMoms({TranslateGoal({k})});
    (*m_pTrunk->GetCoordinateMatrix())[12] = 100;
    Frame();
    EXPECT_EQ(Position().x, 3.0f);
    EXPECT_EQ(Position().y, 4.0f);
}

TEST_F(UfmGoal, JumpsTravelFromTheValueReached) {
    UbMomData m = TranslateGoal({Key(10, 10, 1, 2), Key(50, 10, 1), Key(-10, 4)});
    m.control = 7;
    PlayMoms({m});
    for (int f = 0; f <= 5; ++f) Frame();
    EXPECT_EQ(Position().x, 5.0f);
    // Out of range, other kinds and a key without a jump index change nothing.
    m_pTrunk->SetMomentumControlId(-1, 7, 1, 3);
    m_pTrunk->SetMomentumControlId(-1, 7, 1, -1);
    m_pTrunk->SetMomentumControlId(-1, 7, 2, 2);
    m_pTrunk->SetMomentumControlId(-1, 8, 1, 2);  // another control id
    Frame();
    EXPECT_EQ(Position().x, 6.0f);
    // Key 2 in its full duration, from 6.
    m_pTrunk->SetMomentumControlId(-1, 7, 1, 2);
    const float expect[] = {6.0f - 16.0f * 0.25f, 6.0f - 16.0f * 0.5f, 6.0f - 16.0f * 0.75f, -10.0f, -10.0f};
    for (float x : expect) {
        Frame();
        EXPECT_EQ(Position().x, x);
    }
    // Kind 0 follows the current key's jump index; key 2 has none.
    m_pTrunk->SetMomentumControlId(-1, 7, 0, 0);
    Frame();
    EXPECT_EQ(Position().x, -10.0f);

    PlayMoms({m});
    Frame();
    m_pTrunk->SetMomentumControlId(-1, 7, 0, 0);  // key 0's jump index: 2
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_EQ(Position().x, -10.0f);
}

TEST_F(UfmGoal, SendParamSendsFromItsStartTime) {
    UbKeyRecords ids = UbParamIds({5, 6});
    // Durations 4 and 6 looping, opened at branch counter 23: 3 frames into the first key.
    UbMomData m = UbMom(708, UbListsBlock({ids, Scalars({Key(4, 4, 1), Key(0, 6, 1)})}).U32(1), 23);
    PlayMoms({m, Receiver()});
    for (int f = 0; f <= 23; ++f) Frame();
    ASSERT_EQ(ReceiverMom::s_log.size(), 2u);
    EXPECT_EQ(ReceiverMom::s_log[0], std::make_pair(5u, 3.0f));
    EXPECT_EQ(ReceiverMom::s_log[1], std::make_pair(6u, 3.0f));
    Frame(2.0f);  // the step is spent in the next walk, and not applied to the value
    Frame();
    EXPECT_EQ(Received(), 4.0f - 4.0f * 2.0f / 6.0f);

    // No target (only senders follow), an empty id list: nothing is sent.
    PlayMoms({m, m});
    for (int f = 0; f <= 24; ++f) Frame();
    EXPECT_TRUE(Mom()->IsFailed());
    PlayMoms({UbMom(708, UbListsBlock({{}, Scalars({Key(4, 4)})}).U32(0)), Receiver()});
    Frame();
    EXPECT_TRUE(Mom()->IsFailed());
    EXPECT_TRUE(ReceiverMom::s_log.empty());
}

TEST_F(UfmGoal, ColourChannelsWalkFreezeAndJumpByBits) {
    const std::vector<UbGoalKey> ramp = {Key(0, 4, 1), Key(1, 4, 1), Key(0.75f, 2, 1)};
    const std::vector<UbGoalKey> frozen = {Key(0.25f, 0, 1), Key(0.75f, 0, 1)};
    PlayMoms({ColorGoal({ramp, frozen, ramp, ramp}, 3)});
    Frame();
    // Green laps without a duration and freezes at its goal; the others go on.
    EXPECT_FALSE(Mom()->IsFailed());
    EXPECT_EQ(Material().r, 1.0f);
    EXPECT_EQ(Material().g, 0.25f);
    EXPECT_TRUE(Leaf()->m_status.node->m_attribute & kRykAttrMaterialColor);
    EXPECT_TRUE(Leaf()->m_status.flags & kUfkLeafColorMark2);
    for (int f = 1; f <= 2; ++f) Frame();
    EXPECT_EQ(Material().r, 0.5f);  // 1 to 0 over 4 frames
    // Channels red and blue (bits 1 and 4) jump to key 2 (upper 16 bits); green and alpha go on.
    m_pTrunk->SetMomentumControlId(-1, 3, 1, 2 * 65536 + 5);
    Frame();
    EXPECT_EQ(Material().r, 0.625f);  // from 0.5 half way to key 2's 0.75
    EXPECT_EQ(Material().b, 0.625f);
    EXPECT_EQ(Material().a, 0.25f);  // three frames into key 0
    EXPECT_EQ(Material().g, 0.25f);
    // Kind 0 on a frozen channel is ignored; kind 1 loads the key and so brings it back.
    m_pTrunk->SetMomentumControlId(-1, 3, 0, 2);
    Frame();
    EXPECT_EQ(Material().g, 0.25f);
    m_pTrunk->SetMomentumControlId(-1, 3, 1, 1 * 65536 + 2);
    Frame();
    EXPECT_EQ(Material().g, 0.75f);

    // Every channel frozen: the command still applies its colour.
    PlayMoms({ColorGoal({frozen, frozen, frozen, frozen})});
    Frame();
    EXPECT_FALSE(Mom()->IsFailed());
    EXPECT_EQ(Material().a, 0.25f);
}

}  // namespace
