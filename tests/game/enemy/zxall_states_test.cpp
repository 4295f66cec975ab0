// The shared human zombie states without the enemy manager (so walking is never granted and
// the players are not hurt): the waiting decisions by distance and cone, the swipe's hit frame,
// the hit reactions, the solo lynch, and the three deaths with their impacts and time limits.
#include "tests/game/enemy/zako_fixture.h"

#include <cmath>

#include "game/camera/cam_mgr.h"
#include "game/combat/hit_msg.h"
#include "renderer/qb_camera.h"

namespace zakotest {
namespace {

// Tests here place a zombie by its distance from a fixed camera, drive its mode with SetMode or a
// hit, and read its fields after each Step.
class ZxallStates : public ZakoWorld {
protected:
    void SetUp() override {
        ZakoWorld::SetUp();
        if (!ready_) return;
        // At the hips' height, so distances are horizontal.
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        // The 60 on the z axis is repeated in At, which places zombies relative to it; change both
        // together.
        camera->SetPosition(0.0f, kHipsHeight, 60.0f);
        camera->SetTarget(0.0f, kHipsHeight, 0.0f);
    }
    // A zombie `d` from the camera at sideways offset x, entering `mode`.
    CZakoHuman* At(float d, float x = 0.0f, ENEMYMODEDEF mode = ENEMYMODE_WAIT) {
        // The distance d is the hypotenuse and x one side, so z is 60 less the other side. For d
        // 30 and x 20 that side is about 22.36 and z about 37.64. The size of x may not exceed d,
        // or the root has no real value.
        CZakoHuman* z = Make(Spawn(0, 0, {x, 0, 60.0f - std::sqrt(d * d - x * x), 1}));
        z->SetMode(mode);
        return z;
    }
    // Steps until the mode leaves `from` or `frames` pass; the mode then.
    ENEMYMODEDEF Until(CZakoHuman* z, ENEMYMODEDEF from, int frames) {
        // The mode is checked before each step, so a zombie already out of `from` is not stepped.
        // Getting `from` back means the limit ran out, which is how the cases that must stay put
        // are checked.
        for (int f = 0; f < frames && z->mode == from; ++f) Step();
        return z->mode;
    }
    int ImpactSounds() const {
        int n = 0;
        // Sums the cues 76537 to 76541, so it doesn't matter which of them sounded. Comparing the
        // sum before and after a Step shows whether that step made an impact.
        for (int c = 76537; c < 76542; ++c) n += Played(c);
        return n;
    }
};

TEST_F(ZxallStates, WaitingDecidesByDistanceAndTheFrontCone) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        float d, x;
        ENEMYMODEDEF mode;
    };
    // The last two cases lie at the same angle, since 20/30 equals 30/45, about 42 degrees off the
    // axis. Only the distance differs, and it alone turns BACK into WAIT.
    const Case cases[] = {
        {18.0f, 0.0f, ENEMYMODE_ATTACK_WAIT},  // next attack, not granted
        {16.5f, 0.0f, ENEMYMODE_BACK},
        {25.0f, 0.0f, ENEMYMODE_WAIT},  // walking not granted
        {30.0f, 20.0f, ENEMYMODE_BACK},  // outside the cone
        {45.0f, 30.0f, ENEMYMODE_WAIT},
    };
    for (const Case& c : cases) {
        CZakoHuman* z = At(c.d, c.x);
        Step();
        ASSERT_NEAR(z->GetDistance(), c.d, 0.05f) << c.d;
        EXPECT_EQ(Until(z, ENEMYMODE_WAIT, 60), c.mode) << c.d << " " << c.x;
        // The bound bites only for a zombie still waiting, which must have 36 on its clock. For
        // one that left, 36 is added, so any clock from 0 up passes.
        EXPECT_GE(z->stateTime + (z->mode == ENEMYMODE_WAIT ? 0.0f : 36.0f), 36.0f);
        z->Vanish();
        Step();
    }
    // The same place as the first case, which ends in ATTACK_WAIT. Only turnLock differs, and 80
    // frames are more than the 60 that case was given.
    CZakoHuman* locked = At(18.0f);
    locked->turnLock = 1;
    EXPECT_EQ(Until(locked, ENEMYMODE_WAIT, 80), ENEMYMODE_WAIT) << "may not turn yet";
}

