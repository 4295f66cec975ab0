// The ZN push-down and staged action states with a live enemy manager and player manager: the
// walk to the push-down place (its direction, its arrival radii, the latecomer without a place),
// the pushes and their power, and the staged states' exits, hits and frames.
#include "tests/game/enemy/zako_fixture.h"

#include <cmath>
#include <vector>

#include "framework/kf_vorn/kf_math.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/zako_zn.h"
#include "game/core/game_math.h"
#include "game/director/mode_ctrl.h"
#include "renderer/qb_camera.h"

namespace zakotest {
namespace {

constexpr int kMainModeDemo = 6;

class ZnAction : public ZakoWorld {
protected:
    void SetUp() override {
        ZakoWorld::SetUp();
        if (!ready_) return;
        // At the hips' height, so distances are horizontal; the view is 10 long.
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        camera->SetPosition(0.0f, kHipsHeight, 60.0f);
        camera->SetTarget(0.0f, kHipsHeight, 50.0f);
        new_PlayerMgr(root_);
        mgr_ = static_cast<CEnemyMgr*>(new_EnemyMgr(root_));
        // Players stay in play only in a game or a demonstration.
        ModeCtrl_SetMainMode(kMainModeDemo);
        pPlayerMgr->players[0]->mode = kPlPlay;
    }
    // Where the walk goes when the formation offers no place: three views ahead of the camera.
    static KfVectorQXGL Target() {
        KfVectorQXGL cam, target;
        CamCtrlMgr_GetCamPosition(&cam);
        CamCtrlMgr_GetCamTarget(&target);
        return cam + (target - cam) * 3.0f;
    }
    // A zombie of the manager's pool at (x, 0, z).
    CZakoHumanZN* At(float x, float z, uint32_t flag = 0) {
        SEnemyCreateParam p = Spawn(0, flag, {x, 0, z, 1});
        int slot = 0;
        while (slot < kEnemyZakoSlots && mgr_->m_pZako[slot]) ++slot;
        CZakoHumanZN* e = new CZakoHumanZN(mgr_, &p, &mgr_->m_pZako[slot]);
        mgr_->m_pZako[slot] = e;
        e->poolSlot = slot;
        return e;
    }
    // A member of the formation at its place.
    CZakoHumanZN* Pusher(int slot, float x) {
        CZakoHumanZN* e = At(x, 20.0f);
        e->pushDown = 1;
        e->pushDownSlot = slot;
        return e;
    }
    CZakoHumanZN* Walking(float x, float z, int turnLock = 0) {
        CZakoHumanZN* e = At(x, z);
        e->turnLock = turnLock;
        e->SetMode(ENEMYMODE_PUSHDOWN_WALK);
        Step();
        EXPECT_EQ(e->state, ZNALL_PRE_PUSHDOWN);
        return e;
    }
    // The power of a push drawn from a copy of the float stream.
    static float Push(uint64_t* stream) { return 0.35f * (0.8f + 0.4f * Kov4RandomOutputToFloat(Kov4RandomStep(stream))); }
    CEnemyMgr* mgr_ = nullptr;
};

TEST_F(ZnAction, TheWalkToThePushDownPlaceGoesBackwardsBetweenCameraAndTarget) {
    ZAKO_WORLD_OR_SKIP();
    Pusher(0, -30.0f);
    // The push-down forming moves the camera to its own view.
    Step();
    struct Case {
        float x, z;
        bool locked;
        float speed;
        int heading;  // -1: left alone
        const char* what;
    };
    // Seen from the camera (looking down -z) 10 this side of the target and 10 beyond it.
    const Case cases[] = {
        // Between the camera and the target its back is to the target: it faces the camera.
        {10.0f, 10.0f, false, -1.0f, KfArcTan2(10.0f, 10.0f), "between"},
        {10.0f, -10.0f, false, 1.0f, (KfArcTan2(10.0f, -10.0f) + 0x8000) & 0xFFFF, "beyond"},
        {10.0f, -10.0f, true, -1.0f, -1, "may not turn"},
    };
    const KfVectorQXGL target = Target();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZakoHumanZN* z = Walking(target.x + c.x, target.z + c.z, c.locked);
        EXPECT_EQ(z->pushDownTarget.z, target.z);
        EXPECT_EQ(z->m_current.speed, c.speed) << "from the start";
        EXPECT_EQ(z->hajikiType, 8);
        const int from = c.heading < 0 ? 1234 : (c.heading + 500) & 0xFFFF;
        z->rot.y = from;
        z->m_current.speed = 0.5f;
        z->ZNALL_PRE_PUSHDOWN_Exec();
        EXPECT_EQ(z->mode, ENEMYMODE_PUSHDOWN_WALK);
        EXPECT_EQ(z->m_current.speed, c.speed);
        EXPECT_EQ(z->rot.y, c.heading < 0 ? from : c.heading) << "a near heading is taken exactly";
        z->Vanish();
        Step();
    }
}

TEST_F(ZnAction, TheArrivalRadiusIs4OnTheFirstFrameAnd2Point5After) {
    ZAKO_WORLD_OR_SKIP();
    Pusher(0, -30.0f);
    Step();
    // 3.0 from the target: within 4.0 on its first frame it asks, and is refused a place.
    const float t = Target().z;
    CZakoHumanZN* early = Walking(0.0f, t + 3.0f);
    EXPECT_EQ(early->arrivalRadius, 4.0f);
    early->ZNALL_PRE_PUSHDOWN_Exec();
    EXPECT_EQ(early->mode, ENEMYMODE_WAIT);
    EXPECT_EQ(early->pushDown, 0);
    early->Vanish();
    Step();

    CZakoHumanZN* z = Walking(0.0f, t + 5.0f);
    z->ZNALL_PRE_PUSHDOWN_Exec();
    EXPECT_EQ(z->mode, ENEMYMODE_PUSHDOWN_WALK);
    EXPECT_EQ(z->arrivalRadius, 2.5f);
    KfVectorQXGL at = {0.0f, 0.0f, t + 3.0f, 1.0f};
    z->SetBasePosQuick(at);
    z->ZNALL_PRE_PUSHDOWN_Exec();
    EXPECT_EQ(z->mode, ENEMYMODE_PUSHDOWN_WALK) << "3.0 is outside 2.5";
    at.z = t + 2.0f;
    z->SetBasePosQuick(at);
    z->ZNALL_PRE_PUSHDOWN_Exec();
    EXPECT_EQ(z->mode, ENEMYMODE_WAIT);
}

TEST_F(ZnAction, TheWalkEndsWhenThePushDownDoes) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHumanZN* first = Pusher(0, -30.0f);
    CZakoHumanZN* z = Walking(10.0f, 40.0f);
    first->pushDown = 0;
    z->ZNALL_PRE_PUSHDOWN_Exec();
    EXPECT_EQ(z->mode, ENEMYMODE_WAIT) << "nobody in the group";
    z->SetMode(ENEMYMODE_PUSHDOWN_WALK);
    first->pushDown = 1;
    first->pushDownAttack = 1;
    z->ZNALL_PRE_PUSHDOWN_Exec();
    EXPECT_EQ(z->mode, ENEMYMODE_WAIT) << "somebody already pushes";
}

