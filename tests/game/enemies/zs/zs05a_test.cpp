// The laser creature of type 29 on a floor before the game camera: shots pass through it while
// it warps, its warps' search (never near the forbidden point, staying put when nothing passes)
// and the attack that every third warp may force, its choice of blades and their speed and life,
// its entrances that arm only empty hands, its kick, and its death fall with the blades fading.
// The blade first: the fixture's GL world brings X11's headers, whose macros would rename it.
#include "game/combat/missile_axe.h"
#include "tests/game/enemies/zs/crawler_fixture.h"

#include <string>

#include "framework/kf_vorn/kf_vector.h"

namespace zakotest {
namespace {

class Zs05a : public CrawlerWorld {
protected:
    void SetUp() override {
        CrawlerWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        StartRun();
    }
    CZS05AAI* Ahead(float distance, ENEMYSTATEDEF state = ZS05A_WAIT, uint32_t flag = 0) {
        return Crawl<CZS05AAI>(29, AheadAt(distance, 4.0f), state, {0, 0, 0, 0}, flag);
    }
    int Blades() const {
        int n = 0;
        for (const CMissile* m : mgr_->m_pMissile) n += dynamic_cast<const CMissileLaser*>(m) != nullptr;
        return n;
    }
    // Frames until it has both blades.
    void Arm(CZS05AAI* z) {
        RunUntil([&] { return z->leftLaser && z->rightLaser; }, 60);
    }
};

TEST_F(Zs05a, ShotsPassThroughItWhileItWarps) {
    ZAKO_WORLD_OR_SKIP();
    mgr_->m_bAttackLock = 1;
    CZS05AAI* z = Ahead(50.0f);
    ASSERT_NE(z, nullptr);
    Frame();
    HitMsgParam head = Hit(31, 0.0f, 0.0f, 1.0f);
    for (int phase : {1, 2}) {
        z->warpPhase = phase;
        const float hp = z->hp;
        z->ColliHitMsg(&head);
        EXPECT_EQ(z->hp, hp) << phase;
    }
    z->warpPhase = 0;
    const float hp = z->hp;
    z->ColliHitMsg(&head);
    EXPECT_LT(z->hp, hp);
}

TEST_F(Zs05a, OnlyTheFrameAThirdWarpEndsForcesTheAttack) {
    ZAKO_WORLD_OR_SKIP();
    CZS05AAI* z = Ahead(50.0f);
    ASSERT_NE(z, nullptr);
    // A cool-down that only a forced request passes.
    z->attackTimer = 1000.0f;
    Arm(z);
    ASSERT_TRUE(z->leftLaser && z->rightLaser);
    int attackAt = -1, thirdAt = -1;
    for (int f = 0; f < 900 && attackAt < 0; ++f) {
        z->attackTimer = 1000.0f;
        const int phase = z->warpPhase, count = z->warpCount;
        Frame();
        if (phase == 2 && z->warpPhase == 0 && count % 3 == 0) thirdAt = f;
        if (z->state != ZS05A_WAIT) attackAt = f;
    }
    ASSERT_GE(thirdAt, 0) << "three warps came";
    EXPECT_EQ(z->warpCount, 3);
    EXPECT_EQ(attackAt, thirdAt) << "the attack of that very frame";
}

TEST_F(Zs05a, AWarpNeverLandsNearTheForbiddenPointAndStaysWhenNothingPasses) {
    ZAKO_WORLD_OR_SKIP();
    mgr_->m_bAttackLock = 1;
    CZS05AAI* z = Ahead(50.0f);
    ASSERT_NE(z, nullptr);
    Frame();
    const KfVectorQXGL forbidden = {340.3f, -4.0f, -47.0f, 1.0f};
    // Every candidate around the forbidden point: none passes, it stays.
    for (KfVectorQXGL& w : z->warpPoints) w = {340.3f, 0.0f, -47.0f, 1.0f};
    KfVectorQXGL p = {330.0f, 0.0f, -60.0f, 1.0f};
    const KfVectorQXGL before = p;
    z->Warp(p);
    EXPECT_EQ(p.x, before.x);
    EXPECT_EQ(p.z, before.z);
    // Candidates 12 from it: some fail, none is taken.
    for (int i = 0; i < 4; ++i) z->warpPoints[i] = {340.3f + (i % 2 ? 12.0f : -12.0f), 0.0f, -47.0f, 1.0f};
    for (int n = 0; n < 200; ++n) {
        KfVectorQXGL q = {330.0f, 0.0f, -60.0f, 1.0f};
        z->Warp(q);
        const KfVectorQXGL d = q - forbidden;
        ASSERT_GE(KfGetVectorScalar(&d), 13.4f) << n;
    }
}

TEST_F(Zs05a, WithBothBladesAThirdOfItsThrowsThrowBothElseTheLeft) {
    ZAKO_WORLD_OR_SKIP();
    int both = 0, left = 0, right = 0;
    constexpr int kTrials = 120;
    for (int n = 0; n < kTrials; ++n) {
        StartRun(uint64_t(n + 1));
        CZS05AAI* z = Ahead(50.0f);
        ASSERT_NE(z, nullptr);
        z->warpTimer = 1e6f;
        Arm(z);
        RunUntil([&] { return z->state != ZS05A_WAIT; }, 400);
        both += z->state == ZS05A_ATTACK_THROW_LR;
        left += z->state == ZS05A_ATTACK_THROW_L;
        right += z->state == ZS05A_ATTACK_THROW_R;
    }
    EXPECT_EQ(right, 0);
    EXPECT_EQ(both + left, kTrials);
    EXPECT_GT(both, kTrials * 35 / 100 - 18);
    EXPECT_LT(both, kTrials * 35 / 100 + 18);
}

TEST_F(Zs05a, ThrowsSpeedUpFromTheSeventhAndLateBladesHoldOutLonger) {
    ZAKO_WORLD_OR_SKIP();
    mgr_->m_bAttackLock = 1;
    struct Case {
        int throwsBefore;
        float speed;
    };
    const Case cases[] = {{0, 1.4f}, {5, 1.4f}, {6, 1.65f}, {9, 2.4f}, {60, 12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throwsBefore);
        StartRun();
        mgr_->m_bAttackLock = 1;
        CZS05AAI* z = Ahead(50.0f);
        ASSERT_NE(z, nullptr);
        z->warpTimer = 1e6f;
        Arm(z);
        CMissileLaser* blade = z->leftLaser;
        ASSERT_NE(blade, nullptr);
        z->throwCount = c.throwsBefore;
        z->SetState(ZS05A_ATTACK_THROW_L, STATELV_NORMAL);
        RunUntil([&] { return z->leftLaser == nullptr; }, 200);
        ASSERT_EQ(z->leftLaser, nullptr) << "released";
        EXPECT_NEAR(KfGetVectorScalar(&blade->m_Vel), c.speed, 1e-4f);
        EXPECT_NE(z->rightLaser, nullptr) << "the other hand keeps its blade";
    }
    // Blades made after 40 throws hold out 40 / 2 - 16 shots.
    StartRun();
    mgr_->m_bAttackLock = 1;
    CZS05AAI* z = Ahead(50.0f);
    ASSERT_NE(z, nullptr);
    z->throwCount = 40;
    Arm(z);
    ASSERT_NE(z->leftLaser, nullptr);
    EXPECT_EQ(z->leftLaser->m_Life, 4.0f);
}

TEST_F(Zs05a, EntrancesArmOnlyEmptyHandsAndABladeThatDiedIsNotTouched) {
    ZAKO_WORLD_OR_SKIP();
    mgr_->m_bAttackLock = 1;
    CZS05AAI* z = Ahead(50.0f, ZS05A_WARP);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->warpPhase, 2);
    RunUntil([&] { return z->state == ZS05A_WAIT; }, 120);
    ASSERT_EQ(z->state, ZS05A_WAIT);
    EXPECT_EQ(Blades(), 2);
    z->SetState(ZS05A_WARP, STATELV_NORMAL);
    RunUntil([&] { return z->state == ZS05A_WARP; }, 3);
    RunUntil([&] { return z->state == ZS05A_WAIT; }, 120);
    EXPECT_EQ(Blades(), 2) << "the second entrance made no blades beside the carried ones";
    // A carried blade killed on its own lets go of its hand; the creature goes on and dies.
    z->leftLaser->Kill();
    EXPECT_EQ(z->leftLaser, nullptr);
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(Blades(), 1);
    z->SetMode(ENEMYMODE_DEAD);
    RunUntil([&] { return mgr_->m_pZako[0] == nullptr; }, 600);
    EXPECT_EQ(mgr_->m_pZako[0], nullptr);
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(Blades(), 0);
}

TEST_F(Zs05a, TheWarpKickComesBeforeAPlayerAndStrikesAt61) {
    ZAKO_WORLD_OR_SKIP();
    TraceOn();
    mgr_->m_bAttackLock = 1;
    CZS05AAI* z = Ahead(60.0f);
    ASSERT_NE(z, nullptr);
    Frame();
    mgr_->m_fAttackEnemyDist = 60.0f;
    const float height = z->basePos.y;
    z->SetState(ZS05A_ATTACK_WARP_APPEAR, STATELV_NORMAL);
    ASSERT_LT(RunUntil([&] { return z->state == ZS05A_ATTACK_WARP_KICK; }, 120), 120);
    EXPECT_NEAR(z->basePos.z, 25.0f, 0.5f) << "25 before the view";
    EXPECT_NEAR(z->basePos.y, height, 0.5f) << "at the height it left";
    const int life = P().life;
    ASSERT_LT(RunUntil([&] { return z->step == 1; }, 120), 120);
    EXPECT_FLOAT_EQ(z->stateTime, 62.0f) << "the strike of state timer 61";
    EXPECT_EQ(P().life, life - 1);
    EXPECT_EQ(Damage(), "damage player=0 kind=8 life=" + std::to_string(life - 1) + "\n");
}

TEST_F(Zs05a, DyingItsBladesFadeAndItFallsByItsSurface) {
    ZAKO_WORLD_OR_SKIP();
    mgr_->m_bAttackLock = 1;
    CZS05AAI* z = Ahead(50.0f);
    ASSERT_NE(z, nullptr);
    z->warpTimer = 1e6f;
    Arm(z);
    const float y0 = z->basePos.y;
    z->SetMode(ENEMYMODE_DEAD);
    Frame();
    ASSERT_EQ(z->state, ZS05A_DEAD);
    // Upright: lifted 3 and 5 more, hopping at 0.75.
    EXPECT_NEAR(z->basePos.y - y0, 8.0f, 1e-4f);
    EXPECT_FLOAT_EQ(z->fallVelocity.y, 0.75f);
    // The blades fade by 0.025 a frame step and go after 40.
    ASSERT_NE(z->leftLaser, nullptr);
    EXPECT_NEAR(z->laserFade, -0.025f, 1e-6f);
    int frames = 1;
    while (z->leftLaser && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 41);
    EXPECT_EQ(z->rightLaser, nullptr);
}

}  // namespace
}  // namespace zakotest
