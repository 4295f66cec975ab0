// The stage-1 boss's fight on the bosses' world, the arena's block and camera frame set by the
// test (the controller stands still): its route through the areas, the grab count, the cost of
// its hits by part, visit and immortality, the killing word, and the sub-weapon windows.
#include <gtest/gtest.h>

#include "game/bosses/common/boss_stage_base.h"
#include "game/bosses/common/boss_stage_st1a.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/core/frame_rate.h"
#include "game/bosses/common/st1to3_bosses.h"
#include "game/combat/hit_msg.h"
#include "game/director/evt_mgr.h"
#include "tests/game/bosses/common/boss_world.h"

namespace {

constexpr int kLongWalk = 35;

class St1BossFight : public BossWorld {
protected:
    // The fight's boss (its spawn state the wait) in an arena standing at `block`.
    CST1BOSSAI* Fight(int block) {
        Play();
        BossMgr_StartBossStage(0);
        Frame();
        SEnemyCreateParam p = {};
        p.id = 90;
        p.type = 33;
        p.state = ST1BOSS_WAIT;
        EnemyMgr_CreateBoss(&p);
        CST1BOSSAI* b = pEnemyMgr ? dynamic_cast<CST1BOSSAI*>(pEnemyMgr->m_pBoss) : nullptr;
        controller_ = static_cast<CBossStageBase*>(pBossMgr->m_pController);
        controller_->m_flag |= kMlTaskSkipAll;
        // A camera motion long enough for every frame the tests set (the arena's walk of 1020).
        const KfVectorQXGL at = {0.0f, 0.0f, 0.0f, 1.0f};
        pCamCtrlMgr->SetCamMotion(kSt1aCameraBank, kLongWalk, 0, 0.0f, &at, 0);
        At(block, 0.0f);
        return b;
    }
    // The boss past its prestart, in area 01's first visit on block 5; null when it is not.
    CST1BOSSAI* InAreaOne() {
        CST1BOSSAI* b = Fight(kBlockST01AEVENT);
        if (!b) return nullptr;
        Frame();
        At(kBlockST01ABLOCK0101, 0.0f);
        Frame();
        Frame();
        return b->state == ST1BOSS_AREA01 ? b : nullptr;
    }
    void At(int block, float frame) {
        controller_->ChangeBlock(block);
        SetCamFrame(frame);
    }
    // Frames at `block` from `from` on, `step` camera frames each (the frame step), until `to`
    // or `until` holds.
    template <class P> void Run(int block, float from, float to, P until, float step = 1.0f) {
        pFrameRateMgr->m_frameStep = step;
        for (float f = from; f <= to; f += step) {
            At(block, f);
            Frame();
            if (until()) break;
        }
        pFrameRateMgr->m_frameStep = 1.0f;
    }
    static HitMsgParam Shot(int part, int player = 0) {
        HitMsgParam h{};
        h.kind = kHitMsgDamage;
        h.player = player;
        h.noPoint = 1;
        h.part = part;
        return h;
    }
    // A visit's window open on a full gauge: breakable, damage on.
    static void Breakable(CST1BOSSAI* b, int visit) {
        b->m_iVisit = visit;
        b->m_bBroken = 0;
        b->OpenCancelWindow(1.0f);
        b->OffImmortal(0);
        b->damageEnable = 1;
    }

