// The last fight's direction: the stage-6 director's phases from the script's requests (wait,
// cry, then attacks never of the kind before, each followed by a turn of camera and boss, and
// the phase's last attack once the life is low), the camera's motions by arena position with
// its attack runs that stop and resume, the distance shake, and the weapon helpers: damage of a
// shot on an attack object, the ice break's volume, the cancel gauge a hit eats, the weapon
// slots.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/bosses/stage4to6/st6boss_weapon.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "tests/game/bosses/stage4to6/st6boss_world.h"

namespace {

using NBossStage06::CCamera;

class St6Director : public St6Boss {
protected:
    // One frame of the fight: the director, then the boss, its motion ending at once when
    // `ends`. The camera's blends end at once and a move or run plays out in the frame.
    void Tick(CST6BOSSAI* b, bool ends = true) {
        Director()->MainProc();
        ends ? MotionEnds(b) : MotionRuns(b);
        b->Main();
        cam_->GetWork()->interpolating = 0;
        if (Director()->m_camera.m_state.IsCurrent(nullptr, &CCamera::Move_Exec, nullptr))
            SetCamFrame(CamCtrlMgr_GetMaxCamMotionFrame());
    }
    // Frames until the director's state is `name` (at most `limit`); -1 when it never is.
    int Until(CST6BOSSAI* b, const std::string& name, int limit = 400) {
        for (int f = 1; f <= limit; ++f) {
            Tick(b);
            if (State() == name) return f;
        }
        return -1;
    }
    static std::string State() { return Director()->m_main.m_cur.name; }
    // The first phase's attack kind of the director's state; -1 when it is not one.
    static int Kind() {
        const std::string s = State();
        if (s == "CBossStage_St6::IceRockLeft" || s == "CBossStage_St6::IceRockRight") return 0;
        return s == "CBossStage_St6::IceRockDouble" ? 1 : s == "CBossStage_St6::Axe" ? 2 : -1;
    }
};

TEST_F(St6Director, EachRequestStartsAPhaseThatWaitsCriesThenAlternatesAttacksAndTurns) {
    STAGE_WORLD_OR_SKIP();
    pFrameRateMgr->m_frameStep = 1.0f;
    Kov4RandomSeedI(7);
    CST6BOSSAI* b = Boss();
    NBossStage06::CBossStage_St6* d = Director();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetBossStageState(), kBlockST06_INIT);
    EXPECT_TRUE(d->m_main.IsIdle());
    EXPECT_TRUE(d->m_camera.IsWait());
    EXPECT_EQ(CamEntry(), 6) << "the first position's rest view";
    EXPECT_FLOAT_EQ(g_pCAttackColliMgr->m_fShotLength, NBossStage06::kSt6ShotLength);

    BossMgr_ReqNextBlock();
    d->MainProc();
    EXPECT_EQ(d->m_phaseIndex, 0);
    EXPECT_EQ(b->m_phase, NBossStage06::kPhase01);
    EXPECT_EQ(b->state, ST6BOSS_Wait_A);
    EXPECT_EQ(State(), "CBossStage_St6::Wait");
    ASSERT_GT(Until(b, "CBossStage_St6::Cry"), 0);
    EXPECT_GT(d->m_waitTimer, NBossStage06::kSt6WaitFrames);
    EXPECT_TRUE(d->m_camera.IsEnemy());
    EXPECT_EQ(b->prevState, ST6BOSS_Cry_A) << "the cry ends in the frame";

    // Attack, turn, attack, turn, attack: kinds never repeat, camera and boss agree on the
    // position after each turn.
    int lastKind = 0;
    for (int round = 0; round < 3; ++round) {
        int f = 0;
        while (Kind() < 0 && ++f < 400) Tick(b);
        ASSERT_GE(Kind(), 0) << round;
        EXPECT_NE(Kind(), lastKind) << round;
        lastKind = Kind();
        EXPECT_EQ(d->m_lastAttackKind, lastKind);
        // The boss took the command; its attack is cancelled once its gauge shows.
        if (lastKind == 0)
            EXPECT_TRUE(b->state == ST6BOSS_IceRock_Left || b->state == ST6BOSS_IceRock_Right) << b->state;
        else
            EXPECT_EQ(b->state, lastKind == 1 ? ST6BOSS_IceRock_Double : ST6BOSS_Axe);
        const int before = d->m_camera.m_pos;
        f = 0;
        while (State() != "CBossStage_St6::TurnLeft" && State() != "CBossStage_St6::TurnRight" && ++f < 400) {
            b->m_fCancelGauge = 0.0f;
            Tick(b);
        }
        ASSERT_LT(f, 400) << "a turn after attack " << round;
        const bool left = State() == "CBossStage_St6::TurnLeft";
        EXPECT_EQ(CamEntry(), left ? 23 + 2 * before : 24 + 2 * before) << "the move from the last position";
        const int camAt = d->m_camera.m_pos;
        EXPECT_EQ(camAt, NBossStage06::LoopPos(left ? before + 1 : before - 1));
        int boss = 0;
        while (!b->m_turning && ++boss < 100) Tick(b, false);
        EXPECT_GT(boss, 39) << "the boss turns once the camera has moved 40 frames";
        EXPECT_EQ(b->m_arenaPos, camAt);
    }

