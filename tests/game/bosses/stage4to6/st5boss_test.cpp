// The stage-5 boss and its arena on the data tree's banks 186 (the boss, its cloak and effect
// set) and 162 (the arena's view): the arena's blocks and times, the phases and the choice of the
// next attack, the entrance, the orbit and the moves, the turn, the bits' timers and effects, the
// model choice and the cloak's node 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/bosses/stage4to6/boss_stage_st5.h"
#include "game/bosses/stage4to6/st4to6_bosses.h"
#include "game/bosses/stage4to6/st5boss_ufr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/effects/avp_diamante.h"
#include "tests/game/bosses/stage4to6/st5boss_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/st5boss.h"

namespace {

// The fixture drives the boss code from outside. It makes the arena and the boss through their
// managers, then sets state, life, gauge or phase straight on the boss and either steps whole
// frames with Frame() or calls one boss method alone. The bit and effect variables with the s
// prefix are globals shared with the boss code, so a test that needs a known start value sets it
// first.
class St5Boss : public St5BossWorld {
protected:
    // The cast is unchecked. It holds because the stage just started is kBlockST05's own, whose
    // controller is a CBossStage_St5. The pointer is returned without being stored, so a test that
    // needs arena_ assigns it.
    CBossStage_St5* Arena() {
        BossMgr_StartBossStage(kBossStageSt5);
        return static_cast<CBossStage_St5*>(pBossMgr->m_pController);
    }
    // The boss made as the stage-5 script makes it.
    static CST5BOSSAI* Boss() {
        // Fields not named here stay zero. The boss is read back from its class's own current
        // pointer, not from the create call.
        SEnemyCreateParam p = {};
        p.id = 26;
        p.type = kSt5BossType;
        p.state = ST5BOSS_WAIT;
        EnemyMgr_CreateBoss(&p);
        return CST5BOSSAI::m_pCurrent;
    }
    // The arena and its boss, two frames on: the boss's effects are made with the arena's set.
    CST5BOSSAI* Fight() {
        // The boss's Main runs before the arena's, so in the first frame the effect set is not
        // there yet and the effects end at once. The second frame makes them again with the set
        // loaded, which is why one frame would leave the bit pointers null.
        arena_ = Arena();
        CST5BOSSAI* b = Boss();
        Frame();
        Frame();
        return b;
    }
    // The step stays in force for all later frames of the test, so loops over several steps set it
    // at the start of each case.
    static void SetStep(float s) { pFrameRateMgr->m_frameStep = s; }
    static KfVectorQXGL Cam() {
        KfVectorQXGL c = {0, 0, 0, 1};
        CamCtrlMgr_GetCamPosition(&c);
        return c;
    }
    // Counts direct children whose exact type is T. A class derived from T is not counted, and
    // neither is a task that is killed but still linked in the list.
    template <class T>
    static int Children(const MlTask* t) {
        int n = 0;
        for (MlTask* c = t->m_child; c; c = c->m_next) n += !c->IsKilled() && typeid(*c) == typeid(T);
        return n;
    }

    // Builds a hit record from player index 0 with everything not named left at zero. Part -1 is
    // used by the tests for a blast or a cloak triangle, where no body part is struck.
    static HitMsgParam Hit(int part, int kind = kHitMsgDamage) {
        HitMsgParam h = {};
        h.kind = kind;
        h.player = 0;
        h.part = part;
        h.dir[2] = -1.0f;
        return h;
    }
    // The tests compare this value before and after a hit and never rely on its absolute size.
    static int Hits(int player) { return pPlayerMgr->GetPlayerParam(player, 4, 0, 0); }
    void InPlay(int i, bool on = true) { P(i).mode = on ? kPlPlay : kPlWait; }
    // A boss in `state` with its window open (or not), life to spare and a gauge no hit empties.
    static void Ready(CST5BOSSAI* b, ENEMYSTATEDEF s, bool window) {
        // The state is written directly, so no Init or Exit runs and no attack effect is made. The
        // request level goes back to none because an earlier hit or SetNextState may have left a
        // request behind.
        b->state = s;
        b->stateLevel = STATELV_NONE;
        b->m_bCancelMode = window ? 1 : 0;
        b->m_bCancelLock = 0;
        b->m_bCancelReached = 0;
        b->hp = 100.0f;
        b->m_fCancelGauge = b->m_fCancelGaugeMax = 1000.0f;
    }

    // The fight with player 1 alone in play, the boss put into `attack` (its Init runs in the
    // next frame).
    CST5BOSSAI* Attacking(ENEMYSTATEDEF attack) {
        // Player index 1 is taken out of play so that the one-player damage applies. The level is
        // cleared before SetState so that no request left by the first two frames stands beside
        // this one. The state itself changes only in the next Frame(), which is why the callers
        // run one before they check it.
        CST5BOSSAI* b = Fight();
        if (!b) return nullptr;
        InPlay(0);
        InPlay(1, false);
        b->stateLevel = STATELV_NONE;
        b->SetState(attack, STATELV_NORMAL);
        return b;
    }

    // Null until Fight() or a test assigns it; Arena() alone does not.
    CBossStage_St5* arena_ = nullptr;
};

// ---- the arena ------------------------------------------------------------------------------------

TEST_F(St5Boss, WithoutABossTheFightBlockPassesAtOnceAndTheDefeatsTimeEndsTheStage) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        float step, release, end;
    };
    // The block time grows by the step, so each event falls on the first multiple at or past its
    // bound. At step 4 the release comes at 45 * 4 = 180, as 176 is still below 177, and the end
    // at 47 * 4 = 188, as 184 is below 187.
    for (const Case& c : {Case{1.0f, 177.0f, 187.0f}, Case{4.0f, 180.0f, 188.0f}}) {
        SetStep(c.step);
        CBossStage_St5* a = Arena();
        ASSERT_NE(a, nullptr);
        // The camera is put in mode 2 by hand so that the arena's return to mode 0 can be seen as
        // a change in the loop below.
        pCamCtrlMgr->SetCamCtrlMode(2, 0, 0.0f);
        Frame();
        ASSERT_NE(BossMgr_GetDiamantePtr(0), nullptr);
        EXPECT_NE(BossMgr_GetDiamantePtr(0)->m_pDataInst, nullptr) << "bank 186's set 0";
        EXPECT_EQ(a->m_iBlockID, kBlockST05ENDINIT) << "89 and 90 pass in the first frame";
        EXPECT_EQ(a->m_fBlockTimer, 0.0f);
        float released = -1.0f, ended = -1.0f;
        // The bound of 400 only keeps a block that never ends from hanging the test.
        while (a->m_iBlockID == kBlockST05ENDINIT && a->m_fBlockTimer < 400.0f) {
            // The frame's block time (the change to block 92 sets it back to 0).
            const float now = a->m_fBlockTimer + c.step;
            Frame();
            // Only the first frame in mode 0 is recorded, since the camera stays released in the
            // frames that follow.
            if (released < 0.0f && CamCtrlMgr_GetCamCtrlMode() == 0) released = now;
            if (a->m_iBlockID != kBlockST05ENDINIT) ended = now;
        }
        EXPECT_EQ(released, c.release) << c.step;
        EXPECT_EQ(ended, c.end) << c.step;
        // Reaching block 92 is not yet the end of the stage. The flag rises only once that block
        // has had a frame of its own.
        EXPECT_EQ(BossMgr_IsBossStageEnd(), 0);
        Frame();
        EXPECT_EQ(a->m_iBlockID, kBlockST05END);
        EXPECT_EQ(BossMgr_IsBossStageEnd(), 1) << "after block 92's frame";
        // The stage is closed and one frame run so that the next case starts with a new arena and
        // a block time of zero.
        BossMgr_FinishBossStage();
        Frame();
    }
}

