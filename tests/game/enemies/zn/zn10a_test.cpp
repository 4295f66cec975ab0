// The hulking zombie (type 14) with the live managers and its effect set loaded: the forced
// first blow and the random later ones, the wait, holding still, and the effect that follows the
// skeleton and is drawn only while the zombie lives (none without its set).
#include <vector>

#include "game/camera/env_mgr.h"
#include "game/enemies/zn/zn10a.h"
#include "renderer/qb_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/qx/ryk_qx_spangle.h"
// Last: the GL world brings X11's headers.
#include "tests/game/enemies/zn/zn_types_fixture.h"

namespace zakotest {
namespace {

class Zn10a : public ZnTypesWorld {};

TEST_F(Zn10a, OptionBitsForceTheFirstBlowAndLaterBlowsAreRandom) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        uint32_t flag;
        int blow;
    };
    // Bit 24 wins over both others, bit 25 over bit 26.
    const Case cases[] = {{kEnemyFlagVariant1 | kEnemyFlagVariant2 | kEnemyFlagVariant3, 0},
                          {kEnemyFlagVariant2 | kEnemyFlagVariant3, 2},
                          {kEnemyFlagVariant3, 1}};
    const int motion[3] = {4, 5, 6}, kind[3] = {10, 6, 9};
    const float frame[3] = {95.0f, 83.0f, 87.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blow);
        CZN10AAI* z = Make<CZN10AAI>(14, ZN10A_WAIT, 21.0f, c.flag);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->capsule.radius, 7.7f);
        ASSERT_EQ(mgr_->GetAttackPermission(z, 1, 0), 1);
        z->SetMode(ENEMYMODE_ATTACK);
        Frame();
        ASSERT_EQ(z->state, ZN10A_ATTACK);
        EXPECT_EQ(z->doneFlag, c.blow);
        const Acted a = PlayOut(z, ZN10A_ATTACK);
        EXPECT_EQ(a.livesLost, 1);
        EXPECT_EQ(a.motion, motion[c.blow]);
        EXPECT_GE(a.frame, frame[c.blow]);
        EXPECT_LT(a.frame, frame[c.blow] + 1.0f);
        EXPECT_TRUE(Sounded(a, kind[c.blow]));
        EXPECT_EQ(z->state, ZN10A_WAIT) << "waits at the motion's end";
        EXPECT_EQ(z->workStep, 3) << "later blows are random";
        Clear();
        P().life = 5;
    }
    // Random blows: all three come up.
    bool seen[3] = {};
    CZN10AAI* z = Make<CZN10AAI>(14, ZN10A_WAIT, 21.0f);
    for (int i = 0; i < 30; ++i) {
        z->SetState(ZN10A_ATTACK, STATELV_NORMAL);
        Frame();
        ASSERT_EQ(z->state, ZN10A_ATTACK);
        seen[z->doneFlag] = true;
        z->SetState(ZN10A_WAIT, STATELV_NORMAL);
        Frame();
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(Zn10a, TheWaitLasts6To15FramesAndHoldingStillOnlyABlastKills) {
    ZAKO_WORLD_OR_SKIP();
    for (int i = 0; i < 8; ++i) {
        CZN10AAI* z = Make<CZN10AAI>(14, ZN10A_WAIT, 60.0f);
        ASSERT_NE(z, nullptr);
        EXPECT_GE(z->waitLeft, 6.0f);
        EXPECT_LT(z->waitLeft, 15.0f);
        Clear();
    }
    CZN10AAI* z = Make<CZN10AAI>(14, ZN10A_NOMOVE, 60.0f);
    ASSERT_NE(z, nullptr);
    z->waitTime = 10.0f;
    EXPECT_EQ(z->noKillByPart, 1);
    EXPECT_EQ(z->noKill, 0);
    for (int f = 0; f < 12 && z->state == ZN10A_NOMOVE; ++f) Frame();
    Frame();
    EXPECT_EQ(z->state, ZN10A_IKAKU) << "it threatens once its delay has passed";
    EXPECT_EQ(z->noKillByPart + z->noKill, 0);
}

TEST_F(Zn10a, TheEffectFollowsTheSkeletonIsDrawnOnlyWhileItLivesAndNothingPlaysWithoutItsSet) {
    ZAKO_WORLD_OR_SKIP();
    CZN10AAI* z = Make<CZN10AAI>(14, ZN10A_WAIT, 40.0f);
    ASSERT_NE(z, nullptr);
    ASSERT_NE(z->trunk, nullptr) << "set 14 is loaded";
    ASSERT_NE(z->coordinate, nullptr);
    for (int f = 0; f < 20; ++f) Frame();
    ASSERT_NE(z->trunk, nullptr) << "it lasts while the zombie lives";
    EXPECT_NE(z->coordinate->m_pExternalNodes, nullptr) << "the pose's node matrices";
    EXPECT_NE(z->coordinate->m_pObject, nullptr);
    // Recorded for drawing while it lives, no longer once it is dying.
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    ASSERT_NE(env, nullptr);
    for (const float hp : {1.0f, 0.0f, -5.0f}) {
        z->hp = hp;
        const int before = env->GetRykEntryCount();
        z->Draw_Extend();
        EXPECT_EQ(env->GetRykEntryCount() - before, hp > 0.0f ? 1 : 0) << hp;
    }
    z->hp = 1.0f;
    // Without the set nothing plays, and nothing fails (the set goes after its users).
    Clear();
    EnemyMgr_DeleteDiamante(14);
    CZN10AAI* bare = Make<CZN10AAI>(14, ZN10A_WAIT, 30.0f);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->trunk, nullptr);
    for (int f = 0; f < 5; ++f) Frame();
    bare->Draw_Extend();
}

// The scene heap full when the zombie is built: no coordinate object and no trunk, and the
// zombie plays on without its effect.
TEST_F(Zn10a, AFullSceneHeapLeavesTheZombieWithoutItsEffect) {
    ZAKO_WORLD_OR_SKIP();
    std::vector<void*> taken;
    for (unsigned size : {4096u, 256u, 16u})
        while (void* p = RykHeapAlloc(size, 0)) taken.push_back(p);
    CZN10AAI* z = Make<CZN10AAI>(14, ZN10A_WAIT, 40.0f);
    for (void* p : taken) RykHeapFree(p, 0);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->coordinate, nullptr);
    EXPECT_EQ(z->trunk, nullptr);
    for (int f = 0; f < 5; ++f) Frame();
    z->Draw_Extend();
    EXPECT_EQ(z->trunk, nullptr);
    Clear();
}

}  // namespace
}  // namespace zakotest