    // Life at the first phase's mark: the lump after every reset.
    b->hp = 120.0f;
    for (int again = 0; again < 2; ++again) {
        ASSERT_GT(Until(b, "CBossStage_St6::Lump"), 0) << again;
        EXPECT_EQ(b->prevState, ST6BOSS_Lump);
        EXPECT_EQ(CamEntry(), NBossStage06::kCameraTbl.lump[d->m_camera.m_pos]);
        ASSERT_GT(Until(b, "CBossStage_St6::WaitReset"), 0) << "the lump's end";
    }

    // The second request starts the second phase, whose low life goes straight to its last
    // attack, without a cry.
    BossMgr_ReqNextBlock();
    d->MainProc();
    EXPECT_EQ(d->m_phaseIndex, 1);
    EXPECT_EQ(b->state, ST6BOSS_Wait_B);
    EXPECT_EQ(d->m_camera.m_pos, 0);
    b->hp = 80.0f;
    ASSERT_GT(Until(b, "CBossStage_St6::DragonBig"), 0);
    EXPECT_EQ(d->m_cryPending, 1);
    EXPECT_EQ(b->prevState, ST6BOSS_Dragon_Big);
    // A third starts the first phase again.
    BossMgr_ReqNextBlock();
    d->MainProc();
    EXPECT_EQ(d->m_phaseIndex, 0);
    EXPECT_EQ(b->m_phase, NBossStage06::kPhase01);

    BossMgr_FinishBossStage();
    Frame();
    EXPECT_FLOAT_EQ(g_pCAttackColliMgr->m_fShotLength, NBossStage06::kDefaultShotLength);
}

TEST_F(St6Director, AThousandChoicesNeverRepeatAKind) {
    STAGE_WORLD_OR_SKIP();
    BossMgr_StartBossStage(kBossStageSt6);
    NBossStage06::CBossStage_St6* d = Director();
    ASSERT_NE(d, nullptr);
    for (unsigned long long seed : {1ull, 12345ull, 0xdeadbeefull}) {
        Kov4RandomSeedI(seed);
        int last = d->m_lastAttackKind, seen[3] = {};
        for (int i = 0; i < 1000; ++i) {
            const int k = d->ChooseAttackKind();
            ASSERT_GE(k, 0);
            ASSERT_LT(k, 3);
            ASSERT_NE(k, last) << seed << " at " << i;
            ++seen[k];
            last = k;
        }
        for (int k = 0; k < 3; ++k) EXPECT_GT(seen[k], 200) << seed << " kind " << k;
    }
}

// Without a boss the first choice is the last attack (life 0), whose end only a boss reports.
TEST_F(St6Director, WithoutABossTheLastAttackWaitsForItsEnd) {
    STAGE_WORLD_OR_SKIP();
    pFrameRateMgr->m_frameStep = 1.0f;
    BossMgr_StartBossStage(kBossStageSt6);
    NBossStage06::CBossStage_St6* d = Director();
    ASSERT_NE(d, nullptr);
    BossMgr_ReqNextBlock();
    for (int f = 0; f < 100; ++f) d->MainProc();
    EXPECT_EQ(State(), "CBossStage_St6::Lump");
    game_->stageNo = 5;
    game_->rank = 3;
    BossMgr_BossAttackCancel();
    EXPECT_GT(game_->rank, 3) << "a cancel raises the rank";
    d->MainProc();
    EXPECT_STREQ(d->m_main.m_next.name, "CBossStage_St6::WaitReset");
    EXPECT_EQ(cam_->GetWork()->interpolating, 1) << "the cancel eases the run on";
    EXPECT_FLOAT_EQ(CamCtrlMgr_GetCamMotionFrame(), NBossStage06::kLumpResume);
}

