// The game manager's rank, sub-states and messages driven directly (its stage managers are not
// made: the test starts it past its first sub-state), the difficulty tables through the rank
// and the players, and the checkpoints.
#include <gtest/gtest.h>

#include "framework/task/ml_task.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/checkpoint.h"
#include "game/core/difficulty.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"

namespace {

// The 5 and 20 are the same pair that the stage-clear test later finds pending as minimum and
// maximum when the next stage starts.
const tagFRAMERATE_CONFIG kFrameRate = {0, 1, 5, 20, 5};

// Each test gets its own task tree with the game manager under root_. The tests set the manager's
// fields directly, send it messages and step it with Frames; the global pointers must be null
// again once the tree is gone.
class GameMgr : public ::testing::Test {
protected:
    void SetUp() override {
        ModeCtrl_SetMainMode(kModeGame);
        FrameRateMgr_Init(&kFrameRate);
        // With a step of 1.0 each call of Main counts as one frame, so the timers below can be
        // checked in whole calls.
        pFrameRateMgr->m_frameStep = 1.0f;
        root_ = new MlTask(&system_);
        game_ = new CGameMgr(root_);
    }
    void TearDown() override {
        // The manager belongs to the tree, so deleting root_ deletes game_ too; it must not be
        // deleted on its own. A test that never called Players has no player manager, and the
        // second check then holds anyway.
        delete root_;
        EXPECT_EQ(pGameMgr, nullptr);
        EXPECT_EQ(pPlayerMgr, nullptr);
        FrameRateMgr_Finish();
        // The difficulty test leaves the mode at the tutorial, which changes the rates; this keeps
        // it from reaching the tests that follow.
        ModeCtrl_SetMainMode(kModePowerOn);
    }
    // Players in play with these lives (0: not playing).
    void Players(int life1, int life2) {
        // The gun and player managers are made on the first call only. Until then a test runs
        // without a player manager, which the hold mode test relies on; later calls just set the
        // same two players again.
        if (!pPlayerMgr) {
            new_GunMgr(root_);
            new_PlayerMgr(root_);
        }
        const int life[2] = {life1, life2};
        for (int i = 0; i < 2; ++i) {
            CPlayer& p = *pPlayerMgr->players[i];
            p.mode = life[i] ? kPlPlay : kPlWait;
            p.life = life[i];
        }
    }
    // Calls the manager's Main directly rather than through the task system, so the other tasks in
    // the tree get no frames and the lives set by Players stay put.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game_->Main();
    }
    MlTaskSystem system_;
    MlTask* root_ = nullptr;
    CGameMgr* game_ = nullptr;
};

TEST_F(GameMgr, PlayRaisesTheRankEvery2700FramesByTheLivesLeft) {
    EXPECT_EQ(game_->rank, 8);
    EXPECT_EQ(GmMgr_GetGameDifficulty(), 8);
    game_->subState = kGmPlay;
    struct Case {
        int life1, life2, rise;
    };
    // One player with 4 lives is enough for a rise of 2, on either side. Two players with 3 each
    // still give 1, so the lives are not added up.
    const Case cases[] = {{3, 0, 1}, {4, 0, 2}, {0, 4, 2}, {3, 3, 1}, {4, 3, 2}};
    for (const Case& c : cases) {
        Players(c.life1, c.life2);
        game_->rank = 8;
        // The timer is cleared so that each case has a full interval: 2699 frames leave the rank
        // at 8, and the next one raises it and sets the timer back to 0.
        game_->rankTimer = 0;
        Frames(2699);
        EXPECT_EQ(game_->rank, 8) << c.life1 << " " << c.life2;
        Frames(1);
        EXPECT_EQ(game_->rank, 8 + c.rise) << c.life1 << " " << c.life2;
        EXPECT_EQ(game_->rankTimer, 0.0f);
    }
    // Never above 15.
    for (int i = 0; i < 6; ++i) Frames(2700);
    // The last case left rank 10 and a rise of 2, so the intervals give 12, 14 and then 15, where
    // the remaining three keep it.
    EXPECT_EQ(game_->rank, 15);
}

TEST_F(GameMgr, PlayTimeStopsInHoldModeAndWithoutPlayersTheRiseIsOne) {
    game_->subState = kGmPlay;
    Frames(2700);
    EXPECT_EQ(game_->rank, 9) << "no player manager";
    Players(5, 0);
    PlMgr_SetHoldMode(0);
    // 3000 frames would pass the 2700 mark, yet neither timer nor rank moves. After the hold the
    // timer starts from 0, so the held frames are not made up.
    Frames(3000);
    EXPECT_EQ(game_->rankTimer, 0.0f);
    EXPECT_EQ(game_->rank, 9);
    PlMgr_ResetHoldMode();
    Frames(10);
    EXPECT_EQ(game_->rankTimer, 10.0f);
}

