// The water zombie: its display models and their material motions, the mode entry in and out
// of the water and on the steel frame, the attack patterns and bands, the splashes and the
// strike from the water, the steel frame's run, and its deaths with the following effect.
#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "game/core/data_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/effect_player.h"
#include "game/enemies/zn/zn02a.h"
#include "game/enemy/blood_effect.h"
#include "qxlib/qxobject.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "tests/game/enemies/zn/zn00a_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/zombie_water.h"

namespace zakotest {
namespace {

class Zn02a : public Zn00aWorld {
protected:
    void SetUp() override {
        Zn00aWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        // Bank 199 is each test's own.
        for (int bank : {kDtWaterZombieBank, kDtWaterZombieBank7})
            WriteBank(bank, [bank](BankWriter* w) { DtWaterZombieContent(bank, w); });
        new_EnemyEffectMgr(root_);
        ASSERT_EQ(EnemyMgr_SetDiamante(5, kDtWaterZombieBank, kDtWaterZombieEffect, kDtWaterZombieEffectResource), 1);
    }
    CZN02AAI* Water(float d, ENEMYSTATEDEF state, int type = 5, float wait = 0.0f, float x = 0.0f) {
        SEnemyCreateParam p = Spawn(type, 0, {x, 0.0f, -std::sqrt(d * d - x * x), 1.0f});
        p.rot[1] = KfArcTan2(-x, d) & 0xFFFF;
        p.state = state;
        p.waitTime = wait;
        int slot = 0;
        while (slot < kEnemyZakoSlots && mgr_->m_pZako[slot]) ++slot;
        if (!EnemyMgr_CreateZako(&p)) return nullptr;
        CZN02AAI* z = dynamic_cast<CZN02AAI*>(mgr_->m_pZako[slot]);
        if (z) z->catchRate = z->throwRate = 0.0f;
        return z;
    }
    // Every phase of a frame: the splash's clock moves in Post.
    void Frame() {
        P().invincibleTimer = 0.0f;
        tasks_->ExecPre();
        tasks_->ExecMain();
        tasks_->ExecPost();
        tasks_->ExecCleanUp();
    }
    // The red of display model `m`'s clean material once the zombie's material motions ran at
    // `frame`.
    static float Diffuse(QbModel* m, float frame, CZN02AAI* z) {
        z->m_fMaterialFrame = frame;
        z->Draw_Extend();
        const QXS_OBJECT* o = m->GetQxObject();
        return static_cast<const QXS_GLMATERIAL*>(o->materials[0].desc.get())->color->diffuse[0];
    }
    static void Exec(CEnemyBase* z) { (z->*z->GetStateTable().exec[z->state])(); }
    // The state a mode asks for, the request then dropped.
    static int Asked(CEnemyBase* z, ENEMYMODEDEF mode) {
        z->stateLevel = STATELV_NONE;
        z->SetMode(mode);
        const int s = z->stateLevel > 0 ? int(z->nextState) : -1;
        z->stateLevel = STATELV_NONE;
        return s;
    }
};

TEST_F(Zn02a, EachTypeBuildsItsDisplayModelsOnItsBankWithMaterialMotions) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int type, bank, firstMaterial;
        bool follows;
    };
    WriteBank(kDtWaterZombieBank6, [](BankWriter* w) { DtWaterZombieContent(kDtWaterZombieBank6, w); });
    const Case cases[] = {{5, 198, 3, true}, {6, 199, 0, false}, {7, 200, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CZN02AAI* z = Water(30.0f, ZN02A_WAIT, c.type);
        ASSERT_NE(z, nullptr);
        for (int i = 0; i < 4; ++i) {
            QbModel* m = i < 3 ? z->m_pDispModel[i] : z->m_pDispModel3;
            QbMotion* motion = i < 3 ? z->m_pMaterialMotion[i] : z->m_pMaterialMotion3;
            ASSERT_NE(m, nullptr) << i;
            EXPECT_EQ(motion, DataMgr_GetData(c.bank, c.firstMaterial + i)) << i;
            QbObject3D* shown = i < 3 ? z->m_partModel[i] : z->m_wholeModel[0];
            ASSERT_NE(shown, nullptr) << i;
            EXPECT_EQ(shown->GetModel(), m) << i;
        }
        // The motion object is display object 0, posed through buffers laid out for it; the
        // motions are bank 198's for every type.
        EXPECT_EQ(z->GetDispModel(), z->m_partModel[0]);
        EXPECT_NE(z->m_matShot, nullptr);
        EXPECT_EQ(z->m_defaultBank, 198);
        EXPECT_EQ(z->m_fMaterialFrame, 0.0f);
        EXPECT_EQ(z->m_pCoordEffect != nullptr, c.follows);
        // Drawn, each display model takes its material motion: the clean cloth darkens to a
        // cold blue-green by frame 27 and is as bright as ever at 0.
        const float brightRed = Diffuse(z->m_pDispModel[0], 0.0f, z), wetRed = Diffuse(z->m_pDispModel[0], 27.0f, z);
        EXPECT_NEAR(brightRed, 0.85f, 0.01f);
        EXPECT_NEAR(wetRed, 0.85f * 0.55f, 0.01f);
        z->m_fMaterialFrame = 0.0f;
        // The material frame runs and wraps at the material motion's end.
        for (int f = 0; f < 70; ++f) Frame();
        EXPECT_GT(z->m_fMaterialFrame, 0.0f);
        EXPECT_LT(z->m_fMaterialFrame, kDtWaterSheenFrames);
        Clear();
    }
}

TEST_F(Zn02a, WithoutAMaterialMotionForObjectZeroTheCoreModelsStay) {
    ZAKO_WORLD_OR_SKIP();
    // Bank 199 with bodies but no material motions: its entry 0 is a model.
    WriteBank(kDtWaterZombieBank6, [](BankWriter* w) { DtZombieContent(kDtZombieBank, w); });
    CZN02AAI* z = Water(30.0f, ZN02A_WAIT, 6);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_pDispModel[0], nullptr);
    ASSERT_NE(z->m_partModel[0], nullptr);
    EXPECT_EQ(z->m_partModel[0]->GetModel(), DataMgr_GetObject3D(kDtWaterZombieBank6, 0)->GetModel());
    EXPECT_EQ(z->GetDispModel(), z->m_partModel[0]);
    EXPECT_NE(z->m_matShot, nullptr);
    for (int f = 0; f < 5; ++f) Frame();
}

