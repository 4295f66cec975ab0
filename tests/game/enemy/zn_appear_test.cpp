// The ZN zombies' appearances: the motions each family plays until it walks or runs, the panel's
// short cross-fade, the idle poses waiting for the camera, the held first frames, the drops from
// the ceiling and over fences, and the last hit point that only a blast takes.
#include "tests/game/enemy/zako_fixture.h"

#include <vector>

#include "game/combat/hit_msg.h"
#include "game/enemy/zako_zn.h"
#include "game/core/data_mgr.h"
#include "renderer/qb_model.h"

namespace zakotest {
namespace {

constexpr int kShared = kDtZombieSharedBank;
// A state the ZN family leaves at the defaults.
constexpr ENEMYSTATEDEF kPlainState = ST6BOSS_Dead_B;

// The cast yields null when the data at that place is not a motion. Callers compare the result
// with a pointer the zombie holds, so two motions with the same number in different banks are told
// apart.
const QbMotion* MotionAt(int bank, int motion) { return dynamic_cast<QbMotion*>(DataMgr_GetData(bank, motion)); }

// A zombie put straight into an appearance state keeps ENEMYMODE_NONE until the state hands over
// to walking, running or dying, so the tests read the mode as the sign that the appearance is
// over. Enter starts an appearance and UntilMode measures how long it lasts.
class ZnAppear : public ZakoWorld {
protected:
    // The wait goes into the creation parameters, so it must be set before the zombie is made. The
    // state is a plain int so that tables can list numbers.
    CZakoHumanZN* Enter(int state, float wait, KfVectorQXGL at = {0, 0, 0, 1}) {
        SEnemyCreateParam p = Spawn(0, 0, at);
        p.waitTime = wait;
        CZakoHumanZN* z = Make<CZakoHumanZN>(p);
        z->SetState(ENEMYSTATEDEF(state), STATELV_NORMAL);
        // SetState only asks for the change; this step carries it out and runs the state's Init.
        // Callers therefore count their own frames from 1 after it.
        Step();
        return z;
    }
    // Steps while the zombie has no mode (at most `limit` frames); the frames stepped.
    int UntilMode(CZakoHumanZN* z, int limit = 400) {
        // The step in which the mode appears is counted too: a zombie that leaves in the very next
        // frame gives 1. A result equal to the limit normally means it never left.
        int f = 0;
        while (z->mode == ENEMYMODE_NONE && f < limit) Step(), ++f;
        return f;
    }
};

// Each state's motions in order, by number (and the first one's bank), and the mode it leaves for.
TEST_F(ZnAppear, EveryFamilyPlaysItsMotionsAndLeavesWithItsSettingsUndone) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        // hajiki is the hajikiType expected while the appearance runs, and firstBank is the bank
        // of the first motion only; later motions are checked by number alone.
        int state;
        std::vector<int> motions;
        ENEMYMODEDEF leave;
        int hajiki;
        int firstBank;
    };
    const ENEMYMODEDEF W = ENEMYMODE_WALK, R = ENEMYMODE_RUN;
    // Reading a row: {41, {38, 25}, W, 8, kDtZombiePanelBank} starts with motion 38 from the panel
    // bank, goes on to 25 and then walks. States 24 to 28 are the ones with hajikiType 2.
    const Case cases[] = {
        {20, {229, 19}, W, 8, kShared}, {21, {228, 20}, W, 8, kShared}, {22, {223, 21}, W, 8, kShared},
        {23, {230, 22}, W, 8, kShared}, {40, {225, 24}, W, 8, kShared}, {41, {38, 25}, W, 8, kDtZombiePanelBank},
        {42, {38, 26}, W, 8, kDtZombiePanelBank}, {43, {229, 25}, W, 8, kShared}, {44, {229, 26}, W, 8, kShared},
        {45, {223, 24}, W, 8, kShared}, {46, {225, 23}, W, 8, kShared},
        {24, {23}, W, 2, kShared}, {25, {24}, W, 2, kShared}, {26, {25}, W, 2, kShared},
        {27, {26}, W, 2, kShared}, {28, {19}, W, 2, kShared},
        {29, {41, 42}, W, 8, kShared}, {30, {43, 44}, W, 8, kShared}, {31, {45, 46}, W, 8, kShared},
        {32, {47, 48}, W, 8, kShared}, {33, {49, 50}, W, 8, kShared}, {34, {51, 52}, W, 8, kShared},
        {47, {236}, W, 8, kShared}, {48, {237}, W, 8, kShared}, {49, {238}, W, 8, kShared},
        {50, {239}, W, 8, kShared}, {51, {240}, W, 8, kShared}, {52, {241}, W, 8, kShared},
        {53, {242}, W, 8, kShared}, {54, {243}, W, 8, kShared},
        {60, {65, 66}, R, 8, kShared}, {62, {67, 68}, R, 8, kShared}, {64, {69, 70}, R, 8, kShared},
        {77, {30}, R, 8, kShared}, {78, {31}, R, 8, kShared}, {79, {32}, R, 8, kShared},
        {80, {33}, R, 8, kShared}, {81, {34}, R, 8, kShared}, {82, {35}, R, 8, kShared},
    };
    for (const Case& c : cases) {
        CZakoHumanZN* z = Enter(c.state, 10.0f);
        EXPECT_EQ(z->GetMotion(), MotionAt(c.firstBank, c.motions[0])) << c.state;
        EXPECT_EQ(z->noKillByPart, 1) << c.state;
        EXPECT_EQ(z->hajikiType, c.hajiki) << c.state;
        // The range test relies on the idle poses being consecutive in the state enumeration; a
        // state inserted between them would be expected to keep its wall test as well.
        const bool idle = c.state >= ZNALL_APPEAR_MOGAKI_01 && c.state <= ZNALL_APPEAR_GERO;
        EXPECT_EQ(z->wallTestOn, idle ? 1 : 0) << c.state << ": the idle poses keep their collision";
        // Starts with the motion Enter left playing and grows only when the number changes, so a
        // motion restarted under the same number would not show. The mode is checked again after
        // each step to keep the walk's or run's own motion out of the list.
        std::vector<int> played = {z->m_motionNo};
        for (int f = 0; f < 400 && z->mode == ENEMYMODE_NONE; ++f) {
            Step();
            if (z->mode == ENEMYMODE_NONE && z->m_motionNo != played.back()) played.push_back(z->m_motionNo);
        }
        EXPECT_EQ(played, c.motions) << c.state;
        EXPECT_EQ(z->mode, c.leave) << c.state;
        EXPECT_EQ(z->noKillByPart, 0) << c.state;
        z->Vanish();
        Step();

        // Taken out early into a state that sets nothing itself, its Exit has undone everything.
        CZakoHumanZN* early = Enter(c.state, 100.0f);
        early->SetState(kPlainState, STATELV_NORMAL);
        // The old state's Exit runs inside this step, not in SetState, so the settings can be
        // checked only after it.
        Step();
        EXPECT_EQ(early->noKillByPart, 0) << c.state;
        EXPECT_EQ(early->hajikiType, 1) << c.state;
        EXPECT_EQ(early->wallTestOn, 1) << c.state;
        EXPECT_EQ(early->floorTestOn, 1) << c.state;
        early->Vanish();
        Step();
    }
}

