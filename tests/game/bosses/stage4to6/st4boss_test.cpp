// The stage-4 boss on the data tree's banks 185 (its body and motions), 154 and 160 (its arena
// and effect set): what its hits count against the cancel amount and the cancel they reach,
// the motion timeline, the effect-command slot, the area-1 fall, the area-2 strikes and the
// area-4 points.
#include <gtest/gtest.h>

#include <typeinfo>

#include "game/bosses/stage4to6/boss_stage_st4.h"
#include "game/bosses/stage4to6/st4boss_ufr.h"
#include "game/bosses/stage4to6/st4to6_bosses.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "tests/game/bosses/common/boss_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/datatree.h"

namespace {

// Puts the stage-4 boss into a chosen block, state or sub-state and calls its handlers directly,
// mostly without running frames, so each rule can be seen alone. Start makes the arena before the
// boss, because the boss asks the arena whether cancels are allowed and reports them there. Hits
// travel from a made-up message into the cancel gauge, then to the arena's request flag and the
// rank. Player scores, the camera's shake and the effect pool are shared state, so several tests
// compare values before and after a call.
class St4Boss : public BossWorld {
protected:
    void Banks() override {
        BossWorld::Banks();
        WriteBank(kDtSt4CameraBank, [](BankWriter* w) { DtMovingContent(kDtSt4CameraBank, w); });
        WriteBank(160, [](BankWriter* w) { DtStageContent(160, w); });
        WriteBank(kDtSt4BossBank, [](BankWriter* w) { DtBossContent(kDtSt4BossBank, w); });
    }
    // The arena in `block`, with its boss made as the script makes it.
    CST4BOSSAI* Start(int block = kBlockST04BLOCK0101A, ENEMYSTATEDEF first = ST4BOSS_AREA01) {
        BossMgr_StartBossStage(3);
        arena_ = static_cast<CBossStage_St4*>(pBossMgr->m_pController);
        SEnemyCreateParam p = {};
        p.id = 25;
        p.type = 36;
        p.state = first;
        EnemyMgr_CreateBoss(&p);
        // The block is changed after the boss exists and no frame is run, so a test begins in
        // exactly this block.
        if (arena_) arena_->ChangeBlock(block);
        return pST4BOSSAI;
    }
    static HitMsgParam Hit(int part, int player = 0) {
        HitMsgParam h = {};
        h.kind = kHitMsgDamage;
        h.player = player;
        h.part = part;
        h.dir[2] = -1.0f;
        return h;
    }
    // Counts the filled places of the boss's trunk pool; callers compare two counts to see whether
    // a call added a spark.
    static int PoolUsed(const CST4BOSSAI* b) {
        int n = 0;
        for (CTrunk* t : b->m_pPoolTrunk) n += t != nullptr;
        return n;
    }
    template <class T>
    static int Children(const MlTask* t) {
        int n = 0;
        // Killed children stay linked until they are deleted, so they are skipped. The typeid
        // comparison takes the exact class and leaves out derived ones.
        for (MlTask* c = t->m_child; c; c = c->m_next) n += !c->IsKilled() && typeid(*c) == typeid(T);
        return n;
    }
    static int Hits(int player) { return pPlayerMgr->GetPlayerParam(player, 4, 0, 0); }
    // Player i in play, or out of it.
    void InPlay(int i, bool on = true) { P(i).mode = on ? kPlPlay : kPlWait; }

