// The stage-5 boss's wave missile and its attacks 3 and 4 on the data tree's bank 186: the
// missile's curve, flight time, break and reach; the volleys' counts, types and timeline; the
// whirl's evade, strike, harmless end and the tornado's fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/stage4to6/boss_stage_st5.h"
#include "game/bosses/stage4to6/st4to6_bosses.h"
#include "game/bosses/stage4to6/st5boss_missile.h"
#include "game/bosses/stage4to6/st5boss_ufr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/effects/avp_diamante.h"
#include "qxlib/Math/qxmath.h"
#include "tests/game/bosses/stage4to6/st5boss_world.h"

namespace {

// Follows the stage-5 boss's missiles from the hand to their end and runs attacks 3 and 4 on the
// shared world fixture. Fight brings up the arena and the boss, and Attack sets the life that
// selects a phase and enters a state; Wave makes a missile without the boss. A missile's ratio
// runs from the launch point down to 0 at the curve's end, and its life is followed through the
// enemy manager's slots, since a finished missile is deleted. The attack tests compare the boss's
// state time, sub-state and effect pointers frame by frame, and some write those fields to reach a
// limit directly.
constexpr int kCueShot = St5Cue(0x2), kCueBreak = St5Cue(0x3), kCueEvade = St5Cue(0x8);

class St5Attack : public St5BossWorld {
protected:
    // The arena (with its effect set) and the boss, two frames on.
    CST5BOSSAI* Fight() {
        // The stage comes before the boss, so its effect set is there when the boss and its
        // missiles ask for trunks. The result may be null, which callers assert on.
        BossMgr_StartBossStage(kBossStageSt5);
        SEnemyCreateParam p = {};
        p.id = 26;
        p.type = kSt5BossType;
        p.state = ST5BOSS_WAIT;
        EnemyMgr_CreateBoss(&p);
        Frame();
        Frame();
        return CST5BOSSAI::m_pCurrent;
    }
    // The boss in `state` with the life of `phase`, after the frame that runs its Init.
    CST5BOSSAI* Attack(ENEMYSTATEDEF state, int phase) {
        CST5BOSSAI* b = Fight();
        if (!b) return nullptr;
        // Full life, half and 0.3 stand for phases 0, 1 and 2; the index is not checked, so phase
        // must be one of these. The life is set ahead of the frame that runs the state's Init.
        const float share[3] = {1.0f, 0.5f, 0.3f};
        b->hp = share[phase] * b->m_fMaxLife;
        b->SetState(state, STATELV_NORMAL);
        Frame();
        return b;
    }
    // The missiles flying, in slot order (the order they were made).
    static std::vector<CMissileWave*> Missiles() {
        std::vector<CMissileWave*> v;
        // Empty slots and missiles of other classes both give null from the cast and are passed
        // over; killed ones still in a slot are left out too.
        for (CMissile* m : pEnemyMgr->m_pMissile)
            if (auto* w = dynamic_cast<CMissileWave*>(m))
                if (!w->IsKilled()) v.push_back(w);
        return v;
    }
    // Whether `m` still holds its slot (a killed missile is deleted at the frame's end).
    static bool Holds(const CMissileWave* m) {
        // The pointer is looked up among the slots before it is followed, so asking about a
        // missile that has been deleted does not touch freed memory.
        for (CMissile* s : pEnemyMgr->m_pMissile)
            if (s == m) return !m->IsKilled();
        return false;
    }
    // A missile of `type`'s curve launched at `launch` (camera space).
    CMissileWave* Wave(int type, KfVectorQXGL launch = {0.0f, 60.0f, -180.0f, 1.0f}) {
        // The row is copied before its fourth point is replaced by the launch point, so the shared
        // table keeps its values for later shots. The missile is a child of root_ and is not
        // deleted by the tests.
        St5WaveCurve c = St5WaveCurveOf(type);
        c.x[3] = launch.x, c.y[3] = launch.y, c.z[3] = launch.z;
        return new CMissileWave(root_, c.x, c.y, c.z, kSt5WaveStep);
    }
    static KfVectorQXGL CameraToWorld(KfVectorQXGL p) {
        KfMatrixQXGL view, inv;
        EXPECT_TRUE(CamCtrlMgr_GetCamMatrix(&view));
        // The view matrix takes world to camera, so its inverse is used. It is read at the call,
        // which makes the result valid for the camera as it stands now.
        qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(&inv), reinterpret_cast<const QXS_MATRIX*>(&view));
        KfVectorQXGL w;
        KfCalcPoint(&w, &inv, &p);
        return w;
    }
    static bool Near(const KfVectorQXGL& a, const KfVectorQXGL& b, float eps = 1e-3f) {
        return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
    }
    static bool SameCurve(const CMissileWave* m, int type) {
        const St5WaveCurve& c = St5WaveCurveOf(type);
        // Only the first three points are compared: the fourth is the launch point, which differs
        // from shot to shot. The floats are copies of the table's, so exact comparison works.
        for (int i = 0; i < 3; ++i)
            if (m->m_CurveX[i] != c.x[i] || m->m_CurveY[i] != c.y[i] || m->m_CurveZ[i] != c.z[i]) return false;
        return true;
    }
    static HitMsgParam Shot(int player = 0) {
        HitMsgParam h = {};
        h.kind = kHitMsgDamage;
        h.player = player;
        h.part = 1;
        h.dir[2] = -1.0f;
        return h;
    }
    int Hits() {
        int n = 0;
        // Adds up player 0's whole hit row, so the test need not know which entry this hit goes
        // to.
        for (int s : P(0).stats[2]) n += s;
        return n;
    }
};