    CBossStageBase* controller_ = nullptr;
};

TEST_F(St1BossFight, TheRouteRunsPrestartAreaOneAndOnBreakingTheSlopeThenTheDropKick) {
    STAGE_WORLD_OR_SKIP();
    CST1BOSSAI* b = Fight(kBlockST01AEVENT);
    ASSERT_NE(b, nullptr);
    Frame();
    Frame();
    EXPECT_EQ(b->state, ST1BOSS_PRESTART);
    EXPECT_EQ(b->m_iMotionNo, 42);
    At(kBlockST01ABLOCK0101, 0.0f);
    Frame();
    Frame();
    ASSERT_EQ(b->state, ST1BOSS_AREA01);
    EXPECT_EQ(b->m_iVisit, 0);
    // Shot empty in its window: the break asks for the next block and the boss waits.
    Run(kBlockST01ABLOCK0101, 1.0f, 60.0f, [&] { return b->m_iLocalState == 2 && !b->m_bImmortal; });
    ASSERT_FALSE(b->m_bImmortal);
    b->damageEnable = 1;
    for (int i = 0; i < 100 && !b->m_bBroken; ++i) {
        HitMsgParam h = Shot(111);
        b->ColliHitMsg(&h);
    }
    ASSERT_EQ(b->m_bBroken, 1);
    Frame();
    EXPECT_EQ(b->m_iPhase, 2);
    Run(kBlockST01ABLOCK0103, 100.0f, 119.0f, [] { return false; });
    EXPECT_EQ(b->m_iPhase, 2) << "block 7 waits for frame 120";
    Run(kBlockST01ABLOCK0103, 120.0f, 121.0f, [] { return false; });
    EXPECT_EQ(b->m_iPhase, 22);
    At(kBlockST01ABLOCK0201, 0.0f);
    Frame();
    Frame();
    ASSERT_EQ(b->state, ST1BOSS_AREA03);
    EXPECT_EQ(b->m_iVisit, 1);
    // The slope's grab and release, then its phase 2 waits for block 12.
    b->m_iPhase = 2;
    At(kBlockST01ABLOCK0301, 0.0f);
    Frame();
    Frame();
    EXPECT_EQ(b->state, ST1BOSS_AREA06);
    EXPECT_EQ(b->m_iVisit, 2);
    EXPECT_EQ(b->m_fKickSync, 190.0f);
}

// The walks' root movement carries the boss to where the script puts it back after them: area
// 01's first visit from its base ahead by 355.5356 over the three loops of its walk.
TEST_F(St1BossFight, AreaOnesWalkEndsWhereItsPlaceAfterTheWalkIs) {
    STAGE_WORLD_OR_SKIP();
    CST1BOSSAI* b = InAreaOne();
    ASSERT_NE(b, nullptr);
    const KfVectorQXGL from = b->basePos;
    Run(kBlockST01ABLOCK0101, 1.0f, 179.0f, [] { return false; });
    EXPECT_EQ(b->m_iMotionNo, 42) << "still walking";
    EXPECT_GT(b->basePos.z - from.z, 300.0f);
    Run(kBlockST01ABLOCK0101, 180.0f, 200.0f, [] { return false; });
    EXPECT_NE(b->m_iMotionNo, 42) << "the walk has ended";
    EXPECT_NEAR(b->basePos.x, b->m_vBasePos.x, 1.0f);
    EXPECT_NEAR(b->basePos.z, b->m_vBasePos.z, 4.0f);
}

// Unbroken, the grab runs to its end and area 01 comes again on its restart block, on its
// second pass; the fifth grab in a row has the fixed escape gauge and the count starts again.
TEST_F(St1BossFight, UnbrokenAreaOneRepeatsOnItsSecondPassAndTheFifthGrabHasTheFixedGauge) {
    STAGE_WORLD_OR_SKIP();
    CST1BOSSAI* b = InAreaOne();
    ASSERT_NE(b, nullptr);
    // Four frames a frame: the walk, the grab and its damage take the frames they wait for.
    Run(kBlockST01ABLOCK0101, 4.0f, 364.0f, [] { return false; }, 4.0f);
    Run(kBlockST01ABLOCK0102, 368.0f, 900.0f, [&] { return b->m_iPhase == 10000; }, 4.0f);
    ASSERT_EQ(b->m_iPhase, 10000) << "the grab's table ran out";
    EXPECT_EQ(b->m_iStep, 4) << "the grab reached its damage";
    EXPECT_EQ(CST1BOSSAI::s_iGachatimes, 0) << "the damage blow resets the count";
    At(kBlockST01ABLOCK0101, 0.0f);
    Frame();
    Frame();
    EXPECT_EQ(b->state, ST1BOSS_AREA01);
    EXPECT_EQ(b->m_bSecond01, 1);
    EXPECT_EQ(b->m_iPhase, 0);
    // The count of grabs in a row: four ranks of the area, then the fixed gauge.
    CST1BOSSAI::s_iGachatimes = 4;
    b->m_iStep = 0;
    b->m_iLocalState = 3;
    At(kBlockST01ABLOCK0102, 420.0f);
    b->m_fCamFrame = 420.0f;
    pPlayerMgr->caught = 0;
    b->GrabStep(0);
    EXPECT_EQ(b->m_iStep, 1);
    EXPECT_EQ(CST1BOSSAI::s_iGachatimes, 0);
    EXPECT_EQ(pPlayerMgr->gaugeMax, 500.0f) << "the fixed gauge of one player";
}

TEST_F(St1BossFight, AShotCostsTheGaugeByPartVisitAndImmortality) {
    STAGE_WORLD_OR_SKIP();
    CST1BOSSAI* b = Fight(kBlockST01ABLOCK0301);
    ASSERT_NE(b, nullptr);
    game_->rank = 0;
    struct Case {
        int part;
        bool immortal;
        float gauge, left;
    };
    const Case kCases[] = {
        {111, false, 50.0f, 50.0f - 3.75f}, {31, false, 50.0f, 50.0f - 0.25f},
        {-1, true, 0.5f, 0.5f},             {-1, true, 4.0f, 1.0f},
        {111, true, 1.05f, 0.8f},           {111, true, 0.9f, 0.9f},
    };
    for (const Case& c : kCases) {
        Breakable(b, 2);
        b->m_fCancelGauge = c.gauge;
        if (c.immortal) b->OnImmortal(0);
        HitMsgParam h = Shot(c.part);
        b->ColliHitMsg(&h);
        EXPECT_NEAR(b->m_fCancelGauge, c.left, 1e-4f) << "part " << c.part << " gauge " << c.gauge;
        EXPECT_EQ(b->m_bCancelReached, 0) << "part " << c.part;
    }
}

TEST_F(St1BossFight, TheLastVisitsBreakFinishesTheBossAndNamesItsKiller) {
    STAGE_WORLD_OR_SKIP();
    for (int player : {0, 1}) {
        CST1BOSSAI* b = Fight(kBlockST01ABLOCK0601);
        ASSERT_NE(b, nullptr);
        Breakable(b, 5);
        b->m_fCancelGauge = 2.0f;
        HitMsgParam h = Shot(111, player);
        b->ColliHitMsg(&h);
        EXPECT_EQ(b->m_bCancelReached, 1);
        EXPECT_FALSE(b->hp > 0.0f) << "the break adds 500";
        EXPECT_EQ(EvtMgr_GetRouteValue(), player == 0 ? 291 : 292);
        EXPECT_EQ(b->m_bBroken, 1);
        EnemyMgr_KillBoss();
        Frame();
        Frame();
        BossMgr_FinishBossStage();
        Frame();
    }
}

// The window of area 01's first visit ends before frame 277; the aim picks the motion; the
// gauge breaks 75 frames later from inside, immortal as the boss is; a second sub-weapon in the
// meantime is refused and neither takes the credit nor moves the break.
TEST_F(St1BossFight, ASwallowedSubWeaponBreaksTheGaugeSeventyFiveFramesLater) {
    STAGE_WORLD_OR_SKIP();
    CST1BOSSAI* b = InAreaOne();
    ASSERT_NE(b, nullptr);
    b->m_fCamFrame = 277.0f;
    EXPECT_EQ(CST1BOSSAI::IsEatSubweapon(0.5f, 0, 0), 0);
    b->m_iVisit = 4;
    b->m_fCamFrame = 276.0f;
    EXPECT_EQ(CST1BOSSAI::IsEatSubweapon(0.5f, 0, 0), 0) << "another visit's window";
    b->m_iVisit = 0;
    struct Aim {
        float aim;
        int motion;
    };
    for (const Aim& a : {Aim{0.2f, 36}, Aim{0.8f, 35}, Aim{0.5f, 34}}) {
        b->m_bEating = 0;
        b->m_fCamFrame = 276.0f;
        EXPECT_EQ(CST1BOSSAI::IsEatSubweapon(a.aim, 1, 0), 1) << a.aim;
        EXPECT_EQ(b->m_iMotionNo, a.motion) << a.aim;
    }
    EXPECT_EQ(b->m_iEater, 1);
    EXPECT_EQ(b->m_fEatFrame, 276.0f);
    b->m_fCamFrame = 280.0f;
    EXPECT_EQ(CST1BOSSAI::IsEatSubweapon(0.5f, 0, 0), 0) << "one swallow at a time";
    EXPECT_EQ(b->m_iEater, 1);
    EXPECT_EQ(b->m_fEatFrame, 276.0f);
    b->damageEnable = 1;
    const float gauge = b->m_fCancelGauge;
    ASSERT_GT(gauge, 0.0f);
    Run(kBlockST01ABLOCK0101, 277.0f, 350.0f, [&] { return b->state == ST1BOSS_SUBWEAPON && b->m_bCancelReached; });
    EXPECT_EQ(b->m_bCancelReached, 0) << "before 75 frames";
    Run(kBlockST01ABLOCK0101, 351.0f, 352.0f, [] { return false; });
    EXPECT_EQ(b->m_bCancelReached, 1);
    EXPECT_EQ(b->m_bBroken, 1);
    EXPECT_EQ(b->m_fCancelGauge, 0.0f);
    EXPECT_EQ(b->state, ST1BOSS_AREA01);
    EXPECT_EQ(b->m_iVisit, 0) << "back in its area as it was";
}

}  // namespace
