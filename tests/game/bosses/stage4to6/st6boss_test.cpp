// The last boss under its commands: phase set-up with its model, material and body effects, the
// cry's chain of states, turning around the arena, body damage by
// part, rank and players, the swings a hit kicks, the wings and the breath, the pained voices,
// the cancel limit and the two deaths reported to the live stage-6 director.
#include <gtest/gtest.h>

#include "game/core/frame_rate.h"
#include "game/director/evt_mgr.h"
#include "game/core/data_mgr.h"
#include "game/effects/effect_task.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "tests/game/bosses/stage4to6/st6boss_world.h"

namespace {

TEST(St6BossTables, LoopPosWrapsOneStepEitherWay) {
    const int cases[][2] = {{-1, 3}, {0, 0}, {3, 3}, {4, 0}};
    for (const auto& c : cases) EXPECT_EQ(NBossStage06::LoopPos(c[0]), c[1]) << c[0];
}

TEST(St6BossTables, PartsByLevelAndTheirHitSounds) {
    EXPECT_EQ(CST6BOSSAI::DamageGetNodeLevel(-1), 3);
    EXPECT_EQ(CST6BOSSAI::DamageGetNodeLevel(6), 2);
    for (int p : {3, 5, 10, 11, 13, 43, 47, 48, 50, 77, 78}) EXPECT_EQ(CST6BOSSAI::DamageGetNodeLevel(p), 1) << p;
    for (int p : {0, 7, 41, 83}) EXPECT_EQ(CST6BOSSAI::DamageGetNodeLevel(p), 0) << p;
    // Wing chains: 83 .. 121 less every chain's first node.
    for (int p : {83, 86, 88, 118, 121}) EXPECT_TRUE(CST6BOSSAI::IsWingNode(p)) << p;
    for (int p : {-1, 82, 87, 92, 97, 102, 107, 112, 117, 122}) EXPECT_FALSE(CST6BOSSAI::IsWingNode(p)) << p;
    EXPECT_EQ(CST6BOSSAI::HitSoundCue(6), 0xd0005);
    EXPECT_EQ(CST6BOSSAI::HitSoundCue(90), 0xd0006);
    EXPECT_EQ(CST6BOSSAI::HitSoundCue(92), 0xd0004);
    EXPECT_EQ(CST6BOSSAI::HitSoundCue(-1), 0xd0004);
    const int voices[] = {0xd0000, 0xd0000, 0xd0003, 0xd0000, 0xd0000, 0xd0000, 0xd0003, 0xd0000};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(CST6BOSSAI::DamageVoiceCue(i), voices[i]) << i;
}

TEST_F(St6Boss, PhasesSetLifeFacingAndKillEveryChildTask) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->state, ST6BOSS_Init);
    const float rate = b->PlusHP(1.0f);
    b->rot.y = 0;
    b->Phase01();
    EXPECT_EQ(b->state, ST6BOSS_Phase01) << "a command switches at once";
    EXPECT_FLOAT_EQ(b->hp, 330.0f * rate);
    EXPECT_FLOAT_EQ(b->hpMax, 330.0f * rate);
    EXPECT_EQ(b->rot.y, 0x8000);
    b->Main();
    EXPECT_EQ(b->state, ST6BOSS_Empty);
    EXPECT_TRUE(St6BossAI_IsEmpty());

    MlTask* leftover = new MlTask(b);
    b->m_arenaPos = 2;
    b->Phase02();
    EXPECT_TRUE(leftover->m_flag & kMlTaskKilled) << "the first phase's attack objects go";
    EXPECT_FLOAT_EQ(b->hp, 240.0f * rate);
    EXPECT_EQ(b->m_arenaPos, 0);
    EXPECT_EQ(b->rot.y, 0x8000);
}

TEST_F(St6Boss, EachPhaseDrawsItsOwnModelWithItsMaterialAndBodyEffects) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_EQ(DataMgr_GetKind(kDtSt6BossBank, DtSt6BossShapesEntry()), kDataQCCL) << "the script's hit shapes";
    CST6BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    for (int p = 0; p < 2; ++p) {
        p == 0 ? b->Phase01() : b->Phase02();
        ASSERT_NE(b->m_phaseObject, nullptr) << p;
        EXPECT_EQ(b->GetDispModel(), b->m_phaseObject);
        EXPECT_EQ(b->m_phaseObject->GetModel(), b->m_materialModel);
        EXPECT_EQ(b->m_materialMotion, DataMgr_GetData(kDtSt6BossBank, kDtSt6BossMaterial[p]));
        EXPECT_EQ(b->m_materialModel->GetQxObject()->nodeCount, kDtSt6BossNodes);
        EXPECT_FALSE(b->m_effBody1.IsEnd()) << p;
        EXPECT_EQ(b->m_effBody1.m_TrunkNo, kSt6TrunkBody1);
        EXPECT_EQ(b->m_effBody2.m_TrunkNo, kSt6TrunkBody2);
        Frame();
    }
    // A damaging hit flashes on the body; one that does not hurt leaves no effect.
    const int before = Children(b);
    HitMsgParam plate = Hit(3);
    b->ColliHitMsg(&plate);
    EXPECT_EQ(Children(b), before);
    HitMsgParam body = Hit(6);
    b->ColliHitMsg(&body);
    EXPECT_EQ(Children(b), before + 1);
    // The material frame wraps by the last frame, once.
    pFrameRateMgr->m_frameStep = 1.0f;
    const float last = b->m_materialMotion->GetMaxMotionFrame();
    b->m_materialSpeed = 3.0f;
    b->m_materialFrame = last - 1.0f;
    b->MaterialMotionExec();
    EXPECT_FLOAT_EQ(b->m_materialFrame, 2.0f);
}

