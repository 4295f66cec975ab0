// The hovering creature of type 28 before the game camera: its velocity model (the speed limit,
// the hover, the fall) at steps 1 and 2, its paths past their end and over points too close to
// part, its route before a player nearer than its shortening, the waiting it keeps re-entering
// when denied the attack, the strike's one hurt, the rush-in's attack at speed; its flinches (one
// in 20 frames, the table's fallback, five busy slots), its fall when killed in the air and a
// blast death that keeps its blast.
#include "tests/game/enemies/zs/walker_fixture.h"

#include <cmath>
#include <string>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "renderer/qb_model.h"

namespace zakotest {
namespace {

// About 0.0272 per frame of step. The fall check scales it by the step once for the speed, and the
// speed by the step again for the distance.
constexpr float kGravity = 98.0f / 3600.0f;
constexpr int kBank = 225;

// The w component is left out: positions carry a constant 1 there.
bool Finite(const KfVectorQXGL& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Zs04a : public WalkerStage {
protected:
    // Hovering ahead at the camera's height, the attack held back.
    CZS04AAI* Hovering(float distance = 55.0f) {
        // Set on each call, so a test that starts a new run and then asks for another creature has
        // the attack held back again.
        mgr_->m_bAttackLock = 1;
        return Flyer({0.0f, 10.0f, distance, 1.0f}, ZS04A_WAIT);
    }
    // Gives null when the bank's entry is not a QbMotion.
    static QbMotion* Motion(int n) { return dynamic_cast<QbMotion*>(DataMgr_GetData(kBank, n)); }
};

// Move() is called directly instead of through Frame(), so the state's own steering cannot write
// new wishes between setting the velocity and reading it back.
TEST_F(Zs04a, ItsSpeedStaysWithinTwoItHoversWhenSteeredAndFallsByGravityAlone) {
    ZAKO_WORLD_OR_SKIP();
    CZS04AAI* z = Hovering();
    ASSERT_NE(z, nullptr);
    for (float step : {1.0f, 2.0f}) {
        SCOPED_TRACE(step);
        pFrameRateMgr->m_frameStep = step;
        z->floorHit = 0;
        z->MoveSetNormal();
        // This start is about 7.07 long and the wish pulls it further along x, so the limit has to
        // act on the length of the whole vector.
        z->velocity = {5.0f, 0.0f, 5.0f, 1.0f};
        z->worldWish = {50.0f, 0.0f, 0.0f, 1.0f};
        z->Move();
        EXPECT_LE(KfGetVectorScalar(&z->velocity), 2.0f + 1e-5f);
        // At rest and steered, gravity is held off.
        z->velocity = z->worldWish = z->localWish = {0.0f, 0.0f, 0.0f, 1.0f};
        const float y = z->basePos.y;
        for (int f = 0; f < 5; ++f) z->Move();
        EXPECT_EQ(z->velocity.y, 0.0f);
        EXPECT_EQ(z->basePos.y, y);
        // Falling: gravity, then the drag of a hundredth of the speed.
        z->MoveSetFall();
        z->Move();
        // The speed was left at zero by the hover check, so one step gives it all. At step 1,
        // -0.02722 loses 0.00027 to drag and leaves -0.02695; at step 2, -0.05444 loses 0.00109
        // and leaves -0.05336, which moves the body by -0.1067.
        const float v = -kGravity * step;
        EXPECT_FLOAT_EQ(z->velocity.y, v + std::fabs(v) * 0.01f * step);
        EXPECT_FLOAT_EQ(z->basePos.y, y + z->velocity.y * step);
    }
}

TEST_F(Zs04a, APathReadPastItsEndGivesItsLastPointAndPointsTooCloseDoNotInterpolate) {
    ZAKO_WORLD_OR_SKIP();
    CZS04AAI* z = Hovering();
    ASSERT_NE(z, nullptr);
    // Points 1 to 4 along x at lengths 0, 10, 10.0005 and 20; 0 and 5 repeat the ends.
    const float xs[6] = {0.0f, 0.0f, 10.0f, 10.0005f, 20.0f, 20.0f};
    // The parameter is the length along the path. With the points on the x axis it equals x, so
    // the expected position can be read straight off the distance asked for.
    for (int i = 0; i < 6; ++i) {
        z->movePath.points[i].position = {xs[i], 0.0f, 0.0f, 1.0f};
        z->movePath.points[i].parameter = i == 0 ? 0.0f : xs[i];
    }
    // Counts the four real points; the repeated ends at 0 and 5 are not included.
    z->movePath.count = 4;
    struct Case {
        float d, x;
    };
    // 10.0002 falls in the gap of 0.0005 between points 2 and 3, where dividing by the gap is what
    // the path must avoid. -3 and 99 lie outside the path and are held at its first and last
    // points.
    const Case cases[] = {{-3.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 5.0f}, {10.0002f, 10.0f}, {15.0f, 15.0f}, {20.0f, 20.0f},
                          {99.0f, 20.0f}};
    for (const Case& c : cases) EXPECT_NEAR(z->PathPoint(c.d).x, c.x, 1e-3f) << c.d;
    EXPECT_FLOAT_EQ(z->PathLength(), 20.0f);
}

TEST_F(Zs04a, APlayerNearerThanTheRoutesShorteningStillGivesAFiniteRouteAndRoll) {
    ZAKO_WORLD_OR_SKIP();
    for (float distance : {20.0f, 10.0f}) {
        SCOPED_TRACE(distance);
        StartWalkerRun();
        CZS04AAI* z = Hovering(distance);
        ASSERT_NE(z, nullptr);
        Frame();
        // The attack is set by hand because Hovering() keeps the manager from granting it.
        ASSERT_EQ(z->SetState(ZS04A_ATTACK, STATELV_NORMAL), 1);
        for (int f = 0; f < 40; ++f) {
            Frame();
            // Checked each frame, so that a failure names the first frame at which the position
            // broke down.
            ASSERT_TRUE(Finite(z->basePos)) << f;
        }
        for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(z->attackFrameMatrix[unsigned(i)]));
        EXPECT_TRUE(std::isfinite(z->rollSpeed));
        EXPECT_LT(std::abs(z->rot.z), 32768);
    }
}

TEST_F(Zs04a, DeniedTheAttackItKeepsWaitingAboutNewHomePointsForOneToTwoSeconds) {
    ZAKO_WORLD_OR_SKIP();
    CZS04AAI* z = Hovering();
    ASSERT_NE(z, nullptr);
    const KfVectorQXGL home = z->territory;
    int entries = 0;
    float lastWait = -1.0f;
    for (int f = 0; f < 600; ++f) {
        Frame();
        ASSERT_EQ(z->state, ZS04A_WAIT);
        // Each entry to the waiting draws a new length, so a changed length marks a new entry.
        // Starting lastWait at -1 makes the first frame count as one.
        if (z->waitFrames != lastWait) {
            ++entries;
            lastWait = z->waitFrames;
            EXPECT_GE(z->waitFrames, 60.0f);
            EXPECT_LT(z->waitFrames, 120.0f);
            for (float d : {z->homePoint.x - home.x, z->homePoint.y - home.y, z->homePoint.z - home.z})
                EXPECT_LE(std::fabs(d), 6.0f);
        }
    }
    // Each wait is shorter than 120 frames, so 600 frames hold at least five of them.
    EXPECT_GE(entries, 5);
    // At its home point it goes on at once.
    z->homePoint = z->basePos;
    // The old length is kept because both checks below are needed: a small state time shows that
    // the state began again, and a different length that it drew a new wait.
    const float wait = z->waitFrames;
    Frame();
    EXPECT_LT(z->stateTime, 2.0f);
    EXPECT_NE(z->waitFrames, wait);
}

TEST_F(Zs04a, TheStrikeHurtsOnceAtMotionFrame75) {
    ZAKO_WORLD_OR_SKIP();
    TraceOn();
    // Flyer() is used instead of Hovering(), which would hold the attack back.
    CZS04AAI* z = Flyer({0.0f, 10.0f, 55.0f, 1.0f}, ZS04A_WAIT);
    ASSERT_NE(z, nullptr);
    const int life = P().life;
    float hurtAt = -1.0f;
    for (int f = 0; f < 900 && z->state != ZS04A_ATTACK_SEPARATE; ++f) {
        const int lifeBefore = P().life;
        Frame();
        // Lives are compared around each single frame, so a second loss is noticed even though the
        // loop runs on until it separates.
        if (P().life != lifeBefore) {
            EXPECT_EQ(hurtAt, -1.0f) << "hurt twice";
            hurtAt = z->GetFrameNo();
            EXPECT_EQ(z->subStateCode, 7);
            EXPECT_EQ(z->m_motionNo, 9);
        }
    }
    ASSERT_EQ(z->state, ZS04A_ATTACK_SEPARATE);
    // The frame number is read after the step that hurt, so it may already lie a little past 75.
    EXPECT_GE(hurtAt, 75.0f);
    EXPECT_LT(hurtAt, 77.0f);
    EXPECT_EQ(Damage(), "damage player=0 kind=1 life=" + std::to_string(life - 1) + "\n");
}

TEST_F(Zs04a, RushingInItAttacksAtOnceAlreadyApproachingAtRunSpeedOne) {
    ZAKO_WORLD_OR_SKIP();
    CZS04AAI* z = Flyer({0.0f, 10.0f, 55.0f, 1.0f}, ZS04A_APPEAR_ST4_SC02_00);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->damageEnable, 0) << "not hurt while it comes in";
    ASSERT_LT(RunUntil([&] { return z->state != ZS04A_APPEAR_ST4_SC02_00; }, 200), 200);
    EXPECT_EQ(z->state, ZS04A_ATTACK);
    // Sub-state 6 is the approach; the hop, 5, has been skipped. The second creature below enters
    // the attack at 5, with its run speed still 0.
    EXPECT_EQ(z->subStateCode, 6);
    EXPECT_EQ(z->runSpeed, 1.0f);
    EXPECT_EQ(z->damageEnable, 1);
    // After the other entrances the attack starts with the hop.
    StartWalkerRun();
    CZS04AAI* y = Flyer({0.0f, 10.0f, 55.0f, 1.0f}, ZS04A_APPEAR_ST4_BS_04_00_L);
    ASSERT_NE(y, nullptr);
    ASSERT_LT(RunUntil([&] { return y->state == ZS04A_ATTACK; }, 300), 300);
    EXPECT_EQ(y->subStateCode, 5);
    EXPECT_EQ(y->runSpeed, 0.0f);
    EXPECT_EQ(y->tuning.approachSpeed, 1.5f);
}

// ---- hits and death -------------------------------------------------------------------------

TEST_F(Zs04a, AFlinchAtMostEvery20FramesByThePartHitAndTheDefaultForAnUnlistedPart) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int node, motion;
    };
    // The nodes come in pairs for each motion. The last pair, 8 and 38, are the unlisted parts,
    // which get 14 just as 1 and 31 do.
    const Case cases[] = {{1, 14}, {31, 14}, {12, 15}, {37, 15}, {5, 16}, {26, 16}, {8, 14}, {38, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        StartWalkerRun();
        CZS04AAI* z = Hovering();
        ASSERT_NE(z, nullptr);
        // Takes its age past the 20 frames that must lie between flinches before the first hit
        // comes.
        for (int f = 0; f < 22; ++f) Frame();
        HitMsgParam hit = Hit(c.node, 0.0f, 0.0f, 1.0f);
        z->ColliHitMsg(&hit);
        ASSERT_GE(z->hitBlendSlot, 0);
        EXPECT_EQ(z->m_current.blend[z->hitBlendSlot].motion, Motion(c.motion));
        // A second hit within 20 frames of age plays nothing more.
        const int slot = z->hitBlendSlot;
        for (int f = 0; f < 10; ++f) Frame();
        z->ColliHitMsg(&hit);
        EXPECT_EQ(z->hitBlendSlot, slot);
        int used = 0;
        // Counts across all the slots, since an unchanged hitBlendSlot alone would not rule out a
        // second motion started in another one. None in use is accepted too.
        for (const SMotionBlendParts& b : z->m_current.blend) used += b.motion != nullptr;
        EXPECT_LE(used, 1);
    }
}