// ---- the missile ----------------------------------------------------------------------------------

TEST_F(St5Attack, TheCurveRunsFromTheLaunchPointToItsEndAndAStrayTypeFliesRowThree) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_NE(Fight(), nullptr);
    struct Case {
        int type, row;
    };
    const KfVectorQXGL launch = {12.0f, 50.0f, -170.0f, 1.0f};
    // Types 0 to 25 have a row of their own; -1 and 26 lie just outside on either side and must
    // both fall back to row 3.
    for (const Case& c : {Case{0, 0}, Case{17, 17}, Case{18, 18}, Case{25, 25}, Case{-1, 3}, Case{26, 3}}) {
        EXPECT_EQ(&St5WaveCurveOf(c.type), &kSt5WaveCurveTable[c.row]) << c.type;
        CMissileWave* m = Wave(c.type, launch);
        EXPECT_TRUE(Near(m->m_Pos, CameraToWorld(launch))) << c.type << ": built at the launch point";
        const St5WaveCurve& row = kSt5WaveCurveTable[c.row];
        // Ratio 0 is the curve's end, so SetPos must place the missile on the row's first point,
        // whatever the launch was.
        m->m_fCurveRatio = 0.0f;
        m->SetPos();
        EXPECT_TRUE(Near(m->m_Pos, CameraToWorld({row.x[0], row.y[0], row.z[0], 1.0f}))) << c.type << ": ends at P0";
        // At the very end the direction is still taken over a span, so the pose stays a rotation.
        const float* r = m->m_Matrix.m;
        EXPECT_NEAR(r[0] * r[0] + r[1] * r[1] + r[2] * r[2], 1.0f, 1e-4f) << c.type;
        EXPECT_EQ(m->m_MatrixMode, kMissileMatrixDirect);
        m->Kill();
    }
    // The rows 0 to 17 end at the camera, the others beside it.
    KfVectorQXGL eye;
    ASSERT_TRUE(CamCtrlMgr_GetCamPosition(&eye));
    EXPECT_TRUE(Near(CameraToWorld({0, 0, 0, 1}), eye, 1e-2f));
    Frame();
}

TEST_F(St5Attack, AnUnhitMissileEndsAfter238DrawnFramesWithEffectDataOrNone) {
    STAGE_WORLD_OR_SKIP();
    // The run without effect data comes first, because Fight brings the data in and it stays for
    // the rest of the test. The flight time must not depend on the trunk.
    for (bool data : {false, true}) {
        if (data) {
            ASSERT_NE(Fight(), nullptr);
        }
        const int before = int(Missiles().size());
        // Row 18 ends 40 beside the camera: it never comes within reach.
        CMissileWave* m = Wave(18);
        EXPECT_EQ(m->m_pFlyTrunk != nullptr, data);
        if (data) {
            EXPECT_EQ(m->m_pFlyTrunk->m_trunkNumber, unsigned(kSt5WaveFlyTrunk));
        }
        ASSERT_EQ(int(Missiles().size()), before + 1) << "a slot of the enemy manager's";
        int drawn = 0;
        // The limit of 300 lies well above the expected 238, so a missile that never ends fails
        // the check and does not hang the test.
        while (Holds(m) && drawn < 300) {
            Frame();
            ++drawn;
        }
        EXPECT_EQ(drawn, 238) << (data ? "with" : "without") << " effect data";
        Frame();
        EXPECT_EQ(int(Missiles().size()), before) << "its slot is free again";
    }
}