TEST_F(St5Boss, TheFightBlockHoldsWhileTheBossLivesAndALifeOfZeroIsTheDefeat) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(arena_->m_iBlockID, kBlockST05MAIN);
    // The smallest remainder of life must hold the block, so the defeat is tied to a life of zero
    // and not to a rounded or displayed value.
    b->hp = 0.001f;
    Frame();
    EXPECT_EQ(arena_->m_iBlockID, kBlockST05MAIN);
    b->hp = 0.0f;
    Frame();
    EXPECT_EQ(arena_->m_iBlockID, kBlockST05ENDINIT);
}

// ---- phases and the next attack -------------------------------------------------------------------

TEST_F(St5Boss, ThePhasesFollowTheLifeWithTheBoundsGoingToTheLaterPhase) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    const float max = b->m_fMaxLife;
    // The rate scales the full life, so the phase bounds below are shares of the scaled maximum.
    // At a rate of 1 the maximum is 240, and the bounds lie at 168 and 96.
    EXPECT_FLOAT_EQ(max, 240.0f * Difficulty_GetBossHPRate());
    struct Case {
        float share;
        int phase;
    };
    // A life exactly on a bound belongs to the later phase: 0.7 of the maximum gives phase 1 while
    // 0.71 still gives phase 0, and 0.4 gives phase 2 while 0.41 gives phase 1.
    for (const Case& c : {Case{1.0f, 0}, Case{0.71f, 0}, Case{0.7f, 1}, Case{0.41f, 1}, Case{0.4f, 2}, Case{0.0f, 2}})
        EXPECT_EQ(b->PhaseOf(c.share * max), c.phase) << c.share;
    b->hp = 0.7f * max;
    Frame();
    EXPECT_EQ(b->m_nPhase, 1) << "Pre sets the phase";
}

TEST_F(St5Boss, TheNextAttackFollowsThePhaseAndTheDrawsLowestBitAndNeverItself) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    // -1 can match neither value of the lowest bit, so the seed search below tests for it
    // separately and takes the first seed.
    constexpr int kNone = -1;  // one choice: no draw
    struct Case {
        int phase;
        ENEMYSTATEDEF from;
        int bit;
        ENEMYSTATEDEF next;
    };
    // Phase 0 moves among 1A, 1B and 3, phase 1 among 1A, 2 and 3, and phase 2 swaps between 3 and
    // 4. A cancel state chooses as its attack does. A state outside the phase's set has one fixed
    // successor: from 1B in phase 1 the answer is 1A with no draw.
    const Case kCases[] = {
        {0, ST5BOSS_ATK01A, 0, ST5BOSS_ATK01B},        {0, ST5BOSS_ATK01A, 1, ST5BOSS_ATK03},
        {0, ST5BOSS_ATK01A_CANCEL, 1, ST5BOSS_ATK03},  {0, ST5BOSS_ATK01B, 0, ST5BOSS_ATK01A},
        {0, ST5BOSS_ATK01B_CANCEL, 1, ST5BOSS_ATK03},  {0, ST5BOSS_ATK03, 0, ST5BOSS_ATK01B},
        {0, ST5BOSS_ATK03_CANCEL, 1, ST5BOSS_ATK01A},  {0, ST5BOSS_PRESTART, kNone, ST5BOSS_ATK01A},
        {1, ST5BOSS_ATK01A, 0, ST5BOSS_ATK03},         {1, ST5BOSS_ATK01A_CANCEL, 1, ST5BOSS_ATK02},
        {1, ST5BOSS_ATK02, 0, ST5BOSS_ATK03},          {1, ST5BOSS_ATK02_CANCEL, 1, ST5BOSS_ATK01A},
        {1, ST5BOSS_ATK03, 0, ST5BOSS_ATK02},          {1, ST5BOSS_ATK03, 1, ST5BOSS_ATK01A},
        {1, ST5BOSS_ATK01B, kNone, ST5BOSS_ATK01A},    {1, ST5BOSS_WAIT, kNone, ST5BOSS_ATK01A},
        {2, ST5BOSS_ATK03, kNone, ST5BOSS_ATK04},      {2, ST5BOSS_ATK03_CANCEL, kNone, ST5BOSS_ATK04},
        {2, ST5BOSS_ATK04, kNone, ST5BOSS_ATK03},      {2, ST5BOSS_ATK04_CANCEL, kNone, ST5BOSS_ATK03},
        {2, ST5BOSS_OTHERMODEWAIT, kNone, ST5BOSS_ATK03},
    };
    for (const Case& c : kCases) {
        // A seed whose next draw has the case's lowest bit.
        unsigned long long seed = 1;
        // The search steps a copy of the seed, so the global generator is untouched. Seeding it
        // afterwards with the seed found makes the boss's next draw repeat the one examined here.
        for (;; ++seed) {
            uint64_t s = seed;
            if (c.bit == kNone || int(Kov4RandomStep(&s) & 1u) == c.bit) break;
        }
        Kov4RandomSeedI(seed);
        // A draw advances the global seed, so comparing it before and after shows whether
        // SetNextState drew at all. An unneeded draw would shift every later random choice that
        // uses this generator.
        const uint64_t before = _kov4_random_seed_int;
        b->state = c.from;
        b->m_nPhase = c.phase;
        b->stateLevel = STATELV_NONE;
        b->SetNextState();
        EXPECT_EQ(b->nextState, c.next) << "phase " << c.phase << " from " << c.from << " bit " << c.bit;
        EXPECT_EQ(b->stateLevel, STATELV_NORMAL);
        EXPECT_EQ(_kov4_random_seed_int != before, c.bit != kNone) << "a draw only where two may follow";
    }
    // The last case leaves its request at STATELV_NORMAL, so the level is cleared before the test
    // ends.
    b->stateLevel = STATELV_NONE;
}