TEST_F(Zs04a, WithEverySlotBusyAHitStillPushesItBackUnlessItAttacks) {
    ZAKO_WORLD_OR_SKIP();
    CZS04AAI* z = Hovering();
    ASSERT_NE(z, nullptr);
    for (int f = 0; f < 22; ++f) Frame();
    for (int attacking : {0, 1}) {
        SCOPED_TRACE(attacking);
        FillBlendSlots(z);
        z->attacking = attacking;
        // Puts the last flinch far in the past, so that the spacing of 20 frames plays no part in
        // either pass.
        z->lastHitMotionTime = -100.0f;
        const KfVectorQXGL before = z->velocity;
        HitMsgParam hit = Hit(1, 0.0f, 0.6f, 0.8f);
        z->ColliHitMsg(&hit);
        EXPECT_EQ(z->hitBlendSlot, -1);
        // The push is a tenth of the hit's direction: 0.6 gives 0.06 and 0.8 gives 0.08. The
        // difference is taken because the hovering body may already be moving, and no frame runs
        // in between to change it.
        EXPECT_FLOAT_EQ(z->velocity.y - before.y, attacking ? 0.0f : 0.06f);
        EXPECT_FLOAT_EQ(z->velocity.z - before.z, attacking ? 0.0f : 0.08f);
        z->attacking = 0;
    }
}