TEST_F(ZnAppear, APanelCrossFadesInAQuarterOfTheBlendAndWalksOnItsEndWithinBlend) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHumanZN* z = Enter(ZNALL_APPEAR_ACRYL_L_01, 90.0f);
    int broke = -1;
    for (int f = 1; f < 120 && broke < 0; ++f) {
        Step();
        if (z->m_motionNo == 19) broke = f;
        if (broke < 0) {
            EXPECT_EQ(z->m_motionNo, 229) << f;
        }
    }
    // The clock reads 0 in the first frame after the Init, so in frame f it reads f - 1.
    EXPECT_EQ(broke, 91) << "the state's clock reads 90 in the 91st frame after its Init";
    ASSERT_EQ(z->m_earlier[0].motion, MotionAt(kShared, 229));
    // A quarter of the usual 24 blend frames is 6, so the outgoing motion loses a sixth of its
    // weight per frame: about 1/6 is left after five steps and nothing after the sixth.
    EXPECT_FLOAT_EQ(z->m_earlier[0].weightRate, 1.0f / 6.0f);
    for (int f = 0; f < 5; ++f) Step();
    EXPECT_GT(z->m_earlier[0].weight, 0.0f);
    Step();
    EXPECT_EQ(z->m_earlier[0].weight, 0.0f) << "faded out in 6 frames, not 24";

    // The break-through's own blend frames are the usual 24: it walks once its end lies within
    // this frame's step and them.
    float frame = z->GetFrameNo();
    while (z->mode == ENEMYMODE_NONE && frame < kDtLengthBreakThrough) {
        // Taken before the step, so after the loop it holds the last frame shown before the walk
        // began.
        frame = z->GetFrameNo();
        Step();
    }
    EXPECT_EQ(z->mode, ENEMYMODE_WALK);
    // The two bounds pin the exit to a single frame. Were the motion 100 long with a blend of 24,
    // the last frame shown would lie from 75 up to but not including 76: one step more reaches the
    // end, the present frame does not.
    EXPECT_GE(frame + 1.0f + g_MotUnion_Hokan, kDtLengthBreakThrough);
    EXPECT_LT(frame + g_MotUnion_Hokan, kDtLengthBreakThrough);
}