TEST_F(ZnAction, TheFourthMemberTakesNoPlaceAndAddsNoPush) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHumanZN* first = Pusher(0, -12.0f);
    Pusher(1, -4.0f);
    Pusher(2, 4.0f);
    CZakoHumanZN* z = Walking(20.0f, 45.0f);
    // The camera's move to the push-down view would hold the players' damage meanwhile.
    pCamCtrlMgr->m_work->interpolating = 0;
    z->ZNALL_PRE_PUSHDOWN_Exec();
    EXPECT_EQ(z->pushDownPlace, -1);
    EXPECT_EQ(z->pushDownSlot, -1);
    EXPECT_EQ(z->pushDown, 1);
    EXPECT_EQ(z->mode, ENEMYMODE_PUSHDOWN);
    Step();
    ASSERT_EQ(z->state, ZNALL_PUSHDOWN);
    EXPECT_EQ(z->hajikiType, 8) << "the walk's exit ran before the push's entry";
    EXPECT_EQ(z->noKillByPart, 1);
    EXPECT_EQ(z->pushDownStarted, 0);
    pPlayerMgr->gauge = 0.0f;
    z->pushTimer = -2.5f;
    const uint64_t seed = _kov4_random_seed;
    z->ZNALL_PUSHDOWN_Exec();
    EXPECT_EQ(pPlayerMgr->gauge, 0.0f);
    EXPECT_EQ(_kov4_random_seed, seed) << "no draw without a place";
    EXPECT_GT(z->pushTimer, 0.0f);
    EXPECT_EQ(z->mode, ENEMYMODE_PUSHDOWN);

    // The first pusher gone: the others leave.
    first->pushDown = 0;
    z->ZNALL_PUSHDOWN_Exec();
    EXPECT_EQ(z->mode, ENEMYMODE_WAIT);
    EXPECT_EQ(z->pushDown, 0);
    Step();
    EXPECT_EQ(z->state, ZXALL_WAIT);
    EXPECT_EQ(z->noKillByPart, 0);
    EXPECT_EQ(z->hajikiType, 1);
}