class St6BossWithoutItsSecondModel : public St6Boss {
protected:
    St6BossWithoutItsSecondModel() { objects_ = 11; }
};

TEST_F(St6BossWithoutItsSecondModel, TheSecondPhaseKeepsTheFirstPhasesObjectDrawing) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->Phase01();
    QbObject3D* first = b->m_phaseObject;
    ASSERT_NE(first, nullptr);
    b->Phase02();
    EXPECT_EQ(b->m_phaseObject, first);
    EXPECT_EQ(b->GetDispModel(), first);
    EXPECT_EQ(b->m_materialMotion, DataMgr_GetData(kDtSt6BossBank, kDtSt6BossMaterial[0]));
    EXPECT_NE(b->VehicleGetMatrixShot(), nullptr);
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(b->GetDispModel(), first);
}

TEST_F(St6Boss, HitsKickTheSwingsOnceAWaitAndTheWingsFollowTheirNodes) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->Phase01();
    ASSERT_EQ(b->m_wingCount, kSt6WingChains);
    for (int p = 0; p < 2; ++p) {
        if (p) b->Phase02();
        EXPECT_EQ(b->m_wings[7].m_bones[0].m_node, 118);
        EXPECT_FLOAT_EQ(b->m_wings[7].m_bones[3].m_rate, p ? 0.05f : 1.0f) << "the second phase's wings lag";
    }
    // Three hits in a frame: the first kicks every swing, the others shorten the wait.
    for (int i = 0; i < 3; ++i) {
        HitMsgParam h = Hit(6);
        b->ColliHitMsg(&h);
    }
    EXPECT_FLOAT_EQ(b->m_swingWait, 18.0f);
    for (const CSinSwing& s : b->m_swing) EXPECT_EQ(s.m_level, 1.0f);
    // Inside a single dragon's rise or loop only the first three swing.
    b->DamageSwingInit();
    b->m_motionNo = 80;
    HitMsgParam h = Hit(6);
    b->ColliHitMsg(&h);
    EXPECT_EQ(b->m_swing[2].m_level, 1.0f);
    EXPECT_EQ(b->m_swing[3].m_level, 0.0f);
    EXPECT_EQ(b->m_swing[4].m_level, 0.0f);
    // The node callback puts each wing bone's matrix in place of its node's.
    for (int f = 0; f < 3; ++f) Frame();
    const KfMatrixQXGL* nodes = b->VehicleGetMatrixShot();
    ASSERT_NE(nodes, nullptr);
    const CFollowBone& tip = b->m_wings[0].m_bones[3];
    for (int i = 12; i < 15; ++i) EXPECT_NEAR(nodes[tip.m_node].m[i], tip.m_result.m[i], 1e-3f) << i;
}

TEST_F(St6Boss, TheBreathRunsOnABlendSlotQuickensOnAHitAndDiesOutOverADeath) {
    STAGE_WORLD_OR_SKIP();
    pFrameRateMgr->m_frameStep = 1.0f;
    CST6BOSSAI* b = Fighting();
    ASSERT_NE(b, nullptr);
    ASSERT_GE(b->m_breathSlot, 0);
    EXPECT_EQ(b->m_current.blend[b->m_breathSlot].motion, DataMgr_GetData(kDtSt6BossBank, kDtSt6BossBreath));
    EXPECT_FLOAT_EQ(b->GetBlendMotSpeed(b->m_breathSlot), 1.0f);
    b->Cry_A();
    EXPECT_EQ(b->m_current.blend[b->m_breathSlot].motion, DataMgr_GetData(kDtSt6BossBank, kDtSt6BossBreath))
        << "the breath goes on through a motion change";
    HitMsgParam h = Hit(6);
    b->ColliHitMsg(&h);
    EXPECT_FLOAT_EQ(b->GetBlendMotSpeed(b->m_breathSlot), 3.0f);
    EXPECT_FLOAT_EQ(b->m_materialSpeed, 3.0f);
    b->hp = 0.5f;
    HitMsgParam blast = Hit(-1);
    b->ColliHitMsg(&blast);
    Director()->MainProc();
    ASSERT_EQ(b->state, ST6BOSS_Dead_A);
    MotionRuns(b);
    b->Main();
    const float start = b->m_breathStartSpeed;
    EXPECT_GT(start, 0.0f);
    for (int f = 1; f < 180; ++f) b->Main();
    EXPECT_NEAR(b->m_materialSpeed, 0.5f * start, 0.02f * start) << "half way down";
    for (int f = 0; f < 200; ++f) b->Main();
    EXPECT_EQ(b->m_materialSpeed, 0.0f);
    EXPECT_EQ(b->GetBlendMotSpeed(b->m_breathSlot), 0.0f);
}

