// The small animals: any shot kills and a kill scores 10, a blast flies until a wall, the screen
// or the floor, the floor snap's window and the vehicle floor's bounds; the runner's wander
// turns, its bite that needs the view and its signed death spin; the elevator rider's jump by
// its length, its flip-book through death and its check points; the flyer's swoop end, its
// strikes and its tumble.
#include "tests/game/enemies/zt/zm_fixture.h"

#include <algorithm>

#include "framework/kf_vorn/kf_math.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player.h"
#include "game/core/difficulty.h"
#include "game/enemy/enemy_mgr.h"

namespace zakotest {
namespace {

using ZmBase = ZmWorld;

constexpr float kAhead = 40.0f;
constexpr int kVehicleMaterial = 9;

// Each row hits a fresh animal once through ColliHitMsg and lets one tick carry out the state
// change. Node -1 stands for a blast, so the last row expects the shared bomb death where the same
// rat, hit on node 1, gets its own.
TEST_F(ZmBase, AnyShotKillsAtOnceAndScoresTen) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int type;
        ENEMYSTATEDEF first, dead;
        int node;
    };
    const Case cases[] = {
        {30, ZM01A_WAIT, ZM01A_DEAD, 1},
        {31, ZM02A_WAIT, ZM02A_DEAD, 0},
        {32, ZM03A_WAIT, ZM03A_DEAD, 1},
        {30, ZM01A_WAIT, ZMALL_DEAD_BOMB, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.node);
        StartRun();
        CZakoSmallAnimal* z = Animal(c.type, {0, 0, kAhead, 1}, c.first);
        ASSERT_NE(z, nullptr);
        // The hit points of the hardest difficulty's row, at the top of the random scale.
        EXPECT_LE(z->hp, 9700.0f * Difficulty_GetEnemyHPRate() + Difficulty_GetEnemyHPPlus());
        // Set to 14550 points, above the plain 9700 of the row, so reaching zero from one hit does
        // not hang on a low roll at spawn.
        z->hp = z->hpMax = 9700.0f * 1.5f;
        const int score = P().Score();
        HitMsgParam h = Hit(c.node, 0, 0, 1);
        z->ColliHitMsg(&h);
        EXPECT_EQ(z->hp, 0.0f);
        Tick();
        EXPECT_EQ(z->state, c.dead);
        EXPECT_EQ(P().Score() - score, 10) << "the table row scores nothing";
    }
}

TEST_F(ZmBase, ABlastWithinFiveOfTheScreenSplatsAndDropsFromFlightTimeTwelve) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    // At the camera's height, four ahead: the first frame of its flight splats it.
    CZakoSmallAnimal* z = Animal(30, {0, kHipsHeight, 4.0f, 1}, ZM01A_APPEAR_B);
    ASSERT_NE(z, nullptr);
    HitMsgParam h = Hit(-1, 0, 0, -1);
    z->ColliHitMsg(&h);
    // Two ticks are needed: the first enters the flight, the second runs its first frame and finds
    // the screen within five.
    Tick();
    ASSERT_EQ(z->state, ZMALL_DEAD_BOMB);
    Tick();
    ASSERT_EQ(z->state, ZMALL_DEAD_WALL);
    EXPECT_EQ(z->blastVelocity.x, 0.0f);
    EXPECT_EQ(z->blastVelocity.y, 0.0f);
    EXPECT_EQ(z->blastVelocity.z, 0.0f);
    // The upper bound leaves room for the splat's own frame to have added its step to the starting
    // 12.
    EXPECT_GE(z->fallTime, 12.0f);
    EXPECT_LT(z->fallTime, 14.0f) << "the drop starts from 12";
}

