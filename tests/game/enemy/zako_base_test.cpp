// The zombie base: kills and blast physics, the blast direction classes, part grades and the
// models they show, the ground shadow, the corpse fade, a skeleton that lacks nodes, and the
// wading ripples.
#include "tests/game/enemy/zako_fixture.h"

#include <cmath>

#include "framework/kf_vorn/kf_vector.h"
#include "game/combat/hit_msg.h"
#include "game/enemy/blood_effect.h"
#include "game/camera/env_mgr.h"
#include "game/core/difficulty.h"
#include "game/director/mode_ctrl.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"

namespace zakotest {
namespace {

// Sends zombies hits, steps frames and draws them, then reads their fields back. Make builds a
// zombie, Hit builds the message for ColliHitMsg, and Step runs the frame in which a fade, a
// shadow or a ripple moves on. The stage, scene, violence and effects come from the fixture's
// statics, so a test sets s_violence before it steps and reads s_effects afterwards. In a hit,
// node -1 means a blast, while a shot names a node such as kHead.
constexpr float kHead = 31;

float Length(const KfVectorQXGL& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

class ZakoBaseTest : public ZakoWorld {};

// The velocity is compared as a length and then by component: the expected direction is (dx, up,
// dz) normalised, times that length. For the grenade 100 away this gives 10 / 100.499 x 1.1625 =
// 0.1157 upwards; a shot gets no upward part.
TEST_F(ZakoBaseTest, KillsSetTheBlastVelocityAndTheDeathMode) {
    ZAKO_WORLD_OR_SKIP();
    // Enters the expected velocity once for a hit by a player and squared for player -1: 0.75 x
    // 1.55 = 1.1625 against 0.75 x 1.55 x 1.55 = 1.8019.
    const float power = 1.55f;
    struct Case {
        const char* what;
        int node, player;
        float dx, dz;
        float up;      // y of the velocity before normalising
        float length;  // of the velocity
        ENEMYMODEDEF mode;
        int blownUp;
    };
    const Case cases[] = {
        {"a shot, unit direction", int(kHead), 0, 1.0f, 0.0f, 0.0f, 79.0f / 80.0f * power, ENEMYMODE_DEAD, 0},
        {"a grenade 100 away", -1, 0, 100.0f, 0.0f, 10.0f, 0.75f * power, ENEMYMODE_DEAD_BOMB, 1},
        {"a blast of no player", -1, -1, 100.0f, 0.0f, 20.0f, 0.75f * power * power, ENEMYMODE_DEAD_BOMB, 1},
        {"a shot of no player", int(kHead), -1, 0.0f, 1.0f, 0.0f, 79.0f / 80.0f * power * power, ENEMYMODE_DEAD, 0},
    };
    for (const Case& c : cases) {
        CZakoHuman* z = Make();
        HitMsgParam h = Hit(c.node, c.dx, 0.0f, c.dz, c.player);
        z->ColliHitMsg(&h);
        EXPECT_EQ(z->hp, 0.0f) << c.what;
        EXPECT_EQ(z->mode, c.mode) << c.what;
        EXPECT_EQ(z->stateLevel, STATELV_DEAD) << c.what;
        EXPECT_EQ(z->blownUp, c.blownUp) << c.what;
        EXPECT_EQ(z->killedByHit, 1) << c.what;
        EXPECT_EQ(z->dominoCoolTime, 90.0f) << c.what;
        EXPECT_NEAR(Length(z->blastVelocity), c.length, 1e-4f) << c.what;
        const float dirLength = std::sqrt(c.dx * c.dx + c.up * c.up + c.dz * c.dz);
        EXPECT_NEAR(z->blastVelocity.y, c.up / dirLength * c.length, 1e-4f) << c.what;
        EXPECT_NEAR(z->blastVelocity.x, c.dx / dirLength * c.length, 1e-4f) << c.what;
        z->Vanish();
    }
}

TEST_F(ZakoBaseTest, APlayersBlastBlowsACorpseUpAgainAndOneOfNoPlayerDoesNot) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make();
    HitMsgParam shot = Hit(int(kHead), 0.0f, 0.0f, 1.0f);
    z->ColliHitMsg(&shot);
    ASSERT_EQ(z->mode, ENEMYMODE_DEAD);
    HitMsgParam stray = Hit(-1, 30.0f, 0.0f, 0.0f, -1);
    z->ColliHitMsg(&stray);
    EXPECT_EQ(z->mode, ENEMYMODE_DEAD);
    EXPECT_EQ(z->blownUp, 0);
    // The hit that kills sets this to 1; a later hit on the corpse clears it, even when the mode
    // stays as it was.
    EXPECT_EQ(z->killedByHit, 0);
    HitMsgParam blast = Hit(-1, 30.0f, 0.0f, 0.0f, 1);
    z->ColliHitMsg(&blast);
    EXPECT_EQ(z->mode, ENEMYMODE_DEAD_BOMB);
    EXPECT_EQ(z->nextState, ZXALL_DEAD_BOMB);
    EXPECT_EQ(z->blownUp, 1);
    EXPECT_NEAR(Length(z->blastVelocity), 0.75f * 1.55f, 1e-4f) << "at least the least power";
    // Blown up while dead: it re-enters the state.
    z->ColliHitMsg(&blast);
    EXPECT_EQ(z->nextState, ZXALL_DEAD_BOMB);
    EXPECT_EQ(z->stateLevel, STATELV_DEAD);
}

TEST_F(ZakoBaseTest, HitPointsFollowTheGuardsTheTutorialAndTheAppearTime) {
    ZAKO_WORLD_OR_SKIP();
    // Type 0's own 90 with the difficulty's bonus (the middle rank, one player: 10).
    const float own = 90.0f + Difficulty_GetEnemyHPPlus();
    EXPECT_EQ(own, 100.0f);
    CZakoHuman* z = Make();
    EXPECT_EQ(z->hp, own) << "type 0's own";
    // noKillByPart holds against shots but not against blasts, so the order matters: the shot has
    // to leave 1 point for the blast to take.
    z->noKillByPart = 1;
    HitMsgParam head = Hit(int(kHead), 0.0f, 0.0f, 1.0f);
    z->ColliHitMsg(&head);
    EXPECT_EQ(z->hp, 1.0f) << "a shot cannot take the last point";
    HitMsgParam blast = Hit(-1, 0.0f, 0.0f, 5.0f);
    z->ColliHitMsg(&blast);
    EXPECT_EQ(z->hp, 0.0f) << "a blast still kills";

    CZakoHuman* guarded = Make();
    guarded->noKill = 1;
    guarded->ColliHitMsg(&blast);
    EXPECT_EQ(guarded->hp, 1.0f);

    SEnemyCreateParam late = Spawn();
    late.appearTime = 30.0f;
    CZakoHuman* early = Make(late);
    // No frame has been stepped yet, so the hit comes at time 0, ahead of the appearTime of 30.
    early->ColliHitMsg(&head);
    EXPECT_EQ(early->hp, own) << "ignored before it appears";
    EXPECT_EQ(early->lastDamage, 0.0f);

    // A class whose regions have no rows does no damage.
    CZakoBase* plain = Make<CZakoBase>();
    plain->ColliHitMsg(&head);
    EXPECT_EQ(plain->hp, own);

    // Set before Make, because the hit points are read straight after construction with no Step
    // between. TearDown sets the mode back to 0.
    ModeCtrl_SetMainMode(5);
    CZakoHuman* tutorial = Make();
    EXPECT_EQ(tutorial->hp, 40.0f);
    EXPECT_EQ(tutorial->hpMax, 40.0f);
}

// A whole turn is 65536, so one of the eight sectors is 8192, or 45 degrees. kTypes is indexed by
// the sector counted from the zombie's own heading, so the same row must hold for all three
// headings. Heading 60000 runs past a whole turn: sector 2 is 60000 + 16384 = 76384, which wraps
// to 10848.
TEST_F(ZakoBaseTest, GrenadeTypesFollowTheSectorAroundTheHeading) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make();
    const int kTypes[8] = {0, 1, 3, 6, 5, 7, 4, 2};
    for (int heading : {0, 16384, 60000}) {
        z->rot.y = heading;
        for (int s = 0; s < 8; ++s) {
            // The direction at the sector's middle; past half a turn KfArcTan2 answers negative.
            const float a = float(heading + s * 8192) / 65536.0f * 6.2831853f;
            HitMsgParam h = Hit(-1, std::sin(a), 0.0f, std::cos(a));
            EXPECT_EQ(z->GetGranadeType(&h), kTypes[s]) << "heading " << heading << " sector " << s;
        }
    }
    z->rot.y = 0;
    HitMsgParam side = Hit(-1, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(z->GetGranadeType(&side), 3);
}

TEST_F(ZakoBaseTest, PartGradesChooseTheModelsAndTheDamageMeshes) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make();
    ASSERT_EQ(z->partCount, 12);
    ASSERT_TRUE(z->m_partModel[0] && z->m_partModel[2] && z->m_wholeModel[0]);
    // Head node 31 is part 0 of the table; thresholds 2 and 4.
    for (int i = 0; i < 4; ++i) ++z->partDamage[0];
    // Part 0 now has four hits and reaches the second threshold (grade 2), part 1 has two and
    // reaches the first (grade 1), and part 2 has none (grade 0).
    ++z->partDamage[1], ++z->partDamage[1];
    for (int violence : {0, 1}) {
        // The damage counts are the same in both rounds. At violence 0 the grades must read 0 in
        // spite of them.
        s_violence = violence;
        Step();
        QbEnv* env = EnvMgr_GetEnvPtr(5);
        // Counted as a difference, since entries of an earlier Draw may still be in the
        // environment.
        const int before = env->GetEntryCount();
        z->Draw();
        const int drawn = env->GetEntryCount() - before;
        if (violence == 0) {
            for (int p = 0; p < z->partCount; ++p) EXPECT_EQ(z->partGrade[p], 0) << p;
            EXPECT_EQ(drawn, 1) << "the whole model";
        } else {
            EXPECT_EQ(z->partGrade[0], 2);
            EXPECT_EQ(z->partGrade[1], 1);
            EXPECT_EQ(z->partGrade[2], 0);
            EXPECT_EQ(drawn, 3) << "the three part models";
            // Part 0 shows mesh node 39 in part model 2 only, part 1 node 40 in model 1.
            auto hidden = [&](int model, int node) { return (z->m_partModel[model]->m_hide[node] & kQbNodeHideBit) != 0; };
            // A part's damage mesh shows in the model of its grade and is hidden in the other two;
            // otherwise two grades would be drawn on top of each other.
            EXPECT_FALSE(hidden(2, 39));
            EXPECT_TRUE(hidden(0, 39));
            EXPECT_TRUE(hidden(1, 39));
            EXPECT_FALSE(hidden(1, 40));
            EXPECT_FALSE(hidden(0, 41)) << "an undamaged part in model 0";
            EXPECT_TRUE(hidden(2, 41));
        }
    }
}

// The alphas fit 1 - h / 30 for a floor h below the base, and the sizes fit 2.4 times that alpha
// held to at most 0.7: h = 10 gives 20 / 30 and 1.6, h = 2 gives 28 / 30 and 1.68. No floor, a
// floor 30 below and a floor level with the base give no shadow.
TEST_F(ZakoBaseTest, TheGroundShadowFadesWithTheHeightAboveTheFloor) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        bool floor;
        float y;
        float size, alpha;
    };
    const Case cases[] = {
        {false, 0.0f, 0.0f, 0.0f},
        {true, -10.0f, 1.6f, 2.0f / 3.0f},
        {true, -2.0f, 2.4f * 0.7f, 28.0f / 30.0f},
        {true, -30.0f, 0.0f, 0.0f},
        {true, 0.0f, 0.0f, 0.0f},
    };
    int id = 0x10000;
    for (const Case& c : cases) {
        CBgColliMgr::DestroyBgCollisionAll();
        if (c.floor) Floor(id++, c.y);
        CZakoHuman* z = Make<CZakoHuman>();
        z->floorTestOn = 0;
        Step();
        EXPECT_NEAR(z->shadowSize, c.size, 1e-5f) << c.y;
        EXPECT_NEAR(z->shadowAlpha, c.alpha, 1e-5f) << c.y;
        if (c.floor) {
            EXPECT_EQ(z->floorHeight, c.y);
        }
        z->Vanish();
        Step();
    }
}

