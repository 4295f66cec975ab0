// The enemy manager in the stage world: the flat functions without it, the pools and the
// constructor table, damage messages and hit sounds, blood splashes from a writer-made shot-effect
// set, the permissions' nearest rule and counts, push-down places, player events on rising
// counts, pushing apart, southpaw damage and the cross-fade.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/effect_player.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/mode_ctrl.h"
#include "game/director/subtitle_mgr.h"
#include "renderer/qb_camera.h"
#include "tests/game/enemy/enemy_fixture.h"
#include "tests/game/stage/stage_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/ulfrexwriter/ub_writer.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

using enemytest::Spawn;

// A zako of the tests: clears its pool slot when it goes, as the zombie base does.
struct Zako : enemytest::Plain {
    Zako(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) : Plain(parent, p), slot_(slot) {}
    ~Zako() override {
        if (slot_ && *slot_ == this) *slot_ = nullptr;
    }
    int Change_DeadMode() override {
        ++deaths;
        return 1;
    }
    CEnemyBase** slot_;
    int deaths = 0;
};
CEnemyBase* MakeZako(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) { return new Zako(parent, p, slot); }

constexpr int kBloodBank = 150;

class EnemyMgrTest : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        if (!ready_) return;
        for (int t = 0; t < kEnemyTypeCount; ++t) {
            saved_[t] = EnemyFactoryGet(t);
            EnemyFactoryRegister(t, t == 20 ? nullptr : MakeZako);
        }
        new_CamCtrlMgr(root_);
        camera_ = CamMgr_GetCameraPtr(kCamGameCamera);
        camera_->SetPosition(0.0f, 0.0f, 0.0f);
        camera_->SetTarget(0.0f, 0.0f, 100.0f);
        new_PlayerMgr(root_);
        mgr_ = static_cast<CEnemyMgr*>(new_EnemyMgr(root_));
    }
    void TearDown() override {
        // The type classes' own entries stay for the tests that follow.
        for (int t = 0; t < kEnemyTypeCount; ++t) EnemyFactoryRegister(t, saved_[t]);
        StageWorld::TearDown();
    }
    EnemyFactoryFunc saved_[kEnemyTypeCount] = {};
    Zako* At(float x, float z, int type = 0, uint32_t flag = 0) {
        SEnemyCreateParam p = enemytest::Spawn(type, flag);
        p.basePos[0] = x;
        p.basePos[1] = 0.0f;
        p.basePos[2] = z;
        int slot = 0;
        while (slot < kEnemyZakoSlots && mgr_->m_pZako[slot]) ++slot;
        if (!mgr_->CreateZako(&p)) return nullptr;
        return static_cast<Zako*>(mgr_->m_pZako[slot]);
    }
    static void Play(int players) {
        for (int i = 0; i < 2; ++i) pPlayerMgr->players[i]->mode = (players >> i) & 1 ? kPlPlay : kPlWait;
    }
    // A shot-effect set of 31 trunks of 3 frames each for the players.
    void BloodSet() {
        WriteBank(kBloodBank, [](BankWriter* w) {
            w->AddChunk(0, WriteUbda(UbBurstTrunks(31, 3.0f)).bytes);
            w->AddChunk(0, WriteUbrs({}).bytes);
        });
        // The player manager owns its set.
        delete pPlayerMgr->effectData;
        pPlayerMgr->effectData = new CAvpDiamante(0);
        ASSERT_EQ(pPlayerMgr->effectData->Load(kBloodBank, 0, 1), 1);
    }
    static HitMsgParam Hit(int part, int player = 0) {
        HitMsgParam h = {};
        h.kind = kHitMsgDamage;
        h.player = player;
        h.part = part;
        h.dir[2] = 1.0f;
        return h;
    }

    QbCamera* camera_ = nullptr;
    CEnemyMgr* mgr_ = nullptr;
};

TEST(EnemyMgrFlat, WithoutAManagerEveryFunctionIsNeutral) {
    ASSERT_EQ(pEnemyMgr, nullptr);
    SEnemyCreateParam p = Spawn();
    KfVectorQXGL v = {1, 2, 3, 4};
    struct Case {
        const char* name;
        int got, want;
    };
    const Case ints[] = {
        {"CreateZako", EnemyMgr_CreateZako(&p), 0},      {"CreateBoss", EnemyMgr_CreateBoss(&p), 0},
        {"KillZakoAll", EnemyMgr_KillZakoAll(), 0},      {"ChangeModeAll", EnemyMgr_ChangeModeAll(7, ENEMYMODE_WAIT), 0},
        {"IsBeforeShutterMoveOK", EnemyMgr_IsBeforeShutterMoveOK(), 1},
        {"GetNumLynchPerson", EnemyMgr_GetNumLynchPerson(), 1},
        {"SetUpMissile", EnemyMgr_SetUpMissile(nullptr), -1}, {"GetNumMissileCnt", EnemyMgr_GetNumMissileCnt(), -1},
        {"ReleaseMissile", EnemyMgr_ReleaseMissile(0), 0},  {"SetDiamante", EnemyMgr_SetDiamante(0, 1, 0, 1), 0},
        {"GetNumAttack", EnemyMgr_GetNumAttack(), -1},      {"GetNumJump", EnemyMgr_GetNumJump(), -1},
        {"GetNumCatched", EnemyMgr_GetNumCatched(), -1},    {"GetNumPushDown", EnemyMgr_GetNumPushDown(), -1},
        {"GetNumPushDownAttack", EnemyMgr_GetNumPushDownAttack(), -1}, {"GetNumLynch", EnemyMgr_GetNumLynch(), 0},
        {"IsLynchSpanLong", EnemyMgr_IsLynchSpanLong(), 0}, {"IsAttackLock", EnemyMgr_IsAttackLock(), 0},
        {"SetPlayerDamage", EnemyMgr_SetPlayerDamage(0, 1, nullptr), 0},
        {"GetLynchEnemyCenter", EnemyMgr_GetLynchEnemyCenter(&v), 0},
        {"IsAnyZako", EnemyMgr_IsAnyZako(1), 0},           {"CanJumpAttack", EnemyMgr_CanJumpAttack(nullptr, &v), 0},
    };
    for (const Case& c : ints) EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_EQ(EnemyMgr_GetDistanceNearestZako(1), 100000000.0f);
    EXPECT_EQ(EnemyMgr_GetDiamante(0), nullptr);
    EXPECT_EQ(EnemyMgr_GetThrowingEnemyFrameNo(), 0.0f);
    EXPECT_EQ(EnemyMgr_GetBossNowHP(), 0.0f);
}