TEST_F(Zn02a, ModesMapOnLandInTheWaterAndOnTheSteelFrame) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int inWater, riding;
        ENEMYMODEDEF mode;
        int state;
    };
    const Case cases[] = {
        {0, 0, ENEMYMODE_WAIT, ZN02A_WAIT},
        {0, 0, ENEMYMODE_WALK, ZN02A_APPROACH},
        {0, 0, ENEMYMODE_RUN, ZN02A_RUN},
        {0, 0, ENEMYMODE_BACK, ZN02A_BACKCAMERA},
        {0, 0, ENEMYMODE_ATTACK_WAIT, ZN02A_ATTACK_WAIT},
        {0, 0, ENEMYMODE_ATTACK, ZN02A_ATTACK},
        {0, 0, ENEMYMODE_CATCH, ZN02A_TSUKAMI_JUMP},
        {0, 0, ENEMYMODE_DEAD, ZN02A_DEAD},
        {1, 0, ENEMYMODE_WAIT, ZN02A_WAIT_WATER},
        {1, 0, ENEMYMODE_WALK, ZN02A_APPROACH_WATER},
        {1, 0, ENEMYMODE_BACK, ZN02A_BACKCAMERA_WATER},
        {1, 0, ENEMYMODE_ATTACK_WAIT, ZN02A_ATTACK_WAIT_WATER},
        {1, 0, ENEMYMODE_ATTACK, ZN02A_ATTACK_WATER},
        {1, 0, ENEMYMODE_RUN, ZN02A_WAIT_WATER},
        {0, 1, ENEMYMODE_WAIT, ZN02A_TEKKOTSU},
        {0, 1, ENEMYMODE_WALK, ZN02A_TEKKOTSU},
        {0, 1, ENEMYMODE_RUN, ZN02A_TEKKOTSU_RUN},
        {0, 1, ENEMYMODE_BACK, ZN02A_BACKCAMERA},
        {1, 1, ENEMYMODE_WALK, ZN02A_APPROACH_WATER},
    };
    CZN02AAI* z = Water(30.0f, ZN02A_WAIT);
    ASSERT_NE(z, nullptr);
    for (const Case& c : cases) {
        z->m_bInWater = c.inWater;
        z->riding = c.riding;
        EXPECT_EQ(Asked(z, c.mode), c.state) << c.mode << " water " << c.inWater << " riding " << c.riding;
        if (c.mode == ENEMYMODE_RUN && c.inWater) {
            EXPECT_EQ(z->mode, ENEMYMODE_WAIT);
        }
    }
    z->riding = 0;
    // A water state's Init marks the zombie a wader for good.
    CZN02AAI* w = Water(46.0f, ZN02A_BACKCAMERA_WATER);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_bInWater, 1);
    EXPECT_EQ(w->camWeight, 0.01f);
}