TEST_F(ZnAppear, AnIdlePoseWithoutAWaitLeavesOnlyOnceTheCameraIsWithin84) {
    ZAKO_WORLD_OR_SKIP();
    // The camera stands at z = 60, level with the feet.
    CZakoHumanZN* far = Enter(ZNALL_APPEAR_MOGAKI_01, 0.0f, {0, 0, -24, 1});
    ASSERT_GT(far->GetDistance(), 84.0f);
    EXPECT_EQ(UntilMode(far, 200), 200);
    KfVectorQXGL near = far->basePos;
    near.z = -23.0f;
    far->SetBasePosQuick(near);
    EXPECT_EQ(UntilMode(far), 1);
    EXPECT_EQ(far->mode, ENEMYMODE_WALK);

    // With a wait the camera does not matter.
    CZakoHumanZN* waiting = Enter(ZNALL_APPEAR_GERO, 30.0f, {0, 0, -200, 1});
    EXPECT_EQ(UntilMode(waiting), 31) << "the clock reads 30 in the 31st frame after the Init";
    // The opposite case: 60 from the camera along z, well within 84, yet it still stays for its
    // whole wait of 100.
    CZakoHumanZN* close = Enter(ZNALL_APPEAR_GERO, 100.0f);
    EXPECT_EQ(UntilMode(close), 101);
}

// The first frame is held even after a motion that had run on: the frame of the motion before
// is not the new one's.
TEST_F(ZnAppear, HeldAppearancesShowTheirFirstFrameUntilTheWait) {
    ZAKO_WORLD_OR_SKIP();
    for (int state : {ZNALL_APPEAR_ACRYL_R_04, ZNALL_APPEAR_GROUND_01, ZNALL_APPEAR_GROUND_04}) {
        // Enter is not used here because the zombie must first have played another motion. Its
        // wait is therefore written into the field just before the state is requested.
        CZakoHumanZN* z = Make<CZakoHumanZN>();
        z->SetMode(ENEMYMODE_WAIT);
        for (int f = 0; f < 10; ++f) Step();
        // Without a frame number other than 0 beforehand, the checks for frame 0 below would prove
        // nothing.
        ASSERT_NE(z->GetFrameNo(), 0.0f);
        z->waitTime = 30.0f;
        z->SetState(ENEMYSTATEDEF(state), STATELV_NORMAL);
        Step();
        for (int f = 1; f <= 30; ++f) {
            Step();
            EXPECT_EQ(z->GetFrameNo(), 0.0f) << state << " frame " << f;
            EXPECT_EQ(z->m_paused, 1) << state << " frame " << f;
        }
        // In this 31st frame the clock reads 30 and the pause is lifted, but the motion moves on
        // only in the step after, hence the two separate steps.
        Step();
        EXPECT_EQ(z->m_paused, 0) << state;
        Step();
        EXPECT_GT(z->GetFrameNo(), 0.0f) << state;
        EXPECT_EQ(z->approachOnFirst, state == ZNALL_APPEAR_GROUND_04 ? 1 : 0) << state;
        z->Vanish();
        Step();
    }
}