TEST_F(St6Boss, ACryGoesBackToWaitThenEmptyInConsecutiveFrames) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Fighting();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->state, ST6BOSS_Empty);
    MotionRuns(b);
    b->Cry_A();
    EXPECT_EQ(b->state, ST6BOSS_Cry_A);
    EXPECT_EQ(b->m_damageVoiceOn, 0);
    EXPECT_EQ(St6BossAI_CameraTargetIsEnable(), 1);
    b->Main();
    EXPECT_EQ(b->state, ST6BOSS_Cry_A) << "until the motion nears its end";
    MotionEnds(b);
    b->Main();
    EXPECT_EQ(b->state, ST6BOSS_Wait_A);
    EXPECT_FALSE(St6BossAI_IsEmpty());
    EXPECT_EQ(b->m_damageVoiceOn, 1);
    EXPECT_EQ(St6BossAI_CameraTargetIsEnable(), 0);
    b->Main();
    EXPECT_EQ(b->state, ST6BOSS_Empty);
}

TEST_F(St6Boss, TurnsStepTheArenaPositionAndEmptyFacesItExactly) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Fighting();
    ASSERT_NE(b, nullptr);
    // From, command, to.
    const struct {
        int from;
        bool right;
        int to;
    } cases[] = {{3, true, 0}, {0, false, 3}, {0, true, 1}, {2, false, 1}, {1, true, 2}};
    for (const auto& c : cases) {
        b->m_arenaPos = c.from;
        MotionRuns(b);
        if (c.right)
            b->Turn_A_Right();
        else
            b->Turn_A_Left();
        EXPECT_EQ(b->m_arenaPos, c.to);
        EXPECT_EQ(b->m_turning, 1);
        b->rot.y = 12345;  // the authored turn leaves it near, never exactly there
        b->Main();
        EXPECT_EQ(b->state, c.right ? ST6BOSS_Turn_A_Right : ST6BOSS_Turn_A_Left);
        MotionEnds(b);
        b->Main();
        EXPECT_EQ(b->state, ST6BOSS_Empty) << c.from;
        EXPECT_EQ(b->m_turning, 0);
        EXPECT_EQ(b->rot.y, kSt6TurnAngle[c.to]) << c.from;
    }
}

TEST_F(St6Boss, AttacksReportTheirEndAndTheBossWaitsAgain) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Fighting();
    ASSERT_NE(b, nullptr);
    for (ENEMYSTATEDEF a : {ST6BOSS_Lump, ST6BOSS_Dragon_Big}) {
        b->Attack(a);
        EXPECT_EQ(b->state, a);
        b->Main();
        EXPECT_EQ(b->state, ST6BOSS_Wait_A) << a;
        b->Main();
        EXPECT_EQ(b->state, ST6BOSS_Empty) << a;
    }
}

TEST_F(St6Boss, OnlyTheBodyAndBlastsHurtByRankAndPlayers) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Fighting();
    ASSERT_NE(b, nullptr);
    const struct {
        int part, rank;
        float loss;
    } cases[] = {{6, 0, 1.2f}, {6, 15, 0.8f}, {6, 99, 1.2f}, {-1, 7, 50.0f}, {3, 0, 0.0f}, {90, 0, 0.0f}, {41, 0, 0.0f}};
    const int rank = game_->rank;
    for (const auto& c : cases) {
        game_->rank = c.rank;
        b->hp = 100.0f;
        HitMsgParam h = Hit(c.part);
        b->ColliHitMsg(&h);
        EXPECT_NEAR(100.0f - b->hp, c.loss, 1e-5f) << c.part << " at " << c.rank;
    }
    // Both players in play.
    Play(0);
    Play(1);
    ASSERT_EQ(pPlayerMgr->GetNowPlayer(0), 2);
    game_->rank = 15;
    b->hp = 100.0f;
    HitMsgParam both = Hit(6);
    b->ColliHitMsg(&both);
    EXPECT_NEAR(100.0f - b->hp, 0.5f, 1e-5f);
    game_->rank = rank;
    // Not a damage message: nothing.
    b->hp = 200.0f;
    HitMsgParam push = Hit(6);
    push.kind = kHitMsgDamage + 1;
    b->ColliHitMsg(&push);
    EXPECT_FLOAT_EQ(b->hp, 200.0f);
}