TEST_F(Zn02a, NearTheSurfaceThePatternIsNeverTheLongGrab) {
    ZAKO_WORLD_OR_SKIP();
    CZN02AAI* z = Water(30.0f, ZN02A_APPEAR_SURFACE_WAIT_NEAR);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_bNearSurface, 1);
    int seen[4] = {};
    for (float rate : {0.0f, 1.0f})
        for (int i = 0; i < 400; ++i) {
            z->catchRate = rate;
            z->ChooseAttackPattern();
            ++seen[z->m_nAttackPattern];
        }
    EXPECT_EQ(seen[1] + seen[2], 0);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[3], 0);
    // Off the surface one draw in ten is the long grab.
    z->m_bNearSurface = 0;
    z->catchRate = 0.0f;
    int longGrab = 0;
    for (int i = 0; i < 1000; ++i) {
        z->ChooseAttackPattern();
        longGrab += z->m_nAttackPattern == 2;
    }
    EXPECT_GT(longGrab, 50);
    EXPECT_LT(longGrab, 150);
}

TEST_F(Zn02a, TheBandsFollowThePatternOnLandAndAreFixedInTheWater) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF state;
        int pattern;
        float d, time;
        int next;  // -1: stays
    };
    const Case cases[] = {
        // The wait leaves no earlier than 72 frames.
        {ZN02A_WAIT, 0, 26.0f, 71.0f, -1},
        {ZN02A_WAIT, 0, 26.0f, 72.0f, ZN02A_ATTACK},
        {ZN02A_WAIT, 0, 24.9f, 72.0f, ZN02A_BACKCAMERA},
        {ZN02A_WAIT, 0, 28.0f, 72.0f, ZN02A_APPROACH},
        // The long grab attacks from the wait at up to 43, and grabs only from the turn's wait.
        {ZN02A_WAIT, 2, 42.0f, 72.0f, ZN02A_ATTACK},
        {ZN02A_APPROACH, 2, 42.0f, 0.0f, ZN02A_ATTACK},
        {ZN02A_BACKCAMERA, 2, 42.0f, 48.0f, ZN02A_ATTACK},
        {ZN02A_BACKCAMERA, 2, 42.0f, 47.0f, -1},
        {ZN02A_RUN, 2, 42.0f, 0.0f, ZN02A_ATTACK},
        {ZN02A_ATTACK_WAIT, 2, 42.0f, 0.0f, ZN02A_TSUKAMI_JUMP},
        // The jump grab needs the jumping permission; without it the turn's wait gives up at 60.
        {ZN02A_WAIT, 3, 20.0f, 72.0f, ZN02A_TSUKAMI_JUMP},
        {ZN02A_ATTACK_WAIT, 0, 28.5f, 119.0f, -1},
        {ZN02A_ATTACK_WAIT, 0, 28.5f, 120.0f, ZN02A_WAIT},
        // In the water: [45, 47) whatever the pattern.
        {ZN02A_WAIT_WATER, 3, 44.9f, 24.0f, ZN02A_BACKCAMERA_WATER},
        {ZN02A_WAIT_WATER, 3, 45.0f, 24.0f, ZN02A_ATTACK_WATER},
        {ZN02A_WAIT_WATER, 0, 46.9f, 24.0f, ZN02A_ATTACK_WATER},
        {ZN02A_WAIT_WATER, 0, 47.0f, 24.0f, ZN02A_APPROACH_WATER},
        {ZN02A_APPROACH_WATER, 2, 45.5f, 0.0f, ZN02A_ATTACK_WATER},
        {ZN02A_APPROACH_WATER, 2, 44.0f, 0.0f, ZN02A_BACKCAMERA_WATER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " pattern " << c.pattern << " at " << c.d << " after " << c.time);
        CZN02AAI* z = Water(c.d, c.state);
        ASSERT_NE(z, nullptr);
        z->m_nAttackPattern = c.pattern;
        z->m_fAttackWait = 0.0f;
        z->stateTime = c.time;
        z->lifeTime = 1000.0f;
        Exec(z);
        EXPECT_EQ(z->stateLevel > 0 ? int(z->nextState) : -1, c.next);
        Clear();
    }
    // A pattern other than the claw re-chooses once the turn's wait passes 60 frames (off the
    // camera's cone nothing grants it a jump).
    CZN02AAI* z = Water(26.0f, ZN02A_ATTACK_WAIT, 5, 0.0f, 13.0f);
    ASSERT_NE(z, nullptr);
    z->m_nAttackPattern = 1;
    z->stateTime = 61.0f;
    z->lifeTime = 1000.0f;
    Exec(z);
    EXPECT_EQ(z->nextState, ZN02A_WAIT);
    EXPECT_NE(z->m_nAttackPattern, 1);
}

