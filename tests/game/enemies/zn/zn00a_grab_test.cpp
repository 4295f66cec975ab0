// The standard zombie's attacks and grabs with the live managers: the claw, the catch request
// and its refusal, the jump's end, the bite of a grab and of the grab from under a table, the
// struggle limits, the surprise leap refused at its end, and the scripted grabber's messages.
#include "tests/game/enemies/zn/zn00a_fixture.h"

#include "game/combat/hit_msg.h"
#include "game/director/mode_ctrl.h"

namespace zakotest {
namespace {

constexpr int kNodeHead = 31;
constexpr int kMainModeTutorial = 5, kMainModeDemo = 6;

class Zn00aGrab : public Zn00aWorld {
protected:
    // Frames until the zombie leaves `state` (at most `limit`); the lives player 0 lost meanwhile
    // and the motion and its frame when the first went.
    struct Played {
        int livesLost = 0, motion = -1;
        float frame = -1.0f;
    };
    Played PlayOut(CZN00AAI* z, int state, int limit = 600) {
        Played p;
        for (int f = 0; f < limit && z->state == state; ++f) {
            const int life = P().life;
            Frame();
            if (P().life >= life) continue;
            if (!p.livesLost++) {
                p.motion = z->m_motionNo;
                p.frame = z->GetFrameNo();
            }
        }
        return p;
    }
};

TEST_F(Zn00aGrab, TheClawLandsOnceAtItsFirstFrameFrom77AndOnlyInView) {
    ZAKO_WORLD_OR_SKIP();
    // 18 ahead of the camera, and 18 behind it.
    for (const float d : {18.0f, -18.0f}) {
        SCOPED_TRACE(d);
        CZN00AAI* z = At(d, ZN00A_WAIT);
        ASSERT_NE(z, nullptr);
        ASSERT_EQ(mgr_->GetAttackPermission(z, 1, 0), 1);
        z->SetMode(ENEMYMODE_ATTACK);
        Frame();
        ASSERT_EQ(z->state, ZN00A_ATTACK);
        EXPECT_EQ(z->attacking, 1);
        EXPECT_EQ(z->camWeight, 2.0f);
        EXPECT_EQ(z->hajikiType, 6);
        float cooling = -1.0f;
        Played p;
        for (int f = 0; f < 200 && z->state == ZN00A_ATTACK; ++f) {
            const int life = P().life;
            const bool before = z->attacking == 1;
            Frame();
            // The claw lets go of the attacking mark as it strikes.
            if (before && !z->attacking && z->state == ZN00A_ATTACK) {
                cooling = z->attackTimer;
                p.frame = z->GetFrameNo();
            }
            p.livesLost += life - P().life;
        }
        EXPECT_EQ(z->state, ZN00A_APPROACH) << "walks on at the motion's near end";
        EXPECT_EQ(p.livesLost, d > 0.0f ? 1 : 0);
        EXPECT_GE(p.frame, 77.0f);
        EXPECT_LT(p.frame, 78.0f);
        EXPECT_EQ(cooling, 119.0f) << "120, counted down in the same frame";
        EXPECT_EQ(z->camWeight, 1.0f);
        Clear();
    }
}

TEST_F(Zn00aGrab, ACatchIsAskedAtLevel4AndARefusedOneLetsGoOfTheJumpMark) {
    ZAKO_WORLD_OR_SKIP();
    for (const bool deathPending : {false, true}) {
        SCOPED_TRACE(deathPending);
        CZN00AAI* z = At(18.0f, ZN00A_APPROACH);
        ASSERT_NE(z, nullptr);
        z->SetMode(ENEMYMODE_WALK);
        z->jumping = 1;
        if (deathPending) z->SetState(ZXALL_DEAD, STATELV_DEAD);
        EXPECT_EQ(z->SetMode(ENEMYMODE_CATCH), deathPending ? 0 : 1);
        EXPECT_EQ(z->nextState, deathPending ? ZXALL_DEAD : ZN00A_TSUKAMI_JUMP);
        EXPECT_EQ(z->stateLevel, deathPending ? STATELV_DEAD : STATELV_CATCH);
        EXPECT_EQ(z->jumping, deathPending ? 0 : 1);
        EXPECT_EQ(z->mode, deathPending ? ENEMYMODE_WALK : ENEMYMODE_CATCH);
        Clear();
    }
}

// A jump granted its grab holds and bites both players once, at frame 20 of the final motion; a
// grab from under a table bites at frame 48 of its own; a jump refused its grab waits, and
// nobody loses a life.
TEST_F(Zn00aGrab, AGrabBitesOnceAtItsFrameAndARefusedJumpOnlyWaits) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        const char* what;
        ENEMYSTATEDEF first;
        int jumpMark;
        int hold;  // the state that bites, -1 none
        int motion;
        float frame;
    };
    const Case cases[] = {
        {"jump, granted", ZN00A_TSUKAMI_JUMP, 1, ZN00A_TSUKAMI, 25, 20.0f},
        {"jump, refused", ZN00A_TSUKAMI_JUMP, 0, -1, -1, -1.0f},
        {"under a table", ZN00A_TSUKAMI_UNDERTABLE, 0, ZN00A_TSUKAMI_UNDERTABLE, 17, 48.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZN00AAI* z = At(16.0f, c.first);
        ASSERT_NE(z, nullptr);
        z->jumping = c.jumpMark;
        if (c.first == ZN00A_TSUKAMI_JUMP) {
            PlayOut(z, ZN00A_TSUKAMI_JUMP);
            ASSERT_EQ(z->state, c.hold < 0 ? ZN00A_WAIT : c.hold);
            EXPECT_EQ(z->jumping, 0) << "the jump mark goes with the jump";
            // Held, only a blast kills it.
            EXPECT_EQ(z->noKillByPart, c.hold < 0 ? 0 : 1);
            EXPECT_EQ(z->noKill, 0);
        }
        if (c.hold >= 0) {
            EXPECT_EQ(z->catching, c.first == ZN00A_TSUKAMI_JUMP ? 1 : 0);
            const Played p = PlayOut(z, c.hold);
            EXPECT_EQ(p.livesLost, 1);
            EXPECT_EQ(p.motion, c.motion);
            EXPECT_GE(p.frame, c.frame);
            EXPECT_LT(p.frame, c.frame + 1.0f);
            EXPECT_EQ(z->catching, 0);
            EXPECT_EQ(z->floorTestOn, 1);
        }
        EXPECT_EQ(z->state, ZN00A_WAIT);
        EXPECT_EQ(z->noKillByPart + z->noKill, 0) << "mortal again";
        EXPECT_EQ(z->hajikiType, 1);
        Clear();
    }
    EXPECT_EQ(P().life, 3);
}

// The struggle limit (data row base 99) the manager records when it grants the grab, and the
// times the hold plays meanwhile.
TEST_F(Zn00aGrab, TheStruggleLimitDependsOnTheRoadToTheGrab) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        const char* what;
        ENEMYSTATEDEF first;
        int mainMode;  // 0: the demonstration
        float limit;
        int plays;
    };
    const Case cases[] = {
        {"an ordinary jump", ZN00A_TSUKAMI_JUMP, 0, 159.0f, 1},
        {"a surprise leap", ZN00A_SURPRISE_TSUKAMI, 0, 99.0f, 3},
        {"a jump in the tutorial", ZN00A_TSUKAMI_JUMP, kMainModeTutorial, 279.0f, 7},
        {"a leap in the tutorial", ZN00A_SURPRISE_TSUKAMI, kMainModeTutorial, 279.0f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mainMode) ModeCtrl_SetMainMode(c.mainMode);
        CZN00AAI* z = At(16.0f, c.first);
        ASSERT_NE(z, nullptr);
        z->jumping = 1;
        PlayOut(z, c.first);
        ASSERT_EQ(z->state, ZN00A_TSUKAMI);
        EXPECT_EQ(mgr_->m_fCatchTimeLimit, c.limit);
        EXPECT_EQ(z->m_current.loopCount, c.plays);
        EXPECT_EQ(z->m_motionNo, 22);
        Clear();
        if (c.mainMode) ModeCtrl_SetMainMode(kMainModeDemo);
    }
    CZN00AAI* z = At(16.0f, ZN00A_TSUKAMI_UNDERTABLE);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->GetGachaLimitTime(), 118.0f) << "under a table, whatever the row";
}