TEST_F(St5Attack, OneShotBreaksTheMissileCountingTheHitWithoutPoints) {
    STAGE_WORLD_OR_SKIP();
    Play(0);
    ASSERT_NE(Fight(), nullptr);
    CMissileWave* m = Wave(1);
    Frame();
    const int hits = Hits(), score = P(0).stats[0][0], life = P(0).life;
    // Cleared after the launch frame, so the one cue counted below belongs to the hit.
    ClearCues();
    HitMsgParam h = Shot();
    m->ColliHitMsg(&h);
    EXPECT_EQ(m->m_State, kMissileBroken);
    EXPECT_EQ(Played(kCueBreak), 1);
    EXPECT_EQ(m->m_pFlyTrunk, nullptr);
    ASSERT_NE(m->m_pShatterTrunk, nullptr);
    EXPECT_EQ(m->m_pShatterTrunk->m_trunkNumber, unsigned(kSt5WaveBreakTrunk));
    EXPECT_EQ(Hits(), hits + 1) << "player message 9";
    EXPECT_EQ(P(0).stats[0][0], score) << "no points";
    // Saved after the hit: a broken missile must keep both its ratio and its place while the
    // break's trunk plays out.
    const float ratio = m->m_fCurveRatio;
    const KfVectorQXGL at = m->m_Pos;
    Frame();
    EXPECT_EQ(m->m_fCurveRatio, ratio) << "the ratio stops";
    EXPECT_TRUE(Near(m->m_Pos, at)) << "the break stays where it was hit";
    int frames = 0;
    while (Holds(m) && frames < 100) Frame(), ++frames;
    EXPECT_FALSE(Holds(m)) << "once the break's trunk has ended";
    EXPECT_EQ(P(0).life, life);
}

TEST_F(St5Attack, WithinReachItHurtsThePlayerAndVanishesWithoutABreak) {
    STAGE_WORLD_OR_SKIP();
    Play(0);
    ASSERT_NE(Fight(), nullptr);
    // Row 0 ends at the camera; two frames short of its end it is a few units away.
    CMissileWave* m = Wave(0);
    m->m_fCurveRatio = 0.02f;
    const int life = P(0).life;
    ClearCues();
    Frame();
    EXPECT_FALSE(Holds(m));
    // The silent end tells this case from being shot: reaching the player removes the missile
    // without the broken state and its cue.
    EXPECT_EQ(Played(kCueBreak), 0) << "no break";
    // The damage reaches the player's life through the frames that follow, so a few are run before
    // it is read.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_LT(P(0).life, life) << "damage kind 36";
}

TEST_F(St5Attack, APauseFreezesTheFlightAndItsEffect) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_NE(Fight(), nullptr);
    CMissileWave* m = Wave(3);
    Frame();
    ASSERT_NE(m->m_pFlyTrunk, nullptr);
    const float ratio = m->m_fCurveRatio, clock = m->m_pFlyTrunk->m_clock;
    const KfVectorQXGL at = m->m_Pos;
    g_CPauseMgr.SetCurrentLevel(kPauseLevelPaused);
    for (int i = 0; i < 5; ++i) Frame();
    // Exact equality: even the smallest step during the pause would show. The effect's clock is
    // checked too, as it would otherwise run ahead of the flight.
    EXPECT_EQ(m->m_fCurveRatio, ratio);
    EXPECT_EQ(m->m_pFlyTrunk->m_clock, clock);
    EXPECT_TRUE(Near(m->m_Pos, at));
    g_CPauseMgr.SetCurrentLevel(0);
    Frame();
    // The ratio counts down, so smaller means the missile is moving again.
    EXPECT_LT(m->m_fCurveRatio, ratio);
}

TEST_F(St5Attack, EachShotCarriesItsOwnLaunchPointFromTheBossHand) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    ClearCues();
    b->ShootMissile(kSt5BossHandL, 4, kSt5WaveStep);
    EXPECT_EQ(Played(kCueShot), 1);
    // Moving the boss moves its hand, so the second shot must start elsewhere. A launch point
    // written into the table would show up in the entry checked below.
    b->basePos.x += 30.0f;
    Frame();
    b->ShootMissile(kSt5BossHandL, 4, kSt5WaveStep);
    const std::vector<CMissileWave*> v = Missiles();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(SameCurve(v[0], 4) && SameCurve(v[1], 4));
    EXPECT_NE(v[0]->m_CurveX[3], v[1]->m_CurveX[3]);
    EXPECT_EQ(kSt5WaveCurveTable[4].x[3], 0.0f) << "the table stays as it is";
    // Being siblings of the boss, the missiles do not sit below it in the task tree.
    EXPECT_EQ(v[0]->m_parent, b->m_parent) << "a child of the boss's parent";
}