TEST_F(ZnAction, APushIsAPowerOf0Point35TimesARandomShareEachTimeTheTimerRunsOut) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHumanZN* z = Pusher(0, 0.0f);
    Pusher(1, 8.0f);
    z->SetMode(ENEMYMODE_PUSHDOWN);
    Step();
    ASSERT_EQ(z->state, ZNALL_PUSHDOWN);
    EXPECT_EQ(z->pushTimer, 1.0f);
    EXPECT_EQ(z->pushDownStarted, 1) << "the first place";
    ASSERT_EQ(pPlayerMgr->pushedDown, 1) << "the rising count pushed the player down";
    pPlayerMgr->gaugeMax = 100.0f;
    z->pushDownWeight = 0.2f;
    const float w = z->GetPushDownWeight();
    ASSERT_GT(w, 0.0f);
    ASSERT_LT(w, 0.5f);
    struct Case {
        float timer;
        int pushes;
    };
    // One push while the timer is used up, several when it is far behind (a long frame).
    const Case cases[] = {{1.0f + w, 0}, {w, 1}, {-0.5f, 1}, {-2.5f, 3}};
    for (const Case& c : cases) {
        pPlayerMgr->gauge = 0.0f;
        z->pushTimer = c.timer;
        float want = 0.0f;
        uint64_t s = _kov4_random_seed;
        for (int i = 0; i < c.pushes; ++i) want += Push(&s);
        z->ZNALL_PUSHDOWN_Exec();
        EXPECT_FLOAT_EQ(pPlayerMgr->gauge, want) << c.timer;
        EXPECT_EQ(_kov4_random_seed, s) << c.timer;
        EXPECT_GT(z->pushTimer, 0.0f);
        EXPECT_LE(z->pushTimer, 1.0f);
    }
    // A single push is exact.
    pPlayerMgr->gauge = 0.0f;
    z->pushTimer = w;
    uint64_t s = _kov4_random_seed;
    const float one = Push(&s);
    z->ZNALL_PUSHDOWN_Exec();
    EXPECT_EQ(pPlayerMgr->gauge, one);
    EXPECT_EQ(z->mode, ENEMYMODE_PUSHDOWN) << "the first pusher stays";
}

// ---- staged states ----------------------------------------------------------------------------

class ZnStaged : public ZnAction {
protected:
    // A zombie `d` in front of the camera, entering `state` with its wait.
    CZakoHumanZN* Staged(ENEMYSTATEDEF state, float wait, float d = 30.0f) {
        SEnemyCreateParam p = Spawn(0, 0, {0, 0, 60.0f - d, 1});
        p.waitTime = wait;
        int slot = 0;
        while (slot < kEnemyZakoSlots && mgr_->m_pZako[slot]) ++slot;
        CZakoHumanZN* e = new CZakoHumanZN(mgr_, &p, &mgr_->m_pZako[slot]);
        mgr_->m_pZako[slot] = e;
        e->SetState(state, STATELV_NORMAL);
        Step();
        EXPECT_EQ(e->state, state);
        return e;
    }
    static void Place(CEnemyBase* e, float d) {
        KfVectorQXGL at = {0.0f, 0.0f, 60.0f - d, 1.0f};
        e->SetBasePosQuick(at);
    }
    // Steps while the zombie stays in `state`, at most `frames`; the frames stepped.
    int Stay(CEnemyBase* e, ENEMYSTATEDEF state, int frames) {
        int f = 0;
        for (; f < frames && e->state == state && e->nextState == state; ++f) Step();
        return f;
    }
};