TEST_F(ZxallStates, TheSwipeHitsOnceAtItsFrameAndLeavingResetsTheTimer) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = At(18.0f, 0.0f, ENEMYMODE_ATTACK);
    Step();
    ASSERT_EQ(z->state, ZXALL_ATTACK);
    EXPECT_EQ(z->attacking, 1);
    EXPECT_EQ(z->camWeight, 2.0f);
    // Below zero means no hit seen yet, so only the first frame with stateFlag[0] set is kept. If
    // the flag never comes up, the lower bound of 77 fails.
    float hitAt = -1.0f;
    for (int f = 0; f < 120 && z->state == ZXALL_ATTACK; ++f) {
        Step();
        if (hitAt < 0.0f && z->stateFlag[0]) {
            hitAt = z->GetFrameNo();
            EXPECT_EQ(z->attacking, 0);
        }
    }
    EXPECT_GE(hitAt, 77.0f);
    EXPECT_LT(hitAt, 78.0f) << "the first frame at 77";
    // The loop also stops after 120 frames; this tells a swipe that ended from one that ran out of
    // steps.
    EXPECT_NE(z->state, ZXALL_ATTACK) << "left at the end within the blend";

    CZakoHuman* early = At(18.0f, 0.0f, ENEMYMODE_ATTACK);
    for (int f = 0; f < 5; ++f) Step();
    // Five frames in is far short of the hit at 77, so this covers a swipe broken off before it
    // strikes.
    early->SetMode(ENEMYMODE_DAMAGE);
    Step();
    EXPECT_EQ(early->attacking, 0);
    EXPECT_EQ(early->attackTimer, 119.0f) << "120 set on leaving, one frame spent";
    EXPECT_EQ(early->camWeight, 1.0f);
}

TEST_F(ZxallStates, HitReactionsChangeTheirVariantAndReturnToWhatRan) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = At(30.0f);
    z->lastHitNode = 20;
    for (int i = 0; i < 30; ++i) {
        // Only two equal variants in a row are ruled out; an earlier one may come back later.
        const int before = z->hitVariant;
        z->ZXALL_DAMAGE_Init();
        EXPECT_NE(z->hitVariant, before) << i;
        z->InitBlendParam();
    }
    // A blast plays the full reaction and ends standing.
    CZakoHuman* blasted = At(30.0f);
    Step();
    blasted->lastHitNode = -1;
    blasted->SetMode(ENEMYMODE_DAMAGE);
    Step();
    EXPECT_EQ(blasted->m_motionNo, 147);
    EXPECT_EQ(Until(blasted, ENEMYMODE_DAMAGE, 60), ENEMYMODE_WAIT);
    // Hit while running: back to running.
    CZakoHuman* runner = At(40.0f, 0.0f, ENEMYMODE_RUN);
    Step();
    runner->lastHitNode = 31;
    runner->SetMode(ENEMYMODE_DAMAGE);
    EXPECT_EQ(Until(runner, ENEMYMODE_DAMAGE, 60), ENEMYMODE_RUN);
    // The mode can be RUN again while the running state is still only lined up in nextState, so
    // either field will do.
    EXPECT_EQ(runner->nextState == ZXALL_RUN || runner->state == ZXALL_RUN, true);
}