// A surprise leap keeps both floor flags to its end; refused its grab there, it waits as
// mortal as any other zombie.
TEST_F(Zn00aGrab, ASurpriseLeapRefusedItsGrabCanBeShotDead) {
    ZAKO_WORLD_OR_SKIP();
    CZN00AAI* z = At(16.0f, ZN00A_SURPRISE_TSUKAMI);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->noKillByPart + z->noKill, 2);
    Step();
    Step();
    EXPECT_EQ(z->m_paused, 1) << "frozen once its state timer runs";
    // The players cannot be hurt: the manager refuses the grab at the leap's end.
    P().invincibleTimer = 1.0e6f;
    float frozenFor = 0.0f;
    for (int f = 0; f < 300 && z->state == ZN00A_SURPRISE_TSUKAMI; ++f) {
        frozenFor += z->m_paused ? 1.0f : 0.0f;
        Step();
    }
    EXPECT_EQ(frozenFor, 1.0f) << "the camera looks at it at once";
    ASSERT_EQ(z->state, ZN00A_WAIT);
    EXPECT_EQ(z->jumping, 0);
    EXPECT_EQ(z->noKillByPart, 0);
    EXPECT_EQ(z->noKill, 0);
    HitMsgParam hit = Hit(kNodeHead, 0.0f, 0.0f, -1.0f);
    z->ColliHitMsg(&hit);
    EXPECT_LE(z->hp, 0.0f) << "a head shot kills it";
}

