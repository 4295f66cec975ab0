// The wall-crawling base on the crawler of type 25: its first surface contact on a floor and on
// a wall, placement by the body centre, the probe's off switch, turning about the surface
// normal, the push off walls across its surface, the part classes of its nodes, and the hits it
// counts and flinches from.
#include "tests/game/enemies/zs/crawler_fixture.h"

#include "framework/kf_vorn/kf_vector.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"

namespace zakotest {
namespace {

class CrawlerBase : public CrawlerWorld {
protected:
    void SetUp() override {
        CrawlerWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        StartRun();
        // No leap or catch gets in the way.
        mgr_->m_bAttackLock = 1;
    }
    // A crawler on the floor at (x, 0, z), its surface found.
    CZS01AAI* OnFloor(float x = 0.0f, float z = 30.0f, KfRotationWIN r = {0, 0, 0, 0}) {
        CZS01AAI* c = Crawl(25, {x, 0.0f, z, 1.0f}, ZS01A_WAIT, r);
        if (c) c->catchAllowed = 0;
        return c;
    }
};

TEST_F(CrawlerBase, TheFirstContactFixesTheSurfaceOnAFloorAndOnAWall) {
    ZAKO_WORLD_OR_SKIP();
    // On a floor of normal (0, 1, 0) only x and z of the spawn rotation go.
    CZS01AAI* floor = OnFloor(0.0f, 30.0f, {700, 12345, -900, 0});
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->surfaceFixed, 1);
    EXPECT_EQ(floor->stuck, 1);
    EXPECT_EQ(floor->surfaceRot.x, 0);
    EXPECT_EQ(floor->surfaceRot.y, 12345);
    EXPECT_EQ(floor->surfaceRot.z, 0);
    EXPECT_EQ(floor->directionClass, 4);

    // Against a wall: a quarter turn less than the angles of the reversed normal; up is the normal.
    SideWall(0x20000, -20.0f, -20.0f, 200.0f);
    CZS01AAI* wall = Crawl(25, {-20.0f, 14.0f, 60.0f, 1.0f}, ZS01A_WAIT, kOnSideWall);
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->surfaceFixed, 1);
    const KfVectorQXGL n = wall->stickNormal;
    EXPECT_NEAR(n.x / KfGetVectorScalar(&n), 1.0f, 1e-6f) << "the wall faces +x";
    KfVectorQXGL away = {-n.x, -n.y, -n.z, 1.0f};
    KfRotationWIN want;
    want.Init();
    VectorToRotate(away, want);
    EXPECT_EQ(wall->surfaceRot.x, want.x - 16384);
    EXPECT_EQ(wall->surfaceRot.y, want.y);
    EXPECT_EQ(wall->surfaceRot.z, want.z);
    KfVectorQXGL unit = n;
    KfNormalizeVector(&unit, &unit);
    EXPECT_NEAR(wall->upVector.x, unit.x, 1e-4f);
    EXPECT_NEAR(wall->upVector.y, unit.y, 1e-4f);
    EXPECT_NEAR(wall->upVector.z, unit.z, 1e-4f);
    EXPECT_NEAR(wall->basePos.x, -20.0f, 1e-4f) << "snapped onto the wall";
}

