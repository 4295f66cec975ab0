// The stage-5 boss and its arena on the data tree's banks 186 (the boss, its cloak and effect
// set) and 162 (the arena's view): the arena's blocks and times, the phases and the choice of the
// next attack, the entrance, the orbit and the moves, the turn, the bits' timers and effects, the
// model choice and the cloak's node 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/bosses/stage4to6/boss_stage_st5.h"
#include "game/bosses/stage4to6/st4to6_bosses.h"
#include "game/bosses/stage4to6/st5boss_ufr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/effects/avp_diamante.h"
#include "tests/game/bosses/stage4to6/st5boss_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/st5boss.h"

namespace {

class St5Boss : public St5BossWorld {
protected:
    CBossStage_St5* Arena() {
        BossMgr_StartBossStage(kBossStageSt5);
        return static_cast<CBossStage_St5*>(pBossMgr->m_pController);
    }
    // The boss made as the stage-5 script makes it.
    static CST5BOSSAI* Boss() {
        SEnemyCreateParam p = {};
        p.id = 26;
        p.type = kSt5BossType;
        p.state = ST5BOSS_WAIT;
        EnemyMgr_CreateBoss(&p);
        return CST5BOSSAI::m_pCurrent;
    }
    // The arena and its boss, two frames on: the boss's effects are made with the arena's set.
    CST5BOSSAI* Fight() {
        arena_ = Arena();
        CST5BOSSAI* b = Boss();
        Frame();
        Frame();
        return b;
    }
    static void SetStep(float s) { pFrameRateMgr->m_frameStep = s; }
    static KfVectorQXGL Cam() {
        KfVectorQXGL c = {0, 0, 0, 1};
        CamCtrlMgr_GetCamPosition(&c);
        return c;
    }
    template <class T>
    static int Children(const MlTask* t) {
        int n = 0;
        for (MlTask* c = t->m_child; c; c = c->m_next) n += !c->IsKilled() && typeid(*c) == typeid(T);
        return n;
    }

    CBossStage_St5* arena_ = nullptr;
};

// ---- the arena ------------------------------------------------------------------------------------

TEST_F(St5Boss, WithoutABossTheFightBlockPassesAtOnceAndTheDefeatsTimeEndsTheStage) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        float step, release, end;
    };
    for (const Case& c : {Case{1.0f, 177.0f, 187.0f}, Case{4.0f, 180.0f, 188.0f}}) {
        SetStep(c.step);
        CBossStage_St5* a = Arena();
        ASSERT_NE(a, nullptr);
        pCamCtrlMgr->SetCamCtrlMode(2, 0, 0.0f);
        Frame();
        ASSERT_NE(BossMgr_GetDiamantePtr(0), nullptr);
        EXPECT_NE(BossMgr_GetDiamantePtr(0)->m_pDataInst, nullptr) << "bank 186's set 0";
        EXPECT_EQ(a->m_iBlockID, kBlockST05ENDINIT) << "89 and 90 pass in the first frame";
        EXPECT_EQ(a->m_fBlockTimer, 0.0f);
        float released = -1.0f, ended = -1.0f;
        while (a->m_iBlockID == kBlockST05ENDINIT && a->m_fBlockTimer < 400.0f) {
            // The frame's block time (the change to block 92 sets it back to 0).
            const float now = a->m_fBlockTimer + c.step;
            Frame();
            if (released < 0.0f && CamCtrlMgr_GetCamCtrlMode() == 0) released = now;
            if (a->m_iBlockID != kBlockST05ENDINIT) ended = now;
        }
        EXPECT_EQ(released, c.release) << c.step;
        EXPECT_EQ(ended, c.end) << c.step;
        EXPECT_EQ(BossMgr_IsBossStageEnd(), 0);
        Frame();
        EXPECT_EQ(a->m_iBlockID, kBlockST05END);
        EXPECT_EQ(BossMgr_IsBossStageEnd(), 1) << "after block 92's frame";
        BossMgr_FinishBossStage();
        Frame();
    }
}

