// The side-stepping zombie on its own bank 206 with effect set 13: the distance band, the shot
// watch on a screen whose rectangle does not start at the origin, the dodge to one side only,
// the hide window of the side step, the special-attack park, the claw's hit frames, the grab's
// leap, strike and refusal, and the car rider's boarding, attacks and getting off.
#include "game/effects/avp_diamante.h"
#include "utility/ulfrex/ufk_trunk.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/kf_vorn/kf_math.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/game_math.h"
#include "game/director/mode_ctrl.h"
#include "game/enemies/zn/zn09a.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/cars.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_screen.h"
#include "tests/game/enemy/zako_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_zn09.h"

namespace zakotest {
namespace {

constexpr int kType = 13;
constexpr int kMainModeDemo = 6;
constexpr int kBoardingCue = 0x6000a;

class Zn09a : public ZakoWorld {
protected:
    void SetUp() override {
        ZakoWorld::SetUp();
        if (!ready_) return;
        WriteBank(kDtSideStepperBank, [](BankWriter* w) { DtSideStepperContent(kDtSideStepperBank, w); });
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        camera->SetPosition(0.0f, kHipsHeight, 0.0f);
        camera->SetTarget(0.0f, kHipsHeight, -10.0f);
        gun_ = static_cast<CGunMgr*>(new_GunMgr(root_));
        new_PlayerMgr(root_);
        mgr_ = static_cast<CEnemyMgr*>(new_EnemyMgr(root_));
        ModeCtrl_SetMainMode(kMainModeDemo);
        P(0).mode = kPlPlay;
        P(0).life = 5;
        ASSERT_EQ(mgr_->SetDiamante(kDtSideStepperEffectSet, kDtSideStepperBank, kDtSideStepperEffect,
                                    kDtSideStepperEffectResource),
                  1);
    }

    CPlayer& P(int p) { return *pPlayerMgr->players[p]; }
    // A side-stepper d ahead of the camera (x across) facing it, old enough to be granted
    // walks; its grab draws never succeed.
    CZN09AAI* At(float d, ENEMYSTATEDEF state, float x = 0.0f, uint32_t flag = 0) {
        SEnemyCreateParam p = Spawn(kType, flag, {x, 0.0f, -d, 1.0f});
        p.id = 1;
        p.state = state;
        p.rot[1] = KfArcTan2(-x, d) & 0xFFFF;
        int slot = 0;
        while (slot < kEnemyZakoSlots && mgr_->m_pZako[slot]) ++slot;
        if (!EnemyMgr_CreateZako(&p)) return nullptr;
        CZN09AAI* z = dynamic_cast<CZN09AAI*>(mgr_->m_pZako[slot]);
        if (z) {
            z->catchRate = 0.0f;
            z->lifeTime = 1000.0f;
        }
        return z;
    }
    void Frame() {
        P(0).invincibleTimer = P(1).invincibleTimer = 0.0f;
        Step();
    }
    void Clear() {
        for (CEnemyBase*& e : mgr_->m_pZako) delete e;
        mgr_->m_pAttackEnemy = nullptr;
        mgr_->m_fAttackInterval = 0.0f;
    }
    // Player p fired this frame with the gun at byte x across the screen.
    void Fire(int p, int x) {
        gun_->input[p].x = uint8_t(x);
        gun_->input[p].y = 128;
        P(p).shotThisFrame = 1;
    }