// ---- the entrance ---------------------------------------------------------------------------------

TEST_F(St5Boss, TheEntranceWaitsOnTheStateTimeThenDischargesTheBitsAndStartsAttackOneA) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        float step;
        int frame;
    };
    // The wait is measured in state time, with one more frame to leave the state. At step 1 that
    // is 150 + 1 = 151 frames. At step 4 it takes 38 frames to reach 152, the first multiple of 4
    // past 150, and so 39.
    for (const Case& c : {Case{1.0f, 151}, Case{4.0f, 39}}) {
        SetStep(c.step);
        arena_ = Arena();
        CST5BOSSAI* b = Boss();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->state, ST5BOSS_WAIT);
        // The loop plays from creation unless the boss carries the flag that turns it off, so the
        // expected value follows that flag.
        EXPECT_EQ(b->m_bMantSePlaying, b->m_bMantSeNone ? 0 : 1) << "the cloak's loop";
        int n = 0;
        while (b->state == ST5BOSS_WAIT && n < 400) {
            Frame();
            ++n;
        }
        EXPECT_EQ(n, c.frame) << c.step;
        EXPECT_EQ(b->state, ST5BOSS_PRESTART);
        // The discharge belongs to the frame after the change to ST5BOSS_PRESTART, and the same
        // frame goes on to attack 1A.
        EXPECT_EQ(sbCST5BOSSUFR_BIT_DischargeL, 0) << "not yet";
        Frame();
        EXPECT_EQ(b->state, ST5BOSS_ATK01A);
        EXPECT_EQ(b->m_bMantSePlaying, 0);
        EXPECT_EQ(sbCST5BOSSUFR_BIT_DischargeL, 1);
        EXPECT_EQ(sbCST5BOSSUFR_BIT_DischargeR, 1);
        EXPECT_EQ(sbCST5BOSSUFR_AURA01_Flg, 1);
        EXPECT_EQ(Played(St5Cue(1)), 1) << "the discharge's cue";
        // Boss, stage and cue records are all reset between the cases. With the old cues left in,
        // the second case would count two discharges and not one.
        EnemyMgr_KillBoss();
        BossMgr_FinishBossStage();
        Frame();
        ClearCues();
    }
}

// ---- movement -------------------------------------------------------------------------------------

TEST_F(St5Boss, TheOrbitStepsByTheSpeedAndAStopRunsItDownInFixedSteps) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    b->m_bCircling = 1;
    b->m_bCircleStop = 0;
    b->m_fCircleSpeed = b->m_fCircleSpeedTarget = 0.4f;
    // A speed of 0.4 degrees is 0.4 * 65536 / 360 = 72.8 angle units, cut to 72. The direction
    // flag only changes the sign.
    for (int dir : {1, 0}) {
        b->m_bCircleDir = dir;
        const int a = b->m_nCircleAngle;
        b->CircleMove();
        EXPECT_EQ(b->m_nCircleAngle - a, dir ? 72 : -72);
    }
    // Steps of 0.4 / 150 would leave about 0.008 after 147 calls, so the stop ends a little before
    // the 150 asked for. The speed must then be exactly zero, not that small rest.
    b->ReqCircleStop(150.0f);
    int calls = 0;
    while (b->m_bCircling && calls < 1000) {
        b->CircleMove();
        ++calls;
    }
    EXPECT_EQ(calls, 147);
    EXPECT_EQ(b->m_fCircleSpeed, 0.0f);
}

TEST_F(St5Boss, AMoveCrossesPastTheOppositePointInTheOrbitsDirection) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    // The step is passed by pointer, and null asks for the move's own default angle.
    const int given = 0x1000;
    struct Case {
        int dir;
        unsigned jump;
        const int* step;
        int turn, mode;
    };
    // 0x8000 is half a turn. A plain move goes 0x800 past it, a jump 0x400, and the other
    // direction gives the negative: -0x8800 masked to 16 bits is 0x7800. A given step replaces the
    // default and is added with the same sign in both directions. A jump selects position mode 2,
    // a plain move mode 1.
    const Case kCases[] = {{1, 0, nullptr, 0x8800, 1}, {0, 0, nullptr, 0x7800, 1}, {1, 1, nullptr, 0x8400, 2},
                           {0, 1, nullptr, 0x7C00, 2}, {1, 0, &given, 0x1000, 1}, {0, 0, &given, 0x1000, 1}};
    for (const Case& c : kCases) {
        b->m_bCircleDir = c.dir;
        const int a = b->m_nCircleAngle;
        b->InitInterp(60.0f, c.step, c.jump);
        EXPECT_EQ((b->m_nCircleAngle - a) & 0xFFFF, c.turn) << c.dir << c.jump;
        EXPECT_EQ(b->m_nPosMode, c.mode);
        // The move is 60 frames long, so the ratio climbs from 0 by 1/60 a step.
        EXPECT_FLOAT_EQ(b->m_fInterpStep, 1.0f / 60.0f);
        EXPECT_EQ(b->m_fInterpRatio, 0.0f);
        const KfVectorQXGL cam = Cam();
        // The end point lies on a circle around the camera at the new angle. Its radius is the
        // interpolated value plus the current sway, so leaving out the sway would put the end off
        // the orbit.
        const float r = b->m_RadiusInterp.value + b->m_RadiusSway.output;
        EXPECT_NEAR(b->m_vInterpEnd.x, cam.x + KfCos(b->m_nCircleAngle) * r, 1e-3f);
        EXPECT_NEAR(b->m_vInterpEnd.z, cam.z + KfSin(b->m_nCircleAngle) * r, 1e-3f);
    }
}

