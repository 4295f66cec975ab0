// The brute big zombie: its charge begun near waits before it charges and swings, targeting both
// players it attacks from beyond its reach, and the shutter it holds tells its article 5, 4 and 6.
#include "tests/game/enemies/zt/zt_fixture.h"

namespace zakotest {
namespace {

// Follows the brute from its wait into a charge or an approach, and through lifting, holding and
// releasing a shutter. Its target flag and its distance decide the first: it charges from afar
// when both players are targeted, and below a distance of 26 it pauses before charging. The
// shutter is followed by the messages its article receives, whose order is part of what is
// checked. The attack tests use Make, which starts the run itself, while the shutter test builds
// its run by hand to have the article there first.
class Zt05a : public ZtWorld {
protected:
    CZT05AAI* Make(float d, ENEMYSTATEDEF state, uint32_t flag = 0) { return Alone<CZT05AAI>(23, d, state, flag); }
};

TEST_F(Zt05a, AChargeBegunNearWaits24FramesThenSwingsAndStrikesAtItsFrame18) {
    ZAKO_WORLD_OR_SKIP();
    // In front of it is 23 and more: 24 is near.
    CZT05AAI* z = Make(24.0f, ZT05A_WAIT);
    ASSERT_NE(z, nullptr);
    for (int f = 0; f < 100 && z->state == ZT05A_WAIT; ++f) Tick();
    ASSERT_EQ(z->state, ZT05A_ATTACK_01) << "both targeted, the charge";
    EXPECT_EQ(z->m_motionNo, 7);
    EXPECT_EQ(z->charging, 0);
    int waited = 0;
    // Counts the frames spent in the preparing motion, 7, before charging is set. The 25 leaves
    // one frame for the change to be noticed.
    while (waited < 100 && !z->charging) {
        Tick();
        ++waited;
    }
    EXPECT_GE(waited, 24);
    EXPECT_LE(waited, 25);
    const int life = P().life;
    float struck = -1.0f;
    int swing = -1;
    for (int f = 0; f < 200 && z->state == ZT05A_ATTACK_01; ++f) {
        Tick();
        // Noted in the frame the swing starts, since the motion number may have changed by the
        // time the attack is over.
        if (swing < 0 && z->swingStarted) swing = z->m_motionNo;
        if (struck < 0.0f && P().life < life) struck = z->GetFrameNo();
    }
    EXPECT_EQ(swing, 5) << "nearer than 26 the swing begins at once";
    EXPECT_GE(struck, 18.0f);
    EXPECT_LT(struck, 19.0f);
    EXPECT_EQ(life - P().life, 1);
}

TEST_F(Zt05a, TargetingBothItMayAttackFromBeyondItsReachOneOnlyFromWithin) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        uint32_t flag;
        ENEMYSTATEDEF next;
        int motion;
    };
    // The same distance of 40 gives two answers: without a flag it goes straight into the charge's
    // motion 4, skipping the wait of the near case, and with one player targeted it has to walk
    // closer first.
    const Case cases[] = {{0, ZT05A_ATTACK_01, 4}, {kEnemyFlagTarget1P, ZT05A_APPROACH, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        CZT05AAI* z = Make(40.0f, ZT05A_WAIT, c.flag);
        ASSERT_NE(z, nullptr);
        for (int f = 0; f < 100 && z->state == ZT05A_WAIT; ++f) Tick();
        EXPECT_EQ(z->state, c.next);
        EXPECT_EQ(z->m_motionNo, c.motion) << "from 26 or more the charge starts at once";
    }
}

TEST_F(Zt05a, TheShutterHeldUpIsLiftedHeldAndLetGoOrDroppedWithItsHolder) {
    ZAKO_WORLD_OR_SKIP();
    typedef std::vector<std::pair<int, int>> Messages;
    for (bool dies : {false, true}) {
        SCOPED_TRACE(dies);
        // The shutter stands before it comes: lifting starts as it is made.
        StartRun();
        CMessageLog* shutter = Log(276);
        // Big is used instead of Alone, which would start another run and lose the recorder just
        // placed.
        CZT05AAI* z = Big<CZT05AAI>(23, 40.0f, ZT05A_KAIRIKI_START);
        ASSERT_NE(z, nullptr);
        // Somebody has to be waiting behind the shutter for the hold to last; the run without a
        // death ends it by taking this one away.
        CZakoHuman* waiting = SpawnZako(kRunType, {20.0f, 0.0f, 80.0f, 1.0f}, ZXALL_WAIT, kEnemyFlagShutterWait);
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(z->noKill, 1) << "unkillable while it lifts";
        for (int f = 0; f < 200 && z->state != ZT05A_KAIRIKI_LOOP; ++f) Tick();
        ASSERT_EQ(z->state, ZT05A_KAIRIKI_LOOP);
        EXPECT_EQ(shutter->messages, (Messages{{5, 0}, {4, 0}}));
        Ticks(30);
        EXPECT_EQ(z->state, ZT05A_KAIRIKI_LOOP) << "held while one waits behind it";
        if (dies) {
            z->hp = 0.0f;
            z->SetMode(ENEMYMODE_DEAD);
        } else {
            waiting->Vanish();
        }
        Ticks(2);
        // Both endings send one 6 after the 5 and 4 of the lifting.
        EXPECT_EQ(shutter->messages, (Messages{{5, 0}, {4, 0}, {6, 0}}));
        // A dead holder has no lowering to play, so the remaining checks are for the living one.
        if (dies) continue;
        EXPECT_EQ(z->state, ZT05A_KAIRIKI_END);
        for (int f = 0; f < 200 && z->state == ZT05A_KAIRIKI_END; ++f) Tick();
        EXPECT_EQ(z->state, ZT05A_WAIT);
        EXPECT_EQ(z->behindShutter, 1) << "it waits behind the shutter now";
    }
}

}  // namespace
}  // namespace zakotest