TEST_F(St6Director, TheCameraMovesRestsAndRunsByPosition) {
    STAGE_WORLD_OR_SKIP();
    BossMgr_StartBossStage(kBossStageSt6);
    ASSERT_NE(Director(), nullptr);
    CCamera& c = Director()->m_camera;
    CCamCtrlMgr::CamCtrlWork* w = cam_->GetWork();
    // Moves: the motion of the position left, the new position.
    const struct {
        int from;
        bool right;
        int motion, to;
    } moves[] = {{0, true, 24, 3}, {3, false, 29, 0}, {0, false, 23, 1}, {1, false, 25, 2}, {2, true, 28, 1}};
    for (const auto& m : moves) {
        c.m_pos = m.from;
        m.right ? c.Event_Right() : c.Event_Left();
        EXPECT_EQ(CamEntry(), m.motion) << m.from;
        EXPECT_EQ(c.m_pos, m.to);
        EXPECT_EQ(w->interpolating, 1) << "eased in";
        // Played to its end: the new position's rest view, blended in, then frozen.
        w->interpolating = 0;
        SetCamFrame(CamCtrlMgr_GetMaxCamMotionFrame());
        c.Main();
        c.Main();
        EXPECT_EQ(CamEntry(), 6 + 2 * m.to) << m.from;
        EXPECT_FLOAT_EQ(w->motionRate, 0.0f);
        w->interpolating = 0;
        c.Main();
        c.Main();
        EXPECT_TRUE(c.IsWait());
    }
    // Runs: frame 0 eased over 5, frozen at the stop frame; on from the resume frame, jumped
    // to after the attack's end, eased over 60 after a cancel.
    c.m_pos = 2;
    c.Event_DragonDoubleFirst();
    EXPECT_EQ(CamEntry(), 16);
    EXPECT_FLOAT_EQ(w->interpLength, 5.0f);
    SetCamFrame(439.0f);
    c.Main();
    c.Main();
    EXPECT_FALSE(c.m_state.IsCurrent(&CCamera::Stop_Init, nullptr, nullptr));
    SetCamFrame(440.0f);
    c.Main();
    c.Main();
    EXPECT_TRUE(c.m_state.IsCurrent(&CCamera::Stop_Init, nullptr, nullptr));
    EXPECT_FLOAT_EQ(w->motionRate, 0.0f);
    c.Event_DragonDoubleSecond();
    EXPECT_FLOAT_EQ(CamCtrlMgr_GetCamMotionFrame(), 530.0f);
    EXPECT_EQ(w->interpolating, 0) << "a jump over 440 .. 530";
    EXPECT_FLOAT_EQ(w->motionRate, 1.0f);
    c.Event_DragonBigCancel();
    EXPECT_EQ(CamEntry(), 21);
    EXPECT_FLOAT_EQ(CamCtrlMgr_GetCamMotionFrame(), 665.0f);
    EXPECT_EQ(w->interpolating, 1);
    EXPECT_FLOAT_EQ(w->interpLength, 60.0f);
    // A run's end reported before its stop frame still goes on from the resume frame.
    c.Event_LumpFirst();
    EXPECT_EQ(CamEntry(), 4);
    EXPECT_FLOAT_EQ(c.m_stopFrame, 920.0f);
    c.Event_LumpSecond();
    EXPECT_FLOAT_EQ(CamCtrlMgr_GetCamMotionFrame(), 920.0f);
    // Each run plays on past its resume frame.
    const float resume[][2] = {{16, 530.0f}, {21, 665.0f}, {4, 920.0f}};
    for (const auto& r : resume) {
        ASSERT_TRUE(cam_->SetCamMotion(NBossStage06::kCameraBank, int(r[0]), 0, 0.0f, nullptr, 0)) << r[0];
        EXPECT_GT(CamCtrlMgr_GetMaxCamMotionFrame(), r[1] + 30.0f) << r[0];
    }
    c.Event_Enemy();
    EXPECT_EQ(w->mode, 2);
    EXPECT_TRUE(c.IsEnemy());
}

TEST_F(St6Director, TheDistanceShakeFadesToNothingAt300) {
    STAGE_WORLD_OR_SKIP();
    KfVectorQXGL eye;
    ASSERT_TRUE(CamCtrlMgr_GetCamPosition(&eye));
    const CCamCtrlMgr::CamCtrlWork* w = cam_->GetWork();
    const struct {
        float distance, frames;
        int roll;
    } cases[] = {{0.0f, 10.0f, 336}, {150.0f, 5.0f, 168}, {300.0f, 0.0f, 0}, {450.0f, 0.0f, 0}};
    for (const auto& c : cases) {
        KfMatrixQXGL at = {};
        at.m[0] = at.m[5] = at.m[10] = at.m[15] = 1.0f;
        at.m[12] = eye.x + c.distance, at.m[13] = eye.y, at.m[14] = eye.z;
        cam_->SetShake(&eye, 20.0f, 1, 0, 0.0f);  // one already running
        CameraSwingPlayerDistance(at);
        if (c.frames == 0.0f) {
            EXPECT_EQ(w->shakeActive, 0) << "stopped at " << c.distance;
            continue;
        }
        EXPECT_NEAR(w->shakeLength, c.frames, 1e-4f) << c.distance;
        EXPECT_NEAR(w->shakeRoll, c.roll, 1) << c.distance;
        const float a = c.frames / 10.0f;
        EXPECT_NEAR(w->shakeVector.x, 1.0f * a, 1e-5f);
        EXPECT_NEAR(w->shakeVector.y, 1.5f * a, 1e-5f);
        EXPECT_NEAR(w->shakeVector.z, 1.5f * a, 1e-5f);
    }
}