TEST_F(St5Boss, TheBossTurnsToTheCameraItsPitchTheCamerasElevation) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    const KfVectorQXGL cam = Cam();
    struct Case {
        KfVectorQXGL offset;
        int yaw, pitch;
    };
    // Angles count 0x10000 to the turn. Straight above the camera there is no horizontal
    // direction, so the yaw is 0 and the pitch a quarter turn, 0x4000. With equal height and
    // distance the pitch is 45 degrees, 0x2000.
    for (const Case& c : {Case{{0, 100, 0, 1}, 0, 0x4000}, Case{{0, 100, 100, 1}, 0x8000, 0x2000},
                          Case{{100, 0, 0, 1}, 0xC000, 0}}) {
        KfVectorQXGL p = {cam.x + c.offset.x, cam.y + c.offset.y, cam.z + c.offset.z, 1.0f};
        // The position must be set before the rotation is calculated, because the angles come from
        // where the boss stands relative to the camera.
        b->SetBasePosQuick(p);
        b->CalcAndSetRotatiton();
        // The mask brings a negative yaw into the table's range, as -0x4000 and 0xC000 are the
        // same angle. The tolerance of 2 units is about 0.01 degree.
        EXPECT_NEAR(double(b->m_nRotY & 0xFFFF), double(c.yaw), 2.0) << c.offset.y << " " << c.offset.z;
        EXPECT_NEAR(double(b->m_nRotX), double(c.pitch), 2.0) << c.offset.y << " " << c.offset.z;
        EXPECT_EQ(b->rot.x, b->m_nRotX);
        EXPECT_EQ(b->rot.y, b->m_nRotY);
    }
}

TEST(St5BossInterpolators, AnEndedMoveKeepsItsEndAndOneNotRunningKeepsItsValue) {
    CalcInterpolate a;
    a.value = 3.0f;
    a.MoveTo(10.0f, 4.0f);
    // Six steps on a move of four run two past its end. Value and elapsed time must both stop at
    // the end exactly and not overshoot.
    for (int i = 0; i < 6; ++i) a.Step(1.0f);
    EXPECT_EQ(a.value, 10.0f);
    EXPECT_EQ(a.elapsed, 4.0f);
    CalcInterpolate still;
    // Start and end differ here but no move was begun, so a step must not pull the value towards
    // either of them.
    still.end = 10.0f, still.start = 0.0f, still.value = 5.0f;
    still.Step(1.0f);
    EXPECT_EQ(still.value, 5.0f);
    // A sway steps its angle once a call whatever the frame step.
    CalcSimpleCurve s;
    // The amplitude already equals its target, so the output depends on the angle alone. One call
    // turns it by 1.59 * 182.04 = 289 units although the frame step passed in is 4.
    s.amp = 2.0f;
    s.SwayTo(2.0f, 10.0f, 1.59f);
    s.Step(4.0f);
    EXPECT_EQ(s.angle, int(1.59f * 182.04445f));
    EXPECT_FLOAT_EQ(s.output, KfCos(s.angle) * 2.0f);
}

// ---- bits and auras -------------------------------------------------------------------------------

TEST_F(St5Boss, TheBitsGatherAndFlyOutInFixedStepsAndTheAuraCountsByTheFrameStep) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    for (CUfrCoordinate* bit : spCST5BOSSUFR_BIT) ASSERT_NE(bit, nullptr);
    struct Case {
        float from;
        int frames;
    };
    // Both counts fit a fixed 1/60 a call. A half takes 30 calls, and a full 1.0 takes 61 because
    // float rounding leaves a small rest after the 60th.
    for (const Case& c : {Case{1.0f, 61}, Case{0.5f, 30}}) {
        sfCST5BOSSUFR_BIT_TimeL = c.from;
        sbCST5BOSSUFR_BIT_ChargeL = 1;
        int n = 0;
        while (sbCST5BOSSUFR_BIT_ChargeL && n < 200) {
            b->StepBitTimers();
            ++n;
        }
        EXPECT_EQ(n, c.frames) << c.from;
        EXPECT_EQ(sfCST5BOSSUFR_BIT_TimeL, 0.0f);
        // Gathering into the left hand hides the even bits only. The odd ones belong to the other
        // side, whose charge was not started.
        for (int i = 0; i < kSt5BossBits; ++i) EXPECT_EQ(spCST5BOSSUFR_BIT[i]->m_hidden, i % 2 ? 0 : 1) << i;
    }
    b->ReqDischarge();
    for (CUfrCoordinate* bit : spCST5BOSSUFR_BIT) EXPECT_EQ(bit->m_hidden, 0) << "all shown again";
    EXPECT_EQ(spCST5BOSSUFR_AURA01->m_hidden, 1);
    int n = 0;
    // The frame step is doubled to tell the two kinds of counter apart: the flight still takes 30
    // calls, while the aura's wait below runs twice as fast.
    SetStep(2.0f);
    while (sbCST5BOSSUFR_BIT_DischargeL && n < 200) {
        b->StepBitTimers();
        ++n;
    }
    EXPECT_EQ(n, 30) << "out of the hands in 30 frames, whatever the step";
    EXPECT_EQ(sfCST5BOSSUFR_BIT_TimeL, 1.0f);
    // The count carries on from the discharge loop. After 72 calls the aura's wait stands at 72 *
    // 2 = 144, one short of 145, and the 73rd call takes it to 146.
    for (; n < 72; ++n) b->StepBitTimers();
    EXPECT_EQ(spCST5BOSSUFR_AURA01->m_hidden, 1);
    b->StepBitTimers();
    EXPECT_EQ(spCST5BOSSUFR_AURA01->m_hidden, 0) << "145 frames at step 2: the 73rd";
}

TEST_F(St5Boss, AnEffectThatGoesClearsOnlyItsOwnPointerAndIsMadeAgainTheNextFrame) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    // The bit is hidden before it is killed, so finding a shown bit at the end proves that a new
    // one was made.
    spCST5BOSSUFR_BIT[3]->m_hidden = 1;
    spCST5BOSSUFR_BIT[3]->Kill();
    // The pointer is checked only after the cleanup has removed the killed task, and the
    // neighbouring bits must keep theirs.
    tasks_->ExecCleanUp();
    for (int i = 0; i < kSt5BossBits; ++i) EXPECT_EQ(spCST5BOSSUFR_BIT[i] == nullptr, i == 3) << i;
    EXPECT_NE(spCST5BOSSUFR_AURA01, nullptr);
    Frame();
    ASSERT_NE(spCST5BOSSUFR_BIT[3], nullptr);
    EXPECT_EQ(spCST5BOSSUFR_BIT[3]->m_hidden, 0);
    // The count guards against a second copy being made beside a bit that still lives.
    EXPECT_EQ(Children<CST5BOSSUFR_BIT>(b), kSt5BossBits);
}

TEST_F(St5Boss, WithoutTheEffectSetTheEffectsEndAtOnceAndComeTheFrameAfterTheArenaMakesIt) {
    STAGE_WORLD_OR_SKIP();
    // The boss is made with no arena, so there is no effect set for its bits and aura. It must run
    // on without them and try again each frame.
    CST5BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    Frame();
    EXPECT_EQ(spCST5BOSSUFR_AURA01, nullptr) << "made and ended in the first frame";
    EXPECT_EQ(spCST5BOSSUFR_BIT[0], nullptr);
    arena_ = Arena();
    Frame();
    EXPECT_EQ(spCST5BOSSUFR_AURA01, nullptr) << "the boss's Main runs before the arena's";
    Frame();
    ASSERT_NE(spCST5BOSSUFR_AURA01, nullptr);
    EXPECT_NE(spCST5BOSSUFR_AURA01->m_pTrunk, nullptr);
    ASSERT_NE(spCST5BOSSUFR_BIT[5], nullptr);
    EXPECT_NE(spCST5BOSSUFR_BIT[5]->m_pTrunk, nullptr);
}