TEST_F(EnemyMgrTest, PoolsTakeTheLowestFreeSlot) {
    STAGE_WORLD_OR_SKIP();
    for (int i = 0; i < kEnemyZakoSlots; ++i) ASSERT_NE(At(float(i), 500.0f), nullptr) << i;
    SEnemyCreateParam p = Spawn();
    EXPECT_EQ(mgr_->CreateZako(&p), 0);
    CEnemyBase* gone = mgr_->m_pZako[37];
    gone->Kill();
    tasks_->ExecCleanUp();
    ASSERT_EQ(mgr_->m_pZako[37], nullptr);
    Zako* next = At(-1.0f, -1.0f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->poolSlot, 37);
    EXPECT_EQ(mgr_->m_pZako[37], next);

    // A boss type builds nothing as a zako; one boss at a time; an empty entry builds nothing.
    EXPECT_EQ(EnemyMgr_KillZakoAll(), 1);
    tasks_->ExecCleanUp();
    SEnemyCreateParam boss = Spawn(33);
    EXPECT_EQ(mgr_->CreateZako(&boss), 0);
    EXPECT_EQ(mgr_->CreateBoss(&boss), 1);
    EXPECT_EQ(mgr_->CreateBoss(&boss), 0);
    SEnemyCreateParam zako = Spawn(3);
    EXPECT_EQ(mgr_->CreateBoss(&zako), 0);
    SEnemyCreateParam empty = Spawn(20);
    EXPECT_EQ(mgr_->CreateZako(&empty), 0);

    // Projectile slots: 64, then -1; outside 0..63 nothing is released.
    for (int i = 0; i < kEnemyMissileSlots; ++i)
        EXPECT_EQ(EnemyMgr_SetUpMissile(reinterpret_cast<CMissile*>(&mgr_->m_pMissile[i])), i);
    EXPECT_EQ(EnemyMgr_SetUpMissile(reinterpret_cast<CMissile*>(mgr_)), -1);
    EXPECT_EQ(EnemyMgr_ReleaseMissile(64), 0);
    EXPECT_EQ(EnemyMgr_ReleaseMissile(-1), 0);
    EXPECT_EQ(EnemyMgr_ReleaseMissile(5), 1);
    EXPECT_EQ(EnemyMgr_ReleaseMissile(5), 0);
    for (CMissile*& m : mgr_->m_pMissile) m = nullptr;

    // Effect sets: slot 39 refused, a missing chunk leaves the slot empty.
    EXPECT_EQ(mgr_->SetDiamante(39, kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 0);
    EXPECT_EQ(mgr_->SetDiamante(2, kDtArenaEffectBank, 900, 901), 0);
    EXPECT_EQ(mgr_->GetDiamante(2), nullptr);
    EXPECT_EQ(mgr_->SetDiamante(2, kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    EXPECT_NE(mgr_->GetDiamante(2), nullptr);
    EXPECT_EQ(EnemyMgr_DeleteDiamanteAll(), 1);
    EXPECT_EQ(mgr_->GetDiamante(2), nullptr);
}

TEST_F(EnemyMgrTest, DamageSendsTheHitTheKillAndThePoints) {
    STAGE_WORLD_OR_SKIP();
    Play(1);
    CPlayer& pl = *pPlayerMgr->players[0];
    Zako* e = At(0.0f, 40.0f);
    ASSERT_NE(e, nullptr);
    e->hp = 1.0f;
    e->hpMax = 3.0f;
    const int score0 = pl.Score();
    const int hits0 = pl.stats[2][pl.Stage()];
    HitMsgParam h = Hit(3);
    e->SetSpecialDamage(&h, 1.5f, 7);
    EXPECT_EQ(e->hp, 0.0f);
    EXPECT_EQ(e->lastDamage, 1.5f);
    EXPECT_EQ(e->deaths, 1);
    EXPECT_EQ(pl.Score() - score0, 107);
    EXPECT_EQ(pl.stats[2][pl.Stage()] - hits0, 1);
    // A second hit on the dead enemy scores no kill.
    e->SetSpecialDamage(&h, 1.0f, 0);
    EXPECT_EQ(e->deaths, 1);
    EXPECT_EQ(pl.Score() - score0, 107);
    EXPECT_EQ(pl.stats[2][pl.Stage()] - hits0, 2);

    // A kill of an enemy of 1.0 hit points scores 10; a blast sends no counted hit.
    Zako* one = At(1.0f, 40.0f);
    one->hp = one->hpMax = 1.0f;
    HitMsgParam blast = Hit(-1);
    const int score1 = pl.Score(), hits1 = pl.stats[2][pl.Stage()];
    pl.talkTimer = 100.0f;  // message 8 counts while the player talks
    const int talks = pl.talkCount;
    one->SetDamage(&blast, 99.0f);  // the base costs exactly 1.0
    EXPECT_EQ(pl.Score() - score1, 10);
    EXPECT_EQ(pl.stats[2][pl.Stage()], hits1);
    EXPECT_EQ(pl.talkCount - talks, 1);
    one->damageEnable = 0;
    one->hp = 1.0f;
    one->SetDamage(&h, 1.0f);
    EXPECT_EQ(one->hp, 1.0f);

    one->hp = 0.5f;
    one->SetHeal(10.0f);
    EXPECT_EQ(one->hp, 1.0f);
}

TEST_F(EnemyMgrTest, HitsSplashBloodAndSound) {
    STAGE_WORLD_OR_SKIP();
    BloodSet();
    Zako* e = At(0.0f, 40.0f);
    // The hit sound of kind k is sheet 1, cue 10022 + 3 (k - 1) + a column of 0..2.
    for (int kind = 1; kind <= 6; ++kind) {
        ClearCues();
        HitMsgParam h = Hit(3);
        h.hitSe = kind;
        h.noPoint = 1;
        e->ColliHitMsg(&h);
        int played = 0;
        for (int col = 0; col < 3; ++col) played += Played((1 << 16) | (10022 + 3 * (kind - 1) + col));
        EXPECT_EQ(played, 1) << kind;
    }
    // A blast neither bleeds nor sounds.
    ClearCues();
    HitMsgParam blast = Hit(-1);
    blast.hitSe = 1;
    e->ColliHitMsg(&blast);
    EXPECT_EQ(mgr_->m_pBloodEffect[0], nullptr);

    // A hit 12 from the camera splashes 30 away along the line of sight; level 1 plays trunk 0.
    HitMsgParam h = Hit(3);
    h.pos[2] = 12.0f;
    e->ColliHitMsg(&h);
    CBloodEffect* b = mgr_->m_pBloodEffect[0];
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->m_Matrix[14], 30.0f, 1e-4f);
    EXPECT_NEAR(b->m_Matrix[12], 0.0f, 1e-5f);
    ASSERT_NE(b->m_pTrunk, nullptr);
    EXPECT_EQ(b->m_pTrunk->m_trunkNumber, 0u);

    // Level 9 plays trunk 27, 0 trunk 0; outside 0..14 no splash.
    struct Case {
        int level, trunk;
    };
    for (const Case k : {Case{9, 27}, Case{0, 0}, Case{14, 14}}) {
        const KfVectorQXGL at = {0, 0, 50, 1}, dir = {0, 0, 1, 1};
        CBloodEffect* s = new CBloodEffect(mgr_, nullptr, k.level, &at, &dir, 1.0f);
        ASSERT_NE(s->m_pTrunk, nullptr) << k.level;
        EXPECT_EQ(s->m_pTrunk->m_trunkNumber, unsigned(k.trunk)) << k.level;
        s->Kill();
    }
    const KfVectorQXGL at = {0, 0, 50, 1}, dir = {0, 0, 1, 1};
    CBloodEffect* bad = new CBloodEffect(mgr_, nullptr, 15, &at, &dir, 1.0f);
    EXPECT_EQ(bad->m_pTrunk, nullptr);
    bad->Kill();

    // The slot frees as the trunk ends, before the task tree deletes the splash.
    int frames = 0;
    for (; frames < 100 && mgr_->m_pBloodEffect[0]; ++frames) {
        b->Main();
        b->Post();
    }
    EXPECT_LT(frames, 10);
    EXPECT_EQ(mgr_->m_pBloodEffect[0], nullptr);
    EXPECT_TRUE(b->IsKilled());

    // With all 30 slots taken a hit still sounds.
    for (int i = 0; i < kEnemyBloodSlots; ++i) e->ColliHitMsg(&h);
    for (CBloodEffect* s : mgr_->m_pBloodEffect) EXPECT_NE(s, nullptr);
    ClearCues();
    h.hitSe = 2;
    e->ColliHitMsg(&h);
    int played = 0;
    for (int col = 0; col < 3; ++col) played += Played((1 << 16) | (10025 + col));
    EXPECT_EQ(played, 1);
    EXPECT_EQ(EnemyMgr_KillBloodEffect(), 1);
    for (CBloodEffect* s : mgr_->m_pBloodEffect) EXPECT_EQ(s, nullptr);
}

TEST_F(EnemyMgrTest, ASplashWhoseTrunkCannotStartFreesItsSlotAtOnce) {
    STAGE_WORLD_OR_SKIP();
    // The arena set has 13 trunks: level 9's trunk 27 is not among them.
    delete pPlayerMgr->effectData;
    pPlayerMgr->effectData = new CAvpDiamante(0);
    ASSERT_EQ(pPlayerMgr->effectData->Load(kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    const KfVectorQXGL at = {0, 0, 50, 1}, dir = {0, 0, 1, 1};
    CBloodEffect* s = new CBloodEffect(mgr_, &mgr_->m_pBloodEffect[3], 9, &at, &dir, 1.0f);
    EXPECT_EQ(mgr_->m_pBloodEffect[3], s);
    EXPECT_EQ(s->m_pTrunk, nullptr);
    s->Main();
    EXPECT_EQ(mgr_->m_pBloodEffect[3], nullptr);
    EXPECT_TRUE(s->IsKilled());
    // Without the players' set a splash stays (and shows nothing) until it is killed.
    delete pPlayerMgr->effectData;
    pPlayerMgr->effectData = nullptr;
    CBloodEffect* idle = new CBloodEffect(mgr_, &mgr_->m_pBloodEffect[4], 1, &at, &dir, 1.0f);
    idle->Main();
    EXPECT_EQ(mgr_->m_pBloodEffect[4], idle);
    EXPECT_EQ(EnemyMgr_KillBloodEffect(), 1);
    EXPECT_EQ(mgr_->m_pBloodEffect[4], nullptr);
}

TEST_F(EnemyMgrTest, TheNearestRuleAndTheSmallAnimalsThird) {
    STAGE_WORLD_OR_SKIP();
    Play(1);
    struct Case {
        float a, b;
        int bPasses;
    };
    for (const Case k : {Case{20.0f, 20.5f, 1}, Case{20.0f, 25.0f, 0}}) {
        EnemyMgr_KillZakoAll();
        tasks_->ExecCleanUp();
        Zako* near = At(0.0f, k.a);
        Zako* far = At(8.0f, std::sqrt(k.b * k.b - 64.0f));
        ASSERT_NEAR(far->GetDistance(), k.b, 1e-3f);
        EXPECT_EQ(mgr_->CanGetAttackPermission(near, 0, 1), 1);
        EXPECT_EQ(mgr_->CanGetAttackPermission(far, 0, 1), k.bPasses) << k.b;
    }
    // A forced attack is still refused while another attacks.
    Zako* near = static_cast<Zako*>(mgr_->m_pZako[0]);
    ASSERT_EQ(mgr_->GetAttackPermission(near, 0, 1), 1);
    EXPECT_EQ(mgr_->m_fAttackInterval, 30.0f);
    near->attacking = 1;
    Zako* other = static_cast<Zako*>(mgr_->m_pZako[1]);
    EXPECT_EQ(mgr_->CanGetAttackPermission(other, 1, 1), 0);

    // Small animals: with two attacking a third joins, with three a fourth is refused.
    mgr_->m_fAttackInterval = 0.0f;
    near->attacking = 0;
    Zako* animals[4];
    for (int i = 0; i < 4; ++i) animals[i] = At(30.0f + 8.0f * float(i), 60.0f, 30);
    animals[0]->attacking = animals[1]->attacking = 1;
    EXPECT_EQ(mgr_->CanGetAttackPermissionMini(animals[2], 0), 1);
    animals[2]->attacking = 1;
    EXPECT_EQ(mgr_->CanGetAttackPermissionMini(animals[3], 0), 0);
}

TEST_F(EnemyMgrTest, PushDownPlacesAndPermissions) {
    STAGE_WORLD_OR_SKIP();
    Play(1);
    pCamCtrlMgr->m_work->mode = 2;
    std::vector<Zako*> z;
    for (int i = 0; i < 5; ++i) z.push_back(At(-8.0f + 4.0f * float(i), 20.0f + float(i), 0, kEnemyFlagThrow));
    // The first pusher: farther than 15 and nearest.
    ASSERT_EQ(mgr_->GetPushDownPermission(z[0], 0), 1);
    EXPECT_EQ(z[0]->pushDown, 1);
    EXPECT_EQ(mgr_->m_fLynchSpanTimer, 180.0f);
    // Index 0 is refused once anyone pushes; -1 needs three pushers; 1 within reach.
    EXPECT_EQ(mgr_->CanGetPushDownPermission(z[1], 0), 0);
    EXPECT_EQ(mgr_->CanGetPushDownPermission(z[1], -1), 0);
    ASSERT_EQ(mgr_->GetPushDownPermission(z[1], 1), 1);
    EXPECT_EQ(mgr_->CanGetPushDownPermission(z[2], 1), 0);  // held
    ASSERT_EQ(mgr_->GetPushDownPermission(z[2], 2), 1);
    EXPECT_EQ(mgr_->CanGetPushDownPermission(z[3], -1), 1);

    // Without a camera position the place is refused with -1, not 0 (the first place).
    KfVectorQXGL out = {7, 7, 7, 1};
    CCamCtrlMgr* cam = pCamCtrlMgr;
    QbCamera* saved = cam->m_camera;
    cam->m_camera = nullptr;
    EXPECT_EQ(z[3]->GetPushDownPos(out), -1);
    EXPECT_EQ(out.x, 7.0f);
    cam->m_camera = saved;
    // Both places beside the first are held: refused.
    EXPECT_EQ(z[3]->GetPushDownPos(out), -1);
    z[2]->pushDown = 0;
    EXPECT_EQ(z[3]->GetPushDownPos(out), 2);
}

TEST_F(EnemyMgrTest, RisingCountsReachThePlayersOnce) {
    STAGE_WORLD_OR_SKIP();
    Play(1);
    Zako* a = At(0.0f, 30.0f);
    Zako* b = At(5.0f, 30.0f);
    a->catching = b->catching = 1;
    mgr_->Main();
    EXPECT_EQ(pPlayerMgr->caught, 1);
    EXPECT_EQ(mgr_->m_iPrevCatchNum, 2);
    pPlayerMgr->caught = 0;
    mgr_->Main();
    EXPECT_EQ(pPlayerMgr->caught, 0) << "no rise, no second catch";
    a->catching = b->catching = 0;
    mgr_->Main();
    EXPECT_EQ(mgr_->IsCatchEnd(), 0);

    // A push-down start: the players' struggle, camera mode 5 and the shake.
    a->pushDown = 1;
    mgr_->Main();
    EXPECT_EQ(pPlayerMgr->pushedDown, 1);
    EXPECT_EQ(pPlayerMgr->gauge, 5.0f);
    EXPECT_EQ(pPlayerMgr->gaugeMax, 10.0f);
    EXPECT_EQ(pPlayerMgr->catchType, 0x700);
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 5);
    const CCamCtrlMgr::CamCtrlWork& w = *pCamCtrlMgr->m_work;
    ASSERT_EQ(w.shakeActive, 1);
    EXPECT_FLOAT_EQ(w.shakeVector.y, -0.5f);
    EXPECT_FLOAT_EQ(w.shakeVector.z, 1.0f);
    EXPECT_EQ(w.shakeLength, 10.0f);
    EXPECT_EQ(w.shakeRoll, 1024);
    EXPECT_EQ(w.shakeType, 2);
    EXPECT_EQ(w.shakeDelay, 0.0f);
}

// A catch granted to the tutorial's grabber (spawn id 62) queues its subtitle set, the first
// line at once; other ids, and the direct catch, show none.
TEST_F(EnemyMgrTest, TheTutorialGrabbersCatchQueuesItsSubtitles) {
    STAGE_WORLD_OR_SKIP();
    new_SubTitleMgr(root_);
    ASSERT_NE(pSubTitleMgr, nullptr);
    ModeCtrl_SetMainMode(5);  // the tutorial grants every catch
    Zako* other = At(0.0f, 30.0f);
    other->spawnId = 61;
    ASSERT_EQ(mgr_->GetCatchPermission(other), 1);
    EXPECT_EQ(pSubTitleMgr->entries[0].active, 0) << "not the grabber";
    Zako* grabber = At(3.0f, 30.0f);
    grabber->spawnId = 62;
    ASSERT_EQ(mgr_->GetCatchPermission(grabber), 1);
    for (int i = 0; i < kSubTitleTextSetCount; ++i) {
        const CSubTitleMgr::TEXT_BUF& e = pSubTitleMgr->entries[i];
        EXPECT_EQ(e.active, 1) << i;
        EXPECT_EQ(e.textIndex, SubTitleTextSet[i].text) << i;
        EXPECT_EQ(e.time, SubTitleTextSet[i].time) << i;
        EXPECT_EQ(e.voice, SubTitleTextSet[i].voice) << i;
    }
    EXPECT_EQ(pSubTitleMgr->entries[kSubTitleTextSetCount].active, 0);
    STMgr_Clear();
    // The direct catch of the same grabber outside the tutorial queues nothing.
    ModeCtrl_SetMainMode(8);
    mgr_->m_bDirectCatch = 1;
    mgr_->m_pDirectCatchEnemy = grabber;
    ASSERT_EQ(mgr_->GetCatchPermission(grabber), 1);
    EXPECT_EQ(pSubTitleMgr->entries[0].active, 0);
    mgr_->m_bDirectCatch = 0;
    mgr_->m_pDirectCatchEnemy = nullptr;
    ModeCtrl_SetMainMode(0);
}

TEST_F(EnemyMgrTest, PushingApartMovesTheLighterOnly) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        int wa, wb;
        float moveA, moveB;  // of the overlap times the step
    };
    for (const Case k : {Case{1, 3, 0.08f, 0.0f}, Case{3, 1, 0.0f, 0.08f}, Case{2, 2, 0.04f, 0.04f}, Case{8, 8, 0, 0}}) {
        EnemyMgr_KillZakoAll();
        tasks_->ExecCleanUp();
        Zako* a = At(0.0f, 40.0f);
        Zako* b = At(1.0f, 40.0f);
        a->hajikiClass = b->hajikiClass = 1;
        a->hajikiType = k.wa;
        b->hajikiType = k.wb;
        const float overlap = 0.75f * 4.5f * 2.0f - 1.0f;
        mgr_->MainOut();
        EXPECT_NEAR(a->basePos.x, -k.moveA * overlap, 1e-5f) << k.wa << "/" << k.wb;
        EXPECT_NEAR(b->basePos.x, 1.0f + k.moveB * overlap, 1e-5f) << k.wa << "/" << k.wb;
    }
    // Three in a row: A's second push starts from where its first left it.
    EnemyMgr_KillZakoAll();
    tasks_->ExecCleanUp();
    Zako* a3 = At(0.0f, 40.0f);
    Zako* b3 = At(1.0f, 40.0f);
    Zako* c3 = At(-1.0f, 40.0f);
    for (Zako* z : {a3, b3, c3}) z->hajikiClass = 1, z->hajikiType = 1;
    mgr_->MainOut();
    // (A, B): 0.04 x 5.75 each way; (A, C) from A at -0.23: 0.04 x 5.98; (B, C): 0.04 x 4.2808.
    EXPECT_NEAR(a3->basePos.x, -0.23f + 0.2392f, 1e-5f);
    EXPECT_NEAR(c3->basePos.x, -1.2392f - 0.171232f, 1e-5f);
    EXPECT_NEAR(b3->basePos.x, 1.23f + 0.171232f, 1e-5f);
    // Free-class zako at one place stay where they are (and finite).
    EnemyMgr_KillZakoAll();
    tasks_->ExecCleanUp();
    Zako* a = At(3.0f, 40.0f);
    Zako* b = At(3.0f, 40.0f);
    a->hajikiClass = b->hajikiClass = 2;
    mgr_->MainOut();
    EXPECT_EQ(a->basePos.x, 3.0f);
    EXPECT_TRUE(std::isfinite(b->basePos.x));
    b->basePos.x = 5.0f;
    mgr_->MainOut();
    EXPECT_NEAR(a->basePos.x, 3.0f - 0.25f * (9.0f - 2.0f), 1e-5f);
}

// Every pair of a crowd in slot order, each push from where the earlier ones left the pair.
void PushApartEveryPair(CEnemyMgr& m, float step) {
    for (int i = 0; i < kEnemyZakoSlots; ++i)
        for (int k = i + 1; k < kEnemyZakoSlots; ++k) {
            CEnemyBase *a = m.m_pZako[i], *b = m.m_pZako[k];
            if (!a || !b || a->hajikiClass != b->hajikiClass) continue;
            if (a->hajikiClass == 1 && a->hp > 0.0f && b->hp > 0.0f) {
                KfVectorQXGL pa, pb, base;
                a->GetPos(pa);
                b->GetPos(pb);
                KfVectorQXGL d = pb - pa;
                d.y = d.w = 0.0f;
                const float r = 0.75f * a->capsule.radius + 0.75f * b->capsule.radius, len = KfGetVectorScalar(&d);
                if (!(len > 0.0f && len < r)) continue;
                const KfVectorQXGL p = d * ((r - len) / len * step * (a->hajikiType == b->hajikiType ? 0.04f : 0.08f));
                if (b->hajikiType < 8 && b->hajikiType <= a->hajikiType) {
                    b->GetBasePos(base);
                    base = base + p;
                    b->SetBasePosQuick(base);
                }
                if (a->hajikiType < 8 && a->hajikiType <= b->hajikiType) {
                    a->GetBasePos(base);
                    base = base - p;
                    a->SetBasePosQuick(base);
                }
            } else if (a->hajikiClass == 2 && a->hajikiEnable && b->hajikiEnable && a->mode != ENEMYMODE_END) {
                KfVectorQXGL d = a->basePos - b->basePos;
                d.w = 0.0f;
                const float r = a->capsule.radius + b->capsule.radius, len = KfGetVectorScalar(&d);
                if (!(len > 0.0f && len < r)) continue;
                const KfVectorQXGL mv = d * (0.25f * (r - len) / len);
                a->basePos = a->basePos + mv;
                b->basePos = b->basePos - mv;
            }
        }
}

TEST_F(EnemyMgrTest, ACrowdIsPushedApartAsPairByPairInSlotOrder) {
    STAGE_WORLD_OR_SKIP();
    // A dense crowd of both classes, mixed weights, radii, heights, dead and ending members.
    std::vector<Zako*> crowd;
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < 300; ++i) {
        Zako* z = At(float(next() % 4000) * 0.01f - 20.0f, 30.0f + float(next() % 3000) * 0.01f);
        ASSERT_NE(z, nullptr);
        z->basePos.y = float(next() % 300) * 0.01f;
        z->hajikiClass = int(next() % 3);
        z->hajikiType = 1 + int(next() % 9);
        z->hajikiEnable = next() % 8 != 0;
        z->capsule.radius = 2.0f + float(next() % 500) * 0.01f;
        if (next() % 10 == 0) z->hp = 0.0f;
        if (next() % 10 == 0) z->mode = ENEMYMODE_END;
        crowd.push_back(z);
    }
    std::vector<KfVectorQXGL> start;
    for (Zako* z : crowd) start.push_back(z->basePos);
    std::vector<KfVectorQXGL> want;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < crowd.size(); ++i) crowd[i]->basePos = start[i];
        if (round == 0) {
            PushApartEveryPair(*mgr_, FrameRateMgr_GetDiffByVcntf());
            for (Zako* z : crowd) want.push_back(z->basePos);
        } else {
            mgr_->MainOut();
        }
    }
    int moved = 0;
    for (size_t i = 0; i < crowd.size(); ++i) {
        moved += crowd[i]->basePos.x != start[i].x;
        ASSERT_EQ(crowd[i]->basePos.x, want[i].x) << i;
        ASSERT_EQ(crowd[i]->basePos.y, want[i].y) << i;
        ASSERT_EQ(crowd[i]->basePos.z, want[i].z) << i;
    }
    EXPECT_GT(moved, 100);
}