TEST_F(GameMgr, TheContinueCountdownAndItsMessages) {
    game_->subState = kGmPlay;
    EXPECT_EQ(GmMgr_CanStartPlayer(), 1);
    game_->NotifyMessage(kGmMsgContinueAsk);
    EXPECT_EQ(game_->subState, kGmContInit);
    // The message only selects the set-up state; this frame enters the countdown without using any
    // of its 900, which is why 200 more leave exactly 700.
    Frames(1);
    EXPECT_EQ(game_->subState, kGmCountdown);
    EXPECT_EQ(GmMgr_CanStartPlayer(), 1);
    Frames(200);  // 700 left: the skip does nothing
    EXPECT_FLOAT_EQ(game_->continueLeft, 700.0f);
    game_->NotifyMessage(kGmMsgCountdownSkip);
    EXPECT_FLOAT_EQ(game_->continueLeft, 700.0f);
    Frames(200);  // 500 left: down to the last whole 90
    game_->NotifyMessage(kGmMsgCountdownSkip);
    // 500 falls to 5 * 90 = 450. The same rounding at 700 would have given 630, but there the skip
    // was refused.
    EXPECT_FLOAT_EQ(game_->continueLeft, 450.0f);
    game_->NotifyMessage(kGmMsgCreditIn);
    EXPECT_FLOAT_EQ(game_->continueLeft, 900.0f);
    // A continue: back to play, 3 ranks lower.
    game_->rank = 10;
    game_->NotifyMessage(kGmMsgContinued);
    EXPECT_EQ(game_->subState, kGmPlay);
    EXPECT_EQ(game_->rank, 7);
    // During play the message only lowers the rank, not below 0.
    game_->rank = 2;
    game_->NotifyMessage(kGmMsgContinued);
    EXPECT_EQ(game_->subState, kGmPlay);
    // 2 - 3 would be -1, so the rank is held at 0.
    EXPECT_EQ(game_->rank, 0);
    // Run out: game over.
    game_->NotifyMessage(kGmMsgContinueAsk);
    // One frame sets up the countdown, 900 run it down, and the last is for getting on to the game
    // over state.
    Frames(902);
    EXPECT_EQ(game_->subState, kGmGameOver);
    EXPECT_EQ(GmMgr_CanStartPlayer(), 0);
}

TEST_F(GameMgr, RankMessagesFollowThePlayersAndTheStageTables) {
    game_->subState = kGmPlay;
    struct Case {
        int message, life2, stage, before, after;
    };
    const Case cases[] = {
        {kGmMsgPlayerDamaged, 0, 0, 8, 6},   // one player: 2
        {kGmMsgPlayerDamaged, 3, 0, 8, 7},   // both: 1
        {kGmMsgPlayerDamaged, 0, 0, 1, 0},   // not below 0
        {kGmMsgBossCancel, 0, 0, 15, 15},    // not above 15
        {kGmMsgBossCancel, 3, 2, 8, 9},
    };
    for (const Case& c : cases) {
        // Player 1 always plays, so life2 alone decides whether a case has one player or two.
        Players(3, c.life2);
        game_->stageNo = c.stage;
        game_->rank = c.before;
        game_->NotifyMessage(c.message);
        EXPECT_EQ(game_->rank, c.after) << c.message << " " << c.life2;
    }
    game_->rank = 11;
    game_->NotifyMessage(kGmMsgSaveRank);
    // The message copies the current rank; a stage clear later puts this saved value back, as the
    // next test shows.
    EXPECT_EQ(game_->savedRank, 11);
    // The last boss is reached only in the last stage.
    game_->stageNo = 4;
    game_->NotifyMessage(kGmMsgLastBoss);
    EXPECT_EQ(GmMgr_GetLastBossFlag(), 0);
    game_->stageNo = 5;
    game_->NotifyMessage(kGmMsgLastBoss);
    EXPECT_EQ(GmMgr_GetLastBossFlag(), 1);
    // The sub-state is still kGmPlay, which otherwise allows joining, so it is the flag that
    // refuses here.
    EXPECT_EQ(GmMgr_CanStartPlayer(), 0) << "no joining at the last boss";
}