TEST_F(ZmBase, AFlightThatNeverLandsEndsAfter150FramesOr120AfterASplat) {
    ZAKO_WORLD_OR_SKIP();
    for (ENEMYSTATEDEF flight : {ZMALL_DEAD_BOMB, ZMALL_DEAD_WALL}) {
        SCOPED_TRACE(flight);
        StartRun();
        // Far off the floor's edge: nothing below.
        CZakoSmallAnimal* z = Animal(30, {500, 50, 500, 1}, ZM01A_APPEAR_B);
        ASSERT_NE(z, nullptr);
        // No shot is fired here: the hit points and the wall flag are set by hand and SetMode asks
        // for the flight, so both kinds start from the same place.
        z->hp = 0.0f;
        z->wallHit = 0;
        z->SetMode(flight == ZMALL_DEAD_BOMB ? ENEMYMODE_DEAD_BOMB : ENEMYMODE_DEAD_WALL);
        // At a hundredth of a unit a frame the body drifts about 1.5 units in 150 frames, so it
        // stays over the void and the time limit is what ends the flight.
        z->blastVelocity = {0, 0, 0.01f, 1};
        int frames = 0;
        while (z->state != ZMALL_END && frames < 400) {
            Tick();
            ++frames;
        }
        // The count includes the tick that enters the state, hence 151 and 121 for limits of 150
        // and 120.
        EXPECT_NEAR(frames, flight == ZMALL_DEAD_BOMB ? 151 : 121, 1);
    }
}

TEST_F(ZmBase, TheFloorSnapTakesFloorsWithinFourBelowAndLessThanAFifthAbove) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        float body;
        bool snapped;
    };
    // The run world's floor is at 0.
    const Case cases[] = {{3.9f, true}, {4.0f, false}, {-0.19f, true}, {-0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        StartRun();
        CZakoSmallAnimal* z = Animal(30, {0, c.body, kAhead, 1}, ZM01A_APPEAR_B);
        ASSERT_NE(z, nullptr);
        Tick();
        EXPECT_EQ(z->basePos.y == 0.0f, c.snapped) << z->basePos.y;
    }
}

TEST_F(ZmBase, OnAVehicleFloorTheBodyKeepsAboveThreeTenthsAndShortOf27) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    // A wall of the vehicle at x = 28.5 pushes the rider's sphere off it, and a rider pressed
    // past 27 is held there.
    WallAt(0x20000, 28.5f, kVehicleMaterial);
    CZM02AAI* z = Make<CZM02AAI>(31, {27.8f, 0.1f, kAhead, 1}, ZM02A_APPEAR);
    ASSERT_NE(z, nullptr);
    // A delay far longer than the three ticks keeps the rider in its appearing state, so its own
    // moves do not disturb the position under test.
    z->appearDelay = 1000.0f;
    Ticks(3);
    EXPECT_LE(z->basePos.x, 27.0f);
    EXPECT_GE(z->basePos.y, 0.3f) << "floors below 0.16 are not followed";
}

// ---- the ground runner ------------------------------------------------------------------------

using Zm01 = ZmWorld;

TEST_F(Zm01, TheScurryTurnsHomeAwayFromItAndBackToTheTableNearIt) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    CZM01AAI* z = Make<CZM01AAI>(30, {0, 0, kAhead, 1}, ZM01A_WAIT);
    ASSERT_NE(z, nullptr);
    Tick();
    struct Case {
        int mode;
        float fromHome, wall;
        int next;
    };
    // The rows bracket the limits: in mode 1 the switch to mode 2 lies between 6.4 and 6.6 from
    // home. In mode 3, 3.9 is near enough for mode 1, while 10.5, or a wall time of 12.5 at a
    // distance of 5, gives mode 2.
    const Case cases[] = {
        {1, 6.6f, 0, 2},    // strayed: turns back
        {1, 6.4f, 0, 1},    // still near
        {3, 3.9f, 0, 1},    // home again: the table
        {3, 5.0f, 12.5f, 2},  // stuck on a wall: turns home again
        {3, 10.5f, 0, 2},   // lost it running home
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromHome);
        // Home is taken from the body's present place and then shifted along x, so the distance is
        // exactly the row's whatever the previous row did to the body.
        z->GetBasePos(z->homePos);
        z->homePos.x += c.fromHome;
        z->wanderMode = c.mode;
        z->wallTime = c.wall;
        z->sphereWallHit = 0;
        // Facing away from home, so that no turn completes.
        z->rot.y = 0xC000;
        // The state's function is called directly, so one decision is made from the values just
        // set, without the rest of a frame.
        Exec(z);
        EXPECT_EQ(z->wanderMode, c.next);
    }
}