TEST_F(St5Boss, TheFightBlockHoldsWhileTheBossLivesAndALifeOfZeroIsTheDefeat) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(arena_->m_iBlockID, kBlockST05MAIN);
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
    EXPECT_FLOAT_EQ(max, 240.0f * Difficulty_GetBossHPRate());
    struct Case {
        float share;
        int phase;
    };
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
    constexpr int kNone = -1;  // one choice: no draw
    struct Case {
        int phase;
        ENEMYSTATEDEF from;
        int bit;
        ENEMYSTATEDEF next;
    };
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
        for (;; ++seed) {
            uint64_t s = seed;
            if (c.bit == kNone || int(Kov4RandomStep(&s) & 1u) == c.bit) break;
        }
        Kov4RandomSeedI(seed);
        const uint64_t before = _kov4_random_seed_int;
        b->state = c.from;
        b->m_nPhase = c.phase;
        b->stateLevel = STATELV_NONE;
        b->SetNextState();
        EXPECT_EQ(b->nextState, c.next) << "phase " << c.phase << " from " << c.from << " bit " << c.bit;
        EXPECT_EQ(b->stateLevel, STATELV_NORMAL);
        EXPECT_EQ(_kov4_random_seed_int != before, c.bit != kNone) << "a draw only where two may follow";
    }
    b->stateLevel = STATELV_NONE;
}

// ---- the entrance ---------------------------------------------------------------------------------

TEST_F(St5Boss, TheEntranceWaitsOnTheStateTimeThenDischargesTheBitsAndStartsAttackOneA) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        float step;
        int frame;
    };
    for (const Case& c : {Case{1.0f, 151}, Case{4.0f, 39}}) {
        SetStep(c.step);
        arena_ = Arena();
        CST5BOSSAI* b = Boss();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->state, ST5BOSS_WAIT);
        EXPECT_EQ(b->m_bMantSePlaying, b->m_bMantSeNone ? 0 : 1) << "the cloak's loop";
        int n = 0;
        while (b->state == ST5BOSS_WAIT && n < 400) {
            Frame();
            ++n;
        }
        EXPECT_EQ(n, c.frame) << c.step;
        EXPECT_EQ(b->state, ST5BOSS_PRESTART);
        EXPECT_EQ(sbCST5BOSSUFR_BIT_DischargeL, 0) << "not yet";
        Frame();
        EXPECT_EQ(b->state, ST5BOSS_ATK01A);
        EXPECT_EQ(b->m_bMantSePlaying, 0);
        EXPECT_EQ(sbCST5BOSSUFR_BIT_DischargeL, 1);
        EXPECT_EQ(sbCST5BOSSUFR_BIT_DischargeR, 1);
        EXPECT_EQ(sbCST5BOSSUFR_AURA01_Flg, 1);
        EXPECT_EQ(Played(St5Cue(1)), 1) << "the discharge's cue";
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
    for (int dir : {1, 0}) {
        b->m_bCircleDir = dir;
        const int a = b->m_nCircleAngle;
        b->CircleMove();
        EXPECT_EQ(b->m_nCircleAngle - a, dir ? 72 : -72);
    }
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
    const int given = 0x1000;
    struct Case {
        int dir;
        unsigned jump;
        const int* step;
        int turn, mode;
    };
    const Case kCases[] = {{1, 0, nullptr, 0x8800, 1}, {0, 0, nullptr, 0x7800, 1}, {1, 1, nullptr, 0x8400, 2},
                           {0, 1, nullptr, 0x7C00, 2}, {1, 0, &given, 0x1000, 1}, {0, 0, &given, 0x1000, 1}};
    for (const Case& c : kCases) {
        b->m_bCircleDir = c.dir;
        const int a = b->m_nCircleAngle;
        b->InitInterp(60.0f, c.step, c.jump);
        EXPECT_EQ((b->m_nCircleAngle - a) & 0xFFFF, c.turn) << c.dir << c.jump;
        EXPECT_EQ(b->m_nPosMode, c.mode);
        EXPECT_FLOAT_EQ(b->m_fInterpStep, 1.0f / 60.0f);
        EXPECT_EQ(b->m_fInterpRatio, 0.0f);
        const KfVectorQXGL cam = Cam();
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
    for (const Case& c : {Case{{0, 100, 0, 1}, 0, 0x4000}, Case{{0, 100, 100, 1}, 0x8000, 0x2000},
                          Case{{100, 0, 0, 1}, 0xC000, 0}}) {
        KfVectorQXGL p = {cam.x + c.offset.x, cam.y + c.offset.y, cam.z + c.offset.z, 1.0f};
        b->SetBasePosQuick(p);
        b->CalcAndSetRotatiton();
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
    for (int i = 0; i < 6; ++i) a.Step(1.0f);
    EXPECT_EQ(a.value, 10.0f);
    EXPECT_EQ(a.elapsed, 4.0f);
    CalcInterpolate still;
    still.end = 10.0f, still.start = 0.0f, still.value = 5.0f;
    still.Step(1.0f);
    EXPECT_EQ(still.value, 5.0f);
    // A sway steps its angle once a call whatever the frame step.
    CalcSimpleCurve s;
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
        for (int i = 0; i < kSt5BossBits; ++i) EXPECT_EQ(spCST5BOSSUFR_BIT[i]->m_hidden, i % 2 ? 0 : 1) << i;
    }
    b->ReqDischarge();
    for (CUfrCoordinate* bit : spCST5BOSSUFR_BIT) EXPECT_EQ(bit->m_hidden, 0) << "all shown again";
    EXPECT_EQ(spCST5BOSSUFR_AURA01->m_hidden, 1);
    int n = 0;
    SetStep(2.0f);
    while (sbCST5BOSSUFR_BIT_DischargeL && n < 200) {
        b->StepBitTimers();
        ++n;
    }
    EXPECT_EQ(n, 30) << "out of the hands in 30 frames, whatever the step";
    EXPECT_EQ(sfCST5BOSSUFR_BIT_TimeL, 1.0f);
    for (; n < 72; ++n) b->StepBitTimers();
    EXPECT_EQ(spCST5BOSSUFR_AURA01->m_hidden, 1);
    b->StepBitTimers();
    EXPECT_EQ(spCST5BOSSUFR_AURA01->m_hidden, 0) << "145 frames at step 2: the 73rd";
}