TEST_F(ZxallStates, ASoloLynchWaitsForTheConeThenAlternatesItsLoops) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = At(30.0f, 10.0f, ENEMYMODE_LYNCH);
    for (int f = 0; f < 30; ++f) Step();
    EXPECT_EQ(z->hitVariant, 1) << "alone";
    EXPECT_EQ(z->m_motionNo, kMotionLynchSolo);
    EXPECT_EQ(z->m_paused, 1) << "frozen outside the cone of 1536";
    EXPECT_EQ(z->floorTestOn, 0);
    // Moves the zombie from about 19 degrees off the axis onto it, which should release the frozen
    // motion.
    z->basePos.x = 0.0f;
    std::vector<int> hurts, motions;
    for (int f = 0; f < 200; ++f) {
        // Read before the step so that only the flag's rise counts. A second entry in hurts
        // therefore needs the flag to have dropped in between.
        const int flag = z->stateFlag[2];
        Step();
        const float frame = z->GetFrameNo();
        const int motion = z->m_motionNo;
        // Stores a motion only when it changes, so the list holds the order of the loops and not
        // one entry a frame.
        if (motions.empty() || motions.back() != z->m_motionNo) motions.push_back(z->m_motionNo);
        if (!flag && z->stateFlag[2] && z->stateFlag[1]) {
            EXPECT_EQ(motion, kMotionLynchB);
            EXPECT_GE(frame, 40.0f);
            hurts.push_back(f);
        }
    }
    ASSERT_GE(motions.size(), 4u);
    EXPECT_EQ(motions[0], kMotionLynchSolo);
    EXPECT_EQ(motions[1], kMotionLynchB);
    EXPECT_EQ(motions[2], kMotionLynchA);
    EXPECT_EQ(motions[3], kMotionLynchB);
    EXPECT_GE(hurts.size(), 2u);
    EXPECT_EQ(z->mode, ENEMYMODE_LYNCH) << "no way out of its own";
}

TEST_F(ZxallStates, AGroupLynchWaitsForTheWiderConeAndHurtsAtFrame130) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = At(36.0f, 20.0f);
    // Written directly, so the push-down itself never runs and SetMode only finds it as the mode
    // being left.
    z->mode = ENEMYMODE_PUSHDOWN;  // a lynch out of a push-down is a group's
    z->SetMode(ENEMYMODE_LYNCH);
    for (int f = 0; f < 20; ++f) Step();
    EXPECT_EQ(z->hitVariant, 0) << "a group";
    EXPECT_EQ(z->m_motionNo, kDtMotionLynchGroup);
    EXPECT_EQ(z->m_paused, 1) << "frozen outside the cone of 4736";
    EXPECT_EQ(z->stateFlag[1], 0);
    // On the axis a single Step must both set stateFlag[1] and lift the pause.
    z->basePos.x = 0.0f;
    Step();
    EXPECT_EQ(z->stateFlag[1], 1) << "started";
    EXPECT_EQ(z->m_paused, 0);
    float hurtAt = -1.0f;
    for (int f = 0; f < 160 && hurtAt < 0.0f; ++f) {
        Step();
        if (z->stateFlag[2]) hurtAt = z->GetFrameNo();
    }
    EXPECT_GE(hurtAt, 130.0f);
    EXPECT_LT(hurtAt, 131.5f);
}

TEST_F(ZxallStates, AShotDeathImpactsOnceThenEnds) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = At(30.0f);
    Step();
    HitMsgParam head = Hit(31, 0.0f, 0.0f, -1.0f);
    z->ColliHitMsg(&head);
    // Forgets the cues of the hit itself, so the single impact sound expected below belongs to the
    // fall.
    ClearCues();
    int impactFrame = -1;
    float rootBefore = z->rootHeight;
    for (int f = 0; f < 80 && z->mode != ENEMYMODE_END; ++f) {
        const int sounds = ImpactSounds();
        // Taken before the step, so a sound made during it is matched with the height the body had
        // going in.
        rootBefore = z->rootHeight;
        Step();
        if (ImpactSounds() > sounds) {
            impactFrame = f;
            EXPECT_LT(rootBefore, 3.0f);
            EXPECT_EQ(z->fadeOut, 1);
        } else if (impactFrame < 0 && z->state == ZXALL_DEAD && f > 1) {
            // The reverse check: a dying body that starts a step below 3 must sound its impact in
            // that step. The first two steps are left out.
            EXPECT_GE(rootBefore, 3.0f) << f;
        }
    }
    EXPECT_GE(impactFrame, 0);
    EXPECT_EQ(ImpactSounds(), 1);
    EXPECT_EQ(z->mode, ENEMYMODE_END);
    EXPECT_GE(z->m_motionNo, kMotionDeathFirst);
    EXPECT_LE(z->m_motionNo, kMotionDeathLast);
    EXPECT_EQ(z->dyingReHit, 0) << "cleared at the end";
}

