// The last boss's axe and its attack: hidden and unshootable until it turns normal, what a shot
// on it drains, the swing's cue frame, the hit on the players after 350 frames with its two
// attack-end reports, the cancel that destroys it, and no link left to a dead axe.
#include <gtest/gtest.h>

#include "game/bosses/stage4to6/st6boss_axe.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/data_mgr.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "tests/game/bosses/stage4to6/st6boss_world.h"

namespace {

class St6Axe : public St6Boss {
protected:
    static bool Shootable(const CAxe* a) {
        for (const CCharaCollisionPart& p : a->m_part)
            if (p.m_Disable) return false;
        return true;
    }
};

TEST_F(St6Axe, TheAxeTurnsShootableAfter137FramesAndShotsDrainTheGaugeByKind) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    b->Axe();
    ASSERT_EQ(b->state, ST6BOSS_Axe);
    CAxe* a = b->m_pAxe;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->m_model.m_instance, nullptr) << "model 6 with its material motion";
    EXPECT_EQ(a->m_model.m_materialMotion, dynamic_cast<QbMotion*>(DataMgr_GetData(kDtSt6BossBank, kDtSt6AxeMaterial)));
    EXPECT_EQ(b->WeaponCount(), 1);
    EXPECT_FALSE(Shootable(a));
    EXPECT_EQ(a->m_model.m_visible, 0);
    int frames = 0;
    while (!Shootable(a) && frames < 200) Tick(), ++frames;
    EXPECT_EQ(frames, 139) << "past 137, taken at the next run";
    EXPECT_EQ(a->m_model.m_visible, 1);
    const float life = b->m_fCancelGauge;
    EXPECT_FLOAT_EQ(life, b->AttackLife(0));
    HitMsgParam shot = Hit(1), blast = Hit(-1);
    a->ColliHitMsg(&shot);
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, life - 1.0f);
    a->ColliHitMsg(&blast);
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, life > 51.0f ? life - 51.0f : 0.0f);
    // The parts follow node 1 of the swinging model.
    Tick();
    KfMatrixQXGL node;
    a->m_model.GetNodeMatrix(node, 1);
    EXPECT_NEAR(a->m_part[0].m_Capsule.end.y, node.m[13] + node.m[5] * -4.18f, 1e-2f);
    EXPECT_FLOAT_EQ(a->m_part[1].m_Capsule.radius, 4.0f);
}

TEST_F(St6Axe, ThePlayersAreHitOnceAfter350AndTheAttackEndsTwice) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    Play(0);
    const int life = P(0).life;
    b->m_cancelCount = 2;
    b->Axe();
    CAxe* a = b->m_pAxe;
    ASSERT_NE(a, nullptr);
    int cueAt = -1;
    while (b->stateTime <= 350.0f) {
        Tick();
        if (cueAt < 0 && a->m_swingCuePlayed) cueAt = int(a->m_model.GetMotionFrame());
        if (b->stateTime > 241.0f) {
            EXPECT_EQ(b->m_camTargetEnable, 1) << b->stateTime;
        }
    }
    EXPECT_GT(cueAt, 270) << "the swing cue past frame 270";
    EXPECT_LE(cueAt, 272);
    Director()->BossAttackReset();
    Tick(2);
    EXPECT_EQ(P(0).life, life - 1);
    EXPECT_EQ(b->m_cancelCount, 0);
    EXPECT_EQ(Director()->m_attackEnded, 1) << "AxeEnd's report";
    EXPECT_TRUE(b->m_action.IsCurrent(&CST6BOSSAI::AxeEnd_Init, &CST6BOSSAI::AxeEnd_Exec, &CST6BOSSAI::AxeEnd_Exit));
    Tick(40);
    EXPECT_EQ(b->m_pAxe, nullptr) << "broken 30 frames after the hit";
    EXPECT_EQ(P(0).life, life - 1) << "hit once";
    Director()->BossAttackReset();
    int frames = 0;
    while (b->state == ST6BOSS_Axe && frames < 100) MotionEnds(b), Tick(), ++frames;
    EXPECT_EQ(b->state, ST6BOSS_Wait_A);
    EXPECT_EQ(Director()->m_attackEnded, 1) << "the state's exit reports again";
    EXPECT_EQ(Director()->m_bAttackCancelReq, 0);
    Tick(60);
    EXPECT_EQ(b->WeaponCount(), 0) << "the break effect played out";
}

TEST_F(St6Axe, AnEmptiedGaugeCancelsIntoTheFlinchAndDestroysTheAxe) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    Play(0);
    const int life = P(0).life;
    b->Axe();
    CAxe* a = b->m_pAxe;
    while (!Shootable(a)) Tick();
    const int cancels = b->m_cancelCount;
    HitMsgParam blast = Hit(-1);
    while (b->m_fCancelGauge > 0.0f) a->ColliHitMsg(&blast);
    Tick(2);
    EXPECT_EQ(b->state, ST6BOSS_Damage_A);
    EXPECT_EQ(b->m_cancelCount, cancels + 1);
    EXPECT_EQ(Director()->m_bAttackCancelReq, 1);
    EXPECT_EQ(b->m_pAxe, nullptr);
    EXPECT_TRUE(a->m_state.IsCurrent(&CAxe::Destroy_Init, &CAxe::Destroy_Exec, nullptr));
    EXPECT_FALSE(Shootable(a));
    Tick(400);
    EXPECT_EQ(P(0).life, life) << "a cancelled blow hits nobody";
    EXPECT_EQ(b->WeaponCount(), 0);
}

TEST_F(St6Axe, KillingTheBossesChildrenMidAttackLeavesNoLinkToTheAxe) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    b->Axe();
    Tick(150);
    b->KillChild();
    Tick();
    EXPECT_EQ(b->m_pAxe, nullptr);
    EXPECT_EQ(b->WeaponCount(), 0);
    Tick(300);
    EXPECT_NE(b->state, ST6BOSS_Axe);
}

}  // namespace