// ---- models and the cloak -------------------------------------------------------------------------

TEST_F(St5Boss, TheDamagedModelIsBoundOnceWithItsMaskAndCue) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->m_partModel[0], nullptr);
    ASSERT_NE(b->m_partModel[1], nullptr);
    EXPECT_EQ(b->GetDispModel(), b->m_partModel[0]);
    b->ChoiceNormal();
    EXPECT_EQ(b->GetDispModel(), b->m_partModel[0]);
    ClearCues();
    // The second call finds the damaged model already bound, so it must add neither another cue
    // nor another mask.
    b->ChoiceDamaged();
    b->ChoiceDamaged();
    EXPECT_EQ(b->GetDispModel(), b->m_partModel[1]);
    EXPECT_EQ(Played(0x12721), 1);
    EXPECT_EQ(Children<CST5BOSSUFR_MASK>(b), 1);
    b->ChoiceNormal();
    EXPECT_EQ(b->GetDispModel(), b->m_partModel[0]);
    EXPECT_EQ(b->m_bDamagedModel, 0);
}

TEST_F(St5Boss, TheCloaksNodeOneStaysAtItsDrawOriginWhileItsMotionLiftsIt) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    CST5BOSSCLOAK* cloak = CST5BOSSCLOAK::ms_pCST5BOSSCLOAK;
    ASSERT_EQ(cloak, b->m_pCloak);
    ASSERT_NE(cloak->GetMotion(), nullptr);
    // The start values do not matter, since the first pass replaces both with the first height
    // read.
    float lowest = 0.0f, highest = 0.0f;
    for (int f = 0; f < 60; ++f) {
        Frame();
        KfMatrixQXGL n;
        cloak->GetNodeMatrix(n, 1);
        // Elements 12 to 14 hold the translation. The motion data does lift this node, so a
        // nonzero value here would mean that lift was added to the drawn cloak.
        EXPECT_EQ(n.m[12], 0.0f);
        EXPECT_EQ(n.m[13], 0.0f);
        EXPECT_EQ(n.m[14], 0.0f);
        KfMatrixQXGL row;
        // Node 18 is sampled to show that the motion is really playing. Without it, a cloak that
        // never moved would also pass the checks on node 1.
        cloak->GetNodeMatrix(row, 18);
        lowest = f ? std::min(lowest, row.m[13]) : row.m[13];
        highest = f ? std::max(highest, row.m[13]) : row.m[13];
    }
    EXPECT_GT(highest - lowest, 0.1f) << "the hem moves";
    // The points follow the drawn cloak: the top row lies above the hem, all near the boss.
    KfVectorQXGL base;
    b->GetBasePos(base);
    EXPECT_GT(b->m_vCloakPoint[3].y, b->m_vCloakPoint[27].y);
    for (const KfVectorQXGL& p : b->m_vCloakPoint) {
        const KfVectorQXGL d = p - base;
        EXPECT_LT(KfGetVectorScalar(&d), 60.0f);
    }
}

// A bank 186 without the boss's models: nothing is bound, the node queries answer the base
// position, and the fight's frames run.
class St5BossWithoutModels : public St5Boss {
protected:
    // The call goes to BossWorld::Banks directly, so the full boss bank is not written first. The
    // view bank keeps its usual content, and the boss bank exists with a single four-byte entry
    // and no model in it.
    void Banks() override {
        BossWorld::Banks();
        WriteBank(kDtSt5CameraBank, [](BankWriter* w) { DtBossContent(kDtSt5CameraBank, w); });
        WriteBank(kDtSt5BossBank, [](BankWriter* w) { w->Add(0, "SPAR", std::vector<uint8_t>(4, 0)); });
    }
};

TEST_F(St5BossWithoutModels, NoModelIsBoundAndTheCentreIsTheBasePosition) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetDispModel(), nullptr);
    EXPECT_EQ(b->m_pCloak->GetDispModel(), nullptr);
    // Asking for a model that was never loaded must leave the boss running, which the five frames
    // then confirm.
    b->ChoiceDamaged();
    for (int i = 0; i < 5; ++i) Frame();
    KfVectorQXGL centre, base;
    b->GetCenterPos(centre);
    b->GetBasePos(base);
    EXPECT_EQ(centre.x, base.x);
    EXPECT_EQ(centre.y, base.y);
    EXPECT_EQ(centre.z, base.z);
}

// ---- hits -----------------------------------------------------------------------------------------

TEST_F(St5Boss, AHitTakesTheTableByPlayersAndRankTimesTheStateFactorInsideTheWindowAndATenthOutside) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(DataMgr_GetKind(kDtSt5BossBank, kDtSt5BossShapes), kDataQCCL) << "the script's hit shapes";
    InPlay(0);
    struct Case {
        const char* what;
        ENEMYSTATEDEF state;
        bool window, both, weakOpen;
        int rank, part;
        float damage;
        int cue;  // one that must sound, 0 none
    };
    // One player at rank 0 does 1.20. Inside the window the state's factor applies, 1.20 * 1.35 =
    // 1.62 for 1A; outside it the hit does a tenth, 0.12, without that factor. A blast does its
    // flat 20, or 10 with two players, even with the window closed. The hands take nothing, and
    // the closed weak point takes a tenth of the factored damage, 0.072.
    const Case kCases[] = {
        {"outside the window", ST5BOSS_ATK01A, false, false, false, 0, 20, 0.12f, 0},
        {"1A's window", ST5BOSS_ATK01A, true, false, false, 0, 20, 1.20f * 1.35f, 0},
        {"1B's", ST5BOSS_ATK01B, true, false, false, 0, 20, 1.20f * 0.95f, 0},
        {"2's", ST5BOSS_ATK02, true, false, false, 0, 20, 1.20f * 0.55f, 0},
        {"3's", ST5BOSS_ATK03, true, false, false, 0, 20, 1.20f * 0.55f, 0},
        {"4's", ST5BOSS_ATK04, true, false, false, 0, 20, 1.20f * 0.6f, 0},
        {"two players at rank 15", ST5BOSS_ATK01A, true, true, false, 15, 20, 0.54f * 1.35f, 0},
        {"a blast, one player", ST5BOSS_ATK03, false, false, false, 7, -1, 20.0f, 0},
        {"a blast, two players", ST5BOSS_ATK03, false, true, false, 7, -1, 10.0f, 0},
        {"a hand", ST5BOSS_ATK01A, true, false, false, 0, 50, 0.0f, 0},
        {"the other hand", ST5BOSS_ATK01A, true, false, false, 0, 96, 0.0f, 0},
        {"the weak point closed", ST5BOSS_ATK04, true, false, false, 0, 56, 1.20f * 0.6f / 10.0f, 0},
        {"the weak point open", ST5BOSS_ATK04, true, false, true, 0, 56, 1.20f * 0.6f, 0x12749},
    };
    for (const Case& c : kCases) {
        // Life goes back to 100 for each case, so 100 minus the life left is the damage of this
        // one hit.
        Ready(b, c.state, c.window);
        InPlay(1, c.both);
        game_->rank = c.rank;
        b->m_bWeakPointOpen = c.weakOpen;
        ClearCues();
        HitMsgParam h = Hit(c.part);
        b->ColliHitMsg(&h);
        EXPECT_NEAR(100.0f - b->hp, c.damage, 1e-4f) << c.what;
        // A cue of 0 means that the case makes no claim about sound, not that the hit must be
        // silent.
        if (c.cue) {
            EXPECT_EQ(Played(c.cue), 1) << c.what;
        }
        EXPECT_EQ(b->m_bCancelLock, 0) << c.what;
    }
    b->m_bWeakPointOpen = 0;
}