TEST_F(GameMgr, StageClearsLeadThroughTheResultToTheNextStageAndAfterTheLastToTheEnding) {
    game_->subState = kGmPlay;
    game_->rank = 12;
    game_->savedRank = 9;
    game_->NotifyMessage(kGmMsgStageClear);
    EXPECT_EQ(game_->subState, kGmStageClearInit);
    Frames(1);
    EXPECT_EQ(game_->subState, kGmResult);
    EXPECT_EQ(game_->rank, 9) << "the saved rank";
    // The result screen's end leaves the pacer at (5, 10); the next stage plays at (5, 20).
    FrameRateMgr_ChangeFrameRate(5, 10);
    game_->NotifyMessage(kGmMsgResultDone);
    EXPECT_EQ(game_->stageNo, 1);
    EXPECT_EQ(game_->sceneNo, 0);
    EXPECT_EQ(game_->subState, kGmStageInit);
    Frames(1);
    EXPECT_EQ(game_->subState, kGmPlay);
    EXPECT_EQ(pFrameRateMgr->m_changePending, 1u);
    EXPECT_EQ(pFrameRateMgr->m_pending.minimum, 5u);
    // The maximum tells this request from the (5, 10) one made above, which has the same minimum.
    EXPECT_EQ(pFrameRateMgr->m_pending.maximum, 20u);
    // Stage 5's clear skips the result screen.
    game_->stageNo = 5;
    game_->subState = kGmPlay;
    game_->NotifyMessage(kGmMsgStageClear);
    Frames(1);
    EXPECT_EQ(game_->subState, kGmEnding);
    game_->NotifyMessage(kGmMsgEndingDone);
    EXPECT_EQ(game_->subState, kGmPlRankInit);
    Frames(1);
    EXPECT_EQ(game_->subState, kGmPlRank);
    game_->NotifyMessage(kGmMsgPlRankDone);
    EXPECT_EQ(game_->subState, kGmGameOverInit);
    // Other messages, and messages in the wrong sub-state, change nothing.
    const int before = game_->subState;
    // An unknown message still returns 1; the 0 in the test below comes from having no manager.
    EXPECT_EQ(game_->NotifyMessage(13), 1);
    EXPECT_EQ(game_->NotifyMessage(-1), 1);
    game_->NotifyMessage(kGmMsgStageClear);
    EXPECT_EQ(game_->subState, before);
}

// A plain TEST without the fixture, so no manager exists and each call must fall back to a fixed
// value. It needs its own suite name because googletest does not allow TEST and TEST_F in one
// suite.
TEST(GameMgrFlat, NeutralWithoutAManager) {
    EXPECT_EQ(GmMgr_GetStageNo(), 0);
    EXPECT_EQ(GmMgr_GetSceneNo(), 0);
    EXPECT_EQ(GmMgr_SetSceneNo(3), 0);
    EXPECT_EQ(GmMgr_GetGameDifficulty(), 8);
    EXPECT_EQ(GmMgr_CanStartPlayer(), 0);
    EXPECT_EQ(GmMgr_GetGameMode(), 0);
    EXPECT_EQ(GmMgr_NotifyMessage(8), 0);
    EXPECT_EQ(GetEndStageNo(), 5);
}

// ---- difficulty ------------------------------------------------------------------------------