TEST_F(St5Boss, AnEffectThatGoesClearsOnlyItsOwnPointerAndIsMadeAgainTheNextFrame) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    spCST5BOSSUFR_BIT[3]->m_hidden = 1;
    spCST5BOSSUFR_BIT[3]->Kill();
    tasks_->ExecCleanUp();
    for (int i = 0; i < kSt5BossBits; ++i) EXPECT_EQ(spCST5BOSSUFR_BIT[i] == nullptr, i == 3) << i;
    EXPECT_NE(spCST5BOSSUFR_AURA01, nullptr);
    Frame();
    ASSERT_NE(spCST5BOSSUFR_BIT[3], nullptr);
    EXPECT_EQ(spCST5BOSSUFR_BIT[3]->m_hidden, 0);
    EXPECT_EQ(Children<CST5BOSSUFR_BIT>(b), kSt5BossBits);
}

TEST_F(St5Boss, WithoutTheEffectSetTheEffectsEndAtOnceAndComeTheFrameAfterTheArenaMakesIt) {
    STAGE_WORLD_OR_SKIP();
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
    float lowest = 0.0f, highest = 0.0f;
    for (int f = 0; f < 60; ++f) {
        Frame();
        KfMatrixQXGL n;
        cloak->GetNodeMatrix(n, 1);
        EXPECT_EQ(n.m[12], 0.0f);
        EXPECT_EQ(n.m[13], 0.0f);
        EXPECT_EQ(n.m[14], 0.0f);
        KfMatrixQXGL row;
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
    b->ChoiceDamaged();
    for (int i = 0; i < 5; ++i) Frame();
    KfVectorQXGL centre, base;
    b->GetCenterPos(centre);
    b->GetBasePos(base);
    EXPECT_EQ(centre.x, base.x);
    EXPECT_EQ(centre.y, base.y);
    EXPECT_EQ(centre.z, base.z);
}

}  // namespace