TEST_F(St5Boss, AFullHitFlinchesInAFreeBlendSlotOnceThroughAndCriesAtMostOnceIn30Frames) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    InPlay(0);
    InPlay(1, false);
    game_->rank = 0;
    Ready(b, ST5BOSS_ATK01A, true);
    // The blend slots are emptied first so that each motion found afterwards comes from a hit in
    // this test.
    for (SMotionBlendParts& slot : b->m_current.blend) slot.Init();
    b->m_fDamageVoiceWait = 0.0f;
    ClearCues();
    HitMsgParam h = Hit(20);
    b->ColliHitMsg(&h);
    // No frame runs between the two hits, so the voice wait is still at 30 for the second. It
    // flinches in another slot but does not cry.
    b->ColliHitMsg(&h);
    int flinches = 0;
    for (const SMotionBlendParts& slot : b->m_current.blend)
        if (slot.motion) {
            ++flinches;
            EXPECT_EQ(slot.endMode, 0) << "let go once played";
        }
    EXPECT_EQ(flinches, 2);
    EXPECT_EQ(Played(St5Cue(0x8)), 1) << "one cry";
    EXPECT_EQ(b->m_fDamageVoiceWait, 30.0f);
    EXPECT_EQ(b->m_nHitCount, 2);
    // Held still (the volleys of attack 3): no flinch and no cry, but the damage.
    b->m_bNoFlinch = 1;
    b->m_fDamageVoiceWait = 0.0f;
    ClearCues();
    const float life = b->hp;
    b->ColliHitMsg(&h);
    b->m_bNoFlinch = 0;
    flinches = 0;
    for (const SMotionBlendParts& slot : b->m_current.blend) flinches += slot.motion != nullptr;
    // These are still the two flinches from before; the held hit added none.
    EXPECT_EQ(flinches, 2);
    EXPECT_EQ(Played(St5Cue(0x8)), 0);
    EXPECT_NEAR(life - b->hp, 1.20f * 1.35f, 1e-4f);
    EXPECT_EQ(b->m_nHitCount, 3);
}

TEST_F(St5Boss, TheRestOfTheGaugeCancelsOnceAndAKillingHitInTheWindowRunsTheDefeat) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    InPlay(0);
    InPlay(1, false);
    game_->rank = 0;
    // Kind 5 makes no call at all; another kind only the zero-damage call.
    Ready(b, ST5BOSS_ATK01A, true);
    const int hits = Hits(0);
    HitMsgParam line = Hit(20, kHitMsgFictitious);
    b->ColliHitMsg(&line);
    EXPECT_EQ(Hits(0), hits);
    HitMsgParam push = Hit(20, kHitMsgPush);
    b->ColliHitMsg(&push);
    EXPECT_EQ(Hits(0), hits + 1);
    EXPECT_EQ(b->hp, 100.0f);
    // The rest of the gauge exactly.
    b->m_fCancelGauge = 1.20f * 1.35f;
    HitMsgParam h = Hit(20);
    b->ColliHitMsg(&h);
    EXPECT_EQ(b->m_bCancelReached, 1);
    EXPECT_EQ(b->m_fCancelGauge, 0.0f);
    EXPECT_EQ(b->nextState, ST5BOSS_ATK01A_CANCEL);
    EXPECT_EQ(b->m_bCancelLock, 1);
    EXPECT_EQ(game_->rank, 1) << "the rank rises once";
    const float after = b->hp;
    b->ColliHitMsg(&h);
    EXPECT_EQ(b->hp, after) << "locked";
    EXPECT_EQ(game_->rank, 1);
    // The killing hit inside a window.
    Ready(b, ST5BOSS_ATK03, true);
    // The gauge is back at 1000, far more than one hit takes, so its fall to zero below comes from
    // the killing hit's own handling.
    b->hp = 0.5f;
    ClearCues();
    b->ColliHitMsg(&h);
    EXPECT_EQ(b->hp, 0.0f);
    EXPECT_EQ(b->m_fCancelGauge, 0.0f) << "100000 against the gauge";
    EXPECT_EQ(b->m_bDefeated, 1);
    EXPECT_EQ(b->nextState, ST5BOSS_OTHERMODEWAIT);
    EXPECT_EQ(Played(St5Cue(0xA)), 1);
    EXPECT_EQ(Played(St5Cue(0x9)), 0) << "the defeat, not a cancel";
    EXPECT_EQ(b->m_current.loopCount, 1) << "the defeat's motion holds its end";
    EXPECT_EQ(game_->rank, 1);
    const int before = Hits(0);
    // A hit on the defeated boss must not start the defeat again or take the life below zero.
    b->ColliHitMsg(&h);
    EXPECT_EQ(b->hp, 0.0f);
    EXPECT_EQ(b->m_bDefeated, 1);
    EXPECT_EQ(Hits(0), before + 1) << "only the zero-damage call";
    Frame();
    EXPECT_EQ(b->state, ST5BOSS_OTHERMODEWAIT);
    EXPECT_EQ(EnemyMgr_GetBossNowHP(), 0.0f) << "the boss stays for its arena";
}

