// The equipped big zombie: its equipment by the spawn flags (one projectile at most, the drum
// before the rock), the projectiles' hit points, the pipe's and the bare swing, a projectile shot
// before the throw, and the drum thrower that walks off and vanishes.
#include "tests/game/enemies/zt/zt_fixture.h"

#include "game/combat/missile_rock.h"

namespace zakotest {
namespace {

// Spawns the equipped zombie with combinations of these flags, single bits that can be joined, and
// follows what the equipment makes of it. The flags settle at spawn whether it swings a pipe or
// its bare hands or throws a projectile, and with that its reach, its stance and how it ends. Rock
// and drum are the same missile class in the manager's pool, and the zombie's projectile pointer
// names the one it holds. Shooting that missile to pieces or throwing it clears held, after which
// the zombie fights on or walks off.
constexpr uint32_t kPipe = 0x1000000, kRockStay = 0x2000000, kRock = 0x4000000, kDrum = 0x20000000,
                   kDrumLeave = 0x40000000;

class Zt03a : public ZtWorld {
protected:
    CZT03AAI* Make(float d, ENEMYSTATEDEF state, uint32_t flag, float wait = 0.0f) {
        return Alone<CZT03AAI>(21, d, state, flag, wait);
    }
    std::vector<CMissileRock*> Rocks() const {
        std::vector<CMissileRock*> out;
        for (CMissile* m : mgr_->m_pMissile)
            if (CMissileRock* r = dynamic_cast<CMissileRock*>(m)) out.push_back(r);
        return out;
    }
};

TEST_F(Zt03a, TheSpawnFlagsEquipItWithAPipeOrOneProjectile) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        uint32_t flag;
        int pipe, thrower, drum, stay, leave;
        float reach, radius;
        int projectiles, bigRock;
    };
    // The pipe alone lengthens the reach, from 22 to 34, and widens the capsule, from 6.8 to 8.8.
    // With rock and drum both asked for, one projectile is made and its bigRock is 0, which shows
    // that the drum won.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 22.0f, 6.8f, 0, 0},
        {kPipe, 1, 0, 0, 0, 0, 34.0f, 8.8f, 0, 0},
        {kRock, 0, 1, 0, 0, 0, 22.0f, 6.8f, 1, 1},
        {kRockStay, 0, 1, 0, 1, 0, 22.0f, 6.8f, 1, 1},
        {kDrumLeave, 0, 1, 1, 0, 1, 22.0f, 6.8f, 1, 0},
        {kRock | kDrum, 0, 1, 1, 0, 0, 22.0f, 6.8f, 1, 0},  // the drum alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        CZT03AAI* z = Make(40.0f, ZT03A_WAIT, c.flag);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->pipe, c.pipe);
        EXPECT_EQ(z->pipeModel != nullptr, c.pipe == 1);
        EXPECT_EQ(z->thrower, c.thrower);
        EXPECT_EQ(z->held, c.thrower);
        EXPECT_EQ(z->drum, c.drum);
        EXPECT_EQ(z->drumReady, c.drum);
        EXPECT_EQ(z->stay, c.stay);
        EXPECT_EQ(z->leave, c.leave);
        EXPECT_EQ(z->GetAttackDist(), c.reach);
        EXPECT_EQ(z->capsule.radius, c.radius);
        const std::vector<CMissileRock*> rocks = Rocks();
        // Stops the test on a wrong count, as rocks[0] is read below.
        ASSERT_EQ(int(rocks.size()), c.projectiles);
        if (c.projectiles) {
            EXPECT_EQ(rocks[0], z->projectile);
            EXPECT_EQ(rocks[0]->m_BigRock, c.bigRock);
        }
    }
}

