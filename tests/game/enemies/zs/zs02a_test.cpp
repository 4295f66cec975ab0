// The catching crawler of type 26 on a floor before the game camera: the near variant's strike
// in place of a catch (the manager's catch left free), the crawlers that block its probes, the
// head that rests while it leaps, the hold's one strike at both players, the return from the
// catch point when it is shaken off, and its death: the upright hop and slide, and the special
// surface's one splash.
#include "tests/game/enemies/zs/crawler_fixture.h"

#include <cmath>
#include <string>

#include "framework/kf_vorn/kf_vector.h"
#include "game/core/frame_rate.h"
#include "game/stage/bg_colli_mgr.h"

namespace zakotest {
namespace {

class Zs02a : public CrawlerWorld {
protected:
    void SetUp() override {
        CrawlerWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        StartRun();
    }
    CZS02AAI* Ahead(float distance, uint32_t flag = 0, float x = 0.0f, int catchAllowed = 0) {
        CZS02AAI* c = Crawl<CZS02AAI>(26, AheadAt(distance, 3.0f, x), ZS02A_WAIT, {0, 0, 0, 0}, flag);
        if (c) c->catchAllowed = catchAllowed;
        return c;
    }
};

TEST_F(Zs02a, TheNearVariantStrikesAt41To42AndLeavesTheCatchFree) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        uint32_t flag;
        ENEMYSTATEDEF chosen;
    };
    for (const Case& c : {Case{kEnemyFlagVariant2, ZS02A_ATTACK}, Case{0, ZS02A_CATCH_BEGIN}}) {
        SCOPED_TRACE(c.flag);
        StartRun();
        CZS02AAI* z = Ahead(41.8f, c.flag, 0.0f, 1);
        ASSERT_NE(z, nullptr);
        RunUntil([&] { return z->state != ZS02A_WAIT; }, 60);
        EXPECT_EQ(z->state, c.chosen);
        EXPECT_EQ(mgr_->m_bDirectCatch, c.chosen == ZS02A_CATCH_BEGIN ? 1 : 0);
    }
}