TEST_F(ZxallStates, FlyingBodiesEndByTheirTimeLimitsWithoutAFloor) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = At(40.0f);
    Step();
    HitMsgParam blast = Hit(-1, 1.0f, 0.0f, 0.0f);
    z->ColliHitMsg(&blast);
    int frames = 0;
    while (z->mode == ENEMYMODE_DEAD_BOMB && frames < 200) Step(), ++frames;
    EXPECT_EQ(z->mode, ENEMYMODE_END);
    // The state's first frame is its Init; its clock reaches 150 in the 151st frame after.
    EXPECT_LE(frames, 152);
    EXPECT_GE(frames, 150);
    // The test lays no floor, so the body keeps dropping until the time limit ends it.
    EXPECT_LT(z->basePos.y, -100.0f) << "fell under gravity";

    // Blown at the camera: the wall state once nearer than 8, then its own limit.
    CZakoHuman* w = At(12.0f);
    Step();
    HitMsgParam behind = Hit(-1, 0.0f, 0.0f, 5.0f);
    w->ColliHitMsg(&behind);
    while (w->mode == ENEMYMODE_DEAD_BOMB && frames < 400) Step(), ++frames;
    // The count of frames runs on from the first body, so this flight has about 250 steps left of
    // the 400.
    ASSERT_EQ(w->mode, ENEMYMODE_DEAD_WALL);
    EXPECT_LT(w->GetDistance(), 8.5f);
    frames = 0;
    while (w->mode == ENEMYMODE_DEAD_WALL && frames < 200) Step(), ++frames;
    EXPECT_EQ(w->mode, ENEMYMODE_END);
    EXPECT_LE(frames, 122);
    EXPECT_GE(frames, 100);
}

TEST_F(ZxallStates, ASteepWallReboundsTheBody) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = At(40.0f);
    z->blastVelocity = {1.0f, 2.0f, 3.0f, 1.0f};
    z->wallNormal = {0.99f, 0.1f, 0.0f, 1.0f};
    z->wallHit = 1;
    z->blastType = 0;
    z->ZXALL_DEAD_WALL_Init();
    // The speed is cut to 0.12 of (1, 2, 3), with x and z turned round and y keeping its sign.
    // Init is called without a Step, so no movement blurs the numbers.
    EXPECT_FLOAT_EQ(z->blastVelocity.x, -0.12f);
    EXPECT_FLOAT_EQ(z->blastVelocity.y, 0.24f);
    EXPECT_FLOAT_EQ(z->blastVelocity.z, -0.36f);
    EXPECT_EQ(z->fallTime, 0.0f);
    EXPECT_EQ(z->m_motionNo, 185);
    // Only y changes and x stays at 0.99, so the tilt alone makes this surface no wall.
    z->wallNormal.y = 0.5f;
    z->ZXALL_DEAD_WALL_Init();
    EXPECT_EQ(z->fallTime, 12.0f) << "not a wall: it drops";
    EXPECT_EQ(z->blastVelocity.x, 0.0f);
    // Struck before the screen with no wall touched: the stale or empty normal throws nothing back.
    z->blastVelocity = {1.0f, 2.0f, 3.0f, 1.0f};
    // An empty normal has a y of 0, as small as a steep wall's, so y alone could not tell this
    // case from a rebound. The speed is refilled because the last Init cleared it.
    z->wallNormal = {0.0f, 0.0f, 0.0f, 1.0f};
    z->wallHit = 0;
    z->ZXALL_DEAD_WALL_Init();
    EXPECT_EQ(z->fallTime, 12.0f);
    EXPECT_EQ(z->blastVelocity.z, 0.0f);
}

}  // namespace
}  // namespace zakotest