TEST_F(Zn02a, TheStrikeFromTheWaterHitsAt103AndSplashesAgainAtTheSurfaceAt130) {
    ZAKO_WORLD_OR_SKIP();
    // Standing in the band it strikes once the token is its own.
    CZN02AAI* z = Water(46.0f, ZN02A_WAIT_WATER);
    ASSERT_NE(z, nullptr);
    for (int f = 0; f < 100 && z->state != ZN02A_ATTACK_WATER; ++f) Frame();
    ASSERT_EQ(z->state, ZN02A_ATTACK_WATER);
    ASSERT_NE(z->m_pSplashTrunk, nullptr);
    CTrunk* first = z->m_pSplashTrunk;
    z->waterHeight = -3.0f;
    const int life = P().life;
    KfVectorQXGL centre, node;
    int hitFrame = -1, secondFrame = -1;
    for (int f = 0; f < 200 && z->state == ZN02A_ATTACK_WATER; ++f) {
        Frame();
        if (z->state != ZN02A_ATTACK_WATER) break;
        if (hitFrame < 0 && P().life < life) hitFrame = int(z->GetFrameNo());
        if (secondFrame < 0 && z->m_pSplashTrunk && z->m_pSplashTrunk != first) {
            secondFrame = int(z->GetFrameNo());
            EXPECT_EQ(z->m_SplashMatrix[13], -3.0f);
        }
        z->GetCenterPos(centre);
        z->GetNodePos(node, 29);
        EXPECT_EQ(centre.y, node.y);
    }
    EXPECT_EQ(hitFrame, 103);
    EXPECT_EQ(secondFrame, 130);
    EXPECT_EQ(P().life, life - 1);
    // Out of the strike the centre is the core's again.
    ASSERT_EQ(z->state, ZN02A_APPROACH_WATER);
    z->GetCenterPos(centre);
    z->GetNodePos(node, 29);
    EXPECT_NE(centre.y, node.y);
}