// The event scripts' grabber (spawn id 62) tells both players when it is built and when they
// break free; a zombie grabbing from under a table is shaken off into its own state.
TEST_F(Zn00aGrab, TheScriptedGrabberTellsBothPlayersAndTheTableGrabIsShakenOff) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int id;
        ENEMYSTATEDEF state;
        int next, level;
        int begun, escaped;  // after the release and one frame
    };
    const Case cases[] = {
        {62, ZN00A_TSUKAMI, ZXALL_TSUKAMI_FAILURE, STATELV_NORMAL, 1, 1},
        {5, ZN00A_TSUKAMI, ZXALL_TSUKAMI_FAILURE, STATELV_NORMAL, 0, 0},
        // The table grab tells the players itself, as it starts and as it is shaken off.
        {5, ZN00A_TSUKAMI_UNDERTABLE, ZN00A_TSUKAMI_UNDERTABLE_SUCCESS, STATELV_DAMAGE, 1, 1},
        {62, ZN00A_TSUKAMI_UNDERTABLE, ZN00A_TSUKAMI_UNDERTABLE_SUCCESS, STATELV_DAMAGE, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " in " << c.state);
        const int begun = Begun(1), escaped = Escaped(1);
        CZN00AAI* z = At(16.0f, c.state, 0, 0, c.id);
        ASSERT_NE(z, nullptr);
        z->catching = 1;
        z->ReleaseCatchMsg();
        EXPECT_EQ(z->nextState, c.next);
        EXPECT_EQ(z->stateLevel, c.level);
        EXPECT_EQ(z->catching, 0);
        Frame();
        EXPECT_EQ(z->state, c.next);
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(Begun(p) - begun, c.begun) << p;
            EXPECT_EQ(Escaped(p) - escaped, c.escaped) << p;
        }
        if (c.next == ZN00A_TSUKAMI_UNDERTABLE_SUCCESS) {
            EXPECT_EQ(z->damageReaction, 0);
            PlayOut(z, ZN00A_TSUKAMI_UNDERTABLE_SUCCESS);
            EXPECT_EQ(z->state, ZN00A_WAIT);
            EXPECT_EQ(z->damageReaction, 1);
            EXPECT_GT(z->dominoCoolTime, 85.0f) << "90 from the shake's end";
        }
        Clear();
    }
}

}  // namespace
}  // namespace zakotest