TEST_F(Zs04a, KilledInTheAirItFallsToTheFloorOrFor240Frames) {
    ZAKO_WORLD_OR_SKIP();
    for (bool floor : {true, false}) {
        SCOPED_TRACE(floor);
        StartWalkerRun();
        // With no collision left nothing can stop the fall, so the time limit has to end it.
        if (!floor) CBgColliMgr::DestroyBgCollisionAll();
        CZS04AAI* z = Hovering();
        ASSERT_NE(z, nullptr);
        Frame();
        z->hp = 0.0f;
        z->SetMode(ENEMYMODE_DEAD);
        Frame();
        ASSERT_EQ(z->state, ZS04A_DEAD);
        EXPECT_EQ(z->subStateCode, 8);
        // Sub-state 8 is the fall and 10 the landing. The bound of 400 leaves room for the whole
        // 240 frames of a fall without a floor.
        const int frames = RunUntil([&] { return z->subStateCode == 10; }, 400);
        if (floor) {
            EXPECT_LT(frames, 120);
            EXPECT_NEAR(z->basePos.y, 1.0f, 0.5f) << "down to its low clearance";
        } else {
            // Past 240 frames the landing is asked for, and begins at the next step.
            EXPECT_NEAR(z->stateTime, 242.0f, 1.5f);
        }
        RunUntil([&] { return z->mode == ENEMYMODE_END; }, 100);
        EXPECT_EQ(z->mode, ENEMYMODE_END);
        EXPECT_EQ(z->state, ZS04A_END);
    }
}

