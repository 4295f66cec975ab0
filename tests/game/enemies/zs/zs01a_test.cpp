// The wall crawler of type 25 on a floor before the game camera: the distance band it keeps
// while waiting, the crawlers that block it, the idle drift it undoes, its two leaps (their
// flights, the hug's strike and the catch's bite with the players' attack kinds), and its death
// fall.
#include "tests/game/enemies/zs/crawler_fixture.h"

#include <string>

#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"

namespace zakotest {
namespace {

class Zs01a : public CrawlerWorld {
protected:
    void SetUp() override {
        CrawlerWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        StartRun();
    }
    // A crawler on the floor straight ahead, its body centre `distance` from the camera.
    CZS01AAI* Ahead(float distance, float x = 0.0f) {
        CZS01AAI* c = Crawl(25, AheadAt(distance, 4.0f, x), ZS01A_WAIT);
        if (c) c->catchAllowed = 0;
        return c;
    }
};

TEST_F(Zs01a, WaitingItKeepsBetween32And42FromTheCamera) {
    ZAKO_WORLD_OR_SKIP();
    mgr_->m_bAttackLock = 1;
    struct Case {
        float distance;
        bool engaged;
        int locomotion;
    };
    const Case cases[] = {{50.0f, true, 2}, {37.0f, true, 1}, {25.0f, true, 3}, {25.0f, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        StartRun();
        mgr_->m_bAttackLock = 1;
        CZS01AAI* z = Ahead(c.distance);
        ASSERT_NE(z, nullptr);
        z->turnLock = c.engaged ? 0 : 1;
        for (int f = 0; f < 3; ++f) Frame();
        EXPECT_EQ(z->state, ZS01A_WAIT);
        EXPECT_EQ(z->locomotion, c.locomotion);
    }
}

TEST_F(Zs01a, AnotherCrawlerNearItsProbePointBlocksIt) {
    ZAKO_WORLD_OR_SKIP();
    // Forward: within 1.5 x (4 + 4) of the point 10 ahead; backwards: within 8 of the point 8
    // behind (away from the camera, +z).
    struct Case {
        float distance, offset;
        int locomotion;
    };
    const Case cases[] = {{55.0f, -11.9f, 1}, {55.0f, -12.1f, 2}, {25.0f, 7.9f, 1}, {25.0f, 8.1f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        StartRun();
        mgr_->m_bAttackLock = 1;
        CZS01AAI* z = Ahead(c.distance);
        ASSERT_NE(z, nullptr);
        // The other one waits out of sight in its hole, its territory where the case puts it.
        CZS01AAI* other = Crawl(25, {30.0f, 0.0f, 90.0f, 1.0f}, ZS01A_APPEAR_HOLE_A, {0, 0, 0, 0}, 0, 100000.0f);
        ASSERT_NE(other, nullptr);
        const float probe = c.offset < 0.0f ? -10.0f : 8.0f;
        KfVectorQXGL t = {z->basePos.x, 0.0f, z->basePos.z + probe + c.offset, 1.0f};
        other->SetTerritory(t);
        // One frame: once walking its probe point moves on.
        Frame();
        EXPECT_EQ(z->locomotion, c.locomotion);
    }
}

TEST_F(Zs01a, IdleDriftBeyondThreeIsUndoneAtAFifthAFrameStep) {
    ZAKO_WORLD_OR_SKIP();
    mgr_->m_bAttackLock = 1;
    CZS01AAI* z = Ahead(37.0f);
    ASSERT_NE(z, nullptr);
    // Settled: the wait's root motion is still.
    RunUntil([&] { return z->settleTimer <= 0.0f && z->locomotion == 1; }, 30);
    ASSERT_EQ(z->settleTimer, 0.0f);
    z->waitDrift = {3.2f, 0.0f, 0.0f, 1.0f};
    const float x0 = z->basePos.x;
    Frame();
    EXPECT_NEAR(z->basePos.x - x0, -0.64f, 1e-4f);
    EXPECT_NEAR(z->driftToReturn.x, 2.56f, 1e-4f);
    EXPECT_EQ(z->waitDrift.x, 0.0f);
    Frame();
    EXPECT_NEAR(z->driftToReturn.x, 2.56f * 0.8f, 1e-4f);
}

TEST_F(Zs01a, TheAttackFlightReachesItsTargetIn40AndTheHugStrikesTheOnePlayer) {
    ZAKO_WORLD_OR_SKIP();
    TraceOn();
    CZS01AAI* z = Ahead(50.0f);
    ASSERT_NE(z, nullptr);
    ASSERT_LT(RunUntil([&] { return z->state == ZS01A_ATTACK_FLYING; }, 200), 200);
    // Aimed at the second player, it strikes the first: the only one in play.
    z->attackPlayer = 1;
    const KfVectorQXGL target = z->flightTarget;
    EXPECT_NEAR(target.z, 12.5f, 1e-3f) << "12.5 before the camera";
    EXPECT_NEAR(target.y, kHipsHeight, 1e-3f);
    for (int f = 0; f < 40; ++f) Frame();
    EXPECT_EQ(z->state, ZS01A_ATTACK_FLYING);
    Frame();
    EXPECT_EQ(z->state, ZS01A_ATTACK_HUG);
    EXPECT_NEAR(z->basePos.x, target.x, 1e-3f);
    EXPECT_NEAR(z->basePos.y, target.y, 1e-3f);
    EXPECT_NEAR(z->basePos.z, target.z, 1e-3f);
    const int life = P().life;
    RunUntil([&] { return z->state != ZS01A_ATTACK_HUG; }, 120);
    EXPECT_EQ(P().life, life - 1);
    EXPECT_EQ(Damage(), "damage player=0 kind=4 life=" + std::to_string(life - 1) + "\n");
    // Home again, then it lands and waits with its cool-down running.
    RunUntil([&] { return z->mode == ENEMYMODE_WAIT; }, 200);
    EXPECT_EQ(z->mode, ENEMYMODE_WAIT);
    EXPECT_EQ(z->attacking, 0);
}

TEST_F(Zs01a, TheCatchFlightEndsBeforeTheCameraAndTheBiteComes58BeforeTheLimit) {
    ZAKO_WORLD_OR_SKIP();
    stepCamera_ = true;
    TraceOn();
    CZS01AAI* z = Ahead(50.0f, 6.0f);
    ASSERT_NE(z, nullptr);
    z->catchAllowed = 1;
    ASSERT_LT(RunUntil([&] { return z->state == ZS01A_CATCH_FLYING; }, 200), 200);
    KfVectorQXGL cam;
    CamCtrlMgr_GetCamPosition(&cam);
    KfVectorQXGL d = z->homePoint - cam;
    KfNormalizeVector(&d, &d);
    EXPECT_NEAR(z->flightTarget.x, cam.x + d.x * 12.5f, 1e-3f);
    EXPECT_NEAR(z->flightTarget.y, cam.y, 1e-3f) << "at the camera's height";
    EXPECT_NEAR(z->flightTarget.z, cam.z + d.z * 12.5f, 1e-3f);
    for (int f = 0; f < 29; ++f) Frame();
    EXPECT_EQ(z->state, ZS01A_CATCH_HUG);
    EXPECT_NEAR(z->basePos.z, z->flightTarget.z, 1e-3f);
    // The bite's motion starts at 120 - 58 in the hold (the timer has counted that frame since).
    ASSERT_LT(RunUntil([&] { return z->m_motionNo == 14; }, 200), 200);
    EXPECT_FLOAT_EQ(z->stateTime, 63.0f);
    EXPECT_EQ(PlMgr_IsCatched(), 1);
    const int life = P().life;
    RunUntil([&] { return z->state != ZS01A_CATCH_HUG; }, 200);
    EXPECT_EQ(P().life, life - 1);
    EXPECT_EQ(Damage(), "damage player=0 kind=14 life=" + std::to_string(life - 1) + "\n");
    EXPECT_EQ(z->state, ZS01A_CATCH_GOBACK);
    RunUntil([&] { return z->mode == ENEMYMODE_WAIT; }, 200);
    EXPECT_EQ(z->mode, ENEMYMODE_WAIT);
    // Back on its floor (a crawling one is pulled into it by a tenth each frame, then snapped).
    EXPECT_NEAR(z->basePos.y, 0.0f, 0.1001f);
}

TEST_F(Zs01a, ShakenOffItFliesBackWithoutTheBite) {
    ZAKO_WORLD_OR_SKIP();
    stepCamera_ = true;
    TraceOn();
    CZS01AAI* z = Ahead(50.0f);
    ASSERT_NE(z, nullptr);
    z->catchAllowed = 1;
    ASSERT_LT(RunUntil([&] { return z->state == ZS01A_CATCH_HUG; }, 300), 300);
    for (int f = 0; f < 20; ++f) Frame();
    z->ReleaseCatchMsg();
    Frame();
    EXPECT_EQ(z->state, ZS01A_CATCH_GOBACK);
    RunUntil([&] { return z->mode == ENEMYMODE_WAIT; }, 200);
    EXPECT_EQ(Damage(), "");
}

TEST_F(Zs01a, KilledItFallsByItsSurfaceAndRestsOnTheFloor) {
    ZAKO_WORLD_OR_SKIP();
    mgr_->m_bAttackLock = 1;
    // Under a ceiling it drops 5.0 and falls at -0.4; on a floor it hops up at 0.9.
    Ceiling(0x20000, 30.0f);
    CZS01AAI* under = Crawl(25, {0.0f, 30.0f, 37.0f, 1.0f}, ZS01A_WAIT, kUnderCeiling);
    CZS01AAI* on = Ahead(37.0f, 8.0f);
    ASSERT_NE(under, nullptr);
    ASSERT_NE(on, nullptr);
    Frame();
    ASSERT_EQ(under->directionClass, 3);
    ASSERT_EQ(on->directionClass, 4);
    struct Case {
        CZS01AAI* z;
        float dropped, fall;
    };
    // Lifted 0.4 off its surface first: under a ceiling that is downwards too.
    for (const Case& c : {Case{under, 5.4f, -0.4f}, Case{on, -0.4f, 0.9f}}) {
        SCOPED_TRACE(c.z->directionClass);
        const float y0 = c.z->basePos.y;
        c.z->SetMode(ENEMYMODE_DEAD);
        Frame();
        ASSERT_EQ(c.z->state, ZS01A_DEAD);
        EXPECT_NEAR(y0 - c.z->basePos.y, c.dropped, 1e-4f);
        EXPECT_FLOAT_EQ(c.z->fallVelocity.y, c.fall);
        EXPECT_EQ(c.z->upVector.y, 0.0f) << "off its surface";
    }
    // A first floor contact at -0.2 bounces at 0.04 and ends.
    StartRun();
    mgr_->m_bAttackLock = 1;
    CZS01AAI* z = Ahead(37.0f);
    ASSERT_NE(z, nullptr);
    z->SetMode(ENEMYMODE_DEAD);
    Frame();
    ASSERT_EQ(z->state, ZS01A_DEAD);
    z->basePos.y = 0.05f;
    z->fallVelocity = {0.0f, -0.2f + 0.036f, 0.0f, 1.0f};
    Frame();
    EXPECT_NEAR(z->fallVelocity.y, 0.04f, 1e-6f);
    EXPECT_EQ(z->fadeOut, 1);
    EXPECT_EQ(z->sphereAtBase, 1);
    Frame();
    EXPECT_EQ(z->state, ZS01A_END);
    // It lies until the engine removes it.
    RunUntil([&] { return mgr_->m_pZako[0] == nullptr; }, 400);
    EXPECT_EQ(mgr_->m_pZako[0], nullptr);
}

}  // namespace
}  // namespace zakotest