    CBossStage_St4* arena_ = nullptr;
};

TEST_F(St4Boss, AHitCountsByPartPlayersAndRankAgainstTheCancelAmount) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        const char* what;
        int part, twoPlayers, rank, guard;
        float counted;
        int spark, hitMessage;
    };
    // A blast comes with part -1 and counts 2400 but gives neither spark nor player message. The
    // guarded weak point is the reverse: nothing is counted, yet both still come.
    const Case kCases[] = {
        {"weak point, one player, rank 0", kSt4BossWeakPart, 0, 0, 0, 175.0f, 1, 1},
        {"weak point, two players, rank 15", kSt4BossWeakPart, 1, 15, 0, 62.0f, 1, 1},
        {"a blast", -1, 0, 0, 0, 2400.0f, 0, 0},
        {"another part", 20, 0, 0, 0, 10.0f, 1, 1},
        {"the weak point guarded", kSt4BossWeakPart, 0, 0, 1, 0.0f, 1, 1},
    };
    CST4BOSSAI* b = Start(kBlockST04BLOCK0101A);
    ASSERT_NE(b, nullptr);
    // Hits count only in blocks that allow a cancel; without this the zero differences would say
    // nothing about the parts.
    ASSERT_EQ(BossMgr_CanBossAttackCancel(), 1);
    InPlay(0);
    for (const Case& c : kCases) {
        InPlay(1, c.twoPlayers);
        game_->rank = c.rank;
        b->m_bGuard = c.guard;
        // Far above the largest count of 2400, so no row can reach the cancel and change what the
        // next row measures.
        b->m_fCancelGaugeMax = b->m_fCancelGauge = 100000.0f;
        // No frame runs between rows, so earlier sparks may still be in the pool; the difference
        // isolates this hit's own.
        const int pool = PoolUsed(b), hits = Hits(0);
        HitMsgParam h = Hit(c.part);
        b->ColliHitMsg(&h);
        EXPECT_FLOAT_EQ(100000.0f - b->m_fCancelGauge, c.counted) << c.what;
        EXPECT_EQ(PoolUsed(b) - pool, c.spark) << c.what;
        EXPECT_EQ(Hits(0) - hits, c.hitMessage) << c.what;
        EXPECT_EQ(b->m_bCancelReport, 0) << c.what;
    }
}

TEST_F(St4Boss, TheHitThatUsesUpTheRestCancelsOnceAndRaisesTheRankOnce) {
    STAGE_WORLD_OR_SKIP();
    CST4BOSSAI* b = Start(kBlockST04BLOCK0101A);
    ASSERT_NE(b, nullptr);
    game_->rank = 0;
    // Exactly what one weak-point hit counts at rank 0 with one player, so the gauge reaches 0
    // with nothing over. This pins the limit itself: a rest of 0 is enough for the cancel.
    b->m_fCancelGauge = 175.0f;
    HitMsgParam h = Hit(kSt4BossWeakPart);
    b->ColliHitMsg(&h);
    EXPECT_EQ(b->m_bCancelReached, 1);
    EXPECT_EQ(b->m_fCancelGauge, 0.0f);
    EXPECT_EQ(b->m_bCancelReport, 1);
    EXPECT_EQ(arena_->m_bAttackCancelReq, 1);
    const int rank = game_->rank;
    EXPECT_GT(rank, 0);
    // Cleared by hand, or the flag left by the first hit would hide a second report.
    arena_->m_bAttackCancelReq = 0;
    b->ColliHitMsg(&h);
    EXPECT_EQ(arena_->m_bAttackCancelReq, 0) << "reported once";
    EXPECT_EQ(game_->rank, rank);
    // Outside the arena's cancel blocks nothing counts.
    arena_->ChangeBlock(kBlockST04BLOCK0101B);
    // Less than the 175 of this hit, so a hit that counted would empty the gauge and could not go
    // unseen.
    b->m_fCancelGauge = 50.0f;
    b->ColliHitMsg(&h);
    EXPECT_EQ(b->m_fCancelGauge, 50.0f);
}

