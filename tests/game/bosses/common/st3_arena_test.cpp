// The stage-3 arena on the data tree's banks (153: cars, tunnel, collision, sway; 142: the
// camera walk; 184: the boss's effect data): the car effect's branch control through the stage
// parameters, the momentum-stop flags, the walk from car to car up to the last, the tunnel's
// phases, the pause, and Kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/upper_links.h"
#include "game/effects/avp_diamante.h"
#include "tests/game/bosses/common/st3_world.h"

namespace {

// A car effect that writes down the branch calls it gets.
class SpyTrunk : public CTrunk {
public:
    // The log is borrowed, not owned. Each override appends to it, so it has to outlive the spy;
    // the fixture keeps it as a member.
    explicit SpyTrunk(std::vector<std::string>* log) : m_log(log) {}
    // Declared here, these hide any allocation functions inherited from CTrunk, so a spy's memory
    // comes from the global heap.
    static void* operator new(size_t n) { return ::operator new(n); }
    static void operator delete(void* p) { ::operator delete(p); }
    bool StartBranch(int id, unsigned) override { return Note("start", id); }
    bool SleepBranch(int id) override { return Note("sleep", id); }
    bool ResumeBranch(int id) override { return Note("resume", id); }
    bool StopCreation(int id) override { return Note("stop", id); }
    // Entries read as the call's word, a space and the id, as in "start 1000". The answer is true
    // every time, so a caller sees each branch call succeed.
    bool Note(const char* what, int id) {
        m_log->push_back(std::string(what) + " " + std::to_string(id));
        return true;
    }
    std::vector<std::string>* m_log;
};

class St3Arena : public St3World {
protected:
    // The car effect replaced by a spy.
    void Plant(CBossStage_St3* c) {
        // The slot is emptied before the spy goes in, so an effect already there is not lost by
        // overwriting its pointer. On the first car the slot is still null.
        ArticleTrunkDelete(&c->m_pTrunk[kSt3CarTrunk]);
        c->m_pTrunk[kSt3CarTrunk] = new SpyTrunk(&log_);
    }
    std::vector<std::string> log_;
};

TEST_F(St3Arena, TheArenaStandsInItsFightOnTheFirstCar) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St3* c = Start();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_iBlockID, kBlockST03BOSS01) << "58 -> 59 -> 61 -> 62 in the first frame";
    EXPECT_EQ(CamEntry(), 2);
    EXPECT_NE(BossMgr_GetDiamantePtr(0), nullptr) << "bank 184's effect data";
    for (int i = 0; i < kSt3TrainModels; ++i) EXPECT_NE(c->m_pTrain[i], nullptr) << "train model " << i;
    for (int i = 0; i < kSt3TunnelModels; ++i) EXPECT_NE(c->m_pTunnel[i], nullptr) << "tunnel model " << i;
    EXPECT_NE(c->m_pSwayMotion, nullptr) << "motion 91";
    for (int i = 0; i < kSt3LightTrunks; ++i) EXPECT_NE(c->m_pTrunk[i], nullptr) << "light " << i;
    EXPECT_EQ(c->m_pTrunk[kSt3CarTrunk], nullptr);
    EXPECT_EQ(c->m_iParam[kSt3ParamIndexTrainState], kSt3TrainStart);
    EXPECT_EQ(c->CanBossAttackCancel(), 0);
    EXPECT_EQ(c->CanBossCatchCancel(), 1);
    // The sway moves the camera by its opposite.
    for (int i = 0; i < 15; ++i) Frame();
    // Elements 12 and 13 are the matrix's x and y translation. Their absolute values are added so
    // that opposite signs cannot cancel out.
    EXPECT_GT(std::fabs(c->m_mSway.m[12]) + std::fabs(c->m_mSway.m[13]), 0.01f);
}

TEST_F(St3Arena, TheCarEffectsBranchesAnswerOnlyWhileItExists) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St3* c = Start();
    ASSERT_NE(c, nullptr);
    int id = 1000;
    for (int p = kSt3ParamStartBranch; p <= kSt3ParamStopCreation; ++p) BossMgr_SetBossStageParam(p, &id);
    EXPECT_EQ(c->m_pTrunk[kSt3CarTrunk], nullptr) << "nothing made, nothing read";
    Plant(c);
    const struct {
        int param;
        const char* call;
    } kCalls[] = {{10, "start 1000"}, {11, "sleep 1000"}, {12, "resume 1000"}, {13, "stop 1000"}};
    for (const auto& k : kCalls) {
        // Clearing per parameter leaves one expected entry. The call with a value logs it; the
        // null call after it must add nothing, or the exact comparison below fails.
        log_.clear();
        BossMgr_SetBossStageParam(k.param, &id);
        BossMgr_SetBossStageParam(k.param, nullptr);
        EXPECT_EQ(log_, std::vector<std::string>{k.call}) << k.param << ", a null value ignored";
    }
}

