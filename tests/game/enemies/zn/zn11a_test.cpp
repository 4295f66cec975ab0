// The driver zombies (types 15 to 17) with the live managers: the poses at the wheel and their
// floor flags, the closing-in attack and the third type's own swings, and the surprise leap
// refused at its end.
#include "tests/game/enemies/zn/zn_types_fixture.h"

#include "game/enemies/zn/zn11a.h"

namespace zakotest {
namespace {

class Zn11a : public ZnTypesWorld {
protected:
    // A driver of `type` d ahead that has begun its attack; its closing-in loop drawn to start
    // before `before` unless the swing began at once (a start past frame 77 would land the blow
    // from the loop at once).
    CZN11AAI* EnterAttack(int type, float d, float before = 70.0f) {
        for (int tries = 0; tries < 20; ++tries) {
            CZN11AAI* z = Make<CZN11AAI>(type, ZN11A_WAIT, d);
            if (!z || !mgr_->GetAttackPermission(z, 1, 0)) return nullptr;
            z->SetMode(ENEMYMODE_ATTACK);
            Frame();
            if (z->state != ZN11A_ATTACK) return nullptr;
            if (before <= 0.0f || (z->attacking && (z->m_motionNo != 8 || z->GetFrameNo() < before))) return z;
            Clear();
        }
        return nullptr;
    }
};

TEST_F(Zn11a, TheSecondPoseCannotDieTheFirstDiesOnlyByABlastAndBothHoldForGood) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF pose;
        int motion, blastOnly, cannotDie;
    };
    for (const Case c : {Case{ZN11A_DRIVER_05, 4, 1, 0}, Case{ZN11A_DRIVER_06, 5, 1, 1}}) {
        SCOPED_TRACE(c.pose);
        CZN11AAI* z = Make<CZN11AAI>(15, c.pose);
        ASSERT_NE(z, nullptr);
        for (int f = 0; f < 300; ++f) Frame();
        EXPECT_EQ(z->state, c.pose);
        EXPECT_EQ(z->m_motionNo, c.motion);
        EXPECT_EQ(z->noKillByPart, c.blastOnly);
        EXPECT_EQ(z->noKill, c.cannotDie);
        EXPECT_EQ(z->floorTestOn + z->wallTestOn, 0);
        z->SetMode(ENEMYMODE_WAIT);
        Frame();
        EXPECT_EQ(z->noKillByPart + z->noKill, 0) << "an ordinary zombie again";
        EXPECT_EQ(z->floorTestOn + z->wallTestOn, 2);
        Clear();
    }
}

TEST_F(Zn11a, TheAttackSwingsFromNearerThan16_5AndTheThirdTypeSwingsAtOnce) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int type;
        float d;
        int kind;
    };
    // Type 15 and 16 swing (motion 6) only once nearer than 16.5; type 17 swings 17 or 18.
    for (const Case c : {Case{15, 16.0f, 14}, Case{16, 16.0f, 14}, Case{17, 18.0f, 3}}) {
        SCOPED_TRACE(c.type);
        bool seen[2] = {};
        for (int tries = 0; tries < (c.type == 17 ? 16 : 1) && !(seen[0] && seen[1]); ++tries) {
            CZN11AAI* z = c.type == 17 ? EnterAttack(c.type, c.d, 0.0f) : EnterAttack(c.type, c.d);
            ASSERT_NE(z, nullptr);
            EXPECT_EQ(dynamic_cast<CZN11XAI*>(z) != nullptr, c.type == 17);
            const Acted a = PlayOut(z, ZN11A_ATTACK);
            EXPECT_EQ(a.livesLost, 1);
            EXPECT_TRUE(Sounded(a, c.kind));
            float at = 77.0f;
            if (c.type == 17) {
                ASSERT_TRUE(a.motion == 17 || a.motion == 18) << a.motion;
                at = a.motion == 18 ? 89.0f : 61.0f;
                seen[a.motion == 18] = true;
            } else {
                EXPECT_EQ(a.motion, 6);
                seen[0] = seen[1] = true;
            }
            EXPECT_GE(a.frame, at);
            EXPECT_LT(a.frame, at + 1.0f);
            EXPECT_EQ(z->state, ZN11A_APPROACH);
            Clear();
            P().life = 5;
        }
        EXPECT_TRUE(seen[0] && seen[1]);
    }
}