// When each staged stand leaves for its walk: at the wait, or without one once the camera is
// within 84.0; the noticing ones first play their noticing motion.
TEST_F(ZnStaged, StagedStandsLeaveAtTheirWaitOrWhenTheCameraComesNear) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF state;
        float wait;
        int idle, notice;  // the motions; notice -1 for none
        int hajiki;
        bool guarded;  // a body shot cannot kill it while it waits
    };
    const Case cases[] = {
        {ZNALL_VEM_WAIT_02, 20.0f, 13, -1, 8, true},
        {ZNALL_VEM_LOOKUP_04, 0.0f, 11, -1, 8, true},
        {ZNALL_WALK_WANDER, 20.0f, 246, -1, 2, true},
        {ZNALL_WALK_HEBEREKE_02, 0.0f, 248, -1, 2, true},
        {ZNALL_SANPO_NOTICE_RIGHT, 20.0f, 83, 84, 1, true},
        {ZNALL_WAIT_NOTICE_LEFT, 0.0f, 81, 82, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // 100 from the camera, which comes within 84.0 in frame 41: only a wait lets it go before.
        CZakoHumanZN* z = Staged(c.state, c.wait, 100.0f);
        EXPECT_EQ(z->m_motionNo, c.idle);
        EXPECT_EQ(z->hajikiType, c.hajiki);
        EXPECT_EQ(z->noKillByPart, c.guarded ? 1 : 0);
        int noticed = -1, left = -1;
        for (int f = 1; f <= 60 && left < 0; ++f) {
            if (f == 41) Place(z, 83.0f);
            Step();
            if (z->state != c.state) {
                left = f;
            } else if (noticed < 0 && z->m_motionNo == c.notice) {
                noticed = f;
                EXPECT_EQ(z->noKillByPart, 0) << "killable once it notices";
            } else if (noticed < 0) {
                EXPECT_EQ(z->noKillByPart, c.guarded ? 1 : 0) << f;
            }
        }
        // The clock reads the wait of 20 in the 21st frame; a stand without a wait and without a
        // distance rule leaves at once; the noticing motion (20 frames) is within its blend at once.
        const int trigger = c.wait > 0.0f ? 21 : c.state == ZNALL_VEM_LOOKUP_04 ? 1 : 41;
        if (c.notice < 0) {
            EXPECT_EQ(left, trigger);
        } else {
            EXPECT_EQ(noticed, trigger);
            EXPECT_EQ(left, trigger + 1);
        }
        EXPECT_EQ(z->mode, ENEMYMODE_WALK);
        EXPECT_EQ(z->state, ZXALL_APPROACH);
        EXPECT_EQ(z->noKillByPart, 0);
        z->Vanish();
        Step();
    }
}

TEST_F(ZnStaged, TheRefreshedCommuterWalksOnPastFrame183AndTheOthersAtTheirEnd) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF state;
        float least, most;  // the walking-off frame it last stood at
    };
    const Case cases[] = {
        {ZNALL_SUKKIRI_01, 182.0f, 183.0f},
        {ZNALL_TSUUKIN_R_03, kDtLengthWalkOff - 24.0f - 2.0f, kDtLengthWalkOff - 24.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CZakoHumanZN* z = Staged(c.state, 10.0f);
        EXPECT_EQ(z->m_motionNo, 63);
        EXPECT_EQ(z->wallTestOn, 0);
        EXPECT_EQ(Stay(z, c.state, 10), 10);
        Step();
        ASSERT_EQ(z->m_motionNo, kDtMotionWalkOff);
        float last = 0.0f;
        for (int f = 0; f < 300 && z->mode != ENEMYMODE_WALK; ++f) {
            last = z->GetFrameNo();
            Step();
        }
        ASSERT_EQ(z->mode, ENEMYMODE_WALK);
        EXPECT_GE(last, c.least);
        EXPECT_LE(last, c.most);
        EXPECT_EQ(z->wallTestOn, 1);
        EXPECT_EQ(z->noKillByPart, 0);
        z->Vanish();
        Step();
    }
}