TEST_F(CrawlerBase, PlacementIsByTheBodyCentreAndAZeroUpVectorStopsTheProbe) {
    ZAKO_WORLD_OR_SKIP();
    SideWall(0x20000, -20.0f, -20.0f, 200.0f);
    CZS01AAI* z = Crawl(25, {-20.0f, 14.0f, 60.0f, 1.0f}, ZS01A_WAIT, kOnSideWall);
    ASSERT_NE(z, nullptr);
    KfVectorQXGL p = {-15.5f, 21.25f, 48.0f, 1.0f}, got;
    z->SetPosQuick(p);
    z->GetPos(got);
    EXPECT_FLOAT_EQ(got.x, p.x);
    EXPECT_FLOAT_EQ(got.y, p.y);
    EXPECT_FLOAT_EQ(got.z, p.z);
    EXPECT_NEAR(z->basePos.x, -19.5f, 1e-4f) << "a body radius under the centre";

    // Off its wall by 2: the probe finds it again, unless the up vector is gone.
    z->basePos = {-18.0f, 14.0f, 60.0f, 1.0f};
    EXPECT_EQ(z->CheckStickCollision(8.0f, eColOrder_2), 1);
    EXPECT_NEAR(z->basePos.x, -20.0f, 1e-4f);
    z->basePos = {-18.0f, 14.0f, 60.0f, 1.0f};
    z->upVector = {0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(z->CheckStickCollision(8.0f, eColOrder_2), 0);
    EXPECT_EQ(z->basePos.x, -18.0f);
}

TEST_F(CrawlerBase, ALimitedTurnMoves512ACallAtAnyFrameStepAndSnapsWithin512) {
    ZAKO_WORLD_OR_SKIP();
    CZS01AAI* z = OnFloor();
    ASSERT_NE(z, nullptr);
    // The target lies a quarter turn to the +x side: wanted heading 16384.
    const KfVectorQXGL target = {40.0f, 0.0f, 30.0f, 1.0f};
    for (float step : {1.0f, 3.0f}) {
        SCOPED_TRACE(step);
        pFrameRateMgr->m_frameStep = step;
        z->heading.y = 0;
        int calls = 0, done = 0;
        while (!done && calls < 100) {
            KfVectorQXGL t = target;
            done = z->TurnToVector(t, 0, nullptr, 0, 1);
            ++calls;
            if (!done) {
                EXPECT_EQ(z->heading.y, 512 * calls);
            }
        }
        EXPECT_EQ(calls, 32) << "31 steps of 512, then the snap";
        EXPECT_EQ(z->heading.y, 16384);
        // The other way round, through 0.
        z->heading.y = 16384 + 32768 + 600;
        KfVectorQXGL t = target;
        EXPECT_EQ(z->TurnToVector(t, 0, nullptr, 0, 1), 0);
        EXPECT_EQ(z->heading.y, 16384 + 32768 + 600 + 512);
    }
    pFrameRateMgr->m_frameStep = 1.0f;
    // Within 512 of the heading it snaps at once.
    z->heading.y = 16384 - 500;
    KfVectorQXGL t = target;
    EXPECT_EQ(z->TurnToVector(t, 0, nullptr, 0, 1), 1);
    EXPECT_EQ(z->heading.y, 16384);
}

TEST_F(CrawlerBase, ATargetNearerThanTwoIsOnlyTurnedToInTheLocalFrame) {
    ZAKO_WORLD_OR_SKIP();
    CZS01AAI* z = OnFloor();
    ASSERT_NE(z, nullptr);
    const KfVectorQXGL base = z->basePos;
    z->heading.y = 0;
    KfVectorQXGL near = {base.x + 1.9f, 5.0f, base.z, 1.0f};
    EXPECT_EQ(z->TurnToVector(near, 0, nullptr, 0, 0), 0);
    EXPECT_EQ(z->heading.y, 0);
    near = {base.x + 1.9f, 5.0f, base.z, 1.0f};
    EXPECT_EQ(z->TurnToVector(near, 1, nullptr, 0, 0), 1);
    EXPECT_EQ(z->heading.y, 16384);
    // Not engaged, nothing turns unless forced.
    z->heading.y = 0;
    z->turnLock = 1;
    KfVectorQXGL far = {base.x + 30.0f, 0.0f, base.z, 1.0f};
    EXPECT_EQ(z->TurnToVector(far, 0, nullptr, 0, 0), 0);
    EXPECT_EQ(z->heading.y, 0);
    far = {base.x + 30.0f, 0.0f, base.z, 1.0f};
    EXPECT_EQ(z->TurnToVector(far, 0, nullptr, 1, 0), 1);
    EXPECT_EQ(z->heading.y, 16384);
}

TEST_F(CrawlerBase, ABodyMovingIntoAWallAcrossItsSurfaceIsPushedBackOffIt) {
    ZAKO_WORLD_OR_SKIP();
    SideWall(0x20000, -20.0f, -20.0f, 200.0f);
    CZS01AAI* z = OnFloor(-17.0f, 30.0f);
    ASSERT_NE(z, nullptr);
    // From 1 off the wall to 0.5 into the body's reach of it: pushed +x by the least push.
    z->prevPos = {-16.0f, 0.0f, 30.0f, 1.0f};
    z->basePos = {-17.0f, 0.0f, 30.0f, 1.0f};
    z->moveLength = 0.0f;
    EXPECT_EQ(z->CheckBGCollision(), 1);
    EXPECT_EQ(z->sphereWallHit, 1);
    KfVectorQXGL pushed;
    z->GetBasePos(pushed);
    EXPECT_NEAR(pushed.x, -17.0f + 1.6f, 1e-4f);
    EXPECT_NEAR(pushed.z, 30.0f, 1e-4f);
    // Switched off, it pushes nothing.
    z->posRequest = 0;
    z->wallPushEnabled = 0;
    EXPECT_EQ(z->CheckBGCollision(), 0);
}

TEST_F(CrawlerBase, NodeSlotsNameTheirBodyParts) {
    ZAKO_WORLD_OR_SKIP();
    CZS01AAI* z = OnFloor();
    ASSERT_NE(z, nullptr);
    struct Case {
        int node, part;
    };
    const Case cases[] = {{31, 0}, {29, 0}, {24, 1}, {25, 1}, {27, 1}, {35, 2}, {36, 2}, {38, 2}, {20, 3}, {3, 4},
                          {18, 4}, {19, 4}, {5, 5},  {6, 5},  {12, 6}, {13, 6}, {10, 8}, {22, 8}, {-1, 7}, {200, 8}};
    for (const Case& c : cases) EXPECT_EQ(z->GetNodeName(c.node), c.part) << c.node;
    EXPECT_EQ(z->GetFinishDmgType(0), 2);
    EXPECT_EQ(z->GetFinishDmgType(7), 0);
    EXPECT_EQ(z->GetFinishDmgType(4), 1);
}

TEST_F(CrawlerBase, HitsCountOnTheirPartsAndFlinchItOnlyAfterFiveFramesOfWaiting) {
    ZAKO_WORLD_OR_SKIP();
    CZS01AAI* z = OnFloor();
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(z->partCount, 16);
    z->noKill = 1;
    // A head shot counts on the head's part only.
    HitMsgParam head = Hit(31, 0.0f, 0.0f, 1.0f);
    z->ColliHitMsg(&head);
    EXPECT_EQ(z->partDamage[0], 1);
    for (int p = 1; p < z->partCount; ++p) EXPECT_EQ(z->partDamage[p], 0) << p;
    // Blasts wear every part with a chance of a third.
    for (int p = 0; p < z->partCount; ++p) z->partDamage[p] = 0;
    HitMsgParam blast = Hit(-1, 0.0f, 0.0f, 1.0f);
    constexpr int kBlasts = 600;
    for (int i = 0; i < kBlasts; ++i) z->ColliHitMsg(&blast);
    for (int p = 0; p < z->partCount; ++p) {
        EXPECT_GT(z->partDamage[p], kBlasts / 3 - 50) << p;
        EXPECT_LT(z->partDamage[p], kBlasts / 3 + 50) << p;
    }

    // In WAIT a shot flinches it from its state's fifth frame on.
    z->noKill = 0;
    z->hp = z->hpMax = 1000.0f;
    z->SetMode(ENEMYMODE_WAIT);
    Frame();
    ASSERT_EQ(z->state, ZS01A_WAIT);
    HitMsgParam leg = Hit(24, 0.0f, 0.0f, 1.0f);
    while (z->stateTime < 4.0f) Frame();
    z->ColliHitMsg(&leg);
    Frame();
    EXPECT_EQ(z->state, ZS01A_WAIT) << "too soon";
    z->ColliHitMsg(&leg);
    Frame();
    EXPECT_EQ(z->state, ZS01A_DAMAGE);
    EXPECT_EQ(z->mode, ENEMYMODE_DAMAGE);
    // The flinch ends back in WAIT.
    RunUntil([&] { return z->mode == ENEMYMODE_WAIT; }, 60);
    EXPECT_EQ(z->mode, ENEMYMODE_WAIT);
}

// The crawlers' shadows are their own copies and the laser creature's blades go with it: spawned
// and killed over and over, in the middle of their states, they leave no model and no block
// behind.
TEST_F(CrawlerBase, SpawnAndKillCyclesLeaveNoModelBehind) {
    ZAKO_WORLD_OR_SKIP();
    SideWall(0x20000, -20.0f, -20.0f, 200.0f);
    const auto Cycle = [&](int n) {
        CZS01AAI* a = Crawl(25, {float(n % 7) * 3.0f, 0.0f, 40.0f, 1.0f}, ZS01A_WAIT);
        CZS01AAI* b = Crawl(25, {-20.0f, 10.0f, 50.0f + float(n % 5), 1.0f}, ZS01A_WAIT, kOnSideWall);
        CZS02AAI* c = Crawl<CZS02AAI>(26, {-8.0f, 0.0f, 30.0f, 1.0f}, ZS02A_WAIT);
        // Armed at once: its blades go with it.
        CZS05AAI* d = Crawl<CZS05AAI>(29, {8.0f, 0.0f, 30.0f, 1.0f}, n % 2 ? ZS05A_APPEAR_JUMP : ZS05A_WARP);
        if (!a || !b || !c || !d || !a->shadowModel || !a->exShadowModel) return false;
        for (int f = 0; f < n % 3; ++f) Step();
        EnemyMgr_KillZakoAll();
        tasks_->ExecCleanUp();
        ZakoFrameEnd();
        tasks_->ExecCleanUp();
        for (const CEnemyBase* e : mgr_->m_pZako)
            if (e) return false;
        return true;
    };
    ASSERT_TRUE(Cycle(0));
    ExpectCyclesLeaveNothing(1000, Cycle);
}

}  // namespace
}  // namespace zakotest