TEST_F(Zn02a, ASecondSplashReplacesTheFirstAndEndedSplashesGo) {
    ZAKO_WORLD_OR_SKIP();
    CZN02AAI* z = Water(30.0f, ZN02A_APPEAR_SURFACE_WAIT);
    ASSERT_NE(z, nullptr);
    ASSERT_NE(z->m_pSplashTrunk, nullptr);
    EXPECT_EQ(z->noKillByPart, 1);
    CTrunk* surfacing = z->m_pSplashTrunk;
    z->StartSplash(0);
    ASSERT_NE(z->m_pSplashTrunk, nullptr);
    EXPECT_NE(z->m_pSplashTrunk, surfacing);
    // Paused, the splash's clock stands: its post step does not run.
    Frame();
    const float clock = z->m_pSplashTrunk->m_clock;
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 1;
    z->Post();
    EXPECT_EQ(z->m_pSplashTrunk->m_clock, clock);
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    z->Post();
    EXPECT_GT(z->m_pSplashTrunk->m_clock, clock);
    // The surfacing's splash lasts 40 frames; the rise's 45.
    int f = 0;
    while (z->m_pSplashTrunk && f < 120) Frame(), ++f;
    EXPECT_EQ(z->m_pSplashTrunk, nullptr);
    EXPECT_GE(f, 44);
    // Without the set's data nothing starts (type 7 has no following effect on the set).
    Clear();
    EnemyMgr_DeleteDiamante(5);
    CZN02AAI* dry = Water(30.0f, ZN02A_APPEAR_SURFACE_WAIT, 7);
    ASSERT_NE(dry, nullptr);
    EXPECT_EQ(dry->m_pSplashTrunk, nullptr);
    EXPECT_EQ(dry->StartSplash(0), 0);
    EXPECT_EQ(dry->m_pSplashTrunk, nullptr);
}

TEST_F(Zn02a, OnTheSteelFrameItTurnsAndRunsOnlyOnceTheCarrierReachedAndHasNotEnded) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int reached;
        float endTime;
        bool runs;
    };
    const Case cases[] = {{0, 0.0f, false}, {1, 2.0f, false}, {1, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reached << " " << c.endTime);
        CZN02AAI* z = Water(40.0f, ZN02A_TEKKOTSU);
        ASSERT_NE(z, nullptr);
        z->riding = 1;
        z->mountReached = c.reached;
        z->mountEndTime = c.endTime;
        z->rot.y = 0x1000;
        Exec(z);
        EXPECT_EQ(z->rot.y == 0xc000, c.runs);
        EXPECT_EQ(z->stateLevel > 0 && z->nextState == ZN02A_TEKKOTSU_RUN, c.runs);
        z->riding = 0;
        Clear();
    }
}

TEST_F(Zn02a, DeathKillsTheFollowingEffectOnlyWhileItLivesAndTheBlastKeepsIt) {
    ZAKO_WORLD_OR_SKIP();
    // Ordinary death: the effect goes at once.
    CZN02AAI* z = Water(30.0f, ZN02A_WAIT);
    ASSERT_NE(z, nullptr);
    ASSERT_NE(z->m_pCoordEffect, nullptr);
    z->SetMode(ENEMYMODE_DEAD);
    Frame();
    EXPECT_EQ(z->state, ZN02A_DEAD);
    EXPECT_EQ(z->m_pCoordEffect, nullptr);
    Clear();
    // Its own blast death, asked for by id, ends the effect too.
    z = Water(30.0f, ZN02A_WAIT);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(z->SetState(ZN02A_DEAD_BOMB, STATELV_DEAD), 1);
    Frame();
    EXPECT_EQ(z->state, ZN02A_DEAD_BOMB);
    EXPECT_EQ(z->m_pCoordEffect, nullptr);
    Clear();
    // A blast death by mode is the human base's: the effect plays on.
    z = Water(30.0f, ZN02A_WAIT);
    ASSERT_NE(z, nullptr);
    z->SetMode(ENEMYMODE_DEAD_BOMB);
    Frame();
    EXPECT_EQ(z->state, ZXALL_DEAD_BOMB);
    EXPECT_NE(z->m_pCoordEffect, nullptr);
    Clear();
    // An effect that ended first is not touched again (the sanitizers watch).
    z = Water(30.0f, ZN02A_WAIT);
    ASSERT_NE(z, nullptr);
    z->m_pCoordEffect->Kill();
    EXPECT_EQ(z->m_pCoordEffect, nullptr);
    Frame();
    z->SetMode(ENEMYMODE_DEAD);
    Frame();
    EXPECT_EQ(z->state, ZN02A_DEAD);
}