TEST_F(Zm01, ABiteHurtsOnlyAfterMoreTimeInViewThanOut) {
    ZAKO_WORLD_OR_SKIP();
    for (bool seen : {true, false}) {
        SCOPED_TRACE(seen);
        StartRun();
        P().life = 5;
        pCamCtrlMgr->SetCamCtrlMode(2, 0, 0.0f);
        CZM01AAI* z = Make<CZM01AAI>(30, {0, kHipsHeight, 12.0f, 1}, ZM01A_ATTACK_CATCHING);
        ASSERT_NE(z, nullptr);
        Tick();
        // The lead of 500 frames is larger than the 200 the loop may run, so frames counted during
        // the bite cannot tip the balance the other way.
        z->timeInScreen = seen ? 500.0f : 0.0f;
        z->timeOffScreen = seen ? 0.0f : 500.0f;
        for (int f = 0; f < 200 && z->state == ZM01A_ATTACK_CATCHING; ++f) Tick();
        // Both cases fall away after the bite; the life count alone tells them apart.
        EXPECT_EQ(z->state, ZM01A_ATTACK_FALLING);
        EXPECT_EQ(P().life, seen ? 4 : 5);
    }
}

TEST_F(Zm01, DyingInTheAirItsYawTurnsByTheSignedSpin) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    CZM01AAI* z = Make<CZM01AAI>(30, {0, 6, kAhead, 1}, ZM01A_APPEAR_B);
    ASSERT_NE(z, nullptr);
    z->SetMode(ENEMYMODE_DEAD);
    // The flag is set by hand because the rat was spawned at a height and did not jump; the
    // death's turn in the air is what is tested.
    z->airborne = 1;
    z->jumpStart = {0, -50, 0, 1};
    Tick();
    ASSERT_EQ(z->state, ZM01A_DEAD);
    EXPECT_GE(z->deadSpin, -767);
    EXPECT_LE(z->deadSpin, 768);
    // This replaces the random spin, whose range was just checked, with a known negative one. At a
    // step of 1.2 it turns -500 x 1.2 = -600, taking the yaw from 1000 to 400.
    z->deadSpin = -500;
    z->rot.y = 1000;
    Step(1.2f);
    Exec(z);
    // The unsigned 16-bit spin turned by +12507 instead.
    EXPECT_EQ(z->rot.y, 1000 - 600);
    z->rot.y = 100;
    Exec(z);
    // 100 - 600 is -500, which is kept as 65036.
    EXPECT_EQ(z->rot.y, 65536 + 100 - 600) << "the yaw wraps into 16 bits";
}

// ---- the elevator rider -----------------------------------------------------------------------

using Zm02 = ZmWorld;