TEST_F(St5Boss, ACancelGoesToItsAttacksCancelStateKillsItsEffectAndTheLookFollowsThePhase) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    InPlay(0);
    InPlay(1, false);
    struct Case {
        ENEMYSTATEDEF state, cancel;
        CUfrCoordinate** effect;
        int phase;
    };
    // Each attack is paired with a phase in which it can be chosen, and with the global pointer
    // that its effect is registered under.
    const Case kCases[] = {{ST5BOSS_ATK01A, ST5BOSS_ATK01A_CANCEL, &spCST5BOSSUFR_KNIFE01A, 0},
                           {ST5BOSS_ATK01B, ST5BOSS_ATK01B_CANCEL, &spCST5BOSSUFR_KNIFE01B, 0},
                           {ST5BOSS_ATK02, ST5BOSS_ATK02_CANCEL, &spCST5BOSSUFR_KNIFE02, 1},
                           {ST5BOSS_ATK03, ST5BOSS_ATK03_CANCEL, &spCST5BOSSUFR_SHOCK01, 1},
                           {ST5BOSS_ATK04, ST5BOSS_ATK04_CANCEL, &spCST5BOSSUFR_TORNADO, 2}};
    for (const Case& c : kCases) {
        Ready(b, c.state, true);
        b->m_nPhase = c.phase;
        b->m_fCancelGauge = 0.01f;
        // Ready() does not run the attack's Init, so its effect is made by hand. It gets the
        // address of the attack's pointer, which the cancel uses to find it.
        CSt5BossUfr* effect = new CSt5BossUfr(b, 0, &b->drawMatrix, nullptr, c.effect);
        const int rank = game_->rank;
        HitMsgParam h = Hit(20);
        b->ColliHitMsg(&h);
        EXPECT_EQ(b->nextState, c.cancel) << c.state;
        EXPECT_EQ(*c.effect, nullptr) << c.state;
        // No cleanup runs between the hit and this check, so the killed effect can still be read
        // through the local pointer.
        EXPECT_TRUE(effect->IsKilled()) << c.state;
        // The rank is compared with its value before the hit because it keeps rising from case to
        // case.
        EXPECT_EQ(game_->rank, rank + 1) << c.state;
        // The two looks change at different phases: the cloak switches from phase 1 on, the body's
        // damaged model only in phase 2.
        EXPECT_EQ(b->m_bDamagedModel, c.phase == 2 ? 1 : 0) << c.state;
        EXPECT_EQ(b->m_pCloak->m_nCloakModel, c.phase == 0 ? 0 : 1) << c.state;
        EXPECT_EQ(sbCST5BOSSUFR_BIT_DischargeL, 1) << "the bits fly out again";
    }
}

TEST_F(St5Boss, ACloakTriangleSoundsTheClothAndCountsAnyRecordWithoutDamage) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->m_CloakBody[0], nullptr);
    EXPECT_EQ(b->m_CloakBody[0]->m_Kind, kBodyTriangle);
    // The triangle points into the boss's point array instead of holding a copy, so its shape
    // follows the cloak as the points are updated.
    EXPECT_EQ(b->m_CloakBody[35]->m_pVtx2, &b->m_vCloakPoint[34]);
    InPlay(0);
    // The fictitious kind is tried too because the cloak counts it, whereas the same kind on the
    // body makes no call.
    for (int kind : {kHitMsgDamage, kHitMsgFictitious}) {
        const float life = b->hp;
        const int hits = Hits(0);
        ClearCues();
        HitMsgParam h = Hit(-1, kind);
        b->m_CloakBody[7]->ColliHitMsg(&h);
        EXPECT_EQ(b->hp, life) << kind;
        EXPECT_EQ(Hits(0), hits + 1) << kind;
        // One of three cues is played, so the sum is checked and the test does not depend on which
        // one was drawn.
        EXPECT_EQ(Played(0x12735) + Played(0x12736) + Played(0x12737), 1) << kind;
    }
}

// ---- attacks 1A and 1B ------------------------------------------------------------------------------

TEST_F(St5Boss, AttackOneAOpensItsWindowStrikesOnceAt255AndFlipsTheOrbitWhenItEnds) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Attacking(ST5BOSS_ATK01A);
    ASSERT_NE(b, nullptr);
    // The direction is read before the attack begins, since its end turns it round.
    const int dir = b->m_bCircleDir;
    Frame();
    ASSERT_EQ(b->state, ST5BOSS_ATK01A);
    EXPECT_EQ(b->m_bAtk01AHigh, 1) << "the fight's first 1A is the high one";
    EXPECT_EQ(b->m_bFirstAttack, 0);
    EXPECT_EQ(b->m_bCircling, 1);
    const int life = P(0).life;
    float struckAt = -1.0f;
    int strikes = 0, frames = 0;
    while (b->state == ST5BOSS_ATK01A && frames < 900) {
        // Time and flag are taken before the frame, so a strike found after it is dated by the
        // state time at which that frame began.
        const float t = b->m_fStateTime;
        const int once = b->m_bAttackOnce;
        Frame();
        ++frames;
        if (t > 55.0f && t < 60.0f) {
            EXPECT_EQ(b->m_bCancelMode, 1) << "the window opens at the swing-out";
            EXPECT_NE(spCST5BOSSUFR_KNIFE01A, nullptr);
            EXPECT_FLOAT_EQ(b->m_HeightInterp.end, 100.0f);
        }
        // The flag going from 0 to 1 marks the strike. Counting the changes, not the frames with
        // the flag set, shows that it happens once.
        if (!once && b->m_bAttackOnce) {
            struckAt = t;
            ++strikes;
            EXPECT_EQ(b->m_bCancelMode, 0) << "the strike closes the window";
        }
    }
    EXPECT_GE(struckAt, 255.0f);
    EXPECT_LT(struckAt, 256.0f);
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(P(0).life, life - 1) << "kind 34 on the player";
    // In phase 0 the successor of 1A depends on a random draw, so either result is accepted.
    EXPECT_TRUE(b->state == ST5BOSS_ATK01B || b->state == ST5BOSS_ATK03) << b->state;
    EXPECT_EQ(b->m_bCircleDir, dir ? 0 : 1);
    EXPECT_EQ(spCST5BOSSUFR_KNIFE01A, nullptr);
    EXPECT_EQ(b->m_nPosMode, 0);
}