TEST_F(ZakoBaseTest, ACorpseFadesOnceWithItsSoundAndMayGoAfter153Frames) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make();
    z->hp = 0.0f;
    z->fadeOut = 1;
    ClearCues();
    float previous = 0.0f;
    for (int f = 1; f <= 60; ++f) {
        Step();
        EXPECT_NEAR(z->drawAlpha, std::fmax(-f / 40.0f, -1.0f), 1e-5f) << f;
        // The crossing is found from the values and not from a frame number, because rounding can
        // leave frame 8 (-8 / 40) just short of -0.2.
        if (previous > -0.2f && z->drawAlpha <= -0.2f) {
            EXPECT_EQ(Played(76560), 1) << f;
        }
        previous = z->drawAlpha;
    }
    EXPECT_EQ(Played(76560), 1);
    EXPECT_EQ(z->drawColor[0], -1.0f);
    EXPECT_EQ(z->IsDeleteOK(), 0);
    while (z->deadTime <= 153.0f) Step();
    EXPECT_EQ(z->IsDeleteOK(), 1);
}

TEST_F(ZakoBaseTest, ASkeletonThatLacksTheFeetAnswersThemAsTheRoot) {
    ZAKO_WORLD_OR_SKIP();
    Floor(0x10000, 0.0f);
    CZakoHuman* z = Make(Spawn(18, 0, {0, 0, 0, 1}));
    ASSERT_EQ(z->partCount, 8);
    EXPECT_EQ(z->nodeIndex[8], -1);
    EXPECT_EQ(z->nodeIndex[15], -1);
    EXPECT_EQ(z->nodeIndex[18], 4);
    // Motion 4 is the walk that SetUp adds to bank 188 after the three part models and the whole
    // model, which are entries 0 to 3.
    ASSERT_EQ(z->ChangeMotion(4, 0, 0.0f, 1.0f, 188, 0), 1);
    for (int f = 0; f < 5; ++f) {
        Step();
        z->Draw();
    }
    KfVectorQXGL foot, root;
    z->GetNodePos(foot, 8);
    z->CEnemyBase::GetNodePos(root, -1);
    EXPECT_EQ(foot.x, root.x);
    EXPECT_EQ(foot.z, root.z);
    EXPECT_GT(z->shadowSize, 0.0f);
    EXPECT_NEAR(z->shadowMatrix[13], 0.03f, 1e-5f);
}

