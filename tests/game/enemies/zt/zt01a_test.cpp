// The plain big zombie: its wait settles before it decides, the attack band's edges, one hit a
// swipe however slowly it plays, one blow a loop of the beating, a refused throw or grab lets
// go, and the scripted entrances hold for their spawn wait.
#include "tests/game/enemies/zt/zt_fixture.h"

namespace zakotest {
namespace {

class Zt01a : public ZtWorld {
protected:
    CZT01AAI* Make(float d, ENEMYSTATEDEF state, float wait = 0.0f) { return Alone<CZT01AAI>(19, d, state, 0, wait); }
    // Frames in `state` until it leaves (at most `limit`).
    int Stay(CEnemyBase* z, ENEMYSTATEDEF state, int limit) {
        int n = 0;
        while (n < limit && z->state == state) {
            Tick();
            ++n;
        }
        return n;
    }
};

TEST_F(Zt01a, TheWaitStandsForOneAndAHalfBlendsAndUntilItsTurnIsDone) {
    ZAKO_WORLD_OR_SKIP();
    CZT01AAI* z = Make(40.0f, ZT01A_WAIT);
    ASSERT_NE(z, nullptr);
    const int facing = Stay(z, ZT01A_WAIT, 200);
    EXPECT_GE(facing, 36) << "1.5 x the default blend frames";
    EXPECT_LE(facing, 38);
    EXPECT_EQ(z->state, ZT01A_APPROACH);

    z = Make(40.0f, ZT01A_WAIT);
    ASSERT_NE(z, nullptr);
    z->rot.y = (z->rot.y + 0x8000) & 0xFFFF;
    const int turned = Stay(z, ZT01A_WAIT, 400);
    EXPECT_GT(turned, 60) << "standing, it turns its back to the view slowly";
    EXPECT_LT(turned, 400);
}

TEST_F(Zt01a, TheAttackBandDecidesAtItsEdges) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        float d;
        bool walkRefused;
        ENEMYSTATEDEF next;
    };
    const Case cases[] = {
        {26.0f, false, ZT01A_ATTACK},       // A - 3: the attack choice
        {25.99f, false, ZT01A_BACKCAMERA},  // just below: backs off
        {29.0f, false, ZT01A_APPROACH},     // A: walks with the permission
        {29.0f, true, ZT01A_WAIT},          // and stays without
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        CZT01AAI* z = Make(c.d, ZT01A_WAIT);
        ASSERT_NE(z, nullptr);
        if (c.walkRefused) mgr_->m_bThrowing = 1;
        Stay(z, ZT01A_WAIT, 60);
        EXPECT_EQ(z->state, c.next);
        mgr_->m_bThrowing = 0;
    }
}

TEST_F(Zt01a, TheSwipeHitsOnceEvenPlayedAtHalfSpeed) {
    ZAKO_WORLD_OR_SKIP();
    // Granted its turn from the wait, so the manager knows how far the swipe reaches.
    CZT01AAI* z = Make(27.0f, ZT01A_WAIT);
    ASSERT_NE(z, nullptr);
    Stay(z, ZT01A_WAIT, 60);
    ASSERT_EQ(z->state, ZT01A_ATTACK);
    EXPECT_EQ(z->m_motionNo, 9);
    EXPECT_EQ(int(z->attacking), 1);
    z->m_current.speed = 0.5f;
    const int life = P().life;
    int at48 = 0;
    for (int f = 0; f < 400 && z->state == ZT01A_ATTACK; ++f) {
        Tick();
        at48 += int(z->GetFrameNo()) == 48;
    }
    EXPECT_GE(at48, 2) << "frame 48 seen twice";
    EXPECT_EQ(life - P().life, 1);
    EXPECT_EQ(z->state, ZT01A_APPROACH);
    EXPECT_EQ(z->attacking, 0);
    EXPECT_EQ(z->attackTimer, 120.0f - 1.0f) << "the cool-down, one frame run";
}

TEST_F(Zt01a, TheBeatingHurtsBothPlayersOnceALoop) {
    ZAKO_WORLD_OR_SKIP();
    CZT01AAI* z = Make(18.0f, ZT01A_LYNCH);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_motionNo, 15);
    const int life = P().life;
    int loops = 0;
    for (int f = 0; f < 470; ++f) {
        Tick();
        loops += z->m_endThisFrame;
    }
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(life - P().life, 3) << "frame 120 of each loop";
    EXPECT_EQ(z->state, ZT01A_LYNCH);
}

TEST_F(Zt01a, ARefusedThrowCancelsItAndARefusedGrabReleasesIt) {
    ZAKO_WORLD_OR_SKIP();
    CZT01AAI* z = Make(20.0f, ZT01A_WAIT);
    ASSERT_NE(z, nullptr);
    // A death already asked for wins over both.
    ASSERT_EQ(z->SetState(ZTALL_DEAD, STATELV_DEAD), 1);
    mgr_->m_bThrowing = 1;
    mgr_->m_pThrowEnemy = z;
    EXPECT_EQ(z->SetMode(ENEMYMODE_THROW), 0);
    EXPECT_EQ(mgr_->m_pThrowEnemy, nullptr);
    EXPECT_EQ(mgr_->m_bThrowing, 0);
    z->jumping = 1;
    z->catching = 1;
    EXPECT_EQ(z->SetMode(ENEMYMODE_CATCH), 0);
    EXPECT_EQ(int(z->jumping), 0);
    EXPECT_EQ(int(z->catching), 0);
    EXPECT_EQ(z->nextState, ZTALL_DEAD);
}

TEST_F(Zt01a, TheDashAndTheShutterRiseWaitForTheSpawnWait) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF state;
        float wait;
        int motionBefore;  // the motion while the wait runs
        int motionAfter;
        bool frozenBefore;
    };
    const Case cases[] = {{ZT01A_PETITDASH_DOOR, 0.0f, 5, 5, false},
                          {ZT01A_PETITDASH_DOOR, 30.0f, 18, 5, false},
                          {ZT01A_SHUTTER_WAIT_UP, 0.0f, 8, 8, false},
                          {ZT01A_SHUTTER_WAIT_UP, 30.0f, 8, 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + int(c.wait));
        CZT01AAI* z = Make(40.0f, c.state, c.wait);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->noKillByPart, c.state == ZT01A_PETITDASH_DOOR ? 1 : 0);
        Ticks(20);
        EXPECT_EQ(z->m_motionNo, c.motionBefore);
        EXPECT_EQ(z->m_paused != 0, c.frozenBefore);
        if (c.frozenBefore) {
            EXPECT_EQ(z->GetFrameNo(), 0.0f) << "held at its start";
        }
        Ticks(15);
        EXPECT_EQ(z->state, c.state);
        EXPECT_EQ(z->m_motionNo, c.motionAfter);
        EXPECT_EQ(z->m_paused, 0);
    }
}

}  // namespace
}  // namespace zakotest
