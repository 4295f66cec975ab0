// The projectile base and its kinds: hits and breaking, blasts, the token capsule, the reach
// test from the camera or the nearer player, the 64 slots, the axe and the laser disc, the rock
// and the drum, the fire ball and the gas tank.
#include <cmath>

#include "game/combat/attack_colli_mgr.h"
#include "game/combat/missile_axe.h"
#include "game/combat/missile_fire.h"
#include "game/combat/missile_rock.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/core/pause_mgr.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/game/combat/projectile_fixture.h"

namespace {

using Missiles = ProjectileWorld;

// A projectile that flies nowhere and whose damage result the test chooses.
class Probe : public CMissile {
public:
    // The default hitDist of 7 is the reach that the distance tests count on: a probe 9 away is
    // left alone, one 4 away is tested.
    Probe(MlTask* parent, int life, int point, unsigned hold = 0, float hitDist = 7.0f)
        : CMissile(parent, life, point, hold, 0, 0, 0, hitDist) {
        // Constructor and destructor keep the count of living probes, which WatchedSet reads at
        // the moment it is destroyed.
        ++alive;
    }
    ~Probe() override { --alive; }
    static int alive;
    void Move() override { ++moves; }
    // Counts each time the projectile gets within reach. A result of 1 lets it break, 0 refuses
    // the damage and it flies on.
    int DamagePl() override {
        ++reached;
        return damage;
    }
    int moves = 0, reached = 0, damage = 1;
};

int Probe::alive = 0;

// An effect set that notes how many probes are alive when it goes.
class WatchedSet : public CAvpDiamante {
public:
    explicit WatchedSet(int* seen) : seen_(seen) {}
    // Writes through the pointer on destruction, so the integer has to outlive the effect set.
    ~WatchedSet() override { *seen_ = Probe::alive; }

private:
    int* seen_;
};

struct LifeCase {
    int life, point;
};
const LifeCase kLives[] = {{1, 20}, {5, 0}, {6, 20}};

TEST_F(Missiles, LifeRunsOutOnTheLastDamagingHit) {
    for (const LifeCase& c : kLives) {
        InPlay(1);
        // Hits and points add up from case to case, so each case measures from its own start.
        const int hits = Hits(1), points = Points(1);
        Probe* p = new Probe(enemies_, c.life, c.point);
        HitMsgParam other = Shot(0);
        other.kind = kHitMsgFictitious;
        p->ColliHitMsg(&other);
        EXPECT_EQ(p->m_Life, float(c.life)) << "a non-damaging kind changes nothing";
        HitMsgParam shot = Shot(1);
        // Gives all hits but the last: four for a life of 5, none for a life of 1. The next hit
        // must be the one that breaks it.
        for (int i = 1; i < c.life; ++i) p->ColliHitMsg(&shot);
        EXPECT_NE(p->m_State, kMissileBroken) << c.life;
        p->ColliHitMsg(&shot);
        EXPECT_EQ(p->m_State, kMissileBroken) << c.life;
        EXPECT_EQ(Hits(1) - hits, c.life) << "every hit counts for the shooter";
        EXPECT_EQ(Points(1) - points, c.point) << c.life;
        EXPECT_EQ(Points(0), 0) << "nothing for the other player";
        // A broken probe is still there until it is removed, so each case deletes its own.
        delete p;
    }
}

TEST_F(Missiles, ABlastBreaksAndScoresButIsNoHit) {
    Probe* p = new Probe(enemies_, 1, 20);
    // Part -1 makes this a blast. It takes the life and gives the points, but leaves the shooter's
    // hit count alone.
    HitMsgParam blast = Shot(0, -1);
    p->ColliHitMsg(&blast);
    EXPECT_EQ(p->m_State, kMissileBroken);
    EXPECT_EQ(Hits(0), 0);
    EXPECT_EQ(Points(0), 20);
    // Broken: hits are ignored and the capsule is a token at the origin.
    p->m_Pos = V(30, 40, 50);
    // The step rebuilds the capsule. The probe was moved far off first, so a capsule at the origin
    // shows that it no longer follows the position.
    Frame();
    HitMsgParam shot = Shot(0);
    p->ColliHitMsg(&shot);
    EXPECT_EQ(Hits(0), 0);
    EXPECT_EQ(Points(0), 20);
    EXPECT_EQ(p->m_Capsule.radius, 0.02f);
    EXPECT_EQ(p->m_Capsule.start.y, 0.02f);
    EXPECT_EQ(p->m_Capsule.end.y, -0.02f);
    EXPECT_EQ(p->m_Capsule.start.x, 0.0f);
}

TEST_F(Missiles, TheReachTestUsesTheNearerPlayerWhenBothPlay) {
    // Camera at (0, 10, 0) looking down -z: player 1 stands 5 to the right of it.
    Probe* p = new Probe(enemies_, 1, 20);
    // Nine from the camera at x 0, which is beyond 7, but only four from player 1 at x 5.
    p->m_Pos = V(9, 10, 0);
    p->damage = 0;
    Frame();
    EXPECT_EQ(p->reached, 0) << "9 from the camera";
    InPlay(1);
    EXPECT_NEAR(p->GetDistance(), 4.0f, 1e-4f);
    Frame();
    EXPECT_EQ(p->reached, 1);
    EXPECT_EQ(p->m_State, kMissileFlying) << "damage refused: it flies on";
    Frame();
    EXPECT_EQ(p->reached, 2) << "and tests again";
    p->damage = 1;
    Frame();
    EXPECT_EQ(p->m_State, kMissileBroken);
    // The damage route hurts the nearer player too.
    enemies_->SetPlayerDamageForMissile(0, 17, p);
    EXPECT_EQ(Lives(0), 3);
    EXPECT_EQ(Lives(1), 2);
    // On the other side player 0 is the nearer one, so this time the damage falls on player 0 and
    // player 1 keeps 2 lives.
    p->m_Pos = V(-9, 10, 0);
    enemies_->SetPlayerDamageForMissile(0, 17, p);
    EXPECT_EQ(Lives(0), 2);
    EXPECT_EQ(Lives(1), 2);
}

TEST_F(Missiles, WithoutACameraNothingIsInReach) {
    Probe* p = new Probe(enemies_, 1, 20);
    p->m_Pos = V(0, 10, -1);
    // The camera is kept and put back later, so the same probe, one unit in front of it, can be
    // shown to come within reach again.
    QbCamera* camera = cam_->m_camera;
    cam_->m_camera = nullptr;
    EXPECT_EQ(p->GetDistance(), kMissileOutOfReach);
    Frame();
    EXPECT_EQ(p->reached, 0);
    cam_->m_camera = camera;
    Frame();
    EXPECT_EQ(p->reached, 1);
}

TEST_F(Missiles, SixtyFourSlotsAndOneWithoutStillFlies) {
    std::vector<Probe*> all;
    for (int i = 0; i < 65; ++i) {
        all.push_back(new Probe(enemies_, 1, 20));
        // Far from the players, so no probe comes within reach and breaks while the slots are
        // counted.
        all.back()->m_Pos = V(0, 0, -500);
    }
    for (int i = 0; i < 64; ++i) EXPECT_EQ(all[size_t(i)]->m_SlotNo, i);
    Probe* extra = all[64];
    EXPECT_EQ(extra->m_SlotNo, -1);
    Frame();
    EXPECT_EQ(extra->moves, 1) << "it flies";
    // The count covers the slots only, so the 65th probe is not in it.
    EXPECT_EQ(EnemyMgr_GetNumMissileCnt(), 64);
    delete all[3];
    EXPECT_EQ(enemies_->m_pMissile[3], nullptr) << "its slot is free again";
    EXPECT_EQ(EnemyMgr_KillMissileAll(), 1);
    // The kill takes effect in the next step; the slots are looked at only after it.
    Frame();
    EXPECT_FALSE(extra->IsKilled()) << "not registered, not removed";
    for (CMissile* m : enemies_->m_pMissile) EXPECT_EQ(m, nullptr);
    EXPECT_EQ(EnemyMgr_GetNumMissileCnt(), 0);
    // No slot holds this one, so the manager's sweep passed it by and the test deletes it.
    delete extra;
}

TEST_F(Missiles, PauseHoldsTheFlight) {
    Probe* p = new Probe(enemies_, 1, 20);
    p->m_Pos = V(0, 0, -500);
    // Sets the level at the present pause depth and clears it again after one frame, so the two
    // counts differ only by the pause.
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = kPauseLevelPaused;
    Frame();
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    EXPECT_EQ(p->moves, 0);
    Frame();
    EXPECT_EQ(p->moves, 1);
}

TEST_F(Missiles, TheEnemyManagerOutlivesItsProjectilesAndTheirEffects) {
    EffectSet(8, 9);
    KfVectorQXGL at = V(0, 10, -400), vel = V(0, 0, 1);
    auto* ball = new CMissileFireBall(enemies_, &at, &vel);
    ASSERT_NE(ball->m_pFlame, nullptr);  // playing on slot 8
    new Probe(enemies_, 1, 0);
    // -1 is a value the destructor cannot write, so a set that was never destroyed would not look
    // like zero living probes.
    int aliveAtRelease = -1;
    // Slot 0 takes the watching set. The manager deletes it with its other sets, and that is when
    // the probes are counted.
    enemies_->m_pDiamante[0] = new WatchedSet(&aliveAtRelease);
    Frame();
    delete enemies_;  // the flame's trunk goes before slot 8's data (sanitizers clean)
    // The fixture's pointer is cleared because the manager is already deleted here.
    enemies_ = nullptr;
    EXPECT_EQ(aliveAtRelease, 0) << "the children die before the effect sets";
    EXPECT_EQ(pEnemyMgr, nullptr);
}

// ---- axe and laser disc -------------------------------------------------------------------

TEST_F(Missiles, AHeldAxeCountsHitsButNeverBreaks) {
    auto* axe = new CMissileAxe(enemies_);
    EXPECT_TRUE(axe->HasModel()) << "bank 204's axe";
    EXPECT_EQ(axe->m_State, kMissileHeld);
    // Reading the cues also empties the list, so this drops what came before the shots.
    Cues();
    HitMsgParam shot = Shot(0);
    for (int i = 0; i < 3; ++i) axe->ColliHitMsg(&shot);
    // A held axe takes the hit, with its cue, splash and count, but loses no life, so three shots
    // leave it at 1 and score nothing.
    EXPECT_EQ(axe->m_Life, 1.0f);
    EXPECT_EQ(axe->m_State, kMissileHeld);
    EXPECT_EQ(Hits(0), 3);
    EXPECT_EQ(Points(0), 0);
    EXPECT_EQ(Cues(), std::vector<int>{0x12729}) << "one cue, repeats within the window merged";
    ASSERT_NE(enemies_->m_pBloodEffect[0], nullptr);
    ASSERT_NE(enemies_->m_pBloodEffect[0]->m_pTrunk, nullptr);
    EXPECT_EQ(enemies_->m_pBloodEffect[0]->m_pTrunk->m_trunkNumber, unsigned(DiamanteBloodDataTable[13]))
        << "the splash of a projectile hit";
}

TEST_F(Missiles, AFlyingAxeShotDownScoresAndTumbles) {
    EffectSet(11, 1);
    auto* axe = new CMissileAxe(enemies_);
    KfVectorQXGL vel = V(0, 0, -0.5f);
    axe->SetFree(&vel, 100.0f, 0);
    EXPECT_EQ(axe->m_State, kMissileFlying);
    ASSERT_NE(axe->m_pTrunk, nullptr) << "the trail of slot 11";
    EXPECT_EQ(axe->m_pTrunk->m_trunkNumber, 0u);
    EXPECT_EQ(Cues(), std::vector<int>{0x160004});
    Frame();
    HitMsgParam shot = Shot(1);
    axe->ColliHitMsg(&shot);
    EXPECT_EQ(axe->m_State, kMissileBroken);
    InPlay(1);
    EXPECT_EQ(Points(1), 20);
    EXPECT_EQ(Cues(), std::vector<int>{0x160001});
    EXPECT_EQ(axe->m_SpinSpeed, 20.0f);
    // The height at the break, before the first tumbling step. The throw goes up first, so it is
    // compared only after 21 steps.
    const float y = axe->m_Pos.y;
    Frame();
    EXPECT_EQ(axe->m_pTrunk, nullptr) << "no trail once broken";
    Frames(20);
    EXPECT_LT(axe->m_Pos.y, y) << "thrown up, then falling";
}

TEST_F(Missiles, AnAxeFliesTwiceTheDistanceOfItsRelease) {
    auto* axe = new CMissileAxe(enemies_);
    axe->m_Pos = V(0, 10, -100);
    KfVectorQXGL vel = V(0, 0, -0.5f);
    axe->SetFree(&vel, 10.0f, 0);
    // 2 * 10 / 0.50001 is just under 40; the small addend keeps a speed of zero from dividing by
    // zero.
    EXPECT_FLOAT_EQ(axe->m_FlyTime, 2.0f * 10.0f / (0.5f + 0.00001f));
    int frames = 0;
    float z = 0.0f;
    while (enemies_->m_pMissile[0] && frames < 100) {
        // Read before the step, because the axe may be deleted in it. The slot and not the pointer
        // tells whether it still exists.
        z = axe->m_Pos.z;
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 50) << "40 of budget at 0.8 a step";
    // The last reading was taken after 49 steps of 0.5 * 0.8 = 0.4, so z is -100 - 19.6 = -119.6.
    EXPECT_NEAR(z, -100.0f - 49 * 0.4f, 1e-3f);
}

TEST_F(Missiles, AnAxeThatHitsThePlayerStaysOnScreen) {
    auto* axe = new CMissileAxe(enemies_);
    axe->m_Pos = V(0, 10, -20);
    KfVectorQXGL vel = V(0, 0, 1.0f);
    axe->SetFree(&vel, 20.0f, 0);
    for (int i = 0; i < 20 && axe->m_State == kMissileFlying; ++i) Frame();
    ASSERT_EQ(axe->m_State, kMissileBroken);
    EXPECT_EQ(Lives(0), 2) << "the player in play is hurt";
    Frame();
    KfMatrixQXGL cam;
    CamCtrlMgr_GetCamMatrix(&cam);
    // The third row of the camera matrix applied to the axe's place, which gives its depth in
    // front of the camera.
    const float screenZ = cam[2] * axe->m_Matrix[12] + cam[6] * axe->m_Matrix[13] + cam[10] * axe->m_Matrix[14] + cam[14];
    PlaceCamera(V(30, 10, 0));
    Frame();
    EXPECT_NEAR(axe->m_Matrix[12], 30.0f, 1e-3f) << "follows the camera";
    CamCtrlMgr_GetCamMatrix(&cam);
    // The camera has moved 30 to the side, yet the depth is the one from before: the axe is held
    // in the camera's space, not the world's.
    EXPECT_NEAR(cam[2] * axe->m_Matrix[12] + cam[6] * axe->m_Matrix[13] + cam[10] * axe->m_Matrix[14] + cam[14], screenZ, 1e-3f);
    // Two steps have already run since the break, so the count starts at 2.
    int frames = 2;
    while (enemies_->m_pMissile[0] && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "killed in the 30th step after breaking";
}

TEST_F(Missiles, ARefusedDamageTumblesAway) {
    // With this timer running the damage is refused, which sends the axe down the tumbling route
    // instead of onto the screen.
    P(0).invincibleTimer = 100.0f;  // the player cannot be hurt now
    auto* axe = new CMissileAxe(enemies_);
    axe->m_Pos = V(0, 10, -7.5f);
    KfVectorQXGL vel = V(0, 0, 1.0f);
    axe->SetFree(&vel, 20.0f, 0);
    Frame();
    ASSERT_EQ(axe->m_State, kMissileBroken);
    // Life 0 goes with tumbling away. A projectile that sticks to the screen keeps its life, as
    // the laser disc's test shows.
    EXPECT_EQ(axe->m_Life, 0.0f);
    EXPECT_EQ(axe->m_SpinSpeed, 20.0f) << "the tumble's spin";
    EXPECT_EQ(Lives(0), 3);
    EXPECT_EQ(Points(0), 0) << "no points";
}

struct SpinCase {
    unsigned reverse;
    float speed;
};
const SpinCase kSpins[] = {{0, 40.0f}, {1, -40.0f}};

TEST_F(Missiles, ALaserDiscSpinsByItsFlag) {
    EffectSet(29, 3);
    for (const SpinCase& c : kSpins) {
        auto* disc = new CMissileLaser(enemies_, 3);
        ASSERT_NE(disc->m_Element[0].m_pTrunk, nullptr);
        EXPECT_EQ(disc->m_Element[0].m_pTrunk->m_trunkNumber, 0u);
        // The disc's two elements play trunks 0 and 2, so the set needs at least three trunks.
        EXPECT_EQ(disc->m_Element[1].m_pTrunk->m_trunkNumber, 2u);
        disc->m_Pos = V(0, 0, -500);
        KfVectorQXGL vel = V(0, 0, -0.1f);
        disc->SetFree(&vel, c.reverse);
        EXPECT_EQ(disc->m_SpinSpeed, c.speed);
        Frame();
        // A turn about y: the sign of the quaternion's y part is the direction.
        EXPECT_EQ(disc->m_Rot.y > 0.0f, c.speed > 0.0f) << c.reverse;
        // A quaternion holds the sine of half the angle: one step turns 40 degrees, so y is sin(20
        // degrees), about 0.342.
        EXPECT_NEAR(std::fabs(disc->m_Rot.y), std::sin(40.0f * 3.14159265f / 360.0f), 1e-3f);
        delete disc;
    }
}

SEnemyCreateParam SpawnOf(int id) {
    SEnemyCreateParam p = {};
    p.id = id;
    return p;
}

// An enemy that records the messages it gets; it stands still (its phases skipped).
class Listener : public CEnemyBase {
public:
    // Skipping all phases keeps the enemy from acting, so it only takes messages. The spawn data
    // is passed by address from the constructor's own copy.
    Listener(MlTask* parent, SEnemyCreateParam p) : CEnemyBase(parent, &p) { m_flag |= kMlTaskSkipAll; }
    int OnEnemyMessage(TENEMYMESSAGE m, int a, int b) override {
        got.push_back({int(m), a, b});
        return 1;
    }
    std::vector<std::vector<int>> got;
};

TEST_F(Missiles, ADiscThatHurtsTellsTheEnemies) {
    auto* zako = new Listener(enemies_, SpawnOf(4));
    auto* boss = new Listener(enemies_, SpawnOf(-1));
    // Put into the manager's tables by hand, since that is where a message to the enemies looks
    // for them; the index is arbitrary.
    enemies_->m_pZako[7] = zako;
    enemies_->m_pBoss = boss;
    auto* disc = new CMissileLaser(enemies_, 1);
    // Five from the camera and at rest, so the disc is within reach on its first step.
    disc->m_Pos = V(0, 10, -5);
    KfVectorQXGL vel = V(0, 0, 0);
    disc->SetFree(&vel, 0);
    Frame();
    ASSERT_EQ(disc->m_State, kMissileBroken);
    ASSERT_EQ(zako->got.size(), 1u);
    EXPECT_EQ(zako->got[0], (std::vector<int>{0, -1, -1}));
    EXPECT_EQ(boss->got.size(), 1u) << "a boss of spawn id -1";
    EXPECT_EQ(disc->m_Life, 1.0f) << "it sticks to the screen";
    // Both are taken out of the tables again before the manager is torn down.
    enemies_->m_pZako[7] = nullptr;
    enemies_->m_pBoss = nullptr;
}

// ---- rock and drum ------------------------------------------------------------------------

struct ArcCase {
    float time;    // steps since the release, before the step the test makes
    float height;  // above the straight line
};

TEST_F(Missiles, TheRockArcsThreeAboveTheLineHalfWay) {
    const float d0 = 32.0f;
    // Moving steps the time by one first, so these are 0, 10 and 20 steps of 1.6, or 0, 16 and 32
    // of the 32 units.
    const ArcCase cases[] = {{-1.0f, 0.0f}, {9.0f, 3.0f}, {19.0f, 0.0f}};
    for (const ArcCase& c : cases) {
        auto* rock = new CMissileRock(enemies_, 3, 40, 230, 7, 1);
        rock->m_Pos = V(0, 10, -d0);
        const KfVectorQXGL vel = V(0, 0, 1.6f), axis = V(1, 0, 0);
        // The height is a parabola in the distance s. At s = 16 it is -12 / 1024 * 256 + 12 / 32 *
        // 16 = -3 + 6 = 3, and at s = 32 it is -12 + 12 = 0.
        rock->Release(vel, -12.0f / (d0 * d0), 12.0f / d0, axis, 2.0f * d0 / (1.6f + 0.00001f));
        rock->m_Time = c.time;
        // Called directly and not through a frame, so the one step starts from the time set above.
        rock->Move();
        EXPECT_NEAR(rock->m_Pos.y - 10.0f, c.height, 1e-4f) << c.time;
        delete rock;
    }
}

struct RockBreakCase {
    int entry;
    unsigned trunk;
    int bigRock;
};
// Entry 7 is a big rock and breaks with trunk 1, entry 0 is not and breaks with trunk 0.
const RockBreakCase kRockBreaks[] = {{7, 1, 1}, {0, 0, 0}};

TEST_F(Missiles, ARockBreaksWithTheTrunkOfItsModel) {
    EffectSet(21, 2);
    for (const RockBreakCase& c : kRockBreaks) {
        // A life of 2, so the first shot shows the plain hit and the second the break.
        auto* rock = new CMissileRock(enemies_, 2, 40, 230, c.entry, 0);
        EXPECT_EQ(rock->m_BigRock, c.bigRock);
        EXPECT_NE(rock->m_pBreakModel, nullptr) << "the pieces model";
        EXPECT_GT(rock->m_BreakEnd, 0.0f) << "the break motion";
        Cues();
        HitMsgParam shot = Shot(0);
        rock->ColliHitMsg(&shot);
        EXPECT_EQ(Cues(), std::vector<int>{0x1274E}) << "a hit that leaves life";
        rock->ColliHitMsg(&shot);
        ASSERT_EQ(rock->m_State, kMissileBroken);
        EXPECT_EQ(Cues(), std::vector<int>{0x210000}) << "the breaking hit plays only the break";
        ASSERT_NE(rock->m_pTrunk, nullptr);
        EXPECT_EQ(rock->m_pTrunk->m_trunkNumber, c.trunk) << c.entry;
        // The end and the slot are copied now, because the rock is deleted inside the loop below.
        const float end = rock->m_BreakEnd;
        const int slot = rock->m_SlotNo;
        int frames = 0;
        while (enemies_->m_pMissile[slot] && frames < 200) {
            Frame();
            ++frames;
        }
        // The rock goes in the first step past the end of the motion: an end of 10 would take 11
        // frames.
        EXPECT_EQ(float(frames), std::floor(end) + 1.0f) << "killed once the break motion has played";
    }
}

TEST_F(Missiles, ARockInAutomaticFlightReachesWithinThirteen) {
    const float places[] = {20.0f, 5.0f};
    for (float z : places) {
        InPlay(0);
        // The camera is 50 above the rock. At z 5 the true distance is about 50, yet it reaches,
        // so only the horizontal part counts.
        PlaceCamera(V(0, 50, z));
        auto* rock = new CMissileRock(enemies_, 3, 40, 230, 7, 1);
        rock->AfterAuto();
        Frame();
        EXPECT_EQ(rock->m_State, kMissileHeld) << "its own motion is read once it has been played";
        Frame();
        EXPECT_EQ(rock->m_State, z < 13.0f ? kMissileBroken : kMissileHeld) << z;
        EXPECT_EQ(Lives(0), z < 13.0f ? 2 : 3) << "horizontally " << z;
        delete rock;
    }
}

TEST_F(Missiles, TheDrumBreaksUprightAndSkipsTheEffectOfANoBloodHit) {
    EffectSet(20, 1);
    auto* drum = new CMissileDrum(enemies_, 2);
    // A quarter turn about y, so the reset to no rotation at the break can be seen.
    drum->m_Rot = {0.0f, 0.7071068f, 0.0f, 0.7071068f};
    HitMsgParam shot = Shot(0);
    // The flag holds back only the splash: the hit still takes one of the drum's two lives, so the
    // next one breaks it.
    shot.noPoint = 1;
    drum->ColliHitMsg(&shot);
    EXPECT_EQ(enemies_->m_pBloodEffect[0], nullptr);
    shot.noPoint = 0;
    drum->ColliHitMsg(&shot);
    EXPECT_EQ(drum->m_State, kMissileBroken);
    EXPECT_EQ(drum->m_Rot.y, 0.0f);
    EXPECT_EQ(drum->m_Rot.w, 1.0f);
    ASSERT_NE(drum->m_pTrunk, nullptr);
    EXPECT_EQ(Points(0), 20);
}

// ---- fire ball and gas tank ---------------------------------------------------------------

TEST_F(Missiles, TheFireBallFliesStraightAndBurstsWithinTwelve) {
    EffectSet(8, 9);
    KfVectorQXGL at = V(2, 10, -40), vel = V(0, 0, 1);
    auto* ball = new CMissileFireBall(enemies_, &at, &vel);
    ASSERT_NE(ball->m_pFlame, nullptr);
    EXPECT_EQ(ball->m_pFlame->m_trunkNumber, 3u);
    int frames = 0;
    while (ball->m_State == kMissileFlying && frames < 100) {
        Frame();
        ++frames;
        EXPECT_EQ(ball->m_Pos.x, 2.0f);
        EXPECT_EQ(ball->m_Pos.y, 10.0f);
    }
    // After 29 steps of 1 the ball is at z -11, 2 to the side: sqrt(4 + 121) is 11.2. One step
    // earlier it was sqrt(4 + 144), or 12.2, still outside 12.
    EXPECT_EQ(frames, 29) << "z -11 is within 12 of the camera";
    EXPECT_EQ(Lives(0), 2);
    ASSERT_NE(ball->m_pBurst, nullptr);
    EXPECT_EQ(ball->m_pBurst->m_trunkNumber, 8u);
}

TEST_F(Missiles, FiveHitsBurstAFireBallForNoPoints) {
    KfVectorQXGL at = V(0, 10, -400), vel = V(0, 0, 0);
    auto* ball = new CMissileFireBall(enemies_, &at, &vel);
    // Without an effect set in its slot the ball flies and breaks just the same, with no trunk to
    // show.
    EXPECT_EQ(ball->m_pFlame, nullptr) << "no effect data: no flame";
    HitMsgParam shot = Shot(1);
    for (int i = 0; i < 4; ++i) ball->ColliHitMsg(&shot);
    EXPECT_EQ(ball->m_State, kMissileFlying);
    ball->ColliHitMsg(&shot);
    EXPECT_EQ(ball->m_State, kMissileBroken);
    InPlay(1);
    EXPECT_EQ(Hits(1), 5) << "the last hit still counts";
    EXPECT_EQ(Points(1), 0);
    EXPECT_EQ(Cues(), std::vector<int>{0x12720});
}

TEST_F(Missiles, AGasTankBlastsInTheShootersNameEvenOnceDeleted) {
    EffectSet(8, 9);
    auto* tank = new CMissileGasTank(enemies_);
    HitMsgParam shot = Shot(1);
    tank->ColliHitMsg(&shot);
    EXPECT_EQ(tank->m_Life, 6.0f) << "m_NoHit set: ignored";
    EXPECT_TRUE(Cues().empty());
    EXPECT_EQ(Hits(1), 0);
    tank->m_NoHit = 0;
    tank->m_Pos = V(0, 0, -30);
    // One step brings the capsule to the new place, which the blast sphere below is built from.
    Frame();
    // Five hits take the life from 6 to 1, so the tank is still whole when the blast comes.
    for (int i = 0; i < 5; ++i) tank->ColliHitMsg(&shot);
    EXPECT_EQ(tank->m_State, kMissileHeld);
    // The sixth is a small blast of player 1 in this frame's scan.
    LoggingBody far("far", {V(8, 0, -30), V(8, 3, -30), 1.0f}, kBodyPart);
    // Radius 3 about the tank's middle is enough to hit the tank, but not the body standing 8
    // away.
    ZvCollisionSphere first = {MissileCapsuleMiddle(tank->m_Capsule), 3.0f};
    CAttackRequest req(1, &first, 1);
    attack_->ReqAttack(&req);
    g_combatLog.clear();
    Frame();
    ASSERT_EQ(tank->m_State, kMissileBroken);
    EXPECT_EQ(Points(1), 20) << "the shooter";
    EXPECT_EQ(Points(0), 0);
    ASSERT_NE(tank->m_pTrunk, nullptr);
    EXPECT_EQ(tank->m_pTrunk->m_trunkNumber, 7u);
    // The tank's own blast has radius 16 and takes in the body at 8, which the first one could not
    // reach.
    EXPECT_EQ(tank->m_BlastSphere.radius, 16.0f);
    // The tank broke during this frame's scan, so its blast waits for the next one and nobody has
    // been hit yet.
    EXPECT_TRUE(g_combatLog.empty());
    delete tank;  // its thrower lets it go at once
    Frame();
    ASSERT_EQ(g_combatLog.size(), 1u);
    EXPECT_EQ(g_combatLog[0].to, "far");
    // The blast keeps player 1, who made the small blast, although the tank that asked for it was
    // deleted before the scan.
    EXPECT_EQ(g_combatLog[0].msg.player, 1);
    EXPECT_TRUE(cam_->IsShake());
}

}  // namespace