// A length of 8 gives 12 + 5 = 17 frames and a height of 2; a length of 24 gives 12 + 15 = 27
// frames and a height of 4. The target is at the body's own height, so the length is purely
// horizontal.
TEST_F(Zm02, AJumpLastsTwelveFramesAndFiveEighthsOfAFrameAUnitOnAnArcOfOneAndAnEighth) {
    ZAKO_WORLD_OR_SKIP();
    for (float length : {8.0f, 24.0f}) {
        SCOPED_TRACE(length);
        StartRun();
        CZM02AAI* z = Make<CZM02AAI>(31, {0, 0, 30, 1}, ZM02A_APPEAR);
        ASSERT_NE(z, nullptr);
        Tick();
        z->jumpTarget = {z->basePos.x, z->basePos.y, z->basePos.z - length, 1};
        ASSERT_EQ(z->SetState(ZM02A_ATTACK_JUMPING, STATELV_NORMAL), 1);
        float top = -1.0f;
        int frames = 0;
        // This tick enters the jump and is left out of the frame count.
        Tick();
        while (z->state == ZM02A_ATTACK_JUMPING && frames < 200) {
            Tick();
            top = std::max(top, z->basePos.y);
            ++frames;
        }
        EXPECT_FLOAT_EQ(z->jumpTime, 12.0f + 0.625f * length);
        EXPECT_FLOAT_EQ(z->jumpHeight, 1.0f + length / 8.0f);
        EXPECT_NEAR(frames, int(z->jumpTime), 1);
        // The height is sampled on whole frames, and the middle of a 17-frame jump falls at 8.5,
        // between two of them, so the highest sample may be slightly under the peak.
        EXPECT_NEAR(top, z->jumpHeight, 0.05f * z->jumpHeight);
    }
}

TEST_F(Zm02, ItsFlipBookKeepsItsFrameThroughDeath) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    CZM02AAI* z = Make<CZM02AAI>(31, {0, 0, kAhead, 1}, ZM02A_WAIT);
    ASSERT_NE(z, nullptr);
    Ticks(5);
    ASSERT_EQ(z->patModels, z->models);
    z->patIndex = 17;
    // With phase and speed at zero the flip-book stands still on 17, so a different index after
    // the hit could come only from the change of model set.
    z->patPhase = 0.0f;
    z->patSpeed = 0.0f;
    HitMsgParam h = Hit(0, 0, 0, 1);
    z->ColliHitMsg(&h);
    Tick();
    ASSERT_EQ(z->state, ZM02A_DEAD);
    EXPECT_EQ(z->patModels, z->deadModels);
    EXPECT_EQ(z->patIndex, 17);
    // The index is carried over, and the model shown is the one at that same index in the dead
    // set.
    EXPECT_EQ(z->m_partModel[0], z->deadModels[17]);
}

TEST_F(Zm02, ACheckPointWithoutASecondWayIsLeftByItsFirst) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    CZM02AAI* z = Make<CZM02AAI>(31, {18.1f, 0, -52.0f, 1}, ZM02A_APPEAR);
    ASSERT_NE(z, nullptr);
    int stayed = 0, onward = 0;
    // The choice is random, so it is drawn 200 times. Four in five gives about 160 onward and 40
    // staying; the limits of 130 and 15 lie more than four standard deviations below those.
    for (int i = 0; i < 200; ++i) {
        // The body goes back to the same spot before each draw, so every choice is made from the
        // same check point.
        z->basePos = {18.1f, 0, -52.0f, 1};
        z->DecideNextMovePoint();
        const auto within = [&](int point) {
            const SElevCheckPoint& c = CZM02AAI::g_fElevChkPnts[point];
            const float dx = z->movePoint.x - c.x, dz = z->movePoint.z - c.z;
            // Squared distances save a root, and the small margin admits points that rounding puts
            // just past the rim.
            return dx * dx + dz * dz <= c.radius * c.radius + 1e-3f;
        };
        stayed += within(1);
        onward += within(2);
        EXPECT_TRUE(within(1) || within(2));
        EXPECT_EQ(z->movePoint.y, 0.0f) << "at its own height";
    }
    EXPECT_GT(onward, 130) << "four in five go on";
    EXPECT_GT(stayed, 15);
}

TEST_F(Zm02, WithoutTheElevatorItsSpaceIsTheWorlds) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    CZM02AAI* z = Make<CZM02AAI>(31, {3, 0, kAhead, 1}, ZM02A_WAIT);
    ASSERT_NE(z, nullptr);
    Ticks(3);
    // A quarter turn, 0x4000 of 65536, may rotate the drawing but must leave its position,
    // elements 12 and 14, on the body's own.
    z->extraYaw = 0x4000;
    z->CalcDrawMatrix();
    EXPECT_FLOAT_EQ(z->drawMatrix[12], z->basePos.x);
    EXPECT_FLOAT_EQ(z->drawMatrix[14], z->basePos.z);
    KfVectorQXGL c;
    z->GetCenterPos(c);
    EXPECT_FLOAT_EQ(c.x, z->basePos.x);
}