TEST_F(St6Boss, QuickHitsGiveOneVoiceAndADamagingHitRestoresTheCancels) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Fighting();
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < kSt6CancelLimit; ++i) {
        EXPECT_FALSE(b->CancelIsImpossible()) << i;
        b->CancelSuccess();
    }
    EXPECT_TRUE(b->CancelIsImpossible());
    HitMsgParam wing = Hit(90);
    b->ColliHitMsg(&wing);
    EXPECT_TRUE(b->CancelIsImpossible()) << "a hit that does not hurt";
    for (int i = 0; i < 10; ++i) {
        HitMsgParam h = Hit(6);
        b->ColliHitMsg(&h);
    }
    EXPECT_FALSE(b->CancelIsImpossible());
    EXPECT_EQ(b->m_damageVoiceCount, 1);
    EXPECT_FLOAT_EQ(b->m_damageVoiceWait, kSt6DamageVoiceWait);
    for (int f = 0; f < 120; ++f) b->Main();
    HitMsgParam h = Hit(6);
    b->ColliHitMsg(&h);
    EXPECT_EQ(b->m_damageVoiceCount, 2) << "the wait has run out";
}

// The first death lets the script go on only at the death motion's end; the second at its
// start, and its end ends the boss stage.
TEST_F(St6Boss, EachDeathFiresLateEndsWithItsMotionAndTheSecondEndsTheStage) {
    STAGE_WORLD_OR_SKIP();
    pFrameRateMgr->m_frameStep = 1.0f;
    CST6BOSSAI* b = Fighting();
    ASSERT_NE(b, nullptr);
    NBossStage06::CBossStage_St6* d = Director();
    for (int phase = 0; phase < 2; ++phase) {
        const float delay = phase == 0 ? kSt6DeadDelayA : kSt6DeadDelayB;
        EvtMgr_SetWaitValue(-99);
        b->hp = 0.5f;
        HitMsgParam blast = Hit(-1);
        b->ColliHitMsg(&blast);
        EXPECT_STREQ(d->m_main.m_next.name, "CBossStage_St6::Dead");
        EXPECT_EQ(b->state, ST6BOSS_Empty) << "the boss keeps its state until the director acts";
        d->MainProc();
        EXPECT_EQ(b->state, phase == 0 ? ST6BOSS_Dead_A : ST6BOSS_Dead_B);
        EXPECT_EQ(b->damageEnable, 0);
        EXPECT_TRUE(d->m_camera.IsEnemy());
        EXPECT_EQ(EvtMgr_GetWaitValue(), phase == 0 ? -99 : 0) << phase;
        MotionRuns(b);
        b->Main();
        EXPECT_EQ(b->m_dead, 1);
        b->ColliHitMsg(&blast);
        EXPECT_TRUE(d->m_main.m_next.isNone) << "not again while dying";
        int fired = -1;
        for (int f = 1; f < 600 && fired < 0; ++f) {
            b->Main();
            if (b->m_fired) fired = f + 1;  // frames since the death began, its first Main included
        }
        EXPECT_EQ(fired, static_cast<int>(delay) + 1) << phase;
        EvtMgr_SetWaitValue(-99);
        MotionEnds(b);
        b->Main();
        EXPECT_EQ(EvtMgr_GetWaitValue(), -99) << "the end is requested of the next frame";
        b->Main();
        d->Post();
        if (phase == 0) {
            EXPECT_EQ(EvtMgr_GetWaitValue(), 0) << "the script goes on";
            EXPECT_EQ(d->m_bEnd, 0);
            BossMgr_ReqNextBlock();
            d->MainProc();
            EXPECT_EQ(b->state, ST6BOSS_Wait_B);
            EXPECT_EQ(b->m_phase, NBossStage06::kPhase02);
            EXPECT_EQ(b->m_dead, 0);
            EXPECT_EQ(b->damageEnable, 1);
            b->Main();
            EXPECT_EQ(b->state, ST6BOSS_Empty);
        }
    }
    EXPECT_EQ(b->state, ST6BOSS_Dead_B) << "stays dead";
    EXPECT_EQ(EvtMgr_GetWaitValue(), -99);
    EXPECT_EQ(d->m_bEnd, 1) << "the second end ends the stage";
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 1);
}

}  // namespace