// ---- attack 3 -------------------------------------------------------------------------------------

TEST_F(St5Attack, EachPhaseThrowsItsVolleysWithTheTablesTypes) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        int phase, missiles;
        std::vector<int> firstTypes;
    };
    const Case kCases[] = {{0, 6, {1, 18, 19, 4, 22, 23}}, {1, 12, {1, 18, 19, 4, 22, 23}}, {2, 18, {0, 1, 2, 3, 4, 5}}};
    // Two frames a step: every throw still lasts past its shot at 30.
    pFrameRateMgr->m_frameStep = 2.0f;
    for (const Case& c : kCases) {
        CST5BOSSAI* b = Attack(ST5BOSS_ATK03, c.phase);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->state, ST5BOSS_ATK03);
        std::vector<int> types;
        int frames = 0;
        while (b->state == ST5BOSS_ATK03 && frames < 2000) {
            // The slots are listed before and after each frame, and a missile found only in the
            // later list was thrown in that frame. Its curve is then matched against the rows to
            // find its type, and the first match ends the search so it is noted once.
            const std::vector<CMissileWave*> before = Missiles();
            Frame();
            ++frames;
            for (CMissileWave* m : Missiles())
                if (std::find(before.begin(), before.end(), m) == before.end())
                    for (int t = 0; t < kSt5WaveCurves; ++t)
                        if (SameCurve(m, t)) {
                            types.push_back(t);
                            break;
                        }
        }
        EXPECT_NE(b->state, ST5BOSS_ATK03) << "phase " << c.phase << ": the attack ends";
        EXPECT_EQ(int(types.size()), c.missiles) << "phase " << c.phase;
        ASSERT_GE(types.size(), 6u) << "phase " << c.phase;
        EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 6), c.firstTypes) << "phase " << c.phase;
        EXPECT_EQ(spCST5BOSSUFR_SHOCK01, nullptr) << "the shock ends with the volleys";
        // Each case leaves nothing behind: missiles, boss and stage are ended and a frame is run,
        // so the next Attack starts anew.
        EnemyMgr_KillMissileAll();
        EnemyMgr_KillBoss();
        BossMgr_FinishBossStage();
        Frame();
    }
}

TEST_F(St5Attack, TheBitsChargeAt75And130AndTheLeadInEndsAfter90) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Attack(ST5BOSS_ATK03, 0);
    ASSERT_NE(b, nullptr);
    // -1 marks an event not seen yet, so each is noted once, and one that never comes fails its
    // comparison.
    float left = -1.0f, right = -1.0f, leadIn = -1.0f;
    for (int i = 0; i < 200 && b->state == ST5BOSS_ATK03; ++i) {
        // The Exec reads the state time of before the frame's step.
        const float now = b->m_fStateTime;
        Frame();
        if (left < 0.0f && sbCST5BOSSUFR_BIT_ATKChargeL) left = now;
        if (right < 0.0f && sbCST5BOSSUFR_BIT_ATKChargeR) right = now;
        if (leadIn < 0.0f && b->m_nSubState >= 1) leadIn = now;
    }
    EXPECT_EQ(left, 75.0f);
    EXPECT_EQ(right, 130.0f);
    // The state time moves in whole frames here, and the lead-in ends when it is greater than 90,
    // so the first value that passes is 91. The charges at 75 and 130 come on the exact frame.
    EXPECT_EQ(leadIn, 91.0f) << "strictly after 90";
}