// ---- the flyer --------------------------------------------------------------------------------

using Zm03 = ZmWorld;

TEST_F(Zm03, TheSwoopEndsBeforeTheScreenAsideToThePlayerItChose) {
    ZAKO_WORLD_OR_SKIP();
    for (bool two : {false, true}) {
        SCOPED_TRACE(two);
        StartRun();
        // Enough lives to outlast the twenty or so strikes, so that no player runs out during the
        // count.
        P().life = 99;
        pCamCtrlMgr->SetCamCtrlMode(2, 0, 0.0f);
        if (two) SecondPlayer();
        CZM03AAI* z = Make<CZM03AAI>(32, {0, 8, kAhead, 1}, ZM03A_WAIT);
        ASSERT_NE(z, nullptr);
        z->speed = 1.0f;
        Tick();
        ASSERT_EQ(z->SetState(ZM03A_ATTACK, STATELV_NORMAL), 1);
        Ticks(2);
        // 7.5 along the line from the player's view point to the camera's target, 100 ahead.
        EXPECT_NEAR(z->hoverTarget.z, 7.5f, 0.01f);
        // With two players the side offset is 2.5 x (1 - 0.075) = 2.3125, shrinking towards the
        // shared target. Its sign depends on the player chosen, hence the absolute value.
        EXPECT_NEAR(KfAbs(z->hoverTarget.x), two ? 2.5f * (1.0f - 7.5f / 100.0f) : 0.0f, 0.01f);
        CPlayer& other = *pPlayerMgr->players[1];
        other.life = 99;
        // The second player's lives count only when that player has joined; the sum catches a
        // strike on whichever player was chosen.
        const auto lives = [&] { return P().life + (two ? other.life : 0); };
        int strikes = 0, frames = 0;
        while (z->state == ZM03A_ATTACK && frames++ < 300) {
            const int before = lives();
            // Cleared before every tick, so a strike on the second player does not shield it from
            // the next.
            other.invincibleTimer = 0;
            Tick();
            strikes += before - lives();
        }
        EXPECT_NEAR(strikes, 20, 1) << "a strike each frame from t = 1 to 1.2";
        EXPECT_EQ(z->state, ZM03A_END);
        EXPECT_EQ(z->attackDone, 1);
        EXPECT_EQ(z->hidden, 1);
        // Gone after its swoop, it takes no more shots.
        const int score = P().Score();
        HitMsgParam h = Hit(1, 0, 0, 1);
        z->ColliHitMsg(&h);
        EXPECT_EQ(P().Score(), score);
        EXPECT_EQ(z->state, ZM03A_END);
    }
}

TEST_F(Zm03, ATumbleWithNoFloorEndsAtNinetyFrames) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    CZM03AAI* z = Make<CZM03AAI>(32, {500, 60, 500, 1}, ZM03A_WAIT);
    ASSERT_NE(z, nullptr);
    Tick();
    HitMsgParam h = Hit(1, 0, 0, 1);
    z->ColliHitMsg(&h);
    int frames = 0;
    // The tick that enters the tumble is not counted, so the loop measures the ninety frames
    // themselves.
    Tick();
    ASSERT_EQ(z->state, ZM03A_DEAD);
    while (z->state == ZM03A_DEAD && frames < 200) {
        Tick();
        ++frames;
    }
    EXPECT_NEAR(frames, 90, 1);
    EXPECT_EQ(z->state, ZM03A_END);
    EXPECT_EQ(z->hidden, 0) << "shot down, it lies where it fell";
}

}  // namespace
}  // namespace zakotest
