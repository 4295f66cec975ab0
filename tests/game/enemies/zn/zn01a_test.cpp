// The zombie with roving eyes (types 3, 4 and 9) with the live managers: the eyes eased or given
// new targets by the game's integer generator, the two claws, the grab's bite and struggle
// limit, and the surprise leap refused at its end.
#include "tests/game/enemies/zn/zn_types_fixture.h"

#include <cmath>
#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"

#include "game/core/game_math.h"
#include "game/director/mode_ctrl.h"
#include "game/enemies/zn/zn01a.h"

namespace zakotest {
namespace {

constexpr int kMainModeTutorial = 5, kMainModeDemo = 6;

class Zn01a : public ZnTypesWorld {
protected:
    // The first seed from `from` whose next integer draw has its two low bits zero or not.
    static uint64_t SeedWhere(bool lowBitsZero, uint64_t from = 1) {
        for (uint64_t s = from;; ++s) {
            uint64_t t = s;
            if (((Kov4RandomStep(&t) & 3) == 0) == lowBitsZero) return s;
        }
    }
    static std::vector<uint32_t> Draws(uint64_t seed, int n) {
        std::vector<uint32_t> d;
        for (int i = 0; i < n; ++i) d.push_back(Kov4RandomStep(&seed) & 0x7FFFFFFFu);
        return d;
    }
};

TEST_F(Zn01a, AnEyeEasesAQuarterOfTheWayOrTakesNewTargetsAndOtherNodesStayAsTheyAre) {
    ZAKO_WORLD_OR_SKIP();
    CZN01AAI* z = Make<CZN01AAI>(3, ZN01A_WAIT);
    ASSERT_NE(z, nullptr);
    Frame();
    KfMatrixQXGL m;
    KfUnitMatrix(&m);

    // Easing, integer division toward zero: a quarter of the way, and no step within 3 units.
    z->eyePitchTarget[0] = 100;
    z->eyePitchTarget[1] = -50;
    z->eyeYawTarget[0] = z->eyeYawTarget[1] = -2000;
    Kov4RandomSeedI(SeedWhere(false));
    z->CalcAccessory(1001, &m);
    EXPECT_EQ(z->eyePitch[0], 25);
    EXPECT_EQ(z->eyeYaw[0], -500);
    EXPECT_EQ(z->eyePitch[1], 0) << "only the eye posed moves";
    z->eyePitch[0] = 97;
    z->eyeYaw[0] = -1997;
    Kov4RandomSeedI(SeedWhere(false));
    z->CalcAccessory(1001, &m);
    EXPECT_EQ(z->eyePitch[0], 97);
    EXPECT_EQ(z->eyeYaw[0], -1997);
    Kov4RandomSeedI(SeedWhere(false));
    z->CalcAccessory(1002, &m);
    EXPECT_EQ(z->eyePitch[1], -12);
    EXPECT_EQ(z->eyeYaw[1], -500);

    // New targets from the next three draws, within 45 degrees; the yaw's shared; no easing.
    const uint64_t seed = SeedWhere(true);
    const std::vector<uint32_t> d = Draws(seed, 4);
    Kov4RandomSeedI(seed);
    z->CalcAccessory(1002, &m);
    EXPECT_EQ(z->eyePitchTarget[0], int(d[1] & 0x3FFF) - 8192);
    EXPECT_EQ(z->eyePitchTarget[1], int(d[2] & 0x3FFF) - 8192);
    EXPECT_EQ(z->eyeYawTarget[0], int(d[3] & 0x3FFF) - 8192);
    EXPECT_EQ(z->eyeYawTarget[1], z->eyeYawTarget[0]);
    EXPECT_EQ(z->eyePitch[1], -12);
    EXPECT_EQ(z->eyeYaw[1], -500);

    // The two eyes sit 0.52 apart beside the head.
    KfMatrixQXGL e0, e1;
    z->CalcAccessory(1001, &e0);
    z->CalcAccessory(1002, &e1);
    EXPECT_NEAR(std::hypot(e0.m[12] - e1.m[12], e0.m[13] - e1.m[13], e0.m[14] - e1.m[14]), 0.52f, 1e-3f);

    // Any other node: untouched, and no number drawn.
    for (const int node : {31, 1000, 1003, 1005}) {
        KfMatrixQXGL n;
        KfUnitMatrix(&n);
        n.m[12] = 7.0f;
        const KfMatrixQXGL before = n;
        const uint64_t s = Kov4RandomSeedI(99);
        Kov4RandomSeedI(s);
        z->CalcAccessory(node, &n);
        EXPECT_EQ(memcmp(&n, &before, sizeof n), 0) << node;
        EXPECT_EQ(Kov4RandomSeedI(s), s) << node;
    }
}

TEST_F(Zn01a, TheQuickClawLandsAt63TheSlowOneAt91OnceWithAClawHit) {
    ZAKO_WORLD_OR_SKIP();
    bool seen[2] = {};
    for (int tries = 0; tries < 16 && !(seen[0] && seen[1]); ++tries) {
        CZN01AAI* z = Make<CZN01AAI>(3, ZN01A_WAIT);
        ASSERT_NE(z, nullptr);
        ASSERT_EQ(mgr_->GetAttackPermission(z, 1, 0), 1);
        z->SetMode(ENEMYMODE_ATTACK);
        Frame();
        ASSERT_EQ(z->state, ZN01A_ATTACK);
        EXPECT_EQ(z->attacking, 1);
        EXPECT_EQ(z->camWeight, 2.0f);
        const Acted a = PlayOut(z, ZN01A_ATTACK);
        ASSERT_TRUE(a.motion == 17 || a.motion == 18) << a.motion;
        const float at = a.motion == 18 ? 91.0f : 63.0f;
        seen[a.motion == 18] = true;
        EXPECT_EQ(a.livesLost, 1);
        EXPECT_GE(a.frame, at);
        EXPECT_LT(a.frame, at + 1.0f);
        EXPECT_TRUE(Sounded(a, 3));
        EXPECT_EQ(z->state, ZN01A_APPROACH) << "walks on at the near end";
        EXPECT_EQ(z->camWeight, 1.0f);
        Clear();
        P().life = 5;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both claws come up";
}

TEST_F(Zn01a, AGrabBitesAt10OfItsFinalMotionAndAlwaysAllows180FramesOfStruggle) {
    ZAKO_WORLD_OR_SKIP();
    for (const int type : {3, 4, 9}) {
        SCOPED_TRACE(type);
        CZN01AAI* z = Make<CZN01AAI>(type, ZN01A_TSUKAMI_JUMP, 16.0f);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->partsRow->boneCount, 41) << "the eyes' nodes";
        z->jumping = 1;
        PlayOut(z, ZN01A_TSUKAMI_JUMP);
        ASSERT_EQ(z->state, ZN01A_TSUKAMI);
        EXPECT_EQ(z->noKillByPart, 1);
        for (const int mode : {kMainModeTutorial, kMainModeDemo}) {
            ModeCtrl_SetMainMode(mode);
            EXPECT_EQ(z->GetGachaLimitTime(), 180.0f);
        }
        const Acted a = PlayOut(z, ZN01A_TSUKAMI);
        EXPECT_EQ(a.livesLost, 1);
        EXPECT_EQ(a.motion, 24) << "the follow-up is never played";
        EXPECT_GE(a.frame, 10.0f);
        EXPECT_LT(a.frame, 11.0f);
        EXPECT_TRUE(Sounded(a, 18));
        EXPECT_EQ(z->state, ZN01A_WAIT);
        EXPECT_EQ(z->noKillByPart + z->noKill, 0);
        EXPECT_EQ(z->catching, 0);
        Clear();
        P().life = 5;
    }
}

// Refused at the leap's end, a surprise grab lets go of both floor flags: shots kill it again.
TEST_F(Zn01a, ASurpriseLeapRefusedAtItsEndWaitsMortal) {
    ZAKO_WORLD_OR_SKIP();
    CZN01AAI* z = Make<CZN01AAI>(3, ZN01A_SURPRISE_TSUKAMI, 16.0f);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->noKillByPart, 1);
    EXPECT_EQ(z->noKill, 0);
    Frame();
    Frame();
    EXPECT_EQ(z->m_paused, 1) << "held where it stands";
    Frame();
    EXPECT_EQ(z->m_paused, 0) << "the camera looks at it: the leap goes on";
    EXPECT_EQ(z->jumping, 1);
    for (int f = 0; f < 200 && z->state == ZN01A_SURPRISE_TSUKAMI; ++f) {
        z->jumping = 0;  // the grab will be refused
        Frame();
    }
    EXPECT_EQ(z->state, ZN01A_WAIT);
    EXPECT_EQ(z->noKillByPart, 0);
    EXPECT_EQ(z->noKill, 0);
    EXPECT_EQ(P().life, 5);
}

}  // namespace
}  // namespace zakotest