TEST_F(Zs04a, ABlastDeathKeepsItsBlastOnTopOfTheForwardPush) {
    ZAKO_WORLD_OR_SKIP();
    CZS04AAI* z = Hovering();
    ASSERT_NE(z, nullptr);
    Frame();
    for (float step : {1.0f, 2.0f}) {
        SCOPED_TRACE(step);
        pFrameRateMgr->m_frameStep = step;
        z->blastVelocity = {0.5f, 0.3f, -0.4f, 1.0f};
        // Entered by hand with no frame after it, so the velocity read below is exactly what the
        // entry set, before any drag or gravity.
        z->ZS04A_DEAD_BOMB_Init();
        KfMatrixQXGL m;
        z->CalcMatrix(m);
        KfVectorQXGL push;
        // The forward push is 0.2 along the body's own z, turned into the world by its matrix. It
        // does not grow with the step, while the blast does: at step 2 the blast's 0.5 along x
        // adds 1.0.
        const KfVectorQXGL ahead = {0.0f, 0.0f, 0.2f, 1.0f};
        KfCalcVector(&push, &m, &ahead);
        EXPECT_FLOAT_EQ(z->velocity.x, push.x + 0.5f * step);
        EXPECT_FLOAT_EQ(z->velocity.y, push.y + 0.3f * step);
        EXPECT_FLOAT_EQ(z->velocity.z, push.z - 0.4f * step);
        // Leaves the state before the next pass enters it again at the other step.
        z->ZS04A_DEAD_BOMB_Exit();
    }
}

}  // namespace
}  // namespace zakotest