TEST_F(Zt03a, TheProjectilesHitPointsGoByTheDifficultyBands) {
    struct Case {
        int difficulty;
        bool two;
        int rock, drum;
    };
    // For one player the rock steps up at 6 and 12, the drum at 4, 8 and 12. For two players the
    // rock gains 2 and the drum is the rock's value plus 3, so it follows the rock's bands: at
    // difficulty 6 the rock has 5 and the drum 8, against 3 and 5 for one player.
    const Case cases[] = {{0, false, 2, 4},  {3, false, 2, 4},  {4, false, 2, 5},  {5, false, 2, 5},
                          {6, false, 3, 5},  {7, false, 3, 5},  {8, false, 3, 6},  {11, false, 3, 6},
                          {12, false, 4, 7}, {5, true, 4, 7},   {6, true, 5, 8},   {11, true, 5, 8},
                          {12, true, 6, 9},  {30, true, 6, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(CZT03AAI::RockHitPoints(c.difficulty, c.two), c.rock) << c.difficulty << " " << c.two;
        EXPECT_EQ(CZT03AAI::DrumHitPoints(c.difficulty, c.two), c.drum) << c.difficulty << " " << c.two;
    }
}

TEST_F(Zt03a, ThePipeStrikesLateOnTheCurrentPlayerAndBareHandsEarlier) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        uint32_t flag;
        float d;
        int motion;
        float frame;
    };
    // Both distances lie just inside the reach that goes with the weapon: 32 of 34 with the pipe,
    // 20 of 22 without.
    const Case cases[] = {{kPipe, 32.0f, 15, 127.0f}, {0, 20.0f, 16, 46.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        CZT03AAI* z = Make(c.d, ZT03A_WAIT, c.flag);
        ASSERT_NE(z, nullptr);
        for (int f = 0; f < 100 && z->state != ZT03A_ATTACK; ++f) Tick();
        ASSERT_EQ(z->state, ZT03A_ATTACK) << "granted its turn within its reach";
        EXPECT_EQ(z->m_motionNo, c.motion);
        const int life = P().life;
        float struck = -1.0f;
        for (int f = 0; f < 300 && z->state == ZT03A_ATTACK; ++f) {
            Tick();
            // Keeps the motion frame at which life first drops. Life is looked at once a frame, so
            // a blow due at 127 may be seen anywhere from 127 up to 128.
            if (struck < 0.0f && P().life < life) struck = z->GetFrameNo();
        }
        EXPECT_EQ(life - P().life, 1);
        EXPECT_GE(struck, c.frame);
        EXPECT_LT(struck, c.frame + 1.0f);
    }
}

TEST_F(Zt03a, AProjectileShotBeforeTheThrowStaggersItIntoAPlainFighter) {
    ZAKO_WORLD_OR_SKIP();
    // The wait of 200 frames keeps it in its stance, so that the rock is shot before a throw can
    // begin.
    CZT03AAI* z = Make(40.0f, ZT03A_WAIT, kRock, 200.0f);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_motionNo, 17) << "the thrower's stance";
    EXPECT_EQ(z->damageReaction, 0);
    Ticks(5);
    CMissileThrown* rock = z->projectile;
    ASSERT_NE(rock, nullptr);
    HitMsgParam h = Hit(1, 0.0f, 0.0f, 1.0f);
    // Stops at the break or after ten shots. The zombie learns of the loss in the Tick that
    // follows.
    for (int n = 0; n < 10 && rock->m_State != kMissileBroken; ++n) rock->ColliHitMsg(&h);
    Tick();
    EXPECT_EQ(z->state, ZT03A_YOROKE);
    EXPECT_EQ(z->held, 0);
    for (int f = 0; f < 100 && z->state == ZT03A_YOROKE; ++f) Tick();
    EXPECT_EQ(z->state, ZT03A_WAIT);
    EXPECT_EQ(z->thrower, 0) << "neither staying nor leaving, it fights on";
    EXPECT_EQ(z->m_motionNo, 31);
}

TEST_F(Zt03a, ADrumThrowerThatLeavesVanishes160FramesIntoItsWalkOff) {
    ZAKO_WORLD_OR_SKIP();
    CZT03AAI* z = Make(45.0f, ZT03A_WAIT, kDrumLeave);
    ASSERT_NE(z, nullptr);
    for (int f = 0; f < 60 && z->state == ZT03A_WAIT; ++f) Tick();
    ASSERT_EQ(z->state, ZT03A_ATTACK) << "it throws without asking for its turn";
    EXPECT_EQ(z->drumReady, 0) << "the drum flies by its own motion";
    for (int f = 0; f < 200 && z->state == ZT03A_ATTACK; ++f) Tick();
    ASSERT_EQ(z->state, ZT03A_BACKVANISH_DRUM);
    EXPECT_EQ(z->held, 0);
    int frames = 0;
    // Goes by the manager's slot and compares z without reading through it, since the zombie may
    // be gone after any of these frames.
    while (frames < 300 && mgr_->m_pZako[0] == z) {
        Tick();
        ++frames;
    }
    EXPECT_GE(frames, 160);
    EXPECT_LE(frames, 162);
    EXPECT_EQ(mgr_->m_pZako[0], nullptr);
    // Make gave the player 9 lives, so 8 means the drum struck once.
    EXPECT_EQ(P().life, 8) << "its drum came down on the player on its own flight";
}

}  // namespace
}  // namespace zakotest