TEST_F(GameMgr, DifficultyReadsTheRankThePlayersAndTheTutorial) {
    // A life2 of 0 gives the one-player values and 3 the two-player ones; step is only the
    // argument of the gauge rate. At rank 15 and step 30, for example, the second player doubles
    // the gauge from 2.1 to 4.2.
    struct Case {
        int rank, life2, step;
        float gauge, input, dash;
    };
    // The operator's difficulty is 2 without a configuration manager (system compensation 0).
    const Case cases[] = {
        {8, 0, 0, 0.45f, 1.2f, 0.0f},  {0, 0, 0, 0.45f, 1.3f, -0.25f}, {15, 0, 30, 2.1f, 1.1f, 0.25f},
        {8, 3, 11, 2.0f, 0.8f, 0.05f}, {4, 3, 6, 1.1f, 0.85f, -0.05f}, {15, 3, 30, 4.2f, 0.7f, 0.35f},
    };
    for (const Case& c : cases) {
        Players(3, c.life2);
        game_->rank = c.rank;
        EXPECT_FLOAT_EQ(Difficulty_GetGachaGaugeRate(c.step), c.gauge) << c.rank << " " << c.life2;
        EXPECT_FLOAT_EQ(Difficulty_GetGachaInputRate(), c.input) << c.rank << " " << c.life2;
        EXPECT_FLOAT_EQ(Difficulty_GetEnemyDashComp(), c.dash) << c.rank << " " << c.life2;
    }
    game_->rank = 8;
    Players(3, 0);
    EXPECT_FLOAT_EQ(Difficulty_GetEnemyHPPlus(), 10.0f);
    EXPECT_FLOAT_EQ(Difficulty_GetEnemyHPRate(), 1.0f);
    EXPECT_FLOAT_EQ(Difficulty_GetBossHPRate(), 1.0f);
    EXPECT_FLOAT_EQ(Difficulty_GetGachaPushDownEventRate(), 6.0f);
    // The speed is sampled many times because only its range is fixed, within one hundredth of 1.
    for (int i = 0; i < 200; ++i) {
        const float v = Difficulty_GetSmallAnimalSpeed();
        EXPECT_GT(v, 0.99f);
        EXPECT_LE(v, 1.01f);
    }
    // The tutorial reads the middle rank and gives the struggle rates 1.
    ModeCtrl_SetMainMode(kModeTutorial);
    game_->rank = 0;
    EXPECT_FLOAT_EQ(Difficulty_GetGachaGaugeRate(0), 1.0f);
    // Outside the tutorial, rank 0 with one player gives 1.3, as in the second case above, so the
    // rank set here is not what is read.
    EXPECT_FLOAT_EQ(Difficulty_GetGachaInputRate(), 1.0f);
    EXPECT_FLOAT_EQ(Difficulty_GetEnemyHPPlus(), 10.0f);
}

// The results match rank 8 with one player: 0.45 at step 0 and 10 extra hit points.
TEST(Difficulty, WithoutAGameManagerTheMiddleRank) {
    EXPECT_FLOAT_EQ(Difficulty_GetGachaGaugeRate(0), 0.45f);
    EXPECT_FLOAT_EQ(Difficulty_GetGachaGaugeRate(3), 0.6f);
    EXPECT_FLOAT_EQ(Difficulty_GetEnemyPushDownComp(), 0.0f);
    EXPECT_FLOAT_EQ(Difficulty_GetEnemyCatchComp(), 0.0f);
    EXPECT_FLOAT_EQ(Difficulty_GetEnemyHPPlus(), 10.0f);
}

// ---- checkpoints -----------------------------------------------------------------------------

TEST(CheckPoints, PassedRateAndIndicesOutsideTheRoute) {
    EXPECT_EQ(ChkPntMgr_GetPassedRate(), 0.0f) << "no manager";
    ChkPntMgr_PassCheckPoint(3);
    MlTaskSystem system;
    MlTask* root = new MlTask(&system);
    new_CheckPointMgr(root);
    ASSERT_NE(pCheckPointMgr, nullptr);
    // With a count of 0 there is nothing to divide by, so the rate is 0.
    EXPECT_EQ(ChkPntMgr_GetPassedRate(), 0.0f) << "no sub-checkpoints";
    ChkPntMgr_SetSubPointCount(6);
    ChkPntMgr_PassSubPoint();
    ChkPntMgr_PassSubPoint();
    // The rate counts one more than the points passed: (2 + 1) / 6 = 0.5.
    EXPECT_FLOAT_EQ(ChkPntMgr_GetPassedRate(), 0.5f);
    for (int i = 0; i < 4; ++i) ChkPntMgr_PassSubPoint();
    EXPECT_FLOAT_EQ(ChkPntMgr_GetPassedRate(), 1.0f) << "7/6 clamped";
    for (int n : {-1, 0, 39, 40, 1000}) ChkPntMgr_PassCheckPoint(n);
    int passed = 0;
    for (int f : pCheckPointMgr->passed) passed += f;
    // Only 0 and 39, the two ends of the valid range, are recorded. The others are ignored, and
    // checkpoint 3, passed before the manager existed, was not kept.
    EXPECT_EQ(passed, 2);
    EXPECT_EQ(pCheckPointMgr->passed[0], 1);
    EXPECT_EQ(pCheckPointMgr->passed[39], 1);
    ChkPntMgr_SetSubPointCount(4);
    // A new count also clears the points passed, giving (0 + 1) / 4; the six old ones would have
    // given the clamped 1.
    EXPECT_FLOAT_EQ(ChkPntMgr_GetPassedRate(), 0.25f);
    delete root;
    EXPECT_EQ(pCheckPointMgr, nullptr);
}

}  // namespace