TEST_F(Zn02a, AGrantedGrabBitesBothPlayersOnceAndARefusedLeapIsMortalAgain) {
    ZAKO_WORLD_OR_SKIP();
    // The jump grab with the jumping permission: the hold, the follow-up, then one bite.
    CZN02AAI* z = Water(20.0f, ZN02A_WAIT);
    ASSERT_NE(z, nullptr);
    z->lifeTime = 1000.0f;
    ASSERT_EQ(mgr_->GetJumpingPermission(z, 0, 0), 1);
    z->SetMode(ENEMYMODE_CATCH);
    const int life = P().life;
    int held = 0, bites = 0;
    for (int f = 0; f < 600 && (f == 0 || z->state != ZN02A_WAIT); ++f) {
        const int before = P().life;
        Frame();
        held += z->state == ZN02A_TSUKAMI;
        bites += P().life < before;
    }
    EXPECT_GT(held, 0);
    EXPECT_EQ(bites, 1);
    EXPECT_EQ(P().life, life - 1);
    EXPECT_EQ(z->state, ZN02A_WAIT);
    EXPECT_EQ(z->noKillByPart + z->noKill, 0);
    Clear();
    // A surprise leap the grab is refused at: back to waiting, and mortal again.
    z = Water(20.0f, ZN02A_SURPRISE_TSUKAMI);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->noKillByPart, 1);
    for (int f = 0; f < 200 && z->state == ZN02A_SURPRISE_TSUKAMI; ++f) {
        Frame();
        z->jumping = 0;
    }
    EXPECT_EQ(z->state, ZN02A_WAIT);
    EXPECT_EQ(z->noKillByPart + z->noKill, 0);
}

TEST_F(Zn02a, ShotOutOfTheDustboxItFallsBackThroughTheFloor) {
    ZAKO_WORLD_OR_SKIP();
    for (ENEMYSTATEDEF first : {ZN02A_APPEAR_DUSTBOX, ZN02A_WAIT}) {
        SCOPED_TRACE(first);
        CZN02AAI* z = Water(30.0f, first);
        ASSERT_NE(z, nullptr);
        Frame();
        z->SetMode(ENEMYMODE_DEAD);
        Frame();
        ASSERT_EQ(z->state, ZN02A_DEAD);
        const bool dustbox = first == ZN02A_APPEAR_DUSTBOX;
        EXPECT_EQ(z->m_motionNo == 16, dustbox);
        EXPECT_EQ(z->wallTestOn == 0 && z->floorTestOn == 0, dustbox);
        Clear();
    }
}

TEST_F(Zn02a, TheDustboxHitsBothPlayersOnceAtFrame91) {
    ZAKO_WORLD_OR_SKIP();
    CZN02AAI* z = Water(30.0f, ZN02A_APPEAR_DUSTBOX);
    ASSERT_NE(z, nullptr);
    const int life = P().life;
    int hitFrame = -1;
    for (int f = 0; f < 200 && z->state == ZN02A_APPEAR_DUSTBOX; ++f) {
        Frame();
        if (hitFrame < 0 && P().life < life) hitFrame = int(z->GetFrameNo());
    }
    EXPECT_EQ(hitFrame, 91);
    EXPECT_EQ(P().life, life - 1);
    EXPECT_EQ(z->state, ZN02A_APPEAR_DUSTBOX_WALK);
    EXPECT_EQ(z->noKillByPart, 1);
}

}  // namespace
}  // namespace zakotest