TEST_F(St5Attack, AStepThatPassesBothLaterShotsAtOnceFiresBothInOrder) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Attack(ST5BOSS_ATK03, 0);
    ASSERT_NE(b, nullptr);
    b->m_nSubState = 2;
    // The step is made to begin now, so the times of its shots, 0, 15 and 30, are counted from
    // this point.
    b->m_fStepStart = b->m_fStateTime;
    b->m_bShotDone[0] = b->m_bShotDone[1] = b->m_bShotDone[2] = 0;
    b->m_endWithinBlend = 0;
    b->ST5BOSS_ATK03_Exec();
    ASSERT_EQ(Missiles().size(), 1u) << "the first on the step's first update";
    EXPECT_TRUE(SameCurve(Missiles()[0], 1));
    // 14 frames in, one short of the second shot.
    b->m_fStateTime += 14.0f;
    b->ST5BOSS_ATK03_Exec();
    EXPECT_EQ(Missiles().size(), 1u);
    // 14 + 17 = 31 passes 15 and 30 in one update, as a long frame would. Neither shot may be
    // lost, and their order must be kept.
    b->m_fStateTime += 17.0f;
    b->ST5BOSS_ATK03_Exec();
    const std::vector<CMissileWave*> v = Missiles();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_TRUE(SameCurve(v[1], 18)) << "the 15-frame shot first";
    EXPECT_TRUE(SameCurve(v[2], 19));
    b->ST5BOSS_ATK03_Exec();
    // The done flags hold the shots back, although the time is still past all three marks.
    EXPECT_EQ(Missiles().size(), 3u) << "each once";
}

TEST_F(St5Attack, EachRunFlipsTheOrbitDirectionAndTheStartMotions) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Attack(ST5BOSS_ATK03, 0);
    ASSERT_NE(b, nullptr);
    // Read before the change of state, since leaving attack 3 is what flips it; attack 4 then
    // picks motion 57 for direction 1 and 59 for 0.
    const int dir = b->m_bCircleDir;
    b->SetState(ST5BOSS_ATK04, STATELV_NORMAL);
    Frame();
    EXPECT_EQ(b->m_bCircleDir, !dir) << "attack 3's exit";
    EXPECT_EQ(b->m_motionNo, b->m_bCircleDir ? 57 : 59) << "attack 4 starts on the other pair";
}

// ---- attack 4 -------------------------------------------------------------------------------------

class St5Whirl : public St5Attack {
protected:
    // Attack 4 run to its whirl (step 2).
    CST5BOSSAI* Whirl() {
        CST5BOSSAI* b = Attack(ST5BOSS_ATK04, 2);
        for (int i = 0; b && i < 600 && b->m_nSubState < 2; ++i) Frame();
        // Null when there is no boss or when step 2 was not reached within 600 frames, so callers
        // stop at their assert.
        return b && b->m_nSubState == 2 ? b : nullptr;
    }
    // -1 cannot be an alpha, so a missing tornado fails the comparison and is not read through
    // null.
    static float Alpha() { return spCST5BOSSUFR_TORNADO ? spCST5BOSSUFR_TORNADO->m_color[0] : -1.0f; }
};

TEST_F(St5Whirl, TheWhirlOpensTheWeakPointAndStrikesBothPlayersInsideRadius70) {
    STAGE_WORLD_OR_SKIP();
    Play(0);
    CST5BOSSAI* b = Whirl();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_bWeakPointOpen, 1);
    EXPECT_EQ(b->m_bCancelMode, 1);
    ASSERT_NE(spCST5BOSSUFR_TORNADO, nullptr);
    EXPECT_FLOAT_EQ(b->m_fCircleSpeedTarget, 2.0f * b->m_fCircleSpeedByPhase[2]);
    const int life = P(0).life;
    int frames = 0;
    while (!b->m_bAttackOnce && frames < 300) Frame(), ++frames;
    ASSERT_EQ(b->m_bAttackOnce, 1);
    // The value the strike read: the new approach has not moved it yet.
    const float radius = b->m_RadiusInterp.value;
    EXPECT_LT(radius, 70.0f) << "the radius the strike read";
    // The approach goes from 220 to 60 in 120 frames, about 1.33 a frame. Adding one step back
    // must give at least 70, so the strike came at the first chance, between about 68.67 and 70.
    EXPECT_GE(radius + (220.0f - 60.0f) / 120.0f, 70.0f) << "on the first frame below 70";
    EXPECT_EQ(b->m_nSubState, 3);
    EXPECT_EQ(b->m_bCancelMode, 0);
    // The strike turns the approach round and sends the boss out to 200.
    EXPECT_EQ(b->m_RadiusInterp.end, 200.0f);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_LT(P(0).life, life) << "damage kind 35";
    // The after-swing closes the weak point and the return ends the attack.
    for (int i = 0; i < 600 && b->state == ST5BOSS_ATK04; ++i) Frame();
    EXPECT_EQ(b->state, ST5BOSS_ATK03);
    EXPECT_EQ(b->m_bWeakPointOpen, 0);
    EXPECT_EQ(spCST5BOSSUFR_TORNADO, nullptr);
}