    CGunMgr* gun_ = nullptr;
    CEnemyMgr* mgr_ = nullptr;
};

TEST_F(Zn09a, IsWithinADistanceOnlyInsideTheTolerance) {
    ZAKO_WORLD_OR_SKIP();
    const struct {
        float d;
        int in;
    } cases[] = {{45.0f, 0}, {45.01f, 1}, {50.0f, 1}, {54.99f, 1}, {55.0f, 0}};
    for (const auto& c : cases) {
        CZN09AAI* z = At(c.d, ZN09A_WAIT_BUSY);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->IsInDistance(50.0f), c.in) << c.d;
        Clear();
    }
}

// The screen rectangle starts at x = 200; its centre, where the zombie straight ahead projects,
// is moved so that the zombie stands at `at` of the rectangle's width. A gun at byte 0 aims at
// 0.0, one at byte 255 at 1.0.
TEST_F(Zn09a, TheShotWatchMeasuresFromTheRectanglesOriginAndThePlayerOneDecides) {
    ZAKO_WORLD_OR_SKIP();
    QbScreen* screen = CamMgr_GetScreenPtr(5);
    float x0, y0, x1, y1;
    screen->GetRect(&x0, &y0, &x1, &y1);
    const float w = x1 - x0;
    screen->SetRect(200.0f, y0, 200.0f + w, y1);
    struct Case {
        const char* what;
        int now;     // players in play: 0, or 2 for both
        float at;    // the zombie across the screen
        int gun[2];  // byte across the screen, -1 not fired
        int aimed;
        float offset;
    };
    const Case cases[] = {
        {"0.149 right of the shot", 0, 0.149f, {0, -1}, 1, 0.149f},
        {"0.15 right of the shot", 0, 0.15f, {0, -1}, 0, 0.0f},
        {"0.149 left of the shot", 0, 0.851f, {255, -1}, 1, 0.851f - 1.0f},
        {"0.1505 left of the shot", 0, 0.8495f, {255, -1}, 0, 0.0f},
        {"player 1 out of play is not read", 0, 0.5f, {-1, 128}, 0, 0.0f},
        {"both fire: player 1's offset", 2, 0.5f, {100, 150}, 1, 0.5f - 150 / 255.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P(1).mode = c.now == 2 ? kPlPlay : kPlWait;
        P(1).life = 5;
        ASSERT_EQ(pPlayerMgr->GetNowPlayer(0), c.now);
        screen->SetCenter(200.0f + c.at * w, (y0 + y1) * 0.5f);
        CZN09AAI* z = At(60.0f, ZN09A_WAIT_BUSY);
        ASSERT_NE(z, nullptr);
        float x, y;
        ASSERT_EQ(z->ProjectOnScreen(&x, &y), 1);
        EXPECT_FLOAT_EQ(x, c.at);
        z->m_aimOffset = 0.0f;
        for (int p = 0; p < 2; ++p) {
            P(p).shotThisFrame = 0;
            if (c.gun[p] >= 0) Fire(p, c.gun[p]);
        }
        z->Post();
        EXPECT_EQ(z->m_aimed, c.aimed);
        EXPECT_FLOAT_EQ(z->m_aimOffset, c.offset);
        Clear();
    }
    P(1).mode = kPlWait;
}

// The decision enters its states through the mode entries and leaves the generic mode as it
// was, so the hit reaction, the damage recovery and the shutter rule go by that mode, not by
// the state just asked for.
TEST_F(Zn09a, TheDecisionRequestsItsStatesWithoutWritingTheMode) {
    ZAKO_WORLD_OR_SKIP();
    enum Step { kAttack, kKeepDistance, kWhole };
    struct Case {
        const char* what;
        Step step;
        float d, approach;
        int next;
    };
    const Case cases[] = {
        {"within the attack's reach", kAttack, 20.0f, 20.0f, ZN09A_ATTACK},
        {"nearer than its distance: back", kKeepDistance, 30.0f, 40.0f, ZN09A_STEP_BACK},
        {"a new plan: walk", kWhole, 60.0f, 100.0f, ZN09A_WALK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZN09AAI* z = At(c.d, ZN09A_WAIT_BUSY);
        ASSERT_NE(z, nullptr);
        z->m_attackInfo.attackDist = 20.0f;
        z->m_approachDistance = c.approach;
        z->m_moveCount = 0;
        const ENEMYMODEDEF mode = z->mode, prev = z->prevMode;
        if (c.step == kAttack) {
            EXPECT_EQ(z->SetNextMode_Attack(), 1);
        } else if (c.step == kKeepDistance) {
            EXPECT_EQ(z->SetNextMode_MoveBaseDistance(), 1);
        } else {
            z->SetNextMode();
        }
        EXPECT_EQ(z->nextState, c.next);
        EXPECT_EQ(z->mode, mode);
        EXPECT_EQ(z->prevMode, prev);
        Clear();
    }
}

TEST_F(Zn09a, ADodgeStepsAwayFromTheShotAndTriesNoOtherSide) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        const char* what;
        float offset;
        bool blockRight, blockFront;
        int next;  // -1 nothing requested
    };
    const Case cases[] = {
        {"left of the shot: to its right", -0.05f, false, false, ZN09A_STEP_RIGHT},
        {"right of the shot: to its left", 0.05f, false, false, ZN09A_STEP_LEFT},
        {"its right blocked: the side run", -0.05f, true, false, ZN09A_RUN_RIGHT},
        {"right and ahead blocked: nothing", -0.05f, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZN09AAI* z = At(60.0f, ZN09A_WAIT_BUSY);
        ASSERT_NE(z, nullptr);
        // Facing the camera (+z), its right is -x.
        if (c.blockRight) At(60.0f, ZN09A_WAIT_BUSY, -4.0f);
        if (c.blockFront) At(56.0f, ZN09A_WAIT_BUSY);
        z->m_aimed = 1;
        z->m_aimOffset = c.offset;
        EXPECT_EQ(z->SetNextMode_AimToStep(), c.next >= 0 ? 1 : 0);
        EXPECT_EQ(z->stateLevel, c.next >= 0 ? STATELV_NORMAL : STATELV_NONE);
        if (c.next >= 0) {
            EXPECT_EQ(z->nextState, c.next);
        }
        Clear();
    }
}

TEST_F(Zn09a, AShotLineThatHitsDodgesToARandomSide) {
    ZAKO_WORLD_OR_SKIP();
    int left = 0, right = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Kov4RandomSeed(seed * 0x9E3779B97F4A7C15ull);
        CZN09AAI* z = At(60.0f, ZN09A_WAIT_BUSY);
        ASSERT_NE(z, nullptr);
        z->m_aimOffset = 0.3f;
        HitMsgParam hit = Hit(kHumanNodeChest, 0, 0, -1);
        hit.kind = 5;
        z->ColliHitMsg(&hit);
        EXPECT_EQ(z->m_aimed, 1);
        EXPECT_EQ(z->m_aimOffset, 0.0f);
        ASSERT_EQ(z->SetNextMode_AimToStep(), 1);
        EXPECT_EQ(std::fabs(z->m_aimOffset), 0.1f);
        left += z->nextState == ZN09A_STEP_LEFT;
        right += z->nextState == ZN09A_STEP_RIGHT;
        Clear();
    }
    EXPECT_EQ(left + right, 8);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(Zn09a, ASideStepHidesTheModelFrom2To13AndShowsItWhenAnotherMotionStarts) {
    ZAKO_WORLD_OR_SKIP();
    CZN09AAI* z = At(60.0f, ZN09A_WAIT_BUSY);
    ASSERT_NE(z, nullptr);
    z->ChangeMoveMotion(CZN09AAI::kMoveStepLeft);
    ASSERT_EQ(z->m_stepEffectActive, 1);
    ASSERT_NE(z->m_effect.m_pTrunk, nullptr) << "set 13's trunk 0 plays";
    EXPECT_EQ(z->m_stepEffectMotion, 15);
    // The timer after this frame's step of 1.0.
    const struct {
        float timer;
        int hidden;
    } cases[] = {{1.99f, 0}, {2.0f, 1}, {7.0f, 1}, {13.0f, 1}, {13.01f, 0}};
    for (const auto& c : cases) {
        z->m_stepEffectTimer = c.timer - 1.0f;
        z->EffectMain();
        EXPECT_EQ(z->hidden, c.hidden) << c.timer;
    }
    z->m_stepEffectTimer = 5.0f;
    z->EffectMain();
    ASSERT_EQ(z->hidden, 1);
    z->ChangeMoveMotion(CZN09AAI::kMoveWait);
    z->EffectMain();
    EXPECT_EQ(z->hidden, 0) << "the wait started: shown at once";
    EXPECT_EQ(z->m_stepEffectActive, 0);

    // Without the effect set a step neither plays nor hides (the set goes after the zombie that
    // plays on it).
    Clear();
    mgr_->DeleteDiamante(kDtSideStepperEffectSet);
    z = At(60.0f, ZN09A_WAIT_BUSY);
    ASSERT_NE(z, nullptr);
    z->ChangeMoveMotion(CZN09AAI::kMoveStepRight);
    EXPECT_EQ(z->m_stepEffectActive, 0);
    EXPECT_EQ(z->m_effect.m_pTrunk, nullptr);
    z->m_stepEffectTimer = 5.0f;
    z->EffectMain();
    EXPECT_EQ(z->hidden, 0);
}

// Back into view: toward the point 50 ahead of the camera (0, 10, -50), seen from the zombie
// facing +z: ahead or behind within 5 across, else a side step to the side it lies on.
TEST_F(Zn09a, SteppingBackIntoViewHeadsForThePoint50AheadOfTheCamera) {
    ZAKO_WORLD_OR_SKIP();
    const struct {
        float x, z;
        int motion;
    } cases[] = {
        {0.0f, -80.0f, 13},  // ahead: the run
        {4.0f, -80.0f, 13},  // 4 across still ahead
        {0.0f, -20.0f, 8},   // behind: the step back
        {-20.0f, -50.0f, 15},  // to its left (+x)
        {20.0f, -50.0f, 16},   // to its right
    };
    for (const auto& c : cases) {
        CZN09AAI* z = At(-c.z, ZN09A_WAIT_BUSY, c.x);
        ASSERT_NE(z, nullptr);
        z->rot.y = 0;
        z->ZN09A_STEP_INSCREEN_Init();
        EXPECT_EQ(z->m_motionNo, c.motion) << c.x << ", " << c.z;
        Clear();
    }
}

// Another zombie holding the player is the special-attack period: the waiting zombie neither
// turns nor decides, and on the first free frame runs its wait once, then waits it out.
TEST_F(Zn09a, TheSpecialAttackPeriodParksTheZombieInWaitBusyWithoutItsExec) {
    ZAKO_WORLD_OR_SKIP();
    CZN09AAI* z = At(80.0f, ZN09A_WAIT);
    CZN09AAI* holder = At(80.0f, ZN09A_WAIT_BUSY, 30.0f);
    ASSERT_NE(z, nullptr);
    ASSERT_NE(holder, nullptr);
    z->m_waitTime = 1000.0f;
    z->rot.y = 0x2000;
    holder->catching = 1;
    ASSERT_EQ(EnemyMgr_IsNowSpecialMode(), 1);
    for (int f = 0; f < 5; ++f) {
        Frame();
        EXPECT_EQ(z->state, ZN09A_WAIT) << f;
        EXPECT_EQ(z->rot.y, 0x2000) << "no Exec, no turn";
    }
    holder->catching = 0;
    Frame();
    EXPECT_EQ(z->state, ZN09A_WAIT_BUSY);
    EXPECT_NE(z->rot.y, 0x2000) << "the wait's Exec ran once";
    Frame();
    EXPECT_NE(z->state, ZN09A_WAIT_BUSY) << "the period is over: decided";
}

TEST_F(Zn09a, TheClawHitsInTheFrameAfterItsHitFrame) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int row;  // the motion 7 or 6 of the row
        float hit;
    };
    for (const Case c : {Case{7, 46.0f}, Case{6, 43.0f}}) {
        SCOPED_TRACE(c.row);
        // Standing on an enemy car decides nothing by itself, and comes back there after.
        CZN09AAI* z = At(18.0f, ZN09A_ENEMY_CAR_APPEAR);
        ASSERT_NE(z, nullptr);
        z->m_attackInfo = {{206, c.row, 1, 0.0f, 1.0f, 1, 0}, c.hit, 16, 20.0f};
        // Through the attack permission, which the reach of the hit is measured against.
        ASSERT_EQ(z->SetMode(ENEMYMODE_ATTACK), 1);
        const int life = P(0).life;
        int reached = -1, hitAt = -1, hits = 0;
        for (int f = 0; f < 150; ++f) {
            const int before = P(0).life;
            Frame();
            if (z->state == ZN09A_ATTACK && reached < 0 && z->GetFrameNo() >= c.hit) reached = f;
            if (P(0).life < before) hitAt = f, ++hits;
            if (f > 0 && z->state != ZN09A_ATTACK) break;
        }
        EXPECT_EQ(hits, 1);
        EXPECT_EQ(hitAt, reached + 1);
        EXPECT_EQ(P(0).life, life - 1);
        EXPECT_EQ(z->attackTimer > 100.0f, true) << "the cool-down";
        EXPECT_EQ(z->state, ZN09A_ENEMY_CAR_APPEAR) << "left at the motion's end";
        Clear();
        P(0).life = 5;
    }
}

