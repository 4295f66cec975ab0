// The stage-1 boss on the bosses' world: its motion sequencer timed to the camera frame, the
// chain rattle by motion, the saliva play it holds by a link, its four background spheres and
// its mouth.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bosses/common/boss_ufr.h"
#include "game/bosses/common/st1to3_bosses.h"
#include "game/combat/attack_colli_mgr.h"
#include "tests/game/bosses/common/boss_world.h"

namespace {

class St1BossAI : public BossWorld {
protected:
    CST1BOSSAI* Boss() {
        Play();
        BossMgr_StartBossStage(0);
        Frame();
        return dynamic_cast<CST1BOSSAI*>(CreateBoss());
    }
    static int BgSpheres() {
        int n = 0;
        for (const CAttackRequest& r : g_pCAttackColliMgr->m_Request) n += r.m_Type == ATKTYPE_BGSPHERE;
        return n;
    }
};

// Each case: the motion now ending (its loops), where its clock began, the camera frame, the
// record to start; the clock and ratio the new motion gets.
TEST_F(St1BossAI, TheSequencerTimesEachNewMotionToTheCameraFrame) {
    STAGE_WORLD_OR_SKIP();
    CST1BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    const float l42 = b->MotionLength(42), l16 = b->MotionLength(16), l26 = b->MotionLength(26);
    ASSERT_GT(l42, 0.0f);
    ASSERT_GT(l16, 0.0f);
    struct Case {
        const char* what;
        int loops;
        float start, frame;
        const St1BossMotionSeq* record;
        int motion;
        float clock, ratio;
    };
    const Case kCases[] = {
        {"50 frames into a carried record", 3, 0.0f, 3 * l42 + 50.0f, CST1BOSSAI::m_AREA01tbla + 1, 16, 3 * l42, 50.0f / l16},
        {"the camera past the whole motion", 3, 0.0f, 3 * l42 + l16 + 5.0f, CST1BOSSAI::m_AREA01tbla + 1, 16, 3 * l42, 0.0f},
        {"the camera before the clock", 1, 100.0f, 90.0f, CST1BOSSAI::m_AREA01tbla + 1, 16, 100.0f + l42, 0.0f},
        {"a restart", 1, 10.0f, 10.0f + l42 + 30.0f, CST1BOSSAI::m_AREA01Release, 19, 10.0f + l42, 0.0f},
        {"the captured frame", 1, 0.0f, 630.0f + 20.0f, CST1BOSSAI::m_AREA03tbl, 26, 650.0f, 20.0f / l26},
        {"from zero", 1, 77.0f, 200.0f, CST1BOSSAI::m_PRESTARTtbl, 42, 0.0f, 0.0f},
    };
    for (const Case& c : kCases) {
        b->ChangeSeqMotion(42, 0.0f);
        b->m_iMotionLoops = c.loops;
        b->m_fMotionStart = c.start;
        b->m_fCamFrame = c.frame;
        b->m_pMotionSeq = c.record;
        EXPECT_EQ(b->SetMotionManage(), 0) << c.what;
        EXPECT_EQ(b->m_iMotionNo, c.motion) << c.what;
        EXPECT_EQ(b->m_motionNo, c.motion) << c.what;
        EXPECT_FLOAT_EQ(b->m_fMotionStart, c.clock) << c.what;
        EXPECT_EQ(b->m_iMotionLoops, 1) << c.what;
        EXPECT_NEAR(b->GetFramePer(), c.ratio, 1e-5f) << c.what;
        EXPECT_EQ(b->m_pMotionSeq, c.record + 1) << c.what;
    }
    // Modes 1000 and 3000 set the motion controller's word; 0 leaves it.
    b->m_iMotionFlagWord = 0;
    b->m_pMotionSeq = CST1BOSSAI::m_AREA01tbla + 3;
    b->SetMotionManage();
    EXPECT_EQ(b->m_iMotionFlagWord, 1);
    // A finished table answers 1 and changes nothing.
    b->m_fMotionStart = 12.0f;
    const float ratio = b->GetFramePer();
    ASSERT_EQ(b->m_pMotionSeq->motion, -1);
    const St1BossMotionSeq* end = b->m_pMotionSeq;
    EXPECT_EQ(b->SetMotionManage(), 1);
    EXPECT_EQ(b->m_pMotionSeq, end);
    EXPECT_EQ(b->m_iMotionNo, 18);
    EXPECT_EQ(b->m_fMotionStart, 12.0f);
    EXPECT_EQ(b->GetFramePer(), ratio);
}

// A record whose motion has no length starts it at its first frame, not at an undefined one.
TEST_F(St1BossAI, AMotionWithoutLengthStartsAtItsFirstFrame) {
    STAGE_WORLD_OR_SKIP();
    CST1BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->ChangeSeqMotion(42, 0.5f);
    const St1BossMotionSeq missing[] = {{45, -1, 0, 1}, {-1, -1, 0, -1}};
    b->m_pMotionSeq = missing;
    b->m_fCamFrame = 30.0f;
    b->m_fMotionStart = 0.0f;
    EXPECT_EQ(b->SetMotionManage(), 0);
    EXPECT_TRUE(std::isfinite(b->GetFrameNo()));
    b->ChangeSeqMotion(42, std::nanf(""));
    EXPECT_EQ(b->GetFramePer(), 0.0f);
    b->ChangeSeqMotion(42, INFINITY);
    EXPECT_EQ(b->GetFramePer(), 0.0f);
}

// The chain motions rattle, the others stop it; without a player of its own the boss still
// changes its motions and only the rattle is silent.
TEST_F(St1BossAI, TheChainRattlesOnTheChainMotionsAndStopsOnTheOthers) {
    STAGE_WORLD_OR_SKIP();
    CST1BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->m_bNoHandle = 0;
    for (int m : {13, 16, 18, 19, 20, 23, 24, 25, 38, 40, 42, 44}) {
        b->ChangeSeqMotion(14, 0.0f);
        ASSERT_EQ(b->m_abOnce[kSt1BossOnceChainOn], 0);
        b->ChangeSeqMotion(m, 0.0f);
        EXPECT_EQ(b->m_abOnce[kSt1BossOnceChainOn], 1) << m;
    }
    for (int m : {12, 14, 15, 17, 21, 22, 26, 30, 31, 34, 43}) {
        b->ChangeSeqMotion(42, 0.0f);
        b->ChangeSeqMotion(m, 0.0f);
        EXPECT_EQ(b->m_abOnce[kSt1BossOnceChainOn], 0) << m;
    }
    b->m_bNoHandle = 1;
    b->ChangeSeqMotion(42, 0.0f);
    EXPECT_EQ(b->m_abOnce[kSt1BossOnceChainOn], 0);
    EXPECT_EQ(b->m_motionNo, 42);
}

// The saliva play clears the boss's link as it goes: one that ended by itself (set 0 empty
// ends every play in its first frame) is not killed again, and a running one is killed once.
TEST_F(St1BossAI, TheSalivaPlayIsHeldByALinkItClearsWhenItGoes) {
    STAGE_WORLD_OR_SKIP();
    CST1BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->StartAction(kSt1ActSlaver);
    ASSERT_NE(CST1BOSSAI::spSlaver, nullptr);
    b->OffUfrSlaver();
    EXPECT_EQ(CST1BOSSAI::spSlaver, nullptr);
    Frame();
    BossMgr_InitDiamante();
    b->StartAction(kSt1ActSlaver);
    CST1BOSSUFR_SLAVER* play = CST1BOSSAI::spSlaver;
    ASSERT_NE(play, nullptr);
    const unsigned no = unsigned(play->m_no);
    for (int f = 0; f < 3 && root_->CheckExist(no, nullptr); ++f) Frame();
    ASSERT_EQ(root_->CheckExist(no, nullptr), nullptr) << "the play ended by itself";
    EXPECT_EQ(CST1BOSSAI::spSlaver, nullptr);
    b->OffUfrSlaver();  // touches nothing (ASan)
}

// The spheres are queued once, on the first frame; the boss's going removes its own four and
// leaves another owner's.
TEST_F(St1BossAI, TheBossQueuesItsFourSpheresOnceAndTakesOnlyThemAway) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_NE(g_pCAttackColliMgr, nullptr);
    KfVectorQXGL other = {0.0f, 5.0f, 0.0f, 1.0f};
    CAttackRequest theirs(-1, 7, &other, 1.0f);
    g_pCAttackColliMgr->ReqAttack(&theirs);
    CST1BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->Main();
    b->Main();
    ASSERT_EQ(BgSpheres(), 1 + kSt1BossSpheres);
    int ids[kSt1BossSpheres] = {}, k = 0;
    for (const CAttackRequest& r : g_pCAttackColliMgr->m_Request)
        if (r.m_Type == ATKTYPE_BGSPHERE && r.m_pBgCentre != &other && k < kSt1BossSpheres) {
            ids[k++] = r.m_BgIndex;
            EXPECT_EQ(r.m_BgRadius, kSt1BossSphereRadius);
        }
    EXPECT_EQ(ids[0] * 1000 + ids[1] * 100 + ids[2] * 10 + ids[3], 123) << "in the order 0, 1, 2, 3";
    // Each follows its node: identifier 0 node 153, 1 node 101, 2 node 65, 3 node 39.
    const int nodes[kSt1BossSpheres] = {153, 101, 65, 39};
    for (int i = 0; i < kSt1BossSpheres; ++i) {
        KfVectorQXGL at;
        b->GetNodePos(at, nodes[i]);
        EXPECT_NEAR(b->m_avSpherePos[i].x, at.x, 1e-4f) << i;
        EXPECT_NEAR(b->m_avSpherePos[i].y, at.y, 1e-4f) << i;
    }
    b->Kill();
    Frame();
    Frame();
    ASSERT_EQ(CST1BOSSAI::ms_pCST1BOSSAI, nullptr);
    ASSERT_EQ(BgSpheres(), 1);
    EXPECT_EQ(g_pCAttackColliMgr->m_Request[0].m_pBgCentre, &other);
    g_pCAttackColliMgr->RemoveAttack(ATKTYPE_BGSPHERE, &other);
}

TEST_F(St1BossAI, SwallowedSubWeaponsFlyToNode116OfTheLivingBoss) {
    STAGE_WORLD_OR_SKIP();
    KfVectorQXGL none = CST1BOSSAIMgr_GetMouthPos();
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 1.0f);
    CST1BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->Main();
    KfVectorQXGL node, mouth = CST1BOSSAIMgr_GetMouthPos();
    b->GetNodePos(node, kSt1BossMouthNode);
    EXPECT_EQ(mouth.x, node.x);
    EXPECT_EQ(mouth.y, node.y);
    EXPECT_EQ(mouth.z, node.z);
    KfVectorQXGL hips;
    b->GetNodePos(hips, 1);
    EXPECT_GT(mouth.y, hips.y + 3.0f) << "at the head, not at the hips";
}

}  // namespace