TEST_F(St3Arena, MomentumStopFlagsHoldTheirBranchesAcrossTheStep) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St3* c = Start();
    ASSERT_NE(c, nullptr);
    Plant(c);
    // Flags without a branch and refused indices change nothing.
    for (int flag : {0, 4, 5, 6, 9, -1, 7}) BossMgr_SetBossStageParam(kSt3ParamMomentumStop, &flag);
    BossMgr_SetBossStageParam(kSt3ParamMomentumStop, nullptr);
    // Cleared after the refused requests, so the check that follows is about what the frame itself
    // does to the branches.
    log_.clear();
    Frame();
    EXPECT_TRUE(log_.empty());
    int flags[kSt3MomentumFlags];
    for (int i = 0; i < kSt3MomentumFlags; ++i) {
        // The -1 shows a flag that was not answered: it would pull the sums below away from 4 and
        // 0. With flags of 0 or 1, a sum of 4 needs all four set.
        flags[i] = -1;
        BossMgr_GetBossStageParam(i, &flags[i]);
    }
    EXPECT_EQ(flags[0] + flags[4] + flags[5] + flags[6], 4);
    EXPECT_EQ(flags[1] + flags[2] + flags[3], 0);
    EXPECT_EQ(c->m_iParam[kSt3ParamIndexExtra], 0) << "7 is no flag";
    int out = 5;
    // The index equal to the flag count is the first one past the last flag, so the 5 put in
    // beforehand has to survive.
    BossMgr_GetBossStageParam(kSt3MomentumFlags, &out);
    EXPECT_EQ(out, 5) << "past the flags nothing is answered";
    // A valid index with nowhere to write has to return without storing through the null pointer.
    BossMgr_GetBossStageParam(0, nullptr);
    // Flag 2 sleeps branch 2000 around the step and the post pass.
    int two = 2;
    BossMgr_SetBossStageParam(kSt3ParamMomentumStop, &two);
    log_.clear();
    Frame();
    // The order is part of the check: the branch is resumed between the two passes and again at
    // the end, so it is not left asleep when the frame is over.
    EXPECT_EQ(log_, (std::vector<std::string>{"sleep 2000", "resume 2000", "sleep 2000", "resume 2000"}));
}

TEST_F(St3Arena, ThePlayersWalkCarByCarAndStopAtTheLast) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St3* c = Start();
    ASSERT_NE(c, nullptr);
    CAvpDiamante* set = BossMgr_GetDiamantePtr(0);
    ASSERT_NE(set, nullptr);
    struct Step {
        int car;
        bool effect;
        unsigned trunk;
        float z;
        int light;
    };
    // After each request: the car, its effect (trunk data and place) and the lights' row.
    const Step kSteps[] = {{1, false, 0, 0, 1},     {2, false, 0, 0, 2},  {3, true, 16, 690, 3}, {4, true, 15, 920, 4},
                           {5, false, 0, 0, 5},     {5, false, 0, 0, 5},  {5, false, 0, 0, 5}};
    for (const Step& s : kSteps) {
        // Set to 1 before each request so that the zero expected after the frame can only come
        // from the step to the next block.
        c->m_iParam[kSt3ParamIndexExtra] = 1;
        BossMgr_ReqNextBlock();
        Frame();
        EXPECT_EQ(c->m_iCarIndex, s.car);
        EXPECT_EQ(c->m_bNextBlockReq, 0) << "car " << s.car;
        EXPECT_EQ(c->m_iParam[kSt3ParamIndexExtra], 0);
        EXPECT_EQ(c->m_iBlockID, kBlockST03BOSS01);
        CTrunk* t = c->m_pTrunk[kSt3CarTrunk];
        // Cars 3 and 4 have an effect and car 5 has none, so the step from 4 to 5 also checks that
        // the old effect is taken away.
        ASSERT_EQ(t != nullptr, s.effect) << "car " << s.car;
        if (t) {
            EXPECT_EQ(t->m_trunkNumber, s.trunk);
            EXPECT_FLOAT_EQ(c->m_mTrunk[kSt3CarTrunk].m[14], s.z);
        }
        for (int i = 0; i < kSt3LightTrunks; ++i) EXPECT_EQ(c->m_iLightFlag[i], light_effect_on[s.light][i]);
        // A negative number stands for no collision. It has to turn valid on reaching car 2 and
        // negative again on car 3.
        EXPECT_EQ(c->m_iCarColli >= 0, s.car == 2) << "the coupled car's collision on the third car only";
    }
}