TEST_F(St4Boss, TheTimelineFiresOneEntryAFrameInTableOrderAndRestartsOnAWrap) {
    STAGE_WORLD_OR_SKIP();
    CST4BOSSAI* b = Start();
    ASSERT_NE(b, nullptr);
    b->StartMotion(23, 0);
    ASSERT_EQ(b->m_motionNo, 23);
    // At frame 70 the entries 10, 62 and 43 are all due at once, yet each SndProc call takes one.
    // 43 comes after 62 because the walk goes by place in the row, not by frame.
    b->SetFrameNo(70.0f);
    const CCamCtrlMgr::CamCtrlWork& w = *pCamCtrlMgr->GetWork();
    // Row 17: 10, 62, then 43 (shake 1), then 80 waits for its frame.
    for (int expect : {1, 2}) {
        b->SndProc();
        EXPECT_EQ(b->m_iSoundIndex, expect);
        EXPECT_EQ(w.shakeActive, 0);
    }
    b->SndProc();
    EXPECT_EQ(b->m_iSoundIndex, 3);
    EXPECT_EQ(w.shakeActive, 1);
    EXPECT_EQ(w.shakeLength, 20.0f);
    // The next entry is for frame 80, which 70 has not reached, so the index stays at 3.
    b->SndProc();
    EXPECT_EQ(b->m_iSoundIndex, 3);
    // A wrap sends the index back to 0 and the same call then fires entry 0, which is why 1 is
    // read and not 0.
    b->m_current.wrapped = 1;
    b->SndProc();
    EXPECT_EQ(b->m_iSoundIndex, 1) << "from entry 0 again";
    b->m_current.wrapped = 0;
    // A row's walk ends with its fifteenth entry.
    b->m_iSoundIndex = kSt4BossSoundEntries;
    // The index already stands one past the last entry, so the call must neither read the row nor
    // move on.
    b->SndProc();
    EXPECT_EQ(b->m_iSoundIndex, kSt4BossSoundEntries);
    // Shake 3.
    b->RunShake(3);
    EXPECT_EQ(w.shakeVector.y, 3.0f);
    EXPECT_EQ(w.shakeVector.z, 0.5f);
    EXPECT_EQ(w.shakeLength, 30.0f);
    EXPECT_EQ(w.shakeRoll, 256);
    EXPECT_EQ(w.shakeType, 2);
    // A start at a later frame skips the entries before it.
    b->StartMotion(7, 0, 56.0f);
    // Starting at 56 passes over three entries, so sounds and shakes before that frame are not
    // played late.
    EXPECT_EQ(b->m_iSoundIndex, 3);
}

TEST_F(St4Boss, AFullPoolDropsTrunksButKindSixStillMakesItsTwoCommands) {
    STAGE_WORLD_OR_SKIP();
    CST4BOSSAI* b = Start();
    ASSERT_NE(b, nullptr);
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    // Filled until the pool refuses; the return value is the loop's condition, so the body has
    // nothing to do.
    while (b->PoolEffect(0, unit, kEnvGameScene)) {
    }
    ASSERT_EQ(PoolUsed(b), kSt4BossPoolSlots);
    // The two commands are child tasks of the boss, not pool trunks, so a full pool cannot keep
    // them from being made.
    b->RunEffect(6);
    EXPECT_EQ(Children<CST4BOSSUFR_EYE>(b), 1);
    EXPECT_EQ(Children<CST4BOSSUFR_SLAVER>(b), 1);
    EXPECT_EQ(b->PoolEffect(0, unit, kEnvGameScene), 0);
}

TEST_F(St4Boss, AnEndedWaitEffectLeavesTheSlotEmptyAndAreaFourReplacesItSafely) {
    STAGE_WORLD_OR_SKIP();
    CST4BOSSAI* b = Start();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->m_pEffectCmd, nullptr);
    EXPECT_EQ(typeid(*b->m_pEffectCmd), typeid(CST4BOSSUFR_WAIT01));
    // The slot must become null when the task goes by itself; a pointer left behind would be used
    // again when area 4 replaces the effect. The limit of 120 frames ends the wait if it never
    // does.
    for (int i = 0; i < 120 && b->m_pEffectCmd; ++i) Frame();
    EXPECT_EQ(b->m_pEffectCmd, nullptr) << "its trunk ended and the task went";
    b->SetState(ST4BOSS_AREA04_START, STATELV_BOSS);
    Frame();
    ASSERT_NE(b->m_pEffectCmd, nullptr);
    EXPECT_EQ(typeid(*b->m_pEffectCmd), typeid(CST4BOSSUFR_WAIT02));
    EnemyMgr_KillBoss();
    Frame();
    EXPECT_EQ(pST4BOSSAI, nullptr);
}

