// The poster-tearing zombie (type 10) with the live managers: its two claws, the tear through
// the poster with its floor flags, and the grab's struggle limit.
#include "tests/game/enemies/zn/zn_types_fixture.h"

#include "game/core/game_math.h"
#include "game/director/mode_ctrl.h"
#include "game/enemies/zn/zn05a.h"

namespace zakotest {
namespace {

class Zn05a : public ZnTypesWorld {};

TEST_F(Zn05a, ClawALandsAt61WithAClawHitClawBAt47WithItsOwn) {
    ZAKO_WORLD_OR_SKIP();
    bool seen[2] = {};
    // Which claw a zombie uses is settled as it enters the attack, so fresh zombies are made until
    // both have been seen, at most 16 times.
    for (int tries = 0; tries < 16 && !(seen[0] && seen[1]); ++tries) {
        CZN05AAI* z = Make<CZN05AAI>(10, ZN05A_WAIT);
        ASSERT_NE(z, nullptr);
        ASSERT_EQ(mgr_->GetAttackPermission(z, 1, 0), 1);
        z->SetMode(ENEMYMODE_ATTACK);
        Frame();
        ASSERT_EQ(z->state, ZN05A_ATTACK);
        // A secondFlag of 1 means claw A: hit frame 61, motion 8 and sound 3. Otherwise it is claw
        // B with 47, 9 and 2. seen[1] stands for claw A.
        const bool a = z->secondFlag == 1;
        EXPECT_EQ(z->hitFrame, a ? 61.0f : 47.0f);
        seen[a] = true;
        const Acted p = PlayOut(z, ZN05A_ATTACK);
        EXPECT_EQ(p.livesLost, 1);
        EXPECT_EQ(p.motion, a ? 8 : 9);
        EXPECT_GE(p.frame, z->hitFrame);
        // The life must go within one frame of hitFrame, so for claw B from 47 up to but not
        // including 48.
        EXPECT_LT(p.frame, z->hitFrame + 1.0f);
        EXPECT_TRUE(Sounded(p, a ? 3 : 2));
        EXPECT_EQ(z->state, ZN05A_APPROACH);
        Clear();
        // Each try costs the player a life, so it is topped up again for the next one.
        P().life = 5;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// Waiting for its turn in the band, a throw draw outside the camera's 3200 cone backs it off;
// inside the cone it never does.
TEST_F(Zn05a, WaitingItsTurnAThrowDrawOutsideTheConeBacksItOff) {
    ZAKO_WORLD_OR_SKIP();
    for (const bool outside : {true, false}) {
        SCOPED_TRACE(outside);
        int backs = 0, attacks = 0;
        for (int i = 0; i < 24; ++i) {
            CZN05AAI* z = Make<CZN05AAI>(10, ZN05A_ATTACK_WAIT);
            ASSERT_NE(z, nullptr);
            // 18 from the camera, beside it or straight ahead.
            KfVectorQXGL at = outside ? KfVectorQXGL{15.0f, 0.0f, -9.95f, 1.0f} : KfVectorQXGL{0.0f, 0.0f, -18.0f, 1.0f};
            z->SetBasePosQuick(at);
            // The seed depends on i alone, so both passes run the same 24 seeds and only the
            // position differs between them.
            Kov4RandomSeed(77 + uint64_t(i) * 0x9E3779B97F4A7C15ull);
            Frame();
            // The move counts whether it is still a request in nextState or has already become the
            // state.
            backs += z->nextState == ZN05A_BACKCAMERA || z->state == ZN05A_BACKCAMERA;
            attacks += z->nextState == ZN05A_ATTACK || z->state == ZN05A_ATTACK;
            Clear();
        }
        EXPECT_EQ(backs > 0, outside);
        EXPECT_LT(backs, 24) << "only a throw draw";
        if (!outside) {
            EXPECT_GT(attacks, 0) << "in the cone a draw goes on to the claw";
        }
    }
}

TEST_F(Zn05a, ThePosterHoldsItUnkillableTo48ThenBlastOnlyTo125ThenItWalks) {
    ZAKO_WORLD_OR_SKIP();
    CZN05AAI* z = Make<CZN05AAI>(10, ZN05A_POSTERYABURI);
    ASSERT_NE(z, nullptr);
    int flagsAt[3][2] = {};  // before 48, between, after 125
    for (int f = 0; f < 400 && z->state == ZN05A_POSTERYABURI; ++f) {
        const float frame = z->GetFrameNo();
        // Frames around each switch give -1 and are not sampled: 48 falls between 47 and 49, 125
        // between 124 and 127. Each band keeps the flags of its last sample.
        const int band = frame <= 47.0f ? 0 : frame > 49.0f && frame <= 124.0f ? 1 : frame > 127.0f ? 2 : -1;
        if (band >= 0) {
            flagsAt[band][0] = z->noKillByPart;
            flagsAt[band][1] = z->noKill;
        }
        Frame();
    }
    EXPECT_EQ(flagsAt[0][0], 1);
    EXPECT_EQ(flagsAt[0][1], 1) << "cannot die before 48";
    EXPECT_EQ(flagsAt[1][0], 1);
    EXPECT_EQ(flagsAt[1][1], 0) << "only a blast kills before 125";
    EXPECT_EQ(flagsAt[2][0] + flagsAt[2][1], 0);
    EXPECT_EQ(z->state, ZN05A_APPROACH) << "walks off at the near end";
    EXPECT_EQ(z->noKillByPart + z->noKill, 0);
}

TEST_F(Zn05a, AGrabAllows151FramesOfStruggleAndBitesAt70) {
    ZAKO_WORLD_OR_SKIP();
    CZN05AAI* z = Make<CZN05AAI>(10, ZN05A_TSUKAMI_JUMP, 16.0f);
    ASSERT_NE(z, nullptr);
    // The jump state is entered directly here, so the flag is set by hand before the jump plays
    // out into the grab.
    z->jumping = 1;
    PlayOut(z, ZN05A_TSUKAMI_JUMP);
    ASSERT_EQ(z->state, ZN05A_TSUKAMI);
    // The limit is the same in both main modes, and mode 6 stays set for the grab played out
    // below.
    for (const int mode : {5, 6}) {
        ModeCtrl_SetMainMode(mode);
        EXPECT_EQ(z->GetGachaLimitTime(), 151.0f);
    }
    // No struggle is fed in, so the bite at 70 lands, well inside the 151 frames.
    const Acted a = PlayOut(z, ZN05A_TSUKAMI);
    EXPECT_EQ(a.livesLost, 1);
    EXPECT_EQ(a.motion, 13);
    EXPECT_GE(a.frame, 70.0f);
    EXPECT_LT(a.frame, 71.0f);
    EXPECT_TRUE(Sounded(a, 14));
    EXPECT_EQ(z->state, ZN05A_WAIT);
    EXPECT_EQ(z->noKillByPart + z->noKill, 0);
}

}  // namespace
}  // namespace zakotest