TEST_F(St5Whirl, ThreeFullHitsMakeItEvadeAndTheCountStartsAgainAtBothEnds) {
    STAGE_WORLD_OR_SKIP();
    CST5BOSSAI* b = Whirl();
    ASSERT_NE(b, nullptr);
    b->m_nHitCount = 2;
    Frame();
    EXPECT_EQ(b->m_bEvade, 0) << "two are not enough";
    b->m_nHitCount = 3;
    ClearCues();
    // Taken before the frame, because the evade sets its goal from the radius it starts at: 100
    // would give 180, while anything above 120 goes to 200.
    const float radius = b->m_RadiusInterp.value;
    Frame();
    ASSERT_EQ(b->m_bEvade, 1);
    EXPECT_EQ(Played(kCueEvade), 1);
    EXPECT_EQ(b->m_nHitCount, 0);
    EXPECT_EQ(b->m_RadiusInterp.end, radius <= 120.0f ? radius + 80.0f : 200.0f);
    EXPECT_FLOAT_EQ(b->m_fCircleSpeedTarget, 4.0f * b->m_fCircleSpeedByPhase[2]);
    EXPECT_EQ(CST5BOSSAI::sfEnmLockCamSpeed, 0.1f);
    // The tornado fades out over the evade's 60 frames.
    EXPECT_NEAR(Alpha(), 59.0f / 60.0f, 1e-6f);
    EXPECT_EQ(spCST5BOSSUFR_TORNADO->m_colorFlag, 1);
    // With the frame that began the evade this makes 59, so one sixtieth of the alpha is left and
    // the evade is still on.
    for (int i = 0; i < 58; ++i) Frame();
    EXPECT_NEAR(Alpha(), 1.0f / 60.0f, 1e-5f);
    EXPECT_EQ(b->m_bEvade, 1);
    // Set during the evade to show that its end clears the count as well; otherwise one more hit
    // would start another evade.
    b->m_nHitCount = 2;
    Frame();
    EXPECT_EQ(b->m_bEvade, 0) << "after 60 frames";
    EXPECT_EQ(b->m_nHitCount, 0);
    EXPECT_EQ(b->m_RadiusInterp.end, 60.0f);
    EXPECT_EQ(CST5BOSSAI::sfEnmLockCamSpeed, 0.2f);
    // The fade-out has run out (alpha 0), and the fade-in starts at once.
    EXPECT_EQ(b->m_nTornadoFade, 2);
    EXPECT_NEAR(Alpha(), 1.0f / 60.0f, 1e-5f);
    // One frame of the fade-in has run, and 59 more bring it to 60/60. A strike in between ends
    // the loop and the checks after it are passed over, as the tornado then no longer follows this
    // fade.
    for (int i = 0; i < 59 && !b->m_bAttackOnce; ++i) Frame();
    if (!b->m_bAttackOnce) {
        EXPECT_EQ(b->m_nTornadoFade, 0);
        EXPECT_EQ(Alpha(), 1.0f) << "the fade-in's last alpha";
        Frame();
        EXPECT_EQ(spCST5BOSSUFR_TORNADO->m_colorFlag, 0) << "then full strength";
    }
}

TEST_F(St5Whirl, SixLoopsWithoutAStrikeEndHarmlessly) {
    STAGE_WORLD_OR_SKIP();
    Play(0);
    CST5BOSSAI* b = Whirl();
    ASSERT_NE(b, nullptr);
    const int life = P(0).life;
    int frames = 0;
    while (b->m_nSubState == 2 && frames < 1000) {
        // Held out of reach.
        b->m_RadiusInterp.running = 0.0f;
        // Written again before each frame with the approach stopped, so the radius stays well
        // outside 70 and the loop count has to end the whirl.
        b->m_RadiusInterp.value = 150.0f;
        Frame();
        ++frames;
    }
    EXPECT_EQ(b->m_nSubState, 3);
    EXPECT_EQ(b->m_bAttackOnce, 0);
    // Six loops of 40 frames make 240, with two frames of room on either side for the step's start
    // and end.
    EXPECT_GE(frames, 6 * 40 - 2) << "six loops of the whirl";
    EXPECT_LE(frames, 6 * 40 + 2);
    // A strike sets this to 0 at once; the harmless end leaves it on for the after-swing.
    EXPECT_EQ(b->m_bCancelMode, 1) << "open until the after-swing ends";
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(P(0).life, life);
}

}  // namespace
