// The grabbing and lynching zombie (type 12) with the live managers: the lynch entry by the
// previous lynch's slot, the claw rows by the target, the lynch's strike every cycle, the grab's
// bite or refusal, and the scripted push-down start.
#include "tests/game/enemies/zn/zn_types_fixture.h"

#include "game/core/game_math.h"
#include "game/enemies/zn/zn07a.h"

namespace zakotest {
namespace {

// Makes type 12 zombies and checks the choices and timings of their special moves. Some tests call
// one decision on a fresh zombie and read the state or attack row it asked for; the others start
// it in a state, step Frame() and watch the motion number and the player's life to see when a
// strike lands. Tests that loop over cases remove each zombie with Clear() before making the next,
// so no case meets the zombie of the one before.
class Zn07a : public ZnTypesWorld {};

TEST_F(Zn07a, ALynchIsItsOwnUnlessItStoodBehindTheLeaderLastTimeOrHoldsThePlayerDown) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int slot, pushDown, pushDownAttack;
        ENEMYSTATEDEF state;
    };
    const Case cases[] = {{-1, 0, 0, ZN07A_LYNCH}, {0, 0, 0, ZN07A_LYNCH}, {1, 0, 0, ZXALL_LYNCH},
                          {2, 0, 0, ZXALL_LYNCH},  {0, 1, 0, ZXALL_LYNCH}, {-1, 0, 1, ZXALL_LYNCH}};
    for (const Case& c : cases) {
        // Gives each case its own number: slot -1 with pushDownAttack reads -10 + 0 + 2 = -8, slot
        // 0 with pushDown reads 1.
        SCOPED_TRACE(c.slot * 10 + c.pushDown + 2 * c.pushDownAttack);
        CZN07AAI* z = Make<CZN07AAI>(12, ZXALL_WAIT);
        ASSERT_NE(z, nullptr);
        z->lynchSlot = c.slot;
        z->pushDown = c.pushDown;
        z->pushDownAttack = c.pushDownAttack;
        EXPECT_EQ(z->Change_LynchMode(), 1);
        EXPECT_EQ(z->nextState, c.state);
        EXPECT_EQ(z->stateLevel, STATELV_LYNCH);
        // Both flags are dropped before Clear(), so the zombie is removed while holding nobody
        // down.
        z->pushDown = z->pushDownAttack = 0;
        Clear();
    }
}

TEST_F(Zn07a, TheNextClawRowIsDrawnEveryTimeAndAOnePlayerTargetAlwaysTakesRowZero) {
    ZAKO_WORLD_OR_SKIP();
    for (const int onePlayer : {0, 1}) {
        SCOPED_TRACE(onePlayer);
        CZN07AAI* z = Make<CZN07AAI>(12, ZXALL_WAIT, 18.0f);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->targetPlayer, 2) << "either player";
        if (onePlayer) z->targetPlayer = 0;
        bool rows[2] = {};
        for (int i = 0; i < 16; ++i) {
            // The unsigned product wraps, which is well defined; the sixteen seeds are fixed, so
            // every run draws the same rows.
            const uint64_t s = 1000 + uint64_t(i) * 0x9E3779B97F4A7C15ull;
            Kov4RandomSeedI(s);
            uint64_t predicted = s;
            const uint32_t v = Kov4RandomStep(&predicted) & 0x7FFFFFFFu;
            z->SetNextAttackPattern();
            // Reseeding hands back the generator's state as the call left it. It equals the seed
            // stepped once only if exactly one number was drawn, also when the single target
            // ignores it.
            EXPECT_EQ(Kov4RandomSeedI(s), predicted) << "one draw, used or not";
            const int row = z->m_attackInfo.motion.motionNo == 5 ? 1 : 0;
            rows[row] = true;
            // The draw's low bit picks the row: an odd value gives row 1, motion 5, but only
            // against either player.
            EXPECT_EQ(row, onePlayer ? 0 : int(v & 1));
            EXPECT_EQ(z->GetAttackDist(), row ? 13.0f : 20.0f);
            EXPECT_EQ(z->m_attackInfo.hitFrame, row ? 110.0f : 82.0f);
            EXPECT_EQ(z->m_attackInfo.damageDir, row ? 14 : 1);
        }
        EXPECT_TRUE(rows[0]);
        EXPECT_EQ(rows[1], !onePlayer);
        Clear();
    }
}