TEST_F(St6Director, ShotsOnAttackObjectsHurtByDepthAndEatTheCancelGauge) {
    STAGE_WORLD_OR_SKIP();
    using NBossStage06::CalcDamage;
    KfMatrixQXGL at = {};
    at.m[0] = at.m[5] = at.m[10] = at.m[15] = 1.0f;
    HitMsgParam centre = Hit(3), graze = Hit(3), blast = Hit(-1);
    centre.pos[2] = -1.0f, centre.dir[2] = 1.0f;
    graze.pos[0] = 1.0f, graze.dir[2] = 1.0f;
    EXPECT_NEAR(CalcDamage(&centre, 100.0f, &at), 2.0f, 1e-5f) << "through the centre";
    EXPECT_NEAR(CalcDamage(&graze, 100.0f, &at), 1.0f, 1e-5f) << "grazing";
    EXPECT_FLOAT_EQ(CalcDamage(&centre, 1.5f, &at), 1.5f) << "capped";
    EXPECT_FLOAT_EQ(CalcDamage(&centre, 100.0f, nullptr), 1.0f);
    EXPECT_FLOAT_EQ(CalcDamage(&blast, 100.0f, &at), 50.0f);
    EXPECT_FLOAT_EQ(CalcDamage(&blast, 30.0f, &at), 30.0f);

    // The ice break: full from a distance of 1 in, then by the square.
    const float volumes[][2] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {2.0f, 0.25f}, {10000.0f, 1e-8f}};
    for (const auto& v : volumes) EXPECT_FLOAT_EQ(NBossStage06::IceDestroyVolume(v[0]), v[1]) << v[0];
    KfVectorQXGL eye;
    ASSERT_TRUE(CamCtrlMgr_GetCamPosition(&eye));
    at.m[12] = eye.x, at.m[13] = eye.y, at.m[14] = eye.z;
    ClearCues();
    NBossStage06::SePlayIceDestroy(at);
    ASSERT_EQ(Played(0xd0008), 1);
    EXPECT_FLOAT_EQ(sound_->m_pending[0].value, 1.0f) << "at the camera itself";

    CST6BOSSAI* b = Fighting();
    ASSERT_NE(b, nullptr);
    b->CancelStart(10.0f);
    b->CancelGaugeHit(4.0f);
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, 6.0f);
    EXPECT_EQ(b->m_bCancelReached, 0);
    b->damageEnable = 0;
    b->CancelGaugeHit(100.0f);
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, 6.0f) << "not while the boss cannot be hurt";
    b->damageEnable = 1;
    b->hp = 77.0f;
    b->CancelGaugeHit(6.0f);
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, 0.0f) << "a hit equal to the rest empties it";
    EXPECT_EQ(b->m_bCancelReached, 1);
    EXPECT_FLOAT_EQ(b->m_fCancelHp, 77.0f);
    EXPECT_TRUE(b->CancelIsSuccess());
}

struct Weapon : CWeaponBase {
    explicit Weapon(CST6BOSSAI* boss) : CWeaponBase(boss, boss->m_weapon) {}
    void KillTask() override {}
    void Destroy() override {}
};

TEST_F(St6Director, AnEleventhWeaponIsNotInTheBossesList) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Fighting();
    ASSERT_NE(b, nullptr);
    Weapon* w[kWeaponSlots + 1];
    for (Weapon*& p : w) p = new Weapon(b);
    std::set<CWeaponBase*> listed(b->m_weapon, b->m_weapon + kWeaponSlots);
    EXPECT_EQ(listed.size(), size_t(kWeaponSlots));
    EXPECT_EQ(listed.count(w[kWeaponSlots]), 0u);
    delete w[4];
    EXPECT_EQ(b->m_weapon[4], nullptr) << "a weapon leaves its slot when it goes";
    for (int i = 0; i <= kWeaponSlots; ++i)
        if (i != 4) delete w[i];
    for (CWeaponBase* p : b->m_weapon) EXPECT_EQ(p, nullptr);
}

}  // namespace