// Kept beyond the swing's reach, a driver lands its blow from the closing-in loop, lets go of
// the attacking mark and walks on at the loop's end.
TEST_F(Zn11a, ADriverKeptBeyondItsSwingStrikesFromItsLoopAndLetsGoOfTheMark) {
    ZAKO_WORLD_OR_SKIP();
    CZN11AAI* z = EnterAttack(15, 19.0f);
    ASSERT_NE(z, nullptr);
    const KfVectorQXGL beyond = {0.0f, 0.0f, -19.0f, 1.0f};
    const int life = P().life;
    for (int f = 0; f < 200 && z->state == ZN11A_ATTACK; ++f) {
        z->basePos = beyond;
        Frame();
    }
    EXPECT_EQ(z->attacking, 0) << "the blow came in the loop";
    EXPECT_EQ(P().life, life - 1);
    EXPECT_EQ(z->state, ZN11A_APPROACH);
}

// After the blow the chain still starts the swing once the driver comes near, while the loop's
// end is not yet in sight.
TEST_F(Zn11a, TheSwingStillStartsAfterTheBlowWhenTheDriverComesNear) {
    ZAKO_WORLD_OR_SKIP();
    CZN11AAI* z = EnterAttack(15, 19.0f);
    ASSERT_NE(z, nullptr);
    z->doneFlag = 1;
    z->SetFrameNo(10.0f);
    z->basePos = {0.0f, 0.0f, -15.0f, 1.0f};
    Frame();
    ASSERT_EQ(z->state, ZN11A_ATTACK);
    EXPECT_EQ(z->m_motionNo, 6) << "the swing";
    EXPECT_EQ(z->secondFlag, 1);
}

// The third type is built through the first type's constructor: a first state of the attack
// starts as the first type's, closing in; its next attack is its own swing.
TEST_F(Zn11a, TheThirdTypeEntersAFirstAttackAsTheFirstTypeDoes) {
    ZAKO_WORLD_OR_SKIP();
    CZN11XAI* z = Make<CZN11XAI>(17, ZN11A_ATTACK, 19.0f);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_motionNo, 8) << "the closing-in loop";
    Clear();
    z = Make<CZN11XAI>(17, ZN11A_WAIT, 19.0f);
    ASSERT_NE(z, nullptr);
    z->SetState(ZN11A_ATTACK, STATELV_NORMAL);
    Frame();
    ASSERT_EQ(z->state, ZN11A_ATTACK);
    EXPECT_TRUE(z->m_motionNo == 17 || z->m_motionNo == 18) << z->m_motionNo;
}

// Refused at the leap's end, the surprise grab lets go of its cannot-die flag too.
TEST_F(Zn11a, ASurpriseLeapRefusedAtItsEndWaitsMortal) {
    ZAKO_WORLD_OR_SKIP();
    CZN11AAI* z = Make<CZN11AAI>(15, ZN11A_SURPRISE_TSUKAMI, 16.0f);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->noKill, 1);
    for (int f = 0; f < 300 && z->state == ZN11A_SURPRISE_TSUKAMI; ++f) {
        z->jumping = 0;  // the grab will be refused
        Frame();
    }
    EXPECT_EQ(z->state, ZN11A_WAIT);
    EXPECT_EQ(z->noKillByPart + z->noKill, 0);
    EXPECT_EQ(P().life, 5);
}

}  // namespace
}  // namespace zakotest