TEST_F(St4Boss, ACancelLateInTheAreaOneStrikeFallsEarlierItStaggers) {
    STAGE_WORLD_OR_SKIP();
    CST4BOSSAI* b = Start();
    ASSERT_NE(b, nullptr);
    // The frames lie on either side of 75: a cancel at 80 goes to the fall, sub-state 7, and one
    // at 60 to the stagger, sub-state 9.
    for (const float frame : {80.0f, 60.0f}) {
        b->ChangeSubState(4);
        b->SetFrameNo(frame);
        // The fall's first speed is half the height gained since the cached position, so a low
        // cached height forces an upward start. With the boss at height 0 the gain would be 4 and
        // the speed 2.
        b->m_vCachedPos.y = -4.0f;
        b->m_bCancelReport = 1;
        b->ST4BOSS_AREA01_Exec();
        EXPECT_EQ(b->m_bGuard, 1);
        if (frame < 75.0f) {
            EXPECT_EQ(b->m_iSubState, 9);
            continue;
        }
        ASSERT_EQ(b->m_iSubState, 7);
        KfVectorQXGL p;
        b->GetPos(p);
        EXPECT_EQ(b->m_vFallVelocity.z, -2.0f);
        const float v = b->m_vFallVelocity.y;
        EXPECT_GT(v, 0.0f) << "half the last frame's rise";
        const float start = b->m_fFallHeight;
        b->ST4BOSS_AREA01_Exec();
        EXPECT_FLOAT_EQ(b->m_vFallVelocity.y, v - 0.27222222f);
        // The speed is lowered first and the new speed is then added to the height; the other
        // order would leave the height 0.27222222 higher after this update.
        EXPECT_FLOAT_EQ(b->m_fFallHeight, start + v - 0.27222222f);
        for (int i = 0; i < 200 && b->m_iSubState == 7; ++i) b->ST4BOSS_AREA01_Exec();
        EXPECT_EQ(b->m_iSubState, 8) << "landed";
        // Landing sets the height to exactly 0, so the depth of the last step below the ground is
        // not kept.
        EXPECT_EQ(b->m_fFallHeight, 0.0f);
    }
}

TEST_F(St4Boss, AreaTwoStrikesOnlyOnTheThirdPassAndTheSecondLeavesTheWeakPointOpen) {
    STAGE_WORLD_OR_SKIP();
    CST4BOSSAI* b = Start(kBlockST04BLOCK0201A, ST4BOSS_AREA02);
    ASSERT_NE(b, nullptr);
    for (const int sub : {15, 18}) {
        b->ChangeSubState(sub);
        b->SetFrameNo(95.0f);
        b->m_bAttackPending = 1;
        b->m_bGuard = 0;
        // The count is of finished passes: 1 means the second is playing and the strike must hold
        // back, 2 means the third. The frame is 95 in both, so the pass alone decides.
        b->m_endCount = 1;
        b->ST4BOSS_AREA02_Exec();
        EXPECT_EQ(b->m_bAttackPending, 1) << sub;
        b->m_endCount = 2;
        b->ST4BOSS_AREA02_Exec();
        EXPECT_EQ(b->m_bAttackPending, 0) << sub;
        // Guard was cleared above, so 1 shows that sub-state 15 closes the weak point as it
        // strikes, while 18 leaves it as it was.
        EXPECT_EQ(b->m_bGuard, sub == 15 ? 1 : 0) << sub;
    }
}

TEST_F(St4Boss, TheAreaFourBlowPaysTheHarderShakerAndOnATiePlayerZeroUnlessOneIsAlone) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        float a, b;
        int second;  // player 1 in play (alone when player 0 is out)
        int firstOut;
        int paid;
    };
    // Sums of 1 and 2 pay player 1, and 2 and 1 pay player 0. Equal sums pay player 0 while in
    // play, and player 1 in the last row, where player 0 is out.
    const Case kCases[] = {{1.0f, 2.0f, 1, 0, 1}, {2.0f, 1.0f, 1, 0, 0}, {1.0f, 1.0f, 1, 0, 0}, {1.0f, 1.0f, 1, 1, 1}};
    CST4BOSSAI* b = Start(kBlockST04BLOCK03B, ST4BOSS_AREA03);
    ASSERT_NE(b, nullptr);
    for (const Case& c : kCases) {
        InPlay(0, !c.firstOut);
        InPlay(1);
        pPlayerMgr->swingSum[0] = c.a;
        pPlayerMgr->swingSum[1] = c.b;
        // Scores add up over the rows, so both are read just before the blow and only their change
        // is judged.
        const int s0 = pPlayerMgr->GetPlayerParam(0, 0, 0, 0), s1 = pPlayerMgr->GetPlayerParam(1, 0, 0, 0);
        b->ST4BOSS_AREA04_DMG_Init();
        EXPECT_EQ(pPlayerMgr->GetPlayerParam(c.paid, 0, 0, 0) - (c.paid ? s1 : s0), kSt4BossCatchPoints)
            << c.a << " " << c.b << " " << c.firstOut;
        EXPECT_EQ(pPlayerMgr->GetPlayerParam(1 - c.paid, 0, 0, 0), c.paid ? s0 : s1);
    }
}

}  // namespace