TEST_F(Zn09a, TheEnemyCarZombieAttacksWhenToldAndKeepsTheCameraWeight) {
    ZAKO_WORLD_OR_SKIP();
    CZN09AAI* z = At(25.0f, ZN09A_ENEMY_CAR_APPEAR);
    ASSERT_NE(z, nullptr);
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(z->state, ZN09A_ENEMY_CAR_APPEAR) << "it stays until told";
    ASSERT_EQ(EnemyMgr_ChangeStateAll(1, ZN09A_ENEMY_CAR_ATTACK), 1);
    const int life = P(0).life;
    bool attacked = false;
    for (int f = 0; f < 200 && !(attacked && z->state == ZN09A_ENEMY_CAR_APPEAR); ++f) {
        Frame();
        attacked = attacked || z->state == ZN09A_ENEMY_CAR_ATTACK;
    }
    EXPECT_TRUE(attacked);
    EXPECT_EQ(z->m_attackInfo.motion.motionNo, 90);
    EXPECT_EQ(P(0).life, life - 1) << "motion 90 hits the left player, the one in play";
    EXPECT_EQ(z->state, ZN09A_ENEMY_CAR_APPEAR) << "and back on the car";
    EXPECT_EQ(z->camWeight, 1000.0f);
}

// The grab point: 10 ahead of the camera (at 0, 10, 0 looking down -z), 14 below it.
TEST_F(Zn09a, TheGrabLeapsToThePointBeforeTheCameraHoldsStrikesAndDrops) {
    ZAKO_WORLD_OR_SKIP();
    CZN09AAI* z = At(40.0f, ZN09A_WAIT_BUSY);
    ASSERT_NE(z, nullptr);
    z->jumping = 1;  // as the jumping permission leaves it: the landing is granted
    // The strike reaches the player as near as the last attacker came.
    mgr_->m_fAttackEnemyDist = 100.0f;
    ASSERT_EQ(z->SetMode(ENEMYMODE_CATCH), 1);
    const KfVectorQXGL target = {0.0f, kHipsHeight - 14.0f, -10.0f, 1.0f};
    Frame();
    ASSERT_EQ(z->state, ZN09A_TSUKAMI);
    const KfVectorQXGL start = z->m_startPos;
    EXPECT_EQ(start.z, -40.0f);
    bool checkedMid = false;
    while (z->state == ZN09A_TSUKAMI && std::string(z->m_state.m_cur.name) == "CZN09AAI::TsukamiStart") {
        const float f = z->GetFramePer();
        KfVectorQXGL p;
        z->GetBasePos(p);
        if (f > 0.2f && f < 0.6f && !checkedMid) {
            checkedMid = true;
            EXPECT_NEAR(p.z, start.z + (target.z - start.z) * f / 0.682353f, 1e-3f);
            EXPECT_NEAR(p.y, start.y + (target.y - start.y) * f / 0.682353f, 1e-3f);
        }
        Frame();
    }
    EXPECT_TRUE(checkedMid);
    EXPECT_STREQ(z->m_state.m_cur.name, "CZN09AAI::TsukamiLoop");
    EXPECT_EQ(z->catching, 1);
    KfVectorQXGL p;
    z->GetBasePos(p);
    EXPECT_NEAR(p.z, target.z, 1e-4f);
    EXPECT_NEAR(p.y, target.y, 1e-4f);
    const int life = P(0).life;
    int lostIn = -1;
    for (int f = 0; f < 400 && z->state == ZN09A_TSUKAMI; ++f) {
        const int before = P(0).life;
        Frame();
        if (P(0).life < before) lostIn = f;
        if (lostIn == f) {
            EXPECT_STREQ(z->m_state.m_cur.name, "CZN09AAI::TsukamiEnd");
            EXPECT_EQ(z->catching, 0) << "the strike let go";
        }
    }
    EXPECT_GE(lostIn, 0);
    EXPECT_EQ(P(0).life, life - 1);
    EXPECT_EQ(z->state, ZN09A_WAIT);
    z->GetBasePos(p);
    EXPECT_EQ(p.y, start.y) << "dropped back to its own height";
    EXPECT_NEAR(p.z, target.z, 1e-4f) << "at the grab point's x and z";
}