TEST_F(ZakoBaseTest, AWaderRipplesEvery22FramesStillOrTurnedAlongItsPath) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make(Spawn(0, kEnemyFlagSplash));
    std::vector<int> frames;
    for (int f = 1; f <= 70; ++f) {
        const size_t before = s_effects.size();
        Step();
        if (s_effects.size() > before) frames.push_back(f);
    }
    // The first ripple comes in frame 23 and the others 22 frames apart, so the next one is due in
    // frame 89.
    EXPECT_EQ(frames, (std::vector<int>{23, 45, 67}));
    for (const PlayedEffect& e : s_effects) {
        EXPECT_EQ(e.group, 5);
        EXPECT_EQ(e.effect, 8);
        EXPECT_NEAR(e.matrix[13], 7.01f, 1e-5f);
    }
    s_effects.clear();
    // These 25 frames are 71 to 95, so one ripple falls due, in frame 89. Moving along +x changes
    // the effect from 8 to 9 and turns it by 16384, a quarter turn.
    for (int f = 0; f < 25; ++f) {
        z->basePos.x += 0.5f;
        Step();
    }
    ASSERT_EQ(s_effects.size(), 1u);
    EXPECT_EQ(s_effects[0].effect, 9);
    EXPECT_EQ(s_effects[0].turn, 16384);
    // Out of calm modes the next ripple is only armed again.
    z->SetMode(ENEMYMODE_DAMAGE);
    Step();
    EXPECT_EQ(z->firstRipple, 1);
}

}  // namespace
}  // namespace zakotest

namespace zakotest {
namespace {

// The game's own world hands the ripples to the enemy effect manager as effect players.
TEST_F(ZakoBaseTest, TheGamesWorldPlaysRipplesThroughTheEnemyEffectManager) {
    ZAKO_WORLD_OR_SKIP();
    // Takes away the world that SetUp installed, so ripples no longer go to s_effects. They show
    // up as children of the effect manager, which has to exist before frame 23.
    ZakoSetWorld(nullptr);
    MlTask* effects = new_EnemyEffectMgr(root_);
    Make(Spawn(0, kEnemyFlagSplash));
    for (int f = 0; f < 22; ++f) Step();
    EXPECT_EQ(effects->m_child, nullptr);
    Step();
    EXPECT_NE(effects->m_child, nullptr) << "the first ripple, in frame 23";
}

}  // namespace
}  // namespace zakotest