TEST_F(Zs02a, AnotherCrawlersTerritoryStopsItsProbesAhead9AndBehind6) {
    ZAKO_WORLD_OR_SKIP();
    // Two radii of 3: ahead 1.5 x 6 from the point 7.5 ahead, behind 6 from the point 6 behind.
    struct Case {
        float distance, offset;
        int moveMotion;
    };
    const Case cases[] = {{55.0f, -7.5f - 8.9f, 1}, {55.0f, -7.5f - 9.1f, 2}, {25.0f, 6.0f + 5.9f, 1}, {25.0f, 6.0f + 6.1f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        StartRun();
        mgr_->m_bAttackLock = 1;
        CZS02AAI* z = Ahead(c.distance);
        ASSERT_NE(z, nullptr);
        // The other one lies still (in its END state: alive, its territory its own no more).
        CZS02AAI* other = Crawl<CZS02AAI>(26, {40.0f, 0.0f, 90.0f, 1.0f}, ZS02A_END);
        ASSERT_NE(other, nullptr);
        KfVectorQXGL t = {z->basePos.x, 0.0f, z->basePos.z + c.offset, 1.0f};
        other->SetTerritory(t);
        Frame();
        EXPECT_EQ(z->moveMotion, c.moveMotion);
    }
}

TEST_F(Zs02a, TheCatchRestsTheHeadStrikesBothPlayersOnceAndComesHome) {
    ZAKO_WORLD_OR_SKIP();
    stepCamera_ = true;
    TraceOn();
    CZS02AAI* z = Ahead(45.0f, 0, 4.0f, 1);
    ASSERT_NE(z, nullptr);
    ASSERT_LT(RunUntil([&] { return z->state == ZS02A_CATCH_FLYING; }, 100), 100);
    const KfVectorQXGL home = z->homePos;
    // The frame it leapt counts the first tenth.
    const int rested = RunUntil([&] { return z->lookWeight == 0.0f; }, 30);
    EXPECT_LE(rested + 1, 10) << "the head is back at rest within ten frames of the leap";
    ASSERT_LT(RunUntil([&] { return z->state == ZS02A_CATCH_HUG; }, 60), 60);
    const int life = P().life;
    // The hold's strike as its motion passes frame 71: once, at both players.
    ASSERT_LT(RunUntil([&] { return z->step >= 2; }, 200), 200);
    EXPECT_EQ(z->m_motionNo, 12);
    EXPECT_GT(z->GetFrameNo(), 71.0f);
    RunUntil([&] { return z->state != ZS02A_CATCH_HUG; }, 200);
    EXPECT_EQ(z->state, ZS02A_CATCH_GOBACK);
    EXPECT_EQ(P().life, life - 1);
    EXPECT_EQ(Damage(), "damage player=0 kind=13 life=" + std::to_string(life - 1) + "\n");
    RunUntil([&] { return z->mode == ENEMYMODE_WAIT; }, 200);
    EXPECT_EQ(z->mode, ENEMYMODE_WAIT);
    EXPECT_EQ(mgr_->m_bDirectCatch, 0);
    EXPECT_NEAR(z->basePos.z, home.z, 0.6f) << "back where it waited";
}

TEST_F(Zs02a, ShakenOffInTheAirItReturnsAlongTheCurveFromTheCatchPoint) {
    ZAKO_WORLD_OR_SKIP();
    CZS02AAI* z = Ahead(45.0f, 0, 0.0f, 1);
    ASSERT_NE(z, nullptr);
    ASSERT_LT(RunUntil([&] { return z->state == ZS02A_CATCH_FLYING; }, 100), 100);
    for (int f = 0; f < 12; ++f) Frame();
    const KfVectorQXGL catchPoint = z->catchPoint, home = z->homePos;
    const KfVectorQXGL left = z->basePos - catchPoint;
    ASSERT_GT(KfGetVectorScalar(&left), 5.0f) << "still in the air";
    z->ReleaseCatchMsg();
    Frame();
    ASSERT_EQ(z->state, ZS02A_CATCH_GOBACK);
    Frame();
    EXPECT_NEAR(z->basePos.x, catchPoint.x, 1e-3f);
    EXPECT_NEAR(z->basePos.y, catchPoint.y, 1e-3f);
    EXPECT_NEAR(z->basePos.z, catchPoint.z, 1e-3f);
    // Half way: between the two ends raised by the return's arc.
    for (int f = 0; f < 15; ++f) Frame();
    const float t = 15.0f / 31.0f;
    const KfVectorQXGL target = home + z->upVector * 7.0f;
    EXPECT_NEAR(z->basePos.z, target.z * t + catchPoint.z * (1.0f - t), 1e-3f);
}

TEST_F(Zs02a, DyingUprightItHopsAndSlidesAwayFromTheCamera) {
    ZAKO_WORLD_OR_SKIP();
    mgr_->m_bAttackLock = 1;
    CZS02AAI* z = Ahead(37.0f);
    ASSERT_NE(z, nullptr);
    Frame();
    ASSERT_EQ(z->directionClass, 4);
    z->SetMode(ENEMYMODE_DEAD);
    Frame();
    ASSERT_EQ(z->state, ZS02A_DEAD);
    EXPECT_FLOAT_EQ(z->fallVelocity.y, 0.9f);
    const KfVectorQXGL a = z->basePos;
    Frame();
    const KfVectorQXGL b = z->basePos;
    const float slide = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
    EXPECT_NEAR(slide, 0.6f, 1e-4f);
    EXPECT_GT(b.z, a.z) << "away from the camera";
}

TEST_F(Zs02a, OnTheSpecialSurfaceAFallBelowHeightZeroSplashesOnce) {
    ZAKO_WORLD_OR_SKIP();
    // Water (material 5) at height 0 over a floor at -12.
    CBgColliMgr::DestroyBgCollisionAll();
    Floor(0x20000, -12.0f);
    Floor(0x20001, 0.0f, 5);
    mgr_->m_bAttackLock = 1;
    CZS02AAI* z = Ahead(37.0f, kEnemyFlagVariant1);
    ASSERT_NE(z, nullptr);
    Frame();
    ASSERT_EQ(z->stuck, 1) << "it stands on the water";
    ASSERT_EQ(z->shadowsEnabled, 0);
    z->SetMode(ENEMYMODE_DEAD);
    RunUntil([&] { return z->mode == ENEMYMODE_END; }, 240);
    EXPECT_EQ(z->splashCount, 1);
    EXPECT_EQ(Heard(0x130004), 1);
    EXPECT_LT(z->basePos.y, -11.0f) << "down on the floor under the water";
}

}  // namespace
}  // namespace zakotest