TEST(EnemyMgrFlat, SouthpawSwapsTheHitDirection) {
    struct Case {
        int in, out;
    };
    for (const Case k : {Case{3, 2}, Case{2, 3}, Case{7, 8}, Case{8, 7}, Case{5, 5}, Case{0, 0}})
        EXPECT_EQ(CEnemyMgr::SouthpawDirection(k.in), k.out) << k.in;
}

TEST_F(EnemyMgrTest, BehindAClosedShutterOnlyWaitingOrStrongRequestsPass) {
    STAGE_WORLD_OR_SKIP();
    Zako* e = At(0.0f, 20.0f, 0, kEnemyFlagShutterWait);
    Zako* free = At(5.0f, 20.0f);
    EnemyMgr_BeforeShutterMoveDisable();
    EXPECT_EQ(EnemyMgr_IsBeforeShutterMoveOK(), 0);
    EXPECT_EQ(EnemyMgr_NumZakoCntBeforeShutter(), 1);
    struct Case {
        ENEMYMODEDEF mode;
        STATELVDEF level;
        int accepted;
    };
    for (const Case k : {Case{ENEMYMODE_WAIT, STATELV_NORMAL, 1}, Case{ENEMYMODE_WALK, STATELV_NORMAL, 0},
                         Case{ENEMYMODE_WALK, STATELV_LYNCH, 0}, Case{ENEMYMODE_WALK, STATELV_CATCH, 1}}) {
        e->mode = k.mode;
        e->stateLevel = STATELV_NONE;
        EXPECT_EQ(e->SetState(ZXALL_RUN, k.level), k.accepted) << k.mode << " " << k.level;
    }
    free->mode = ENEMYMODE_WALK;
    EXPECT_EQ(free->SetState(ZXALL_RUN, STATELV_NORMAL), 1);
    EnemyMgr_BeforeShutterMoveEnable();
    e->stateLevel = STATELV_NONE;
    EXPECT_EQ(e->SetState(ZXALL_RUN, STATELV_NORMAL), 1);
    EnemyMgr_BeforeShutterAllVanish();
    EXPECT_TRUE(e->IsKilled());
    EXPECT_FALSE(free->IsKilled());
}

