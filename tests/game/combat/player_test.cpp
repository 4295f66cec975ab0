// The players and their manager: messages with their tables and limits, damage, the continue
// countdown, the script modes, and catches and push-downs with their outcomes.
#include <gtest/gtest.h>

#include "framework/task/ml_task.h"
#include "framework/zv_arcade.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/director/game_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "tests/game/enemy/enemy_fixture.h"
#include "game/program/app_main.h"
#include "game/core/difficulty.h"
#include "game/director/evt_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/jvs_mgr.h"
#include "game/director/mode_ctrl.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_sim.h"
#include "platform/pf_time.h"

namespace {

// Drives the real player manager and its two players by hand: the tests send messages or set
// fields, call Main themselves and read the result back. SetUp builds the managers under one task
// root in main mode 8 and sets the route value to -99, so that a route told by an outcome shows as
// a change. Play must come before anything that needs a player in play. Tests that depend on the
// frame step start the frame rate manager themselves and finish it at their end, while TearDown
// deletes the root and checks that the manager's global pointer went with it.
class Players : public ::testing::Test {
protected:
    void SetUp() override {
        ModeCtrl_SetMainMode(8);
        EvtMgr_SetRouteValue(-99);
        m_root = new MlTask(&m_system);
        m_gun = static_cast<CGunMgr*>(new_GunMgr(m_root));
        new_PlayerMgr(m_root);
        ASSERT_NE(pPlayerMgr, nullptr);
        P(0).lifeStart = P(1).lifeStart = 3;
        P(0).lifeMax = P(1).lifeMax = 5;
    }
    void TearDown() override {
        delete m_root;
        EXPECT_EQ(pPlayerMgr, nullptr);
        ModeCtrl_SetMainMode(0);
    }
    CPlayer& P(int i) { return *pPlayerMgr->players[i]; }
    // Into play: character and game init run in the same frame.
    void Play(int i) {
        P(i).mode = kPlCharaInit;
        P(i).Main();
        ASSERT_EQ(P(i).mode, kPlPlay);
        // A hit on an invincible player is refused, so the timer is cleared to let damage count at
        // once.
        P(i).invincibleTimer = 0;
    }
    MlTaskSystem m_system;
    MlTask* m_root = nullptr;
    CGunMgr* m_gun = nullptr;
};

TEST_F(Players, HeadshotChainsScoreByTheirTableAndStopAt99) {
    EXPECT_EQ(PlMgr_GetUntilPlayer(), -1) << "before any start";
    Play(0);
    EXPECT_EQ(PlMgr_GetUntilPlayer(), 0);
    CPlayer& p = P(0);
    // Points per headshot in a row. The fifth repeats the fourth, so the table ends at 280 and the
    // running score goes 120, 270, 470, 750, 1030.
    const int want[] = {120, 150, 200, 280, 280};
    int score = 0;
    for (int w : want) {
        pPlayerMgr->SendMessage(0, 14, 2, 0);
        score += w;
        EXPECT_EQ(p.Score(), score);
    }
    EXPECT_EQ(p.stats[8][0], 1);
    // Two, because the fourth and the fifth headshot both count at the table's last step.
    EXPECT_EQ(p.stats[11][0], 2);
    // With the five before, 125 headshots in a row, well past the limit of 99.
    for (int i = 0; i < 120; ++i) pPlayerMgr->SendMessage(0, 14, 2, 0);
    EXPECT_EQ(p.headshotChain, 99);
    pPlayerMgr->SendMessage(0, 14, 1, 0);  // a plain kill ends the chain
    EXPECT_EQ(p.headshotChain, 0);
    EXPECT_EQ(p.stats[7][0], 1);
    for (int i = 0; i < 1100; ++i) pPlayerMgr->SendMessage(0, 14, 0, 0);
    EXPECT_EQ(p.stats[6][0], 999) << "counters stop at 999";
}

TEST_F(Players, MessagesKeepTheirLimits) {
    Play(0);
    Play(1);
    CPlayer& p = P(0);
    // Only 99 below the limit, so the item's points would overshoot and the score has to stop at
    // 9999999.
    p.Score() = 9999900;
    pPlayerMgr->SendMessage(0, 1, 0, 0);
    EXPECT_EQ(p.Score(), 9999999);
    EXPECT_EQ(p.itemCount[0], 1);
    p.Score() = 0;
    // With life already full the message still brings its 1000 points, but life stays at lifeMax.
    p.life = p.lifeMax;
    pPlayerMgr->SendMessage(0, 2, 0, 0);
    EXPECT_EQ(p.Score(), 1000);
    EXPECT_EQ(p.life, 5);
    // The same for the sub-weapons: at 5 the count stands still and the score rises by 500, from
    // 1000 to 1500.
    p.subWeapons = 5;
    pPlayerMgr->SendMessage(0, 4, 0, 0);
    EXPECT_EQ(p.Score(), 1500);
    EXPECT_EQ(p.subWeapons, 5);
    // Item and stage numbers outside their tables do nothing.
    EXPECT_EQ(p.SendMessage(1, 9, 0), 0);
    EXPECT_EQ(p.SendMessage(1, -1, 0), 0);
    // Stage 7 is refused and stage 6 taken, so 6 is the last valid index of stageValue. The reads
    // with parameter 16 below keep the same limit.
    EXPECT_EQ(p.SendMessage(15, 7, 3), 0);
    EXPECT_EQ(p.SendMessage(15, 6, 3), 1);
    EXPECT_EQ(p.stageValue[6], 3);
    EXPECT_EQ(p.GetPlayerParam(16, 6, 0), 3);
    EXPECT_EQ(p.GetPlayerParam(16, 7, 0), 0);
    EXPECT_EQ(p.GetPlayerParam(15, 0, 9), 0);
    EXPECT_EQ(p.GetPlayerParam(17, 0, 0), 1);
    EXPECT_EQ(pPlayerMgr->GetPlayerParam(3, 1, 0, 0), 0);
    // Both: player 0 first, then player 1.
    pPlayerMgr->SendMessage(2, 9, 0, 0);
    // Player number 2 addresses both players, so the one message is counted once by each.
    EXPECT_EQ(P(0).stats[2][0] + P(1).stats[2][0], 2);
    EXPECT_EQ(pPlayerMgr->GetNowPlayer(0), 2);
    // Player 0 was filled up to 5 and player 1 still has its starting 3.
    EXPECT_EQ(pPlayerMgr->GetPlayerLife(), 8);
}

TEST_F(Players, DamageCostsALifeAndPointsAndOutsideAGameNeverTheLast) {
    Play(0);
    CPlayer& p = P(0);
    p.Score() = 500;
    p.rounds = 12;
    EXPECT_EQ(pPlayerMgr->DamagePlayer(0, 3), 1);
    EXPECT_EQ(p.Score(), 0) << "never below 0";
    EXPECT_EQ(p.life, 2);
    EXPECT_EQ(p.invincibleTimer, kPlInvincible);
    EXPECT_EQ(p.refillRequest, 1);
    // The first hit started the invincible time, so this one returns 0. That is why the timer is
    // set back to 0 before every later hit.
    EXPECT_EQ(pPlayerMgr->DamagePlayer(0, 3), 0) << "invincible";
    // In these two modes the hit is still accepted and returns 1, but the last life stays and the
    // player remains in play.
    for (int demo : {5, 6}) {
        ModeCtrl_SetMainMode(demo);
        p.life = 1;
        p.invincibleTimer = 0;
        EXPECT_EQ(pPlayerMgr->DamagePlayer(0, 0), 1);
        EXPECT_EQ(p.life, 1) << demo;
        EXPECT_EQ(p.mode, kPlPlay);
    }
    // Back in mode 8 the same hit takes the last life and sends the player to the continue.
    ModeCtrl_SetMainMode(8);
    p.invincibleTimer = 0;
    EXPECT_EQ(pPlayerMgr->DamagePlayer(0, 0), 1);
    EXPECT_EQ(p.life, 0);
    EXPECT_EQ(p.mode, kPlContInit);
}

TEST_F(Players, TheContinueLastsNineHundredFramesAndPressesCutIt) {
    Play(0);
    Play(1);  // someone else plays, so the countdown runs
    CPlayer& p = P(0);
    p.mode = kPlContInit;
    p.Main();
    ASSERT_EQ(p.mode, kPlCont);
    EXPECT_EQ(p.oneCoin, 0);
    const tagFRAMERATE_CONFIG config = {0, 1, 5, 20, 5};
    FrameRateMgr_Init(&config);
    // With a step of exactly 1 each Main takes one frame off the countdown, so the frame counts
    // below are exact.
    pFrameRateMgr->m_frameStep = 1.0f;
    // A press above 630 left does nothing.
    m_gun->input[0].trigger = 1;
    p.Main();
    EXPECT_EQ(p.continueTimer, 899.0f);
    m_gun->input[0].trigger = 0;
    int frames = 1;
    while (p.continueTimer >= 630.0f) p.Main(), ++frames;
    // The first Main left 899. Another 270 calls bring it to 629, the first value below 630, which
    // makes 271 with the first one.
    EXPECT_EQ(frames, 271);
    EXPECT_EQ(p.continueTimer, 629.0f);
    m_gun->input[0].trigger = 1;
    p.Main();
    EXPECT_EQ(p.continueTimer, 539.0f) << "down to 540, then the frame";
    p.Main();
    EXPECT_EQ(p.continueTimer, 538.0f) << "held: no new press";
    // The trigger is released so that no further press can shorten the rest of the countdown.
    m_gun->input[0].trigger = 0;
    frames = 0;
    while (p.mode == kPlCont && frames < 1000) p.Main(), ++frames;
    // From 538 at one per call the timer reaches 0 after 538 calls. The bound of 1000 in the loop
    // only keeps a countdown that never ends from hanging the test.
    EXPECT_EQ(frames, 538);
    EXPECT_EQ(p.mode, kPlWait) << "ran out";
    FrameRateMgr_Finish();
}

TEST_F(Players, ScriptModesMoveThePlayersInPlay) {
    Play(0);
    PlMgr_SetHoldMode(1);
    EXPECT_EQ(P(0).mode, kPlHold);
    // Player 1 was never in play, so hold mode leaves it waiting.
    EXPECT_EQ(P(1).mode, kPlWait);
    PlMgr_SetSelectMode();
    // Select mode replaces hold mode, with no separate call to end the hold.
    EXPECT_EQ(PlMgr_IsHoldMode(), 0);
    EXPECT_EQ(P(0).mode, kPlSelect);
    PlMgr_ResetSelectMode();
    // Leaving select mode does not put the player straight back into play: it goes through game
    // init, which takes one Main.
    EXPECT_EQ(P(0).mode, kPlGameInit);
    P(0).Main();
    EXPECT_EQ(P(0).mode, kPlPlay);
    EXPECT_EQ(PlMgr_CheckGameContinue(), 0);
}

TEST_F(Players, CatchesAreRefusedWhilePushedDownAndEndByTheirOutcome) {
    EXPECT_EQ(pPlayerMgr->CatchPlayer(0, 0, 1, 1.0f, 300.0f, -1, -1, 0, -1.0f), 0) << "nobody plays";
    Play(0);
    Play(1);
    pPlayerMgr->pushedDown = 1;
    EXPECT_EQ(pPlayerMgr->CatchPlayer(0, 0, 1, 1.0f, 300.0f, -1, -1, 0, -1.0f), 0);
    pPlayerMgr->pushedDown = 0;
    ASSERT_EQ(pPlayerMgr->CatchPlayer(0, kCatchOutcomeDamage, kGaugeFixed, 1.0f, 300.0f, -1, -1, 0, -1.0f), 1);
    EXPECT_EQ(pPlayerMgr->gaugeMax, 1000.0f) << "both play";
    // A catch during a running one also returns 1, so the return value does not tell whether this
    // call started it. The type and time checked below are still those of the first.
    EXPECT_EQ(pPlayerMgr->CatchPlayer(0, kCatchOutcomeRoute, 1, 9.0f, 20.0f, -1, -1, 0, -1.0f), 1);
    EXPECT_EQ(pPlayerMgr->catchType, kCatchOutcomeDamage) << "the second changes nothing";
    EXPECT_EQ(pPlayerMgr->catchTime, 300.0f);
    // Struggling before the gauge has appeared does nothing (without the HUD bank it is
    // ready at once).
    EXPECT_EQ(pPlayerMgr->gaugeReady, 1);
    // Cleared by hand to stand for a gauge that has not appeared yet. The swing must then leave
    // all 1000 in it.
    pPlayerMgr->gaugeReady = 0;
    pPlayerMgr->InputSwing(0, 50.0f);
    EXPECT_EQ(pPlayerMgr->gauge, 1000.0f);
    // Timed out: both players take damage 17.
    pPlayerMgr->ReleasePlayer(0);
    // Player 0 was the one named in the catch, yet both go from 3 lives to 2.
    EXPECT_EQ(P(0).life, 2);
    EXPECT_EQ(P(1).life, 2);
    EXPECT_EQ(PlMgr_IsCatched(), 0);

    // Route outcome: escaping tells 291, timing out 292.
    P(0).invincibleTimer = P(1).invincibleTimer = 0;
    ASSERT_EQ(pPlayerMgr->CatchPlayer(0, kCatchOutcomeRoute, kGaugeFixed, 1.0f, 300.0f, -1, -1, 0, -1.0f), 1);
    pPlayerMgr->gaugeReady = 1;
    // The input counts by the difficulty's input rate (two players at the middle rank: 0.8).
    const float rate = Difficulty_GetGachaInputRate();
    EXPECT_FLOAT_EQ(rate, 0.8f);
    // Dividing by the rate cancels it: 600 / 0.8 = 750 goes in, 750 * 0.8 = 600 counts, and 400 of
    // the gauge's 1000 is left.
    pPlayerMgr->InputSwing(1, 600.0f / rate);
    EXPECT_EQ(PlMgr_IsCatched(), 1);
    EXPECT_FLOAT_EQ(pPlayerMgr->swingSum[1], 600.0f);
    // Again worth 600, but only 400 is left. The gauge empties and the catch ends inside this
    // call, without a Main.
    pPlayerMgr->InputSwing(0, 600.0f / rate);
    EXPECT_EQ(PlMgr_IsCatched(), 0) << "escaped";
    EXPECT_FLOAT_EQ(pPlayerMgr->swingSum[0], 400.0f) << "only what was left of the gauge";
    EXPECT_EQ(EvtMgr_GetRouteValue(), kRouteEscaped);
    ASSERT_EQ(pPlayerMgr->CatchPlayer(0, kCatchOutcomeRoute, kGaugeFixed, 1.0f, 300.0f, -1, -1, 0, -1.0f), 1);
    PlMgr_ReleasePlayer();
    EXPECT_EQ(EvtMgr_GetRouteValue(), kRouteFailed);
    // Invincibility was cleared before the first route catch, so the unchanged life comes from the
    // outcome and not from a refused hit.
    EXPECT_EQ(P(0).life, 2) << "no damage for the route outcome";
}

TEST_F(Players, APushDownEndsWhenItsGaugeEmptiesOrFills) {
    Play(0);
    CPlayerMgr& m = *pPlayerMgr;
    m.pushedDown = 1;
    m.gaugeMax = 10.0f;
    m.gauge = 5.0f;
    m.catchType = kCatchClassEvent | kCatchOutcomeRoute;
    m.catchTime = m.catchTimeLeft = 0;
    EXPECT_EQ(PlMgr_GetPushDownRate(), 0.5f);
    // Power pushes this gauge up, the opposite of a swing in a catch: 5 + 20 would be 25 and is
    // held at 10.
    m.InputPushDownPower(20.0f);
    EXPECT_EQ(m.gauge, 10.0f) << "not above the full gauge";
    // The input only moves the gauge. Main is what sees it full (failed) or empty (escaped) and
    // ends the push-down.
    m.Main();
    EXPECT_EQ(m.pushedDown, 0) << "failed";
    EXPECT_EQ(EvtMgr_GetRouteValue(), kRouteFailed);
    m.pushedDown = 1;
    m.gauge = 0.0f;
    m.Main();
    EXPECT_EQ(m.pushedDown, 0);
    EXPECT_EQ(EvtMgr_GetRouteValue(), kRouteEscaped);
}

// A push-down attack first hands every pushing enemy (the zako slots and the boss) its attack
// permission back through its stop hook and marks the push-down finished on the manager.
TEST_F(Players, APushDownAttackTurnsEveryPusherAndMarksThePushDownFinished) {
    struct Pusher : enemytest::Plain {
        using Plain::Plain;
        // Appends rather than sets, so the text shows the number of calls as well: "1" is one call
        // with success 1, and a second would make "11".
        void PushDownCancelMsg(unsigned success) override { stops += std::to_string(success); }
        std::string stops;
    };
    CEnemyMgr* enemies = static_cast<CEnemyMgr*>(new_EnemyMgr(m_root));
    SEnemyCreateParam spawn = enemytest::Spawn();
    Pusher* zako[3];
    for (Pusher*& z : zako) z = new Pusher(enemies, &spawn);
    // The first and the last zako slot and the boss, so a walk that misses either end of the table
    // shows.
    enemies->m_pZako[0] = zako[0];
    enemies->m_pZako[kEnemyZakoSlots - 1] = zako[1];
    enemies->m_pBoss = zako[2];
    zako[0]->pushDown = zako[1]->pushDown = zako[2]->pushDown = 1;
    for (Pusher* z : zako) z->hp = 10.0f;
    Pusher* idle = new Pusher(enemies, &spawn);
    enemies->m_pZako[5] = idle;
    Play(0);
    pPlayerMgr->PushDownAttackPlayer();
    for (Pusher* z : zako) {
        EXPECT_EQ(z->pushDown, 0);
        EXPECT_EQ(z->pushDownAttack, 1);
        EXPECT_EQ(z->stops, "1");
    }
    EXPECT_EQ(idle->stops, "") << "not a pusher";
    EXPECT_EQ(idle->pushDownAttack, 0);
    EXPECT_EQ(enemies->m_bPushDownFinished, 1);
    EXPECT_EQ(pPlayerMgr->pushDownAttack, 1);
    // The slots are emptied before TearDown deletes the root, so that the enemy manager goes
    // without pointers to these test enemies.
    for (CEnemyBase*& e : enemies->m_pZako) e = nullptr;
    enemies->m_pBoss = nullptr;
}

// The lynch display's timers stand still while the game is paused.
TEST_F(Players, TheLynchTimersStandStillWhilePaused) {
    const tagFRAMERATE_CONFIG config = {0, 1, 5, 20, 5};
    FrameRateMgr_Init(&config);
    pFrameRateMgr->m_frameStep = 1.0f;
    CGameMgr* game = new CGameMgr(m_root);
    game->subState = kGmPlay;
    CEnemyMgr* enemies = static_cast<CEnemyMgr*>(new_EnemyMgr(m_root));
    enemies->m_bThrowing = 1;  // an enemy throws the players
    Play(0);
    CPlayerMgr& m = *pPlayerMgr;
    m.throwing = 1;
    m.lynchState = 1;
    m.lynchTimer = 0.0f;
    auto paused = [&m](int frames) {
        g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = kPauseLevelPaused;
        // Main is still called in every paused frame, so it is the manager itself that has to hold
        // its timers.
        for (int f = 0; f < frames; ++f) m.Main();
        g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    };
    // Longer than the 30 running frames that move the state from 1 to 2 below, so a timer that ran
    // on would be caught.
    paused(40);
    EXPECT_EQ(m.lynchState, 1);
    EXPECT_EQ(m.lynchTimer, 0.0f);
    for (int f = 0; f < 30; ++f) m.Main();
    EXPECT_EQ(m.lynchState, 2);
    const float t = m.lynchTimer;
    paused(200);
    EXPECT_EQ(m.lynchState, 2);
    EXPECT_EQ(m.lynchTimer, t);
    FrameRateMgr_Finish();
}

// The motor bits as the simulated I/O board receives them.
TEST_F(Players, TheGunMotorRunsWhileFiringWithRounds) {
    PfSimReset();
    PfSimSetInstantSettle(true);
    PfSimJvsBoard* board = PfSimBaseboardGet().Jvs().AddBoard();
    ASSERT_NE(board, nullptr);
    bHaveJvs = 1;
    bEnableJvs = 0;
    JvsMgr_Init();
    ASSERT_EQ(JvsMgr_PowOnInit(), kZvArcadeStarted);
    JvsMgr_ReqStart();
    ASSERT_EQ(JvsMgr_CheckStart(), 1);
    auto boardByte = [board]() {
        JvsMgr_ExecServer();
        // The manager's output needs the arcade server's turns to reach the board before its bytes
        // are read.
        for (int i = 0; i < 2; ++i) ZvArcadeServerExecute(), ZvArcadeServerIdleExecute();
        uint8_t out[4] = {};
        return board->OutputBytes(out, 4) >= 1 ? int(out[0]) : -1;
    };
    Play(0);
    Play(1);
    const tagFRAMERATE_CONFIG config = {0, 1, 5, 20, 5};
    FrameRateMgr_Init(&config);
    pFrameRateMgr->m_frameStep = 1.0f;
    m_gun->input[0].trigger = 1;
    m_gun->input[1].trigger = 1;
    // Player 2 holds the trigger too, so its clear motor bit (0x08, against 0x40 for player 1) can
    // only come from the empty gun.
    P(1).rounds = 0;
    for (int f = 0; f < 8; ++f) {
        P(0).Main();
        P(0).Post();
        P(1).Main();
        P(1).Post();
        const int out = boardByte();
        EXPECT_EQ(out & 0x40, 0x40) << f;
        EXPECT_EQ(out & 0x08, 0) << "player 2 has no rounds";
    }
    // The first frame sets the timer to 6.18 and the next seven take 1 each. The last of them
    // passes zero, 0.18 - 1 = -0.82, and 6.18 is added to that remainder, which leaves 5.36.
    EXPECT_NEAR(P(0).firingLoopTimer, 6.18f * 2 - 7.0f, 1e-4f) << "the gun sound came again 6.18 after the first";
    P(0).rounds = 0;
    P(0).Main();
    P(0).Post();
    EXPECT_EQ(boardByte() & 0x40, 0) << "clear from the first frame without rounds";
    // The trigger has been held all along, so the motor starts as soon as there are rounds,
    // without a new press.
    P(1).rounds = 5;
    P(1).Main();
    P(1).Post();
    EXPECT_EQ(boardByte() & 0x08, 0x08);
    FrameRateMgr_Finish();
    JvsMgr_Finish();
    // These switches are global and outlive the fixture, so they are cleared for the tests that
    // follow.
    PfSimSetInstantSettle(false);
    bHaveJvs = bEnableJvs = 0;
}

}  // namespace