TEST_F(Zn09a, ARefusedGrabEndsInTheWaitWhereTheLeapPutIt) {
    ZAKO_WORLD_OR_SKIP();
    CZN09AAI* z = At(40.0f, ZN09A_WAIT_BUSY);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(z->SetMode(ENEMYMODE_CATCH), 1);
    for (int f = 0; f < 100 && z->state != ZN09A_WAIT; ++f) Frame();
    EXPECT_EQ(z->state, ZN09A_WAIT);
    EXPECT_EQ(z->catching, 0);
    EXPECT_EQ(z->jumping, 0);
    EXPECT_EQ(z->wallTestOn, 1);
    KfVectorQXGL p;
    z->GetBasePos(p);
    EXPECT_NEAR(p.z, -10.0f, 1e-4f);
}

// ---- the car --------------------------------------------------------------------------------

// The players' car, keeping the messages it was sent.
class CRecordingCar : public CPLAYERCAR01 {
public:
    using CPLAYERCAR01::CPLAYERCAR01;
    void Message(int type, int value) override {
        heard.push_back({type, value});
        CPLAYERCAR01::Message(type, value);
    }
    std::vector<std::pair<int, int>> heard;
};

class Zn09aCar : public Zn09a {
protected:
    void SetUp() override {
        Zn09a::SetUp();
        if (!ready_) return;
        WriteBank(161, [](BankWriter* w) { DtMovingContent(161, w); });
        SArticleCreateParam rec = Record(40, 12, 161, 0, {0.0f, 0.0f, -20.0f, 1.0f});
        rec.id = 276;
        car_ = Place<CRecordingCar>(rec);
        car_->Pre();
    }
    CRecordingCar* car_ = nullptr;
};