TEST_F(ZnAppear, ACeilingZombieLandsExactlyOnTheFloorAndWalksAfterItsLanding) {
    ZAKO_WORLD_OR_SKIP();
    // A floor at 2 rather than 0 shows that the landing uses the height of the floor and not
    // simply zero.
    Floor(1, 2.0f);
    // The second of the five runs the first's handlers through the table.
    CZakoHumanZN* z = Enter(ZNALL_APPEAR_TENJO_02, 20.0f, {0, 40, 0, 1});
    EXPECT_EQ(z->m_motionNo, 202);
    EXPECT_EQ(z->floorTestOn, 0);
    // The variant picks the fall motion, the landing motion and the landing offset together:
    // variant 1 falls with 165, lands with 166 and has the offset 6.823. The range is asserted
    // first because it indexes the arrays below.
    const int variant = z->hitVariant;
    ASSERT_GE(variant, 0);
    ASSERT_LT(variant, 3);
    const int falls[3] = {162, 165, 168}, landings[3] = {163, 166, 169};
    const float offsets[3] = {13.764f, 6.823f, 8.477f};
    for (int f = 0; f < 20; ++f) Step();
    EXPECT_EQ(z->basePos.y, 40.0f) << "hanging until the wait";
    Step();
    EXPECT_EQ(z->m_motionNo, falls[variant]);
    EXPECT_EQ(z->floorTestOn, 1);
    float before = z->basePos.y;
    int frames = 0;
    while (!z->stateFlag[1] && frames < 200) {
        before = z->basePos.y;
        Step(), ++frames;
    }
    ASSERT_EQ(z->stateFlag[1], 1);
    // One step before the landing the base was still above the floor height plus the offset, 8.823
    // for variant 1, so the landing did not start a frame late.
    EXPECT_GT(before, 2.0f + offsets[variant]);
    EXPECT_EQ(z->basePos.y, z->fallFloorHeight) << "placed on the floor";
    EXPECT_NEAR(z->fallFloorHeight, 2.0f, 1e-4f);
    EXPECT_EQ(z->m_motionNo, landings[variant]);
    EXPECT_EQ(z->wallTestOn, 1);
    const int walked = UntilMode(z);
    EXPECT_EQ(z->mode, ENEMYMODE_WALK);
    EXPECT_GT(walked, 40) << "the landing motion near its end first";

    // Taken out while still hanging, it walks on the floor again.
    CZakoHumanZN* hanging = Enter(ZNALL_APPEAR_TENJO_01, 100.0f, {0, 40, 0, 1});
    hanging->SetMode(ENEMYMODE_WAIT);
    Step();
    EXPECT_EQ(hanging->floorTestOn, 1);
    EXPECT_EQ(hanging->noKillByPart, 0);
}