TEST_F(St3Arena, TheCarsDrawnFollowTheTrainState) {
    const struct {
        int state, car;
        int kinds[kSt3Cars];
    } kCases[] = {
        {kSt3TrainStart, 0, {1, 2, 1, 0, 0, 0, 0}}, {kSt3TrainNear, 1, {0, 2, 2, 1, 0, 0, 0}},
        {kSt3TrainHeld, 2, {0, 0, 1, 2, 2, 0, 0}},  {kSt3TrainLong, 3, {0, 0, 0, 1, 2, 2, 1}},
        {kSt3TrainLong, 5, {0, 0, 0, 0, 0, 1, 2}},  {kSt3TrainStart, 5, {0, 0, 0, 0, 0, 1, 2}},
    };
    for (const auto& k : kCases) {
        int kinds[kSt3Cars];
        // The function is static and works from the state and the car alone, so no arena is
        // started here.
        CBossStage_St3::CarKinds(k.state, k.car, kinds);
        // At car 5 the start and long states give the same row: both patterns begin 1, 2 at the
        // current car, and entry 6 is the last there is to fill.
        for (int i = 0; i < kSt3Cars; ++i) EXPECT_EQ(kinds[i], k.kinds[i]) << k.state << " car " << k.car << " entry " << i;
    }
}

TEST_F(St3Arena, TheTunnelScrollsWithinItsPhasesAndStandsStillWhilePaused) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St3* c = Start();
    ASSERT_NE(c, nullptr);
    // This parameter acts without a value, unlike the branch parameters, which ignore a null. Its
    // effect is read further down as a separation above zero.
    BossMgr_SetBossStageParam(kSt3ParamSeparate, nullptr);
    // Car 0 runs straight (wrap 900), car 3 curves (wrap 30): each wraps within a few frames.
    for (int car : {0, 3, 1}) {
        c->m_iCarIndex = car;
        const float wrap = kSt3TunnelKind[car] >= 3 ? kSt3CurvePhaseWrap : kSt3StraightLength;
        // Starting just short of the wrap, at 899.95 on a straight or 29.95 on a curve, lets four
        // frames cross it.
        c->m_fTunnelPhase = wrap - 0.05f;
        for (int i = 0; i < 4; ++i) {
            Frame();
            EXPECT_GE(c->m_fTunnelPhase, 0.0f);
            EXPECT_LE(c->m_fTunnelPhase, wrap);
        }
        // A phase held at its end would pass the range checks above, so this one asks for the
        // lower half: under 15 for a wrap of 30.
        EXPECT_LT(c->m_fTunnelPhase, wrap / 2) << "car " << car << " wrapped";
    }
    EXPECT_GT(c->m_fSeparation, 0.0f);
    // The pause is set directly at the current depth. The fixture's TearDown puts that level back
    // to 0, so it does not carry over into the next test.
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 1;
    const float phase = c->m_fTunnelPhase, separation = c->m_fSeparation, sway = c->m_fSwayFrame;
    const int before = Entries(kEnvGameScene);
    c->DrawProc();
    EXPECT_GT(Entries(kEnvGameScene), before) << "paused, the train and tunnel still draw";
    Frame();
    // Exact equality is meant: paused, the values must not be stepped at all, not even by a small
    // amount.
    EXPECT_EQ(c->m_fTunnelPhase, phase);
    EXPECT_EQ(c->m_fSeparation, separation);
    EXPECT_EQ(c->m_fSwayFrame, sway);
}

TEST_F(St3Arena, AKilledArenaFreesNothingTwice) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St3* c = Start();
    ASSERT_NE(c, nullptr);
    // Three steps lead to car 3, the first one with a car effect, so Kill has that trunk to free
    // as well as the lights.
    for (int i = 0; i < 3; ++i) {
        BossMgr_ReqNextBlock();
        Frame();
    }
    ASSERT_NE(c->m_pTrunk[kSt3CarTrunk], nullptr);
    c->Kill();
    EXPECT_EQ(c->m_iTrunkCount, 0);
    for (CTrunk* t : c->m_pTrunk) EXPECT_EQ(t, nullptr);
    int id = 1000;
    // After Kill the slots are null, so a branch request and a draw have to get by without any
    // trunk.
    c->SetBossStageParam(kSt3ParamStartBranch, &id);
    c->DrawProc();
    Frame();  // the frame's draw, then the task goes
    Frame();
}

TEST_F(St3Arena, TheArenaEndsThreeSecondsAfterTheBossFalls) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St3* c = Start();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(pEnemyMgr->m_pBoss, nullptr);
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST03BOSS01);
    pEnemyMgr->m_pBoss->hp = 0.0f;
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST03END);
    // Three seconds are 180 frames at 60 a second. From 170, nine frames reach 179 and the stage
    // must still run; two more pass 180 and it must have ended.
    c->m_fBlockTimer = 170.0f;
    for (int i = 0; i < 9 && !BossMgr_IsBossStageEnd(); ++i) Frame();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 0);
    Frame();
    Frame();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 1);
}

}  // namespace