TEST_F(EnemyMgrTest, EffectPlayersPlayASetTrunkAndGoWhenItEnds) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_EQ(mgr_->SetDiamante(4, kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    CEnemyEffectMgr* fx = static_cast<CEnemyEffectMgr*>(new_EnemyEffectMgr(root_));
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    m[13] = 7.0f;
    CEffectPlayer* ground = fx->CreateEffect(4, 2, &m, kEffectGround);
    ASSERT_NE(ground->m_pTrunk, nullptr);
    EXPECT_EQ(ground->m_pTrunk->m_trunkNumber, 2u);
    EXPECT_EQ(ground->m_Matrix[13], 0.05f);
    CEffectPlayer* none = fx->CreateEffect(9, 0, &m, 0);  // an empty set slot plays nothing
    EXPECT_EQ(none->m_pTrunk, nullptr);
    none->MainOut();
    EXPECT_TRUE(none->IsKilled());
    Zako* e = At(0.0f, 30.0f);
    CEffectPlayer* rider = fx->CreateCoordinateEffect(e, 4, 1, nullptr, 0);
    EXPECT_EQ(rider->m_parent, e);
    int frames = 0;
    while (!ground->IsKilled() && frames < 100) {
        ground->MainOut();
        ++frames;
    }
    EXPECT_GE(frames, 30);  // the arena bursts last 30 frames
    EXPECT_LT(frames, 40);
    EnemyEffectMgr_CleanUpAllEffects();
    EXPECT_TRUE(none->IsKilled());
    EXPECT_FALSE(rider->IsKilled());
}

TEST_F(EnemyMgrTest, CentresDistancesAndTargets) {
    STAGE_WORLD_OR_SKIP();
    Zako* a = At(-10.0f, 30.0f);
    Zako* b = At(10.0f, 50.0f, 0, kEnemyFlagTarget1P);
    KfVectorQXGL c;
    // Range 0, not strict: weights 0.1, squared to 0.01 for a one-player zako.
    ASSERT_EQ(mgr_->GetEnemyCenter(&c, 0.0f, 0, 0), 1);
    EXPECT_NEAR(c.x, (-10.0f * 0.1f + 10.0f * 0.01f) / 0.11f, 1e-4f);
    EXPECT_EQ(mgr_->GetEnemyCenter(&c, 0.0f, 1, 0), 0);
    EXPECT_FLOAT_EQ(EnemyMgr_GetDistanceNearestZako(0), std::sqrt(100.0f + 900.0f));
    a->hp = b->hp = 0.0f;
    EXPECT_EQ(EnemyMgr_GetDistanceNearestZako(0), 100000000.0f);
    EXPECT_EQ(EnemyMgr_IsAnyZako(1), 0);
    EXPECT_EQ(EnemyMgr_IsAnyZako(0), 1);

    // One lyncher at 150: its weight is held at 0.1, the centre is its own.
    Zako* far = At(0.0f, 150.0f);
    far->mode = ENEMYMODE_LYNCH;
    ASSERT_EQ(EnemyMgr_GetLynchEnemyCenter(&c), 1);
    EXPECT_FLOAT_EQ(c.z, 150.0f);
    EXPECT_EQ(EnemyMgr_GetNumLynch(), 1);

    // Both players in play, camera mode 2: undecided zako are split at once.
    Play(3);
    EnemyMgr_KillZakoAll();
    tasks_->ExecCleanUp();
    Zako* left = At(-30.0f, 20.0f);
    Zako* right = At(30.0f, 20.0f);
    pCamCtrlMgr->m_work->mode = 2;
    mgr_->Main();
    // Seen from the camera looking along +z, player 0 stands on its left, that is at +x.
    KfVectorQXGL p0;
    pPlayerMgr->GetPlayerPosition(&p0, 0, 1.0f, 0);
    ASSERT_GT(p0.x, 0.0f);
    EXPECT_EQ(right->targetPlayer, 0);
    EXPECT_EQ(left->targetPlayer, 1);
    EXPECT_EQ(mgr_->m_fTargetTimer, 90.0f);
}

TEST_F(EnemyMgrTest, AThrowTurnsIntoALynchOfThree) {
    STAGE_WORLD_OR_SKIP();
    Play(1);
    pCamCtrlMgr->m_work->mode = 2;
    Zako* thrower = At(0.0f, 20.0f, 0, kEnemyFlagThrow);
    thrower->throwRate = 1.0f;
    Zako* p1 = At(-12.0f, 25.0f);
    Zako* p2 = At(12.0f, 25.0f);
    for (Zako* z : {thrower, p1, p2}) z->enemyKind = 3;
    EXPECT_EQ(mgr_->LetsLynch(thrower, 1), 0);  // only the thrower lynches
    ASSERT_EQ(mgr_->GetThrowingPermission(thrower, 1), 1);
    EXPECT_EQ(EnemyMgr_IsThrowing(), 1);
    // The zako's mode handlers refuse LYNCH, so each placed zako falls back to WAIT.
    ASSERT_EQ(mgr_->LetsLynch(thrower, 1), 1);
    EXPECT_EQ(EnemyMgr_IsThrowing(), 0);
    EXPECT_EQ(EnemyMgr_GetNumLynchPerson(), 3);
    EXPECT_NEAR(thrower->basePos.z, 14.5f, 1e-4f);
    EXPECT_NEAR(thrower->basePos.x, 0.0f, 1e-4f);
    // The partners stand 7.5 to either side and 2.25 farther from the players.
    EXPECT_NEAR(std::fabs(p1->basePos.x), 7.5f, 1e-4f);
    EXPECT_NEAR(p1->basePos.z, 14.5f + 2.25f, 1e-4f);
    EXPECT_NEAR(p1->basePos.x + p2->basePos.x, 0.0f, 1e-4f);
}

TEST_F(EnemyMgrTest, AZakoSpawnedAfterACrossFadeStartOutlivesItsFinish) {
    STAGE_WORLD_OR_SKIP();
    Zako* old = At(0.0f, 20.0f);
    EnemyMgr_StartCrossFade();
    Zako* fresh = At(5.0f, 20.0f);
    EXPECT_EQ(old->crossFadeEnv, 0);
    EXPECT_EQ(fresh->crossFadeEnv, 1);
    EnemyMgr_FinishCrossFade();
    EXPECT_TRUE(old->IsKilled());
    EXPECT_FALSE(fresh->IsKilled());
}

}  // namespace