TEST_F(ZnAppear, AFenceZombieFallsOnlyWhenItsClimbEnds) {
    ZAKO_WORLD_OR_SKIP();
    Floor(1, 0.0f);
    int fellAt[2] = {-1, -1};
    for (int k = 0; k < 2; ++k) {
        // One run has no wait and the other a wait of 200, longer than the 120 frames the loop
        // below allows; equal fall frames show that the wait plays no part.
        CZakoHumanZN* z = Enter(ZNALL_APPEAR_FENCE_01, k ? 200.0f : 0.0f);
        EXPECT_EQ(z->m_motionNo, 161);
        EXPECT_EQ(z->floorTestOn, 0);
        for (int f = 1; f < 120 && fellAt[k] < 0; ++f) {
            Step();
            if (z->stateFlag[0]) fellAt[k] = f;
        }
        EXPECT_EQ(z->m_motionNo, 162);
        EXPECT_NEAR(z->basePos.y, kDtClimbRise + kDtZombieHipsHeight, 0.5f) << "the base rose to the climbed hips";
        int frames = 0;
        while (!z->stateFlag[1] && frames < 200) Step(), ++frames;
        EXPECT_EQ(z->basePos.y, 0.0f);
        EXPECT_EQ(z->m_motionNo, 163);
        EXPECT_EQ(z->floorTestOn, 1);
        EXPECT_EQ(z->wallTestOn, 1);
        UntilMode(z);
        EXPECT_EQ(z->mode, ENEMYMODE_WALK);
        z->Vanish();
        Step();
    }
    EXPECT_EQ(fellAt[0], fellAt[1]) << "whatever the wait";
    EXPECT_GE(fellAt[0], int(kDtLengthClimb) - 1);
    EXPECT_LE(fellAt[0], int(kDtLengthClimb) + 1);
}

TEST_F(ZnAppear, WalkingOffAtFrame48) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHumanZN* z = Enter(ZNALL_APPEAR_ACRYL_L_01_48, 0.0f);
    float frame = 0.0f;
    while (z->mode == ENEMYMODE_NONE && frame < kDtLengthBreakThrough) {
        frame = z->GetFrameNo();
        Step();
    }
    EXPECT_EQ(z->mode, ENEMYMODE_WALK);
    // The last frame shown lies from 47 up to 48, so the walk starts in the step that reaches 48,
    // with no blend frames subtracted as for ZNALL_APPEAR_ACRYL_L_01.
    EXPECT_GE(frame + 1.0f, 48.0f);
    EXPECT_LT(frame, 48.0f);
    EXPECT_EQ(z->noKillByPart, 0) << "its exit undoes the settings";
}

TEST_F(ZnAppear, AShotLeavesAnAppearingZombieAtOneHitPointAndABlastKillsIt) {
    ZAKO_WORLD_OR_SKIP();
    Floor(1, 0.0f);
    for (int state : {ZNALL_APPEAR_ACRYL_L_01, ZNALL_APPEAR_PRISON_01, ZNALL_APPEAR_MOGAKI_01, ZNALL_APPEAR_TENJO_01,
                      ZNALL_APPEAR_FENCE_01, ZNALL_APPEAR_GROUND_01}) {
        CZakoHumanZN* z = Enter(state, 100.0f);
        const int motion = z->m_motionNo;
        // Repeated hits must stop at exactly one hit point, not merely leave the zombie alive.
        for (int i = 0; i < 40; ++i) {
            HitMsgParam head = Hit(31, 0.0f, 0.0f, -1.0f);
            z->ColliHitMsg(&head);
        }
        EXPECT_EQ(z->hp, 1.0f) << state;
        Step();
        EXPECT_EQ(z->m_motionNo, motion) << state << ": no flinch";
        EXPECT_EQ(z->mode, ENEMYMODE_NONE) << state;
        HitMsgParam blast = Hit(-1, 1.0f, 0.0f, 0.0f);
        z->ColliHitMsg(&blast);
        EXPECT_EQ(z->hp, 0.0f) << state;
        // The hit itself sets the hit points and the mode at once; noKillByPart is cleared only in
        // the next step, when the appearance's Exit runs.
        EXPECT_EQ(z->mode, ENEMYMODE_DEAD_BOMB) << state;
        Step();
        EXPECT_EQ(z->noKillByPart, 0) << state;
        z->Vanish();
        Step();
    }
}

}  // namespace
}  // namespace zakotest