TEST_F(St5Boss, AttackOneBReversesStrikesAt260AndEndsByItsRadius) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Attacking(ST5BOSS_ATK01B);
    ASSERT_NE(b, nullptr);
    const int dir = b->m_bCircleDir;
    Frame();
    ASSERT_EQ(b->state, ST5BOSS_ATK01B);
    float struckAt = -1.0f;
    int frames = 0, returning = 0;
    bool reversed = false;
    while (b->state == ST5BOSS_ATK01B && frames < 900) {
        const float t = b->m_fStateTime;
        const int once = b->m_bAttackOnce;
        Frame();
        ++frames;
        // The reversal is checked once, on entering the third step or a later one, because the
        // strike later turns the orbit back.
        if (b->m_nSubState >= 3 && !reversed) {
            reversed = true;
            EXPECT_EQ(b->m_bCircleDir, dir ? 0 : 1) << "the reversal";
        }
        if (b->m_nSubState == 5) {
            EXPECT_FLOAT_EQ(b->m_RadiusInterp.end, 200.0f);
            ++returning;
        }
        if (!once && b->m_bAttackOnce) struckAt = t;
    }
    EXPECT_GE(struckAt, 260.0f);
    EXPECT_LT(struckAt, 261.0f);
    EXPECT_EQ(b->m_bCircleDir, dir) << "turned back at the strike";
    // The return's radius runs 120 frames, past its motion's 60.
    EXPECT_EQ(returning, 120);
    EXPECT_TRUE(b->state == ST5BOSS_ATK01A || b->state == ST5BOSS_ATK03) << b->state;
}

TEST_F(St5Boss, ACancelledOneAStaggersUntilItsMotionEndsThenChoosesAgain) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Attacking(ST5BOSS_ATK01A);
    ASSERT_NE(b, nullptr);
    // Seventy frames lie past the opening of the window, at about 55, and well before the strike
    // at 255.
    for (int i = 0; i < 70; ++i) Frame();
    ASSERT_EQ(b->m_bCancelMode, 1);
    ASSERT_NE(spCST5BOSSUFR_KNIFE01A, nullptr);
    const int dir = b->m_bCircleDir;
    // Almost nothing is left in the gauge, so a single hit is sure to cancel.
    b->m_fCancelGauge = 0.01f;
    HitMsgParam h = Hit(20);
    b->ColliHitMsg(&h);
    Frame();
    EXPECT_EQ(b->state, ST5BOSS_ATK01A_CANCEL);
    EXPECT_EQ(b->m_bCircleDir, dir ? 0 : 1) << "1A's Exit";
    EXPECT_EQ(b->m_bCancelMode, 0);
    EXPECT_EQ(spCST5BOSSUFR_KNIFE01A, nullptr);
    int frames = 0;
    while (b->state == ST5BOSS_ATK01A_CANCEL && frames < 400) {
        // The lock must hold through the whole stagger, or further hits could cancel again before
        // it has played out.
        EXPECT_EQ(b->m_bCancelLock, 1);
        Frame();
        ++frames;
    }
    EXPECT_EQ(b->m_bCancelLock, 0);
    EXPECT_TRUE(b->state == ST5BOSS_ATK01B || b->state == ST5BOSS_ATK03) << b->state;
}

// ---- attack 2 -----------------------------------------------------------------------------------

TEST_F(St5Boss, TheLeapIsFiveHundredHighAtPointFourAndDownFromPointEight) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    struct Case {
        float ratio, height;
    };
    // The values follow 500 * sin(180 degrees * ratio / 0.8). At 0.2 that is 500 * sin 45 =
    // 353.55, at 0.4 the full 500, and at 0.8 zero. Past 0.8 the height stays at zero, where the
    // sine would go below the ground.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.2f, 353.55f}, Case{0.4f, 500.0f}, Case{0.8f, 0.0f}, Case{1.0f, 0.0f}}) {
        b->m_fJumpRatio = c.ratio;
        EXPECT_NEAR(b->CalcAtk02Ypos(), c.height, 0.05f) << c.ratio;
    }
}

TEST_F(St5Boss, AttackTwoLeapsWithThreeAfterimagesAndStrikesOnceAt305) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Attacking(ST5BOSS_ATK02);
    ASSERT_NE(b, nullptr);
    const int dir = b->m_bCircleDir;
    Frame();
    ASSERT_EQ(b->state, ST5BOSS_ATK02);
    const int life = P(0).life;
    std::vector<int> images;  // the updates counted from the leap's
    int leap = -1, strikes = 0, frames = 0, dashes = Children<CST5BOSSUFR_DASH>(b);
    float struckAt = -1.0f, peak = 0.0f;
    while (b->state == ST5BOSS_ATK02 && frames < 900) {
        const float t = b->m_fStateTime;
        const int once = b->m_bAttackOnce, step = b->m_nSubState;
        Frame();
        ++frames;
        // The change from step 1 to step 2 is the leap. It is recorded before the afterimages are
        // counted, so one made in the same frame gets the offset 0.
        if (step == 1 && b->m_nSubState == 2) {
            leap = frames;
            EXPECT_EQ(b->m_nPosMode, 2);
            EXPECT_EQ(b->m_bCancelMode, 1) << "the window is open through the leap";
        }
        const int now = Children<CST5BOSSUFR_DASH>(b);
        // Each rise in the number of living afterimages is stored as frames since the leap. The
        // count is then taken over as it stands, so an image that ends lowers the base for the
        // next comparison.
        for (int i = dashes; i < now; ++i) images.push_back(frames - leap);
        dashes = now;
        for (MlTask* c = b->m_child; c; c = c->m_next)
            if (auto* d = dynamic_cast<CST5BOSSUFR_DASH*>(c)) {
                EXPECT_EQ(d->m_own.m[12], 0.0f);
                EXPECT_EQ(d->m_own.m[13], 20.0f) << "raised by 20";
            }
        // The height is sampled only in position mode 2, as the jump ratio has no meaning for the
        // other modes.
        if (b->m_nPosMode == 2) peak = std::max(peak, b->CalcAtk02Ypos());
        if (!once && b->m_bAttackOnce) {
            struckAt = t;
            ++strikes;
            EXPECT_EQ(b->m_bCancelMode, 0);
        }
    }
    ASSERT_GE(leap, 0);
    // Three images, two frames apart, starting with the leap itself.
    EXPECT_EQ(images, (std::vector<int>{0, 2, 4}));
    EXPECT_NEAR(peak, 500.0f, 1.0f);
    EXPECT_GE(struckAt, 305.0f);
    EXPECT_LT(struckAt, 306.0f);
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(P(0).life, life - 1) << "kind 35 on the player";
    EXPECT_EQ(b->m_bCircleDir, dir ? 0 : 1) << "its Exit";
    EXPECT_EQ(spCST5BOSSUFR_KNIFE02, nullptr);
    EXPECT_EQ(b->m_nPosMode, 0);
}

}  // namespace
