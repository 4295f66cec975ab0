// The big zombie of doors and shutters: the shutter pull with its loops, messages, route words
// and cues, a hit that breaks into it, a kill before the shutter is down; shots at it in a door
// or a vehicle; its two swipes.
#include "tests/game/enemies/zt/zt_fixture.h"

#include "game/core/game_math.h"
#include "game/director/evt_mgr.h"

namespace zakotest {
namespace {

constexpr int kCueDown = 331702, kCueLanded = 331694, kCueKilled = 331688;

class Zt04a : public ZtWorld {
protected:
    CZT04AAI* Make(float d, ENEMYSTATEDEF state) { return Alone<CZT04AAI>(22, d, state); }
};

TEST_F(Zt04a, TheShutterPullLoopsTwiceThenBringsItDownAndGoes) {
    ZAKO_WORLD_OR_SKIP();
    CZT04AAI* z = Make(40.0f, ZT04A_SHUTTER_DOWN);
    ASSERT_NE(z, nullptr);
    CMessageLog* shutter = Log(209);
    EXPECT_EQ(EvtMgr_GetRouteValue(), 292) << "the pull begins";
    EXPECT_EQ(z->shutterLoop, 0);
    EXPECT_EQ(z->m_motionNo, 14);
    // A hit halfway through the second loop: the pull goes on from there.
    for (int f = 0; f < 300 && !(z->shutterLoop == 1 && z->GetFramePer() > 0.5f); ++f) Tick();
    ASSERT_EQ(z->shutterLoop, 1);
    const float at = z->GetFramePer();
    HitMsgParam h = Hit(20, 0.0f, 0.0f, 1.0f);
    z->ColliHitMsg(&h);
    Tick();
    EXPECT_EQ(z->state, ZT04A_SHUTTER_DOWN);
    EXPECT_EQ(z->shutterLoop, 1) << "its loops kept";
    EXPECT_NEAR(z->GetFramePer(), at, 0.05f) << "from the saved place";
    EXPECT_NE(z->m_earlier[0].motion, nullptr) << "blended in";
    EXPECT_TRUE(shutter->messages.empty());
    heard_.clear();
    for (int f = 0; f < 300 && !z->lowered; ++f) Tick();
    ASSERT_EQ(z->lowered, 1);
    EXPECT_EQ(shutter->messages, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_EQ(Heard(kCueDown), 1);
    EXPECT_EQ(EvtMgr_GetRouteValue(), 291);
    EXPECT_EQ(z->m_motionNo, 15);
    float landed = -1.0f;
    for (int f = 0; f < 300 && mgr_->m_pZako[0] == z; ++f) {
        const int before = Heard(kCueLanded);
        Tick();
        if (mgr_->m_pZako[0] == z && Heard(kCueLanded) > before) landed = z->GetFrameNo();
    }
    EXPECT_GE(landed, 60.0f);
    EXPECT_LT(landed, 61.0f);
    EXPECT_EQ(Heard(kCueLanded), 1);
    EXPECT_EQ(mgr_->m_pZako[0], nullptr) << "gone at the motion's end";
}

TEST_F(Zt04a, KilledBeforeTheShutterIsDownItLetsTheShutterGo) {
    ZAKO_WORLD_OR_SKIP();
    CZT04AAI* z = Make(40.0f, ZT04A_SHUTTER_DOWN);
    ASSERT_NE(z, nullptr);
    CMessageLog* shutter = Log(209);
    Ticks(20);
    heard_.clear();
    z->hp = 0.0f;
    z->SetMode(ENEMYMODE_DEAD);
    Tick();
    EXPECT_EQ(shutter->messages, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(Heard(kCueKilled), 1);
    EXPECT_EQ(Heard(kCueDown), 0);
}

TEST_F(Zt04a, ShotsInADoorOrAVehicleChangeNothing) {
    ZAKO_WORLD_OR_SKIP();
    for (ENEMYSTATEDEF s : {ZT04A_DOOR_OPEN, ZT04A_DRIVE}) {
        SCOPED_TRACE(s);
        CZT04AAI* z = Make(40.0f, s);
        ASSERT_NE(z, nullptr);
        Ticks(3);
        const float hp = z->hp;
        const int blood = Blood();
        HitMsgParam h = Hit(31, 0.0f, 0.0f, 1.0f);
        for (int i = 0; i < 5; ++i) z->ColliHitMsg(&h);
        Tick();
        EXPECT_EQ(z->hp, hp);
        EXPECT_EQ(z->state, s);
        EXPECT_EQ(Blood(), blood);
    }
}

TEST_F(Zt04a, ItsTwoSwipesStrikeAtTheirOwnFrames) {
    ZAKO_WORLD_OR_SKIP();
    std::vector<float> frames(2, -1.0f);
    for (int run = 0; run < 24 && (frames[0] < 0.0f || frames[1] < 0.0f); ++run) {
        CZT04AAI* z = Make(27.0f, ZT04A_WAIT);
        ASSERT_NE(z, nullptr);
        // The player in reach is the one within the stage's attack distance.
        mgr_->m_fAttackEnemyDist = 40.0f;
        // Each run draws its variant at another place in the sequence.
        for (int n = 0; n < run; ++n) Kov4RandomI();
        for (int f = 0; f < 100 && z->state != ZT04A_ATTACK; ++f) Tick();
        ASSERT_EQ(z->state, ZT04A_ATTACK);
        const int v = z->m_motionNo - 19;
        ASSERT_TRUE(v == 0 || v == 1) << z->m_motionNo;
        const int life = P().life;
        for (int f = 0; f < 300 && z->state == ZT04A_ATTACK; ++f) {
            Tick();
            if (frames[size_t(v)] < 0.0f && P().life < life) frames[size_t(v)] = z->GetFrameNo();
        }
        EXPECT_EQ(z->state, ZT04A_BACKCAMERA) << "it backs off after its swipe";
    }
    EXPECT_GE(frames[0], 102.0f);
    EXPECT_LT(frames[0], 103.0f);
    EXPECT_GE(frames[1], 100.0f);
    EXPECT_LT(frames[1], 101.0f);
}

}  // namespace
}  // namespace zakotest