TEST_F(Zn07a, TheLynchStrikesBothPlayersOnceEachCycleAfterFrame110OfItsStrikeAndNeverEnds) {
    ZAKO_WORLD_OR_SKIP();
    CZN07AAI* z = Make<CZN07AAI>(12, ZXALL_WAIT, 14.0f);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(z->SetState(ZN07A_LYNCH, STATELV_LYNCH), 1);
    Frame();
    ASSERT_EQ(z->state, ZN07A_LYNCH);
    EXPECT_EQ(z->floorTestOn + z->wallTestOn, 0);
    // Enough lives to outlast several strikes, since a strike is only noticed as a drop in life.
    P().life = 9;
    std::vector<float> strikes;
    for (int f = 0; f < 700; ++f) {
        const int life = P().life;
        Frame();
        if (P().life < life) {
            EXPECT_EQ(z->m_motionNo, 8);
            strikes.push_back(z->GetFrameNo());
        }
    }
    ASSERT_GE(strikes.size(), 2u) << "a strike every cycle";
    for (float s : strikes) {
        // Requested past 110, struck as the chain switches in the next frame.
        EXPECT_GT(s, 110.0f);
        EXPECT_LE(s, 112.0f);
    }
    EXPECT_EQ(z->state, ZN07A_LYNCH);
    z->SetMode(ENEMYMODE_WAIT);
    Frame();
    // The sum is 2 only with both tests back on; leaving the lynch must undo what entering it
    // switched off.
    EXPECT_EQ(z->floorTestOn + z->wallTestOn, 2);
    EXPECT_TRUE(z->m_state.m_cur.isNone) << "the chain is cut off";
}

TEST_F(Zn07a, AGrantedGrabBitesBothPlayersAfter71AndARefusedOneWaitsMortal) {
    ZAKO_WORLD_OR_SKIP();
    for (const int mark : {1, 0}) {
        SCOPED_TRACE(mark);
        CZN07AAI* z = Make<CZN07AAI>(12, ZN07A_TSUKAMI, 16.0f);
        ASSERT_NE(z, nullptr);
        EXPECT_STREQ(z->m_state.m_cur.name, "CZN07AAI::TsukamiStart");
        // Made directly in the grab state, the zombie passed no permission, so the mark is set by
        // hand: 1 lets the grab land, 0 refuses it.
        z->jumping = mark;
        bool blastOnlyInHold = false;
        // Plays out the opening motion 11; the limit of 100 frames keeps a stuck motion from
        // hanging the test.
        for (int f = 0; f < 100 && z->state == ZN07A_TSUKAMI && z->m_motionNo == 11; ++f) Frame();
        if (mark) {
            EXPECT_EQ(z->m_motionNo, 12);
            blastOnlyInHold = z->noKillByPart == 1;
        }
        const Acted a = PlayOut(z, ZN07A_TSUKAMI);
        EXPECT_EQ(z->state, ZXALL_WAIT);
        EXPECT_EQ(a.livesLost, mark);
        if (mark) {
            EXPECT_TRUE(blastOnlyInHold);
            EXPECT_EQ(a.motion, 14);
            EXPECT_GT(a.frame, 71.0f);
            EXPECT_TRUE(Sounded(a, 1));
        }
        EXPECT_EQ(z->noKillByPart + z->noKill, 0);
        EXPECT_EQ(z->jumping + z->catching, 0);
        Clear();
        // The granted pass cost a life, so the refused one starts from full again.
        P().life = 5;
    }
}

TEST_F(Zn07a, TheScriptedPushDownStartPlaysItsTwoMotionsThenPushes) {
    ZAKO_WORLD_OR_SKIP();
    CZN07AAI* z = Make<CZN07AAI>(12, ZN07A_PUSHDOWN_START);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_motionNo, 15);
    std::vector<int> motions = {15};
    for (int f = 0; f < 300 && z->state == ZN07A_PUSHDOWN_START; ++f) {
        Frame();
        // The state is checked again after the frame, so the first motion of the push that follows
        // is not counted as part of the start.
        if (z->m_motionNo != motions.back() && z->state == ZN07A_PUSHDOWN_START) motions.push_back(z->m_motionNo);
    }
    EXPECT_EQ(motions, (std::vector<int>{15, 16}));
    EXPECT_EQ(z->state, ZNALL_PUSHDOWN);
}

}  // namespace
}  // namespace zakotest