namespace {

// The walk rule by GetPos over every other zako, without any shortcut.
int WalkByPass(CEnemyMgr& m, CEnemyBase* e, WALKPERMISSIONTYPE type, float scale) {
    KfVectorQXGL pe, po;
    e->GetPos(pe);
    const KfVectorQXGL f = {KfSin(e->rot.y), 0.0f, KfCos(e->rot.y), 0.0f};
    const KfVectorQXGL s = {KfSin(e->rot.y + 0x4000), 0.0f, KfCos(e->rot.y + 0x4000), 0.0f};
    for (CEnemyBase* o : m.m_pZako) {
        if (!o || o == e || !(o->hp > 0.0f || o->drawAlpha < 0.0f)) continue;
        o->GetPos(po);
        KfVectorQXGL u = po - pe;
        u.w = 0.0f;
        if (!(KfGetVectorScalar(&u) < (e->capsule.radius + o->capsule.radius) * scale)) continue;
        u.y = 0.0f;
        if (!(KfGetVectorScalar(&u) > 0.0f)) continue;
        KfNormalizeVector(&u, &u);
        const bool side = type == WALKPERMISSION_LEFT || type == WALKPERMISSION_RIGHT;
        const float dot = KfInnerProduct(&u, side ? &s : &f);
        if (type == WALKPERMISSION_FRONT || type == WALKPERMISSION_LEFT ? dot > KfSin(0x3000) : dot < KfSin(0xB000))
            return 0;
    }
    return 1;
}

float NearestByPass(CEnemyMgr& m) {
    KfVectorQXGL cam, pos;
    if (!CamCtrlMgr_GetCamPosition(&cam)) return kEnemyNoDistance;
    float best = kEnemyNoDistance;
    for (CEnemyBase* e : m.m_pZako)
        if (e && e->hp > 0.0f) {
            e->GetPos(pos);
            KfVectorQXGL d = pos - cam;
            d.w = 0.0f;
            best = std::fmin(best, KfGetVectorScalar(&d));
        }
    return best;
}

}  // namespace

