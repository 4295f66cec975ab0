// The standard zombie's frame and movement: the distance rule and the attack band with both
// first-chance roads, the settling wait, the performances that only late shots can end, and
// every state left through its Exit when the zombie is removed.
#include "tests/game/enemies/zn/zn00a_fixture.h"

#include "game/combat/hit_msg.h"

namespace zakotest {
namespace {

constexpr int kNodeHead = 31;
constexpr int kBlast = -1;

class Zn00a : public Zn00aWorld {};

TEST_F(Zn00a, TheDistanceRuleBacksOffDecidesInTheBandAndWalksOnWhileAllowed) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        float d;
        bool otherJumps;  // a zombie elsewhere carries the jump mark: nobody may walk
        int next;         // -1: no request
    };
    const Case cases[] = {
        {16.99f, false, ZN00A_BACKCAMERA}, {17.0f, false, ZN00A_ATTACK}, {19.99f, false, ZN00A_ATTACK},
        {20.0f, false, -1},                {20.0f, true, ZN00A_WAIT},    {35.0f, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        CZN00AAI* z = At(c.d, ZN00A_APPROACH);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->hajikiType, 2);
        if (c.otherJumps) At(60.0f, ZN00A_WAIT, 0, 0, 2, 40.0f)->jumping = 1;
        EXPECT_EQ(z->GetDistance(), c.d);
        z->ZN00A_APPROACH_Exec();
        EXPECT_EQ(z->stateLevel, c.next < 0 ? STATELV_NONE : STATELV_NORMAL);
        if (c.next >= 0) {
            EXPECT_EQ(z->nextState, c.next);
        }
        Clear();
    }
}

TEST_F(Zn00a, TheWaitRequestsNothingBeforeItsStateTimerReaches36EvenInTheBand) {
    ZAKO_WORLD_OR_SKIP();
    CZN00AAI* z = At(18.0f, ZN00A_WAIT);
    ASSERT_NE(z, nullptr);
    float leftAt = -1.0f;
    for (int f = 0; f < 60 && leftAt < 0.0f; ++f) {
        const float t = z->stateTime;
        Frame();
        if (z->state != ZN00A_WAIT) leftAt = t;
    }
    EXPECT_EQ(leftAt, 36.0f) << "1.5 blends at a frame step of 1.0";
    EXPECT_EQ(z->state, ZN00A_ATTACK) << "in the band, the attack token free";
}

// Option bit 24: in the band the zombie jumps at its first chance, then always asks for the
// attack token and never chooses its attack (with every draw set to throw or grab).
TEST_F(Zn00a, TheFirstChanceFlagsJumpOnceThenAlwaysAskForTheAttackToken) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        const char* what;
        ENEMYSTATEDEF state;
        uint32_t flag;
        bool jumped;       // the first-chance jump was granted before
        bool attackLock;  // the attack token is withheld
        int next, level;
    };
    const Case cases[] = {
        {"waiting: the jump as a state", ZN00A_WAIT, kEnemyFlagVariant1, false, false, ZN00A_TSUKAMI_JUMP, 1},
        {"walking: the jump as a grab", ZN00A_APPROACH, kEnemyFlagVariant1, false, false, ZN00A_TSUKAMI_JUMP, 4},
        {"waiting for the turn", ZN00A_ATTACK_WAIT, kEnemyFlagVariant1, false, false, ZN00A_TSUKAMI_JUMP, 4},
        {"after the jump: the token", ZN00A_APPROACH, kEnemyFlagVariant1, true, false, ZN00A_ATTACK, 1},
        {"after the jump, token withheld: stays", ZN00A_APPROACH, kEnemyFlagVariant1, true, true, -1, 0},
        {"no flag, token withheld: waits its turn", ZN00A_APPROACH, 0, false, true, ZN00A_ATTACK_WAIT, 1},
        {"running: no first chance", ZN00A_RUN, kEnemyFlagVariant1, false, true, ZN00A_ATTACK_WAIT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZN00AAI* z = At(18.0f, c.state, c.flag);
        ASSERT_NE(z, nullptr);
        ASSERT_EQ(z->jumpAtFirstChance, c.flag ? 1 : 0);
        EXPECT_EQ(z->attackAtFirstChance, z->jumpAtFirstChance);
        z->catchRate = z->throwRate = 1.0f;
        z->stateTime = 40.0f;
        if (c.jumped) z->jumpAtFirstChance = 0;
        mgr_->m_bAttackLock = c.attackLock;
        (z->*z->GetStateTable().exec[c.state])();
        EXPECT_EQ(z->stateLevel, c.level);
        if (c.next >= 0) {
            EXPECT_EQ(z->nextState, c.next);
        }
        if (c.next == ZN00A_TSUKAMI_JUMP) {
            EXPECT_EQ(z->jumpAtFirstChance, 0) << "cleared once granted";
            EXPECT_EQ(z->jumping, 1);
        }
        EXPECT_EQ(z->attackAtFirstChance, c.flag ? 1 : 0) << "nothing clears it";
        mgr_->m_bAttackLock = 0;
        Clear();
    }
}

