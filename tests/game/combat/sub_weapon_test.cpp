// Grenades: bounces by material, soft second contacts and water, the glance off an enemy body,
// the shot guard and three shots, the fuse and the one-frame pulse, camera-relative flight, the
// three slots, and a grenade that dies in flight.
#include <cmath>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/sub_weapon.h"
#include "renderer/qb_camera.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/game/combat/projectile_fixture.h"

namespace {

using Grenades = ProjectileWorld;

// Steps grenades frame by frame and checks what they leave behind: motion, fuse, cues, queued
// requests and slots. Throw starts one through the manager, Place can then set up an exact
// contact, and Frame advances the world, adding gravity to the velocity before the move. A flying
// grenade has a flight request in the attack manager; when shots explode it, that request is
// marked finished and a blast is queued for after the loop. Deleting a grenade frees its slot and
// removes its request.
constexpr float kGravityStep = -0.0272222f;

// A grenade of player 1 thrown in the world from `at` with velocity `vel`.
CSubWeapon* Throw(const KfVectorQXGL& at, const KfVectorQXGL& vel, unsigned world = 1) {
    KfVectorQXGL p = at, v = vel;
    if (!SWMgr_CreateSubWeapon(1, &p, &v, world)) return nullptr;
    // The manager reports success but not which grenade it made, so it is found by its exact
    // velocity. The first match wins, so grenades alive together need different velocities to be
    // told apart.
    for (CSubWeapon* s : pSubWeaponMgr->m_pSW)
        if (s && s->m_Work.vel.x == vel.x && s->m_Work.vel.y == vel.y && s->m_Work.vel.z == vel.z) return s;
    return nullptr;
}

// Puts the grenade at `at` moving with `vel` before the next step.
void Place(CSubWeapon* g, const KfVectorQXGL& at, const KfVectorQXGL& vel, float bounceTime = 0.0f) {
    // pos and prev are set together so that the jump from the old place does not count as a
    // stretch of flight.
    g->m_Work.pos = g->m_Work.prev = at;
    g->m_Work.vel = vel;
    g->m_BounceTime = bounceTime;
}

struct BounceCase {
    int material;
    float bounceTime;  // before the contact
    // With un the speed into the surface, the result is (v + n * k * un) * g: k turns the normal
    // part round and g damps the whole vector. For material 0 and un = 0.3272, the upward speed is
    // 0.85 * 0.3272 * 0.65, about 0.181. With k = 0, as in water, the grenade keeps sinking, just
    // slower.
    float k, g;        // the response expected
    int cue;           // 0: silent
};
const BounceCase kBounces[] = {
    {0, 0.0f, 1.85f, 0.65f, 0x1277A},
    {4, 0.0f, 1.70f, 0.62f, 0x1277E},
    {6, 0.0f, 1.65f, 0.55f, 0x12780},
    {13, 0.0f, 1.85f, 0.65f, 0x1277C},
    {20, 0.0f, 1.85f, 0.65f, 0x1277A},  // outside the table: as material 0
    {0, 2.0f, 0.75f * 1.85f, 0.65f, 0},  // a second contact within two frames
    {0, 1.0f, 1.85f, 0.65f, 0x1277A},    // the third frame is hard again
    {5, 0.0f, 0.0f, 0.30f, 0x1277F},     // water: no normal response
};

TEST_F(Grenades, BounceByMaterialSoftContactsAndWater) {
    for (const BounceCase& c : kBounces) {
        // One floor per case: floors of earlier materials would otherwise lie at the same height
        // and could take the contact.
        CBgColliMgr::DestroyBgCollisionAll();
        Floor(0.0f, c.material);
        CSubWeapon* g = Throw(V(0, 20, -30), V(0, 0, 0));
        ASSERT_NE(g, nullptr);
        // The step's centre crosses the floor: the contact of the one-sided sphere test.
        Place(g, V(0, 0.2f, -30), V(0.2f, -0.3f, 0), c.bounceTime);
        const KfRotationWIN spin = g->m_Work.rotSpeed;
        // Empties the cue log, so that the check below sees the sounds of this one frame and not
        // those of the throw.
        Cues();
        Frame();
        // Gravity joins the velocity before the move, so the grenade meets the floor at 0.3 +
        // 0.0272 = 0.3272. From y = 0.2 the step would end near -0.127, which is what makes it
        // cross.
        const float un = 0.3f - kGravityStep;  // the normal speed into the floor at the contact
        EXPECT_EQ(g->m_Work.pos.y, 0.2f) << c.material << ": back to where the step began";
        EXPECT_FLOAT_EQ(g->m_Work.vel.x, 0.2f * c.g) << c.material;
        EXPECT_NEAR(g->m_Work.vel.y, (c.k * un - un) * c.g, 1e-6f) << c.material;
        EXPECT_EQ(g->m_BounceTime, 3.0f);
        const std::vector<int> cues = Cues();
        if (c.cue) {
            ASSERT_EQ(cues.size(), 1u) << c.material;
            EXPECT_EQ(cues[0], c.cue) << c.material;
        } else {
            EXPECT_TRUE(cues.empty()) << c.material;
            EXPECT_EQ(g->m_Work.rotSpeed.x, int(float(spin.x) * 0.8f)) << "the spin slows";
        }
        EXPECT_EQ(g->m_InWater, c.material == 5 ? 1 : 0);
        // The frame of the contact already counts: the full fuse of 90 stands at 89, and the one
        // shortened by water at 19.
        EXPECT_EQ(g->m_Fuse, c.material == 5 ? 19.0f : 89.0f) << c.material;
        // Frees the slot. With three slots and eight cases, the fourth throw would otherwise be
        // refused.
        delete g;
    }
}

TEST_F(Grenades, LaterWaterContactsAreIgnored) {
    Floor(0.0f, 5);
    CSubWeapon* g = Throw(V(0, 20, -30), V(0, 0, 0));
    ASSERT_NE(g, nullptr);
    Place(g, V(0, 0.2f, -30), V(0, -0.3f, 0));
    Frame();
    ASSERT_EQ(g->m_InWater, 1);
    // The bounce time starts at 0 so that a contact would show as 3. It stays 0 and y drops below
    // the floor, because m_InWater is already set.
    Place(g, V(0, 0.2f, -30), V(0, -0.3f, 0), 0.0f);
    Frame();
    EXPECT_LT(g->m_Work.pos.y, 0.0f) << "sinks through the surface";
    EXPECT_EQ(g->m_BounceTime, 0.0f);
}

TEST_F(Grenades, ThreeShotsAfterTheGuardExplodeInTheThrowersName) {
    CSubWeapon* g = Throw(V(0, 40, -30), V(0, 0, 0));
    ASSERT_NE(g, nullptr);
    LoggingBody near("near", {V(5, 30, -30), V(5, 34, -30), 1.0f}, kBodyPart);
    InPlay(1);
    PlMgr_SetSWTalkMode();
    // Player 0 shoots the grenade of player 1, which lets the checks below tell the thrower from
    // the shooter: the blast and the talk window go to player 1.
    HitMsgParam shot = Shot(0);
    g->ColliHitMsg(&shot);
    EXPECT_EQ(g->m_ShotLife, 3) << "guarded for 20 frames";
    Frames(20);
    EXPECT_EQ(g->m_ShotGuard, 0.0f);
    // Two shots after the guard bring m_ShotLife from 3 to 1, so it still flies; the third one
    // ends it.
    g->ColliHitMsg(&shot);
    g->ColliHitMsg(&shot);
    EXPECT_EQ(g->m_State, kSubWeaponFlying);
    Cues();
    g_combatLog.clear();
    g->ColliHitMsg(&shot);
    EXPECT_EQ(g->m_State, kSubWeaponExploded);
    EXPECT_EQ(g->m_Disable, 1);
    EXPECT_EQ(Cues(), std::vector<int>{0x12718});
    EXPECT_GT(P(1).talkTimer, 0.0f) << "the explosion notice opens the thrower's talk window";
    EXPECT_EQ(P(0).talkTimer, 0.0f);
    ASSERT_EQ(attack_->m_RequestAfterLoop.size(), 1u);
    // This reference points into the queue and is read before the next Frame, which moves the
    // request on.
    const CAttackRequest& blast = attack_->m_RequestAfterLoop[0];
    EXPECT_EQ(blast.m_Type, ATKTYPE_SPHERE);
    EXPECT_EQ(blast.m_Player, 1);
    EXPECT_EQ(blast.m_Sphere.radius, 20.0f);
    EXPECT_EQ(blast.m_Sphere.center.y, g->m_Work.pos.y);
    for (const CAttackRequest& r : attack_->m_Request)
        if (r.m_Type == ATKTYPE_SUBWEAPON) {
            EXPECT_EQ(r.m_Finished, 1) << "its flight request ends";
        }
    // The scan of this frame takes over the after-loop request once its own loop is done, and the
    // next frame's scan delivers it.
    Frame();
    EXPECT_TRUE(g_combatLog.empty()) << "the blast waits for the next scan";
    Frame();
    ASSERT_EQ(g_combatLog.size(), 1u);
    EXPECT_EQ(g_combatLog[0].msg.player, 1);
    EXPECT_EQ(g_combatLog[0].msg.part, -1);
}

TEST_F(Grenades, AnEnemyBodyTurnsItBackOnceSlowAndShort) {
    LoggingBody enemy("enemy", {V(0, 0, -34), V(0, 20, -34), 1.5f}, kBodyPart);
    CSubWeapon* g = Throw(V(0, 10, -30), V(0, 0, -0.4f));
    ASSERT_NE(g, nullptr);
    // At 0.4 a frame the grenade covers the 2.5 units to the capsule's surface in about 7 frames,
    // so 10 is enough. The bound keeps a miss from looping without end.
    for (int i = 0; i < 10 && !g->m_Reflected; ++i) Frame();
    ASSERT_EQ(g->m_Reflected, 1);
    const KfVectorQXGL v = g->m_Work.vel;
    EXPECT_LE(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 0.05f + 1e-6f);
    EXPECT_GT(v.z, 0.0f) << "back toward the thrower";
    EXPECT_LE(g->m_Fuse, 20.0f);
    const KfVectorQXGL before = g->m_Work.vel;
    const KfVectorQXGL again = V(0, 0, 1);
    // A direct second call with a different normal. m_Reflected is already set, so the velocity
    // must stay as it is.
    g->ReflectSub(&again);
    EXPECT_EQ(g->m_Work.vel.z, before.z) << "once only";
}

TEST_F(Grenades, TheFuseAndTheOneFramePulse) {
    CSubWeapon* g = Throw(V(0, 400, -30), V(0, 0, 0));
    ASSERT_NE(g, nullptr);
    KfVectorQXGL at = V(0, 0, 0);
    int frames = 0;
    // The bound of 200 ends the loop even if the fuse fails. At a height of 400 with no floor
    // built, nothing but the fuse can end the flight.
    while (g->m_State == kSubWeaponFlying && frames < 200) {
        EXPECT_EQ(grenades_->GetExplodeFlag(0, &at), 0);
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(grenades_->GetExplodeFlag(0, &at), 0) << "not in the frame of the explosion";
    Frame();
    EXPECT_EQ(grenades_->GetExplodeFlag(0, &at), 1);
    EXPECT_EQ(at.y, g->m_Work.pos.y);
    EXPECT_EQ(SWMgr_GetExplodeFlag(0, &at), 1) << "the flat function the stage's triggers read";
    Frame();
    EXPECT_EQ(grenades_->GetExplodeFlag(0, &at), 0);
    EXPECT_EQ(grenades_->GetExplodeFlag(1, &at), 0) << "an empty slot";
    EXPECT_EQ(grenades_->GetExplodeFlag(7, &at), 0);
    // Two frames have passed since the explosion, and 2 + 88 = 90.
    Frames(88);
    EXPECT_EQ(grenades_->m_pSW[0], nullptr) << "killed 90 frames after the explosion";
}

TEST_F(Grenades, ThreeSlotsAndTheEnableFlag) {
    for (int i = 0; i < 3; ++i) ASSERT_NE(Throw(V(0, 40, -30), V(float(i), 0, 0)), nullptr) << i;
    KfVectorQXGL p = V(0, 40, -30), v = V(0, 0, 0);
    EXPECT_EQ(SWMgr_CreateSubWeapon(0, &p, &v, 1), 0) << "three alive";
    // Deleting a grenade clears its entry in m_pSW, and the next creation can use the slot again.
    delete grenades_->m_pSW[1];
    EXPECT_EQ(grenades_->m_pSW[1], nullptr);
    EXPECT_EQ(SWMgr_CreateSubWeapon(0, &p, &v, 1), 1);
    // The grenades need the following Frame before their slots read null and their flight requests
    // are gone.
    SWMgr_Init();
    Frame();
    for (CSubWeapon* s : grenades_->m_pSW) EXPECT_EQ(s, nullptr);
    EXPECT_TRUE(attack_->m_Request.empty());
    // Two slots are free at this point at the least, so the refusal comes from the flag and not
    // from a full table.
    SWMgr_Disable();
    EXPECT_EQ(SWMgr_CreateSubWeapon(0, &p, &v, 1), 0);
    SWMgr_Enable();
    EXPECT_EQ(SWMgr_CreateSubWeapon(0, &p, &v, 1), 1);
}

TEST_F(Grenades, OneDestroyedInFlightLeavesNoRequest) {
    CSubWeapon* g = Throw(V(0, 40, -30), V(0, 0, 0));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(attack_->m_Request.size(), 1u);
    EXPECT_EQ(attack_->m_Request[0].m_pSubWeapon, g);
    // The request holds a pointer to the grenade, so the destructor has to take it out of the
    // queue before the next scan.
    delete g;
    EXPECT_TRUE(attack_->m_Request.empty());
    Frame();  // the scan reads no dead position
}

TEST_F(Grenades, OneSwallowedGoesToTheMouthAndExplodesWithoutABlast) {
    CSubWeapon* g = Throw(V(10, 40, -30), V(0, 0, 0));
    ASSERT_NE(g, nullptr);
    // What the throw sets when the stage-1 boss says it swallows (its mouth is the origin here).
    g->m_State = kSubWeaponSwallowed;
    g->m_Disable = 1;
    g->m_EatTime = 25.0f;
    g->m_EatExplodeTime = 50.0f;
    // The way to the mouth is interpolated from this point over m_EatTime. After 5 of 25 frames a
    // fifth is done: x = 10 * 0.8 = 8 and y = 40 * 0.8 = 32.
    g->m_EatStartPos = g->m_Work.pos;
    Frames(5);
    EXPECT_FLOAT_EQ(g->m_Work.pos.x, 8.0f) << "a fifth of the way";
    EXPECT_FLOAT_EQ(g->m_Work.pos.y, 32.0f);
    Frames(20);
    EXPECT_EQ(g->m_Work.pos.x, 0.0f);
    EXPECT_EQ(g->m_Work.pos.y, 0.0f);
    // 5 + 20 + 49 = 74 frames, one short of m_EatTime + m_EatExplodeTime = 75. The single Frame
    // below is the one that explodes.
    Frames(49);
    EXPECT_EQ(g->m_State, kSubWeaponSwallowed);
    Cues();
    Frame();
    EXPECT_EQ(g->m_State, kSubWeaponExploded);
    EXPECT_EQ(Cues(), std::vector<int>{0x12718});
    EXPECT_TRUE(attack_->m_RequestAfterLoop.empty()) << "inside the boss: no blast";
    Frames(49);
    ASSERT_NE(grenades_->m_pSW[0], nullptr);
    Frames(2);
    EXPECT_EQ(grenades_->m_pSW[0], nullptr) << "killed 50 frames after";
}

TEST_F(Grenades, ThePlayerManagerTakesTheBlastTrunksWithItsData) {
    CSubWeapon* g = Throw(V(0, 400, -30), V(0, 0, 0));
    ASSERT_NE(g, nullptr);
    Frame();
    ASSERT_NE(g->m_pTrunk, nullptr) << "started on the players' effect data";
    delete players_;  // made before the grenades' manager, so gone before them
    // Null marks the manager as gone, so that a later delete through this pointer does nothing.
    players_ = nullptr;
    EXPECT_EQ(g->m_pTrunk, nullptr);
    Frame();
    EXPECT_EQ(g->m_pTrunk, nullptr) << "nothing to start it on again";
}

TEST_F(Grenades, CameraFlightFollowsTheCameraUntilItCuts) {
    CSubWeapon* g = Throw(V(0, 10, -30), V(0, 0, 0), 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_Work.isWorld, 0);
    // Position relative to the camera. The camera moves sideways by 5 and the grenade has no speed
    // along z, so this value must not change while the world position shifts with the camera.
    const float z0 = g->m_Work.camPos.z;
    PlaceCamera(V(5, 10, 0));
    Frame();
    EXPECT_EQ(g->m_Work.isWorld, 0);
    EXPECT_NEAR(g->m_Work.pos.x, 5.0f, 1e-4f) << "moved with the camera";
    EXPECT_EQ(g->m_Work.camPos.z, z0);
    // A cut of 10 degrees while the grenade is 30 away: it drops into the world.
    const KfVectorQXGL prev = g->m_Work.pos;
    LookAt(V(5, 10, 0), V(5 + 50 * std::sin(0.1745f), 10, -50 * std::cos(0.1745f)));
    Frame();
    EXPECT_EQ(g->m_Work.isWorld, 1);
    // On leaving the camera's space the grenade takes its last world displacement as velocity, so
    // that it flies on without a jolt.
    EXPECT_NEAR(g->m_Work.vel.x, g->m_Work.pos.x - g->m_Work.prev.x, 1e-5f);
    EXPECT_NE(g->m_Work.pos.x, prev.x);
}

TEST(SwHitTable, AMaterialOutsideTheTableBouncesAsMaterialZero) {
    // Compares addresses, not contents: another row may hold equal values, as the cue found for 15
    // is the same one that material 0 plays.
    for (int m : {-1, 16, 1000}) EXPECT_EQ(&SwHitRowOf(m), &SwHitTable[0]) << m;
    EXPECT_EQ(SwHitRowOf(15).cue, 0x1277A);
}

}  // namespace
