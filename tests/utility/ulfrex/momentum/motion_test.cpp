// Model and motion commands: the model set, the motion frame set, the motion set's ranges,
// repeats, holds, backwards play, picks, links and messages, and the model motion set's carry
// of the element with the model's movement.
#include <array>
#include <cmath>
#include <cstring>

#include "tests/utility/ulfrex/momentum/mom_fixture.h"
#include "utility/ulfrex/momentum/ufm_model_motion_set.h"
#include "utility/ulfrex/momentum/ufm_model_set.h"
#include "utility/ulfrex/momentum/ufm_motion_set.h"
#include "scene/qx/ryk_qx_spangle.h"

namespace {

constexpr unsigned kModelSet = 230, kMotionSet = 500, kModelMotion = 501, kFrameSet = 502;

struct Message {
    unsigned kind;
    float time;
    int a, b;
};
std::vector<Message> g_messages;
void Record(unsigned kind, float time, int a, int b) { g_messages.push_back({kind, time, a, b}); }

// A motion set info: motion, speed, start, end, repeats, slot, then the rest.
struct Info {
    uint32_t motion = 0;
    float speed = 1, start = 0, end = -1;
    int32_t repeats = 0;
    uint32_t slot = 0, phaseCounter = 0, phaseUsesRepeats = 0;
    float loopHold = 0, endHold = 0;
    uint32_t loopFromFirst = 0;
    UbBlock Block() const {
        return UbBlock().U32(motion).F32s({speed, start, end}).I32(repeats).U32(slot).U32(phaseCounter).U32(
            phaseUsesRepeats).F32s({loopHold, endHold}).U32(loopFromFirst);
    }
};

UbBlock MotionSet(const std::vector<Info>& infos, uint32_t selection = 0, int32_t listRepeats = 0, uint32_t pick = 0,
                  uint32_t link = 0, float linkLength = 0, uint32_t message = 1) {
    std::vector<UbBlock> blocks;
    for (const Info& i : infos) blocks.push_back(i.Block());
    return UbBlock().U32(selection).I32(listRepeats).U32(pick).U32(link).F32(linkLength).Link(UbEntryList(blocks)).U32(
        message).U32(77).U32(88);
}

class MotionCommands : public MomTest {
protected:
    void SetUp() override {
        MomTest::SetUp();
        g_messages.clear();
    }
    // A model leaf with motions of those frame counts in its motion list.
    void PlayModel(const std::vector<UbMomData>& moms, const std::vector<float>& motions, float count = 1.0f) {
        UbLeafControl c = Control(moms, 0, count);
        std::vector<UbResource> r;
        for (size_t i = 0; i < motions.size(); ++i) {
            r.push_back(MotionResource(motions[i]));
            c.resources[1].push_back(static_cast<uint32_t>(i));
        }
        PlayControl(c, r);
        m_pTrunk->SetMessageCallBack(Record);
    }
    // The frames set on the node over `frames` frames, frame by frame (every call).
    std::vector<std::vector<float>> Frames(int frames) {
        std::vector<std::vector<float>> out;
        for (int f = 0; f < frames; ++f) {
            if (Node()) Node()->frameLog.clear();
            Frame();
            out.push_back(Node()->frameLog);
        }
        return out;
    }
};

using Sets = std::vector<std::vector<float>>;

TEST_F(MotionCommands, ForwardRangesEndIntoTheNextInfoInTheSamePass) {
    PlayModel({Mom(kMotionSet, MotionSet({{0, 1, 0, 10}, {0, 1, 3, 6}}))}, {10});
    const Sets expected = {{0, 0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9, 3}, {3}, {4}, {5}, {5}};
    EXPECT_EQ(Frames(14), expected);
    EXPECT_TRUE(Command<_ufmMotionSet>()->IsEnded());
    ASSERT_EQ(g_messages.size(), 2u);  // each info end reported
    EXPECT_EQ(g_messages[0].kind, 3u);
    EXPECT_EQ(g_messages[0].time, 9.0f);
    EXPECT_EQ(g_messages[0].a, 77);
    EXPECT_EQ(g_messages[1].b, 88);
    EXPECT_EQ(Node()->texture, Texture(0));  // the motion attached
}

TEST_F(MotionCommands, RepeatsCarryTheOvershootAndRunBackwardsFromTheLastFrame) {
    PlayModel({Mom(kMotionSet, MotionSet({{0, 1.5f, 0, 10, 1}}))}, {20});
    const Sets fast = Frames(9);
    EXPECT_EQ(fast[6], std::vector<float>{9.0f});
    EXPECT_EQ(fast[7], std::vector<float>{0.5f});  // 10.5 wraps to 0.5
    EXPECT_EQ(g_messages.size(), 1u);

    PlayModel({Mom(kMotionSet, MotionSet({{0, -1, -1, 0}, {0, 1, 4, 8}}))}, {30});
    const Sets back = Frames(32);
    EXPECT_EQ(back[0], (std::vector<float>{29, 29}));
    EXPECT_EQ(back[28], std::vector<float>{1});
    EXPECT_EQ(back[29], (std::vector<float>{0, 4}));  // the pass that sets 0 loads the next info
}

TEST_F(MotionCommands, HoldsKeepTheLoopPointAndTheEnd) {
    PlayModel({Mom(kMotionSet, MotionSet({{0, 1, 0, 4, -1, 0, 0, 0, 5}}))}, {10});
    std::vector<float> shown;
    for (const auto& f : Frames(16)) shown.push_back(f.back());
    EXPECT_EQ(shown, (std::vector<float>{0, 1, 2, 3, 3, 3, 3, 3, 3, 0, 1, 2, 3, 3, 3, 3}));

    PlayModel({Mom(kMotionSet, MotionSet({{0, 1, 0, 3, 0, 0, 0, 0, 0, 2}, {0, 1, 7, 9}}))}, {10});
    shown.clear();
    for (const auto& f : Frames(6)) shown.push_back(f.back());
    EXPECT_EQ(shown, (std::vector<float>{0, 1, 2, 2, 7, 7}));  // two passes more at 2, the next info in the second
}

TEST_F(MotionCommands, ControlJumpsOnlyToInfosTheListHas) {
    UbMomData set = Mom(kMotionSet, MotionSet({{0, 1, 0, 10}, {0, 1, 5, 10}}));
    set.control = 4;
    PlayModel({set}, {10});
    Frames(2);
    m_pTrunk->SetMomentumControlId(-1, 4, 0, 2);
    EXPECT_EQ(Command<_ufmMotionSet>()->m_index, 0);
    EXPECT_EQ(Command<_ufmMotionSet>()->m_current, 2.0f);
    m_pTrunk->SetMomentumControlId(-1, 4, 0, 1);
    EXPECT_EQ(Command<_ufmMotionSet>()->m_current, 5.0f);
    float f = 7.5f;
    int bits;
    memcpy(&bits, &f, 4);
    m_pTrunk->SetMomentumControlId(-1, 4, 1, bits);
    EXPECT_EQ(Frames(1)[0], std::vector<float>{7.5f});
}

TEST_F(MotionCommands, LinksBlendIntoEveryMotionButTheFirst) {
    PlayModel({Mom(kMotionSet, MotionSet({{0, 1, 0, 2}, {1, 1, 0, 10}}, 0, 0, 0, 1, 4))}, {10, 12});
    Frame();
    EXPECT_FALSE(Node()->m_attribute & kRykAttrMotionLink);
    Frame();  // the first info ends: the second links in
    EXPECT_EQ(Node()->texture, Texture(1));
    EXPECT_EQ(Node()->linkRate, 0.0f);
    std::vector<float> rates;
    std::vector<bool> linking;
    for (int f = 0; f < 5; ++f) {
        Frame();
        rates.push_back(Node()->linkRate);
        linking.push_back(Node()->m_attribute & kRykAttrMotionLink);
    }
    // A quarter a frame; past 1 the link ends in the pass that handed 1.
    EXPECT_EQ(rates, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(linking, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Node()->linkFrame, 4.0f);
}

TEST_F(MotionCommands, PicksFromTheTableFollowTheBatchAndRandomPicksHold) {
    std::vector<Info> infos(4);
    for (int i = 0; i < 4; ++i) infos[i] = {0, 1, float(i), 10};
    PlayModel({Mom(kMotionSet, MotionSet(infos, 1, 0, 0))}, {10}, 3);
    Frame();
    // Counter 0 plus batch index k reads table entry k: 6, 128, 80 mod 4.
    EXPECT_EQ(Command<_ufmMotionSet>(0, 0)->m_index, 2);
    EXPECT_EQ(Command<_ufmMotionSet>(0, 1)->m_index, 0);
    EXPECT_EQ(Command<_ufmMotionSet>(0, 2)->m_index, 0);

    PlayModel({Mom(kMotionSet, MotionSet(infos, 2, 0, 2))}, {10});
    const Sets held = Frames(14);
    const int picked = Command<_ufmMotionSet>()->m_index;
    EXPECT_EQ(held[0].back(), float(picked));
    EXPECT_EQ(held[13], std::vector<float>{9});  // its last frame, for ever
    EXPECT_FALSE(Command<_ufmMotionSet>()->IsEnded());
}

TEST_F(MotionCommands, SpritesTakeTheActionAndTheirFrameCount) {
    // The window opens a frame after the node is made, whose action has 6 frames.
    Play({Mom(kMotionSet, MotionSet({{0, -1, -1, -1, 0, 3}}), 1)}, 4);
    Frame();
    Node()->spriteFrames = 6;
    Frame();
    EXPECT_EQ(Node()->action, 3);
    EXPECT_EQ(Node()->frames[3], 5.0f);  // backwards from M - 1
    Frame();
    EXPECT_EQ(Node()->frames[3], 4.0f);
}

TEST_F(MotionCommands, UnusableMotionSetsFail) {
    PlayModel({Mom(kMotionSet, MotionSet({{3, 1, 0, 10}}))}, {10});  // motion 3 of one
    Frame();
    EXPECT_TRUE(Command()->IsFailed());
    PlayModel({Mom(kMotionSet, MotionSet({}))}, {10});
    Frame();
    EXPECT_TRUE(Command()->IsFailed());
    Play({Mom(kMotionSet, MotionSet({{0, 1, 0, 10}}))}, 8);  // a primitive has no motion
    Frame();
    EXPECT_TRUE(Command()->IsFailed());
}

TEST_F(MotionCommands, PhasesStartLaterInTheRangeAndNeedASpan) {
    // Own counter from frame 3 on: t = 3 when the window opens, 3 mod 10 ahead.
    PlayModel({Mom(kMotionSet, MotionSet({{0, 1, 0, 10, 2, 0, 3, 1}}), 0)}, {10});
    Frame();
    EXPECT_EQ(Command<_ufmMotionSet>()->m_current, 1.0f);  // branch counter 0 at the first frame: no shift
    // On the branch counter: 25 frames are 5 frames into the range and 2 turns, which the 2
    // repeats pay for; 35 frames are 3 turns: the final frame (the given end), no repeats.
    struct Case {
        float opens;
        float first;
        int repeats;
    };
    for (const Case& c : {Case{25, 5, 0}, Case{35, 10, 0}, Case{12, 2, 1}}) {
        PlayModel({Mom(kMotionSet, MotionSet({{0, 1, 0, 10, 2, 0, 1, 1}}), c.opens)}, {10});
        for (float f = 0; f < c.opens; ++f) Frame();
        Node()->frameLog.clear();
        Frame();
        EXPECT_EQ(Node()->frameLog.front(), c.first) << c.opens;
        EXPECT_EQ(Command<_ufmMotionSet>()->m_repeats, c.repeats) << c.opens;
    }
    // A range of no frames takes no phase.
    PlayModel({Mom(kMotionSet, MotionSet({{0, 1, 4, 4, 2, 0, 1, 1}}), 25)}, {10});
    for (int f = 0; f < 25; ++f) Frame();
    Node()->frameLog.clear();
    Frame();
    EXPECT_EQ(Node()->frameLog.front(), 4.0f);
}

TEST_F(MotionCommands, FrameSetRunsToItsEndFrame) {
    Play({Mom(kFrameSet, UbBlock().U32(0).F32s({2, 15, 20}))}, 0);
    std::vector<float> shown;
    for (int f = 0; f < 5; ++f) {
        Frame();
        shown.push_back(Node()->frame);
    }
    EXPECT_EQ(shown, (std::vector<float>{17, 19, 21, 21, 21}));
}

UbBlock ModelSet(uint32_t model, uint32_t mode, float interval) { return UbBlock().U32(model).U32(mode).F32(interval); }

TEST_F(MotionCommands, ModelSetDrawsAgainAtEachInterval) {
    auto playModels = [&](UbMomData set, unsigned models) {
        UbLeafControl c = Control({set}, 0);
        std::vector<UbResource> r;
        for (unsigned i = 0; i < models; ++i) {
            r.push_back({TestChunk(static_cast<uint8_t>(i)), -1});
            c.resources[0].push_back(i);
        }
        PlayControl(c, r);
    };
    playModels(Mom(kModelSet, ModelSet(3, 2, 10)), 4);
    std::vector<int> draws;
    for (int counter = 0; counter < 40; ++counter) {
        Frame();
        if (Command<_ufmModelSet>()->m_timer == 0.0f) draws.push_back(counter);
    }
    EXPECT_EQ(draws, (std::vector<int>{10, 21, 32}));
    EXPECT_EQ(Node()->texture, Texture(static_cast<unsigned>(Command<_ufmModelSet>()->m_model)));

    playModels(Mom(kModelSet, ModelSet(2, 0, 0)), 3);
    Frame();
    EXPECT_EQ(Node()->texture, Texture(2));
    const int attaches = Node()->attaches;
    Frame();
    EXPECT_EQ(Node()->attaches, attaches);  // the model attached already is not attached again
    playModels(Mom(kModelSet, ModelSet(3, 0, 0)), 3);
    Frame();
    EXPECT_TRUE(Command()->IsFailed());

    // Other modes attach the number the control set before the window opened.
    UbMomData held = Mom(kModelSet, ModelSet(0, 9, 0), 3);
    held.control = 2;
    playModels(held, 3);
    Frame();
    m_pTrunk->SetMomentumControlId(-1, 2, 1, 0);
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(Node()->texture, Texture(1));
}

// The model motion set's info: motion, end, repeats, holds, then the position and rotation modes.
UbBlock ModelInfo(float end, int32_t repeats, uint32_t positionMode = 0, std::array<float, 3> position = {},
                  uint32_t rotationMode = 0, std::array<int32_t, 3> angles = {}) {
    return UbBlock().U32(0).F32(end).I32(repeats).F32s({0, 0}).U32(positionMode).F32s(
        {position[0], position[1], position[2]}).U32(rotationMode).I32(angles[0]).I32(angles[1]).I32(angles[2]);
}
UbBlock ModelMotion(const std::vector<UbBlock>& infos, uint32_t carry = 1, float speed = 1) {
    return UbBlock().U32(0).I32(0).U32(0).F32(speed).U32(0).F32(0).F32(0).U32(carry).U32(0).U32(1).U32(5).U32(6).Link(
        UbEntryList(infos));
}

TEST_F(MotionCommands, TheElementGainsTheNodesMovementAtEveryLoop) {
    struct Case {
        uint32_t positionMode;
        std::array<float, 3> step;  // the movement of one loop
    };
    const Case cases[] = {{0, {1, 2, 3}}, {3, {1, 2, 0}}, {1, {-4, 2, 3}}, {9, {0, 0, 0}}};
    for (const Case& c : cases) {
        PlayModel({Mom(kModelMotion, ModelMotion({ModelInfo(5, 3, c.positionMode, {-4, 0, 0})}))}, {10});
        Frame();
        Node()->nodeMatrix = Translation(1, 2, 3);
        std::vector<float> xs;
        for (int f = 1; f < 25; ++f) {
            Frame();
            const RyMatrix& m = Node()->m_matrix;
            if (f % 5 == 4) {
                const int loops = (f + 1) / 5 > 4 ? 4 : (f + 1) / 5;
                EXPECT_NEAR(m.m[12], c.step[0] * loops, 1e-4f) << c.positionMode << " frame " << f;
                EXPECT_NEAR(m.m[13], c.step[1] * loops, 1e-4f) << c.positionMode << " frame " << f;
                EXPECT_NEAR(m.m[14], c.step[2] * loops, 1e-4f) << c.positionMode << " frame " << f;
            }
        }
        EXPECT_TRUE(Command<_ufmModelMotionSet>()->IsEnded());
        ASSERT_EQ(g_messages.size(), 1u);  // the list's end, once
        EXPECT_EQ(g_messages[0].a, 5);
        g_messages.clear();
    }
}

TEST_F(MotionCommands, RotationModesTakeTheNodesHeadingOrFixedAngles) {
    RyMatrix turned = Translation(0, 0, 0);
    RykMatrixRotateY(&turned, 16384, nullptr);
    struct Case {
        uint32_t rotationMode;
        std::array<int32_t, 3> angles;
        int x, y, z;
    };
    const Case cases[] = {{0, {}, 0, 16384, 0}, {1, {45, 0, 0}, 8190, 16384, 0}, {2, {0, 180, 0}, 0, 32760, 0}, {4, {10, 20, 0}, 1820, 3640, 0}};
    for (const Case& c : cases) {
        PlayModel({Mom(kModelMotion, ModelMotion({ModelInfo(2, 1, 1, {0, 0, 0}, c.rotationMode, c.angles)}))}, {10});
        Frame();
        Node()->nodeMatrix = turned;
        Frame();
        RyMatrix expected;
        RykMatrixUnit(&expected);
        RykMatrixRotateXYZ(&expected, c.x, c.y, c.z, nullptr);
        const RyMatrix& m = Command<_ufmModelMotionSet>()->m_movement;
        for (int i = 0; i < 12; ++i) EXPECT_NEAR(m.m[i], expected.m[i], 1e-4f) << c.rotationMode << " element " << i;
    }
}

TEST_F(MotionCommands, SentSpeedAndStartHoldOnlyInTheirFrames) {
    PlayModel({Send({{1, 2.0f}}, 0, 1), Mom(kModelMotion, ModelMotion({ModelInfo(-1, -1)}, 0))}, {20});
    std::vector<float> shown;
    for (const auto& f : Frames(5)) shown.push_back(f.back());
    EXPECT_EQ(shown, (std::vector<float>{0, 2, 4, 5, 6}));

    // A start frame beyond the end comes back into the range; an end of 0 has none.
    PlayModel({Send({{0, 23.0f}}, 0, 0), Mom(kModelMotion, ModelMotion({ModelInfo(10, -1)}, 0))}, {20});
    Frame();
    EXPECT_EQ(Command<_ufmModelMotionSet>(1)->m_end, 10.0f);
    EXPECT_EQ(Node()->frameLog.back(), 3.0f);
    PlayModel({Send({{0, 7.0f}}, 0, 0), Mom(kModelMotion, ModelMotion({ModelInfo(0, -1)}, 0))}, {20});
    Frame();
    EXPECT_EQ(Node()->frameLog, (std::vector<float>{7, 7, 0}));  // then straight round to 0
}

}  // namespace