TEST_F(ZnStaged, TheBonnetBlowHurtsAtFrame62OfEachLoopAndLeavesTheAttackTimer) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHumanZN* z = Staged(ZNALL_BONNET_ATTACK, 0.0f, 20.0f);
    EXPECT_EQ(z->m_motionNo, kDtMotionBonnetBlow);
    EXPECT_EQ(z->attacking, 1);
    EXPECT_EQ(z->camWeight, 60000.0f);
    EXPECT_EQ(z->damageReaction, 0);
    EXPECT_EQ(z->floorTestOn, 0);
    pPlayerMgr->players[0]->life = 5;
    const int life = 5;
    std::vector<float> blows;
    int was = 0;
    for (int f = 0; f < 320; ++f) {
        Step();
        if (z->stateFlag[1] && !was) blows.push_back(z->GetFrameNo());
        was = z->stateFlag[1];
    }
    ASSERT_EQ(blows.size(), 3u) << "one a loop of 100 frames";
    for (float b : blows) {
        EXPECT_GE(b, 62.0f);
        EXPECT_LT(b, 63.0f);
    }
    EXPECT_LT(pPlayerMgr->players[0]->life, life);
    z->SetMode(ENEMYMODE_WAIT);
    Step();
    EXPECT_EQ(z->attackTimer, 119.0f) << "120 from the exit, one frame counted down";
    EXPECT_EQ(z->attacking, 0);
    EXPECT_EQ(z->camWeight, 1.0f);
    EXPECT_EQ(z->damageReaction, 1);
    EXPECT_EQ(z->floorTestOn, 1);
    EXPECT_EQ(mgr_->CanGetAttackPermission(z, 0, 0), 0);
}

TEST_F(ZnStaged, JumpsDownLandWithTheirEffectOnceAndLeave) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF state;
        int motion;
        float effectFrame;  // negative: none
        ENEMYMODEDEF then;
    };
    const Case cases[] = {
        {ZNALL_HOMEJUMP_02, kDtMotionHomeJump2, 117.0f, ENEMYMODE_WALK},
        {ZNALL_HOMEJUMP_NEW_01, 36, -1.0f, ENEMYMODE_RUN},
        {ZNALL_JUMP250_L, 199, -1.0f, ENEMYMODE_WALK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        s_effects.clear();
        CZakoHumanZN* z = Staged(c.state, 0.0f);
        EXPECT_EQ(z->m_motionNo, c.motion);
        EXPECT_EQ(z->floorTestOn, 0);
        EXPECT_EQ(z->wallTestOn, 0);
        float at = -1.0f;
        for (int f = 0; f < 200 && z->mode != c.then; ++f) {
            Step();
            if (at < 0.0f && !s_effects.empty()) at = z->GetFrameNo();
        }
        EXPECT_EQ(z->mode, c.then);
        if (c.effectFrame < 0.0f) {
            EXPECT_TRUE(s_effects.empty());
        } else {
            ASSERT_EQ(s_effects.size(), 1u);
            EXPECT_EQ(s_effects[0].group, 10);
            EXPECT_GE(at, c.effectFrame);
            EXPECT_LT(at, c.effectFrame + 1.0f);
        }
        EXPECT_EQ(z->floorTestOn, 1);
        EXPECT_EQ(z->wallTestOn, 1);
        z->Vanish();
        Step();
    }
}

TEST_F(ZnStaged, RowdyYouthsFreezeUntilTheirWaitThenPlayOn) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHumanZN* z = Staged(ZNALL_YANKEE_02, 15.0f);
    EXPECT_EQ(z->m_motionNo, 88);
    Step();
    EXPECT_EQ(z->m_paused, 0) << "its clock reads 0 in the first frame";
    Step();
    EXPECT_EQ(z->m_paused, 1);
    const float frozen = z->GetFrameNo();
    EXPECT_EQ(Stay(z, ZNALL_YANKEE_02, 30), 14) << "released when its clock reads 15";
    EXPECT_EQ(z->GetFrameNo(), frozen);
    EXPECT_EQ(z->state, ZNALL_YANKEE_01_START);
    EXPECT_EQ(z->m_paused, 0);
    EXPECT_EQ(z->m_motionNo, 88) << "the same motion goes on";
    EXPECT_EQ(z->noKillByPart, 1);
    Stay(z, ZNALL_YANKEE_01_START, 30);
    EXPECT_EQ(z->mode, ENEMYMODE_WALK);
    EXPECT_EQ(z->noKillByPart, 0);
}

}  // namespace
}  // namespace zakotest