// A dense crowd that moves between any two queries: teleports, position requests, root heights,
// radii, deaths (fading or not), zako that go and come; every walk check and nearest distance
// answers as the rule over every zako does.
TEST_F(EnemyMgrTest, WalkChecksAndTheNearestDistanceFollowACrowdThatMoves) {
    STAGE_WORLD_OR_SKIP();
    uint32_t rng = 99u;
    auto next = [&rng] {
        rng = rng * 1664525u + 1013904223u;
        return rng >> 8;
    };
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * float(next() % 10000) / 10000.0f; };
    constexpr int kCrowd = 160;
    for (int i = 0; i < kCrowd; ++i) At(uniform(-20.0f, 20.0f), uniform(10.0f, 50.0f))->rot.y = int(next() & 0xFFFF);
    int refused = 0, granted = 0;
    for (int step = 0; step < 4000; ++step) {
        CEnemyBase* o = mgr_->m_pZako[next() % kCrowd];
        if (!o) {
            At(uniform(-20.0f, 20.0f), uniform(10.0f, 50.0f));
            continue;
        }
        KfVectorQXGL to = {uniform(-20.0f, 20.0f), uniform(-1.0f, 1.0f), uniform(10.0f, 50.0f), 1.0f};
        switch (next() % 10) {
        case 0: o->SetBasePosQuick(to); break;  // a teleport
        case 1: o->SetPos(to, next() % 2); break;
        case 2: o->SetBasePos(to); break;
        case 3: o->posRequest = 0; break;
        case 4: o->rootHeight = uniform(-2.0f, 2.0f); break;
        case 5: o->capsule.radius = uniform(0.5f, 9.0f); break;
        case 6:
            o->hp = next() % 2 ? 0.0f : 1.0f;
            o->drawAlpha = next() % 2 ? -0.5f : 0.5f;
            break;
        case 7: o->basePos.x += uniform(-3.0f, 3.0f); break;
        case 8: {
            // Gone while the frame runs; an enemy outside the pool takes its place row, so the
            // zako that refills the slot has another.
            delete o;
            SEnemyCreateParam p = Spawn();
            new Zako(root_, &p, nullptr);
            break;
        }
        default: o->rot.y = int(next() & 0xFFFF);
        }
        CEnemyBase* e = mgr_->m_pZako[next() % kCrowd];
        if (!e) continue;
        const WALKPERMISSIONTYPE type = WALKPERMISSIONTYPE(next() % 4);
        const float scale = 0.5f + float(next() % 4) * 0.5f;
        const int walk = mgr_->GetWalkPermission(e, type, scale);
        ASSERT_EQ(walk, WalkByPass(*mgr_, e, type, scale)) << "step " << step;
        (walk ? granted : refused)++;
        ASSERT_EQ(mgr_->NearestDistance(0), NearestByPass(*mgr_)) << "step " << step;
    }
    EXPECT_GT(refused, 400);
    EXPECT_GT(granted, 400);
}