TEST_F(Zn09aCar, ARiderBoardsWithin30OfTheCameraOnlyWhileNobodyRides) {
    ZAKO_WORLD_OR_SKIP();
    ASSERT_NE(car_, nullptr);
    const struct {
        float d;
        int riders, can;
    } cases[] = {{30.0f, 0, 1}, {30.01f, 0, 0}, {20.0f, 1, 0}};
    for (const auto& c : cases) {
        car_->m_rideNum = c.riders;
        CZN09AAI* z = At(c.d, ZN09A_WAIT_BUSY, 0.0f, kEnemyFlagVariant1);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->m_carRider, 1);
        EXPECT_EQ(z->CarCanRide(), c.can) << c.d << " " << c.riders;
        Clear();
    }
    car_->m_rideNum = 0;
}

TEST_F(Zn09aCar, ABoardedRiderAttacksPlayerOneWithTheRowOfMotion90AndGetsOff) {
    ZAKO_WORLD_OR_SKIP();
    ASSERT_NE(car_, nullptr);
    P(0).mode = kPlWait;
    P(1).mode = kPlPlay;
    P(1).life = 5;
    ASSERT_EQ(pPlayerMgr->GetNowPlayer(0), 1);
    CZN09AAI* z = At(25.0f, ZN09A_WAIT_BUSY, 0.0f, kEnemyFlagVariant1);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(z->SetState(ZN09A_CAR_RIDE, STATELV_NORMAL), 1);
    bool heard = false;
    for (int f = 0; f < 200 && z->state != ZN09A_ATTACK; ++f) {
        ClearCues();
        Frame();
        for (int i = 0; i < sound_->m_pendingCount; ++i) heard = heard || sound_->m_pending[i].cue == kBoardingCue;
    }
    EXPECT_TRUE(heard);
    const std::vector<std::pair<int, int>> messages = {{12, 0}, {15, 0}};
    EXPECT_EQ(car_->heard, messages) << "the shake, then the glass";
    EXPECT_EQ(car_->RideGetNum(), 1);
    EXPECT_EQ(z->riding, 1);
    EXPECT_EQ(z->vehicleNo, 276);
    EXPECT_EQ(z->camWeight, 1000.0f);
    EXPECT_EQ(z->mountPos.y, 8.68f) << "on the seat";
    ASSERT_EQ(z->state, ZN09A_ATTACK);
    // Two attacks back to back, both on player 1 with motion 90, each at frame 62.
    int attacks = 0;
    const int life = P(1).life;
    for (int f = 0; f < 400 && attacks < 2; ++f) {
        const int before = P(1).life;
        P(1).invincibleTimer = 0.0f;
        Frame();
        if (z->state == ZN09A_ATTACK) {
            EXPECT_EQ(z->m_attackInfo.motion.motionNo, 90);
        }
        if (P(1).life < before) {
            ++attacks;
            EXPECT_EQ(z->m_motionNo, 90);
            EXPECT_GE(z->GetFrameNo(), 62.0f);
        }
    }
    EXPECT_EQ(attacks, 2);
    EXPECT_EQ(P(1).life, life - 2);
    EXPECT_EQ(z->camWeight, 1000.0f) << "riding, the weight stays";

    ASSERT_EQ(EnemyMgr_ChangeStateAll(1, ZN09A_CAR_ALIGHT), 1);
    int gone = -1;
    for (int f = 0; f < 100 && gone < 0; ++f) {
        Frame();
        if (!mgr_->m_pZako[0]) gone = f;
    }
    EXPECT_GE(gone, 0) << "vanished at the get-off motion's end";
    EXPECT_EQ(car_->RideGetNum(), 0);
}

}  // namespace
}  // namespace zakotest