// Both runs the run state draws move the zombie by their root motion, the shared bank's other
// run as far as the type's own.
TEST_F(Zn00a, EitherRunCarriesTheZombieTowardsTheCamera) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int bank, motion;
    };
    for (const Case c : {Case{-1, 19}, Case{210, 221}}) {
        SCOPED_TRACE(testing::Message() << "(" << c.bank << ", " << c.motion << ")");
        CZN00AAI* z = At(90.0f, ZN00A_RUN);
        ASSERT_NE(z, nullptr);
        z->ChangeMotion(c.motion, 1, 0.0f, 1.0f, c.bank, 0);
        const float from = z->GetDistance();
        for (int f = 0; f < 40; ++f) Frame();
        ASSERT_EQ(z->state, ZN00A_RUN);
        EXPECT_GT(from - z->GetDistance(), 30.0f);
        Clear();
    }
}

// The wait-and-dash performances keep a third of the hit points; until frame 265 nothing kills
// them, until 320 only a blast.
TEST_F(Zn00a, APerformanceCutsItsLifeAndOnlyLateShotsEndIt) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF state;
        float frame;
        int part;
        bool dies;
    };
    const Case cases[] = {
        {ZN00A_WAIT_AND_DASH_01, 100.0f, kNodeHead, false}, {ZN00A_WAIT_AND_DASH_02, 100.0f, kBlast, false},
        {ZN00A_WAIT_AND_DASH_03, 300.0f, kNodeHead, false}, {ZN00A_WAIT_AND_DASH_01, 300.0f, kBlast, true},
        {ZN00A_WAIT_AND_DASH_02, 330.0f, kNodeHead, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " at " << c.frame << " part " << c.part);
        CZN00AAI* z = At(30.0f, c.state);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->hp, z->hpMax * 0.33f);
        EXPECT_EQ(z->m_motionNo, 11 + (c.state - ZN00A_WAIT_AND_DASH_01));
        EXPECT_EQ(z->hajikiType, 8);
        Frame();
        z->SetFrameNo(c.frame);
        Frame();
        ASSERT_EQ(z->state, c.state) << "the performance is still playing";
        HitMsgParam hit = Hit(c.part, 0.0f, 0.0f, -1.0f);
        z->ColliHitMsg(&hit);
        EXPECT_EQ(z->hp <= 0.0f, c.dies) << z->hp;
        Clear();
    }
}

// Each of the three type ids plays every state of the family for two frames and, removed in
// it, leaves it through its Exit and frees its slot.
TEST_F(Zn00a, EveryStateOfEveryStandardTypeRunsAndEndsCleanlyWhenTheZombieIsRemoved) {
    ZAKO_WORLD_OR_SKIP();
    for (int type = 0; type <= 2; ++type)
        for (int s = ZN00A_WAIT; s <= ZN00A_TSUKAMI_UNDERTABLE_SUCCESS; ++s) {
            SCOPED_TRACE(testing::Message() << "type " << type << " state " << s);
            CZN00AAI* z = At(18.0f, ENEMYSTATEDEF(s), 0, type);
            ASSERT_NE(z, nullptr);
            z->jumping = 1;
            Frame();
            Frame();
            Clear();
            for (const CEnemyBase* e : mgr_->m_pZako) ASSERT_EQ(e, nullptr);
        }
}

}  // namespace
}  // namespace zakotest
