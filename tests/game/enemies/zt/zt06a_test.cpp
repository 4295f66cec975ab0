// The warping big zombie: a shot while it warps only takes hit points, the warp's effect and
// fade, an effect that ended first is left alone, the lunge goes in after 36 frames however
// near, and the finish types of its kills.
#include "tests/game/enemies/zt/zt_fixture.h"

#include "game/effects/effect_player.h"
#include "game/enemy/blood_effect.h"
#include "tools/datatree/zombie_big.h"

namespace zakotest {
namespace {

class Zt06a : public ZtWorld {
protected:
    // The run with the enemy effect manager and the warp's effect set.
    CZT06AAI* Make(float d, ENEMYSTATEDEF state, float wait = 0.0f) {
        StartRun();
        P().life = 9;
        new_EnemyEffectMgr(run_);
        EnemyMgr_SetDiamante(kDtZt06EffectSet, kDtZt06Bank, kDtZt06Effect, kDtZt06EffectResource);
        CZT06AAI* z = Big<CZT06AAI>(24, d, state, 0, wait);
        if (z) z->catchRate = z->throwRate = z->angryRate = 0.0f;
        return z;
    }
};

TEST_F(Zt06a, AShotWhileItWarpsTakesHitPointsAndNothingElse) {
    ZAKO_WORLD_OR_SKIP();
    CZT06AAI* z = Make(40.0f, ZT06A_WARP, 30.0f);
    ASSERT_NE(z, nullptr);
    Ticks(2);
    EXPECT_EQ(z->hidden, 1) << "unseen until its wait has passed";
    heard_.clear();
    const float hp = z->hp;
    HitMsgParam h = Hit(31, 0.0f, 0.0f, 1.0f);
    h.hitSe = 3;
    z->ColliHitMsg(&h);
    Tick();
    EXPECT_LT(z->hp, hp);
    EXPECT_EQ(Blood(), 0);
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(z->state, ZT06A_WARP);
    EXPECT_EQ(z->m_current.blend[0].motion, nullptr) << "no flinch";
}

TEST_F(Zt06a, WithoutAWaitTheWarpStartsItsEffectAtOnceAndFadesInOver90Frames) {
    ZAKO_WORLD_OR_SKIP();
    CZT06AAI* z = Make(40.0f, ZT06A_WARP);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->warpDraw, -1.0f);
    Tick();
    EXPECT_NE(z->warpEffect, nullptr);
    EXPECT_EQ(z->hidden, 0);
    EXPECT_EQ(z->m_current.speed, 1.0f);
    float last = -1.0f;
    int frames = 1;
    while (frames < 120 && z->state == ZT06A_WARP) {
        EXPECT_GE(z->warpDraw, last);
        EXPECT_EQ(z->drawAlpha, z->warpDraw) << "drawn as its transparency";
        last = z->warpDraw;
        Tick();
        ++frames;
    }
    EXPECT_GE(frames, 90);
    EXPECT_LE(frames, 92);
    EXPECT_GT(last, -0.03f);
    EXPECT_EQ(z->state, ZT06A_APPROACH);
    EXPECT_EQ(z->warpEffect, nullptr) << "the effect ends with the warp";
    EXPECT_EQ(z->drawAlpha, 0.0f);
}

// The address checker sees the Exit reach an effect that had gone.
TEST_F(Zt06a, AWarpEffectThatEndedFirstIsLeftAlone) {
    ZAKO_WORLD_OR_SKIP();
    CZT06AAI* z = Make(40.0f, ZT06A_WARP);
    ASSERT_NE(z, nullptr);
    Ticks(3);
    ASSERT_NE(z->warpEffect, nullptr);
    EnemyEffectMgr_CleanUpAllEffects();
    Ticks(2);
    EXPECT_EQ(z->warpEffect, nullptr);
    for (int f = 0; f < 120 && z->state == ZT06A_WARP; ++f) Tick();
    EXPECT_EQ(z->state, ZT06A_APPROACH);
}

TEST_F(Zt06a, TheLungeGoesInAfter36FramesEvenWithinItsDistance) {
    ZAKO_WORLD_OR_SKIP();
    CZT06AAI* z = Make(10.0f, ZT06A_ATTACK_02);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_motionNo, 13);
    EXPECT_EQ(z->m_current.speed, 1.25f);
    int frames = 0;
    while (frames < 100 && z->m_motionNo == 13) {
        Tick();
        ++frames;
    }
    EXPECT_EQ(z->m_motionNo, 11);
    EXPECT_GE(frames, 37);
    EXPECT_LE(frames, 38);
    EXPECT_LT(z->GetDistance(), 22.5f);
}

TEST_F(Zt06a, ItsBestKillIsOnTheBody) {
    ZAKO_WORLD_OR_SKIP();
    CZT06AAI* z = Make(40.0f, ZT06A_WAIT);
    ASSERT_NE(z, nullptr);
    const int kTypeOf[10] = {1, 1, 1, 2, 1, 1, 1, 0, 1, 1};
    for (int region = 0; region < 10; ++region) EXPECT_EQ(z->GetFinishDmgType(region), kTypeOf[region]) << region;
}

}  // namespace
}  // namespace zakotest
