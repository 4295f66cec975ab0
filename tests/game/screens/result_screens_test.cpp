// The end of a stage and of a credit in the program on the test display, one frame step a frame:
// the stage result screen paces the game at 30 frames a second with extra server passes, counts
// the rank with a tick for each grade above the worst, pays the bonus and refills the stock,
// swaps the banks once and hands over to the next stage; the full game-over screen walks its
// route and falls with the camera move of the player who took part, reloads the type-2 banks
// once and ends the game; the short one ends it after its title. Each screen's picture is saved.
#include "tests/game/screens/screen_run_fixture.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/zv_timer.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/checkpoint.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/job_mgr.h"
#include "game/core/upper_links.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/screens/attract_screens.h"
#include "game/screens/result_screens.h"
#include "platform/input/pf_input.h"
#include "platform/input/pf_input_board.h"
#include "renderer/qb_camera.h"

namespace {

class XDisplayEndScreens : public ScreenRun {
protected:
    void SetUp() override {
        ScreenRun::SetUp();
        Markers();
    }
};

TEST_F(XDisplayEndScreens, TheResultScreenCountsThePanelsPaysTheBonusAndHandsOverToTheNextStage) {
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(IntoTheGame());
    CPlayer& p = *pPlayerMgr->players[0];
    p.subWeapons = 0;
    GmMgr_NotifyMessage(kGmMsgStageClear);
    CResultScreen* screen = Await<CResultScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ExtraServerExecTimes, 5);
    ASSERT_TRUE(UntilReady(screen));
    EXPECT_EQ(pFrameRateMgr->m_minimum, 10u) << "30 frames a second";
    EXPECT_EQ(pFrameRateMgr->m_maximum, 20u);
    EXPECT_EQ(screen->players[1]->inactive, 1) << "one player: one panel";
    const int rank = screen->info[0].resultRank;
    std::vector<int> cues;
    int swaps = 0, frames = 0;
    bool swapped = false;
    while (Child<CResultScreen>(pGameMgr) && frames < 2000) {
        Frame();
        ++frames;
        if (!Child<CResultScreen>(pGameMgr)) break;
        if (screen->pendingCue >= 0 && (cues.empty() || cues.back() != screen->pendingCue)) cues.push_back(screen->pendingCue);
        if (screen->banksSwapped && !swapped) {
            swapped = true;
            ++swaps;
            EXPECT_GT(screen->timer, kResultSwapFrames);
            EXPECT_LE(screen->timer, kResultSwapFrames + 2.0f) << "in the frame it passed 440";
        }
        if (frames == 200) Shot("result_screen");
    }
    EXPECT_EQ(swaps, 1);
    int ticks = 0, bonus = 0;
    for (size_t i = 0; i < cues.size(); ++i) {
        if (cues[i] >= kResultCueRank && cues[i] < kResultCueRank + kResultRanks) {
            EXPECT_EQ(cues[i], kResultCueRank + ticks) << "the ticks in turn from 75633";
            ++ticks;
        }
        bonus += cues[i] == kResultCueBonus;
    }
    EXPECT_EQ(ticks, 6 - rank) << "rank " << rank;
    EXPECT_EQ(bonus, 1) << "the bonus's cue, whatever it paid";
    EXPECT_GE(p.subWeapons, p.subWeaponStart) << "the stock refilled";
    EXPECT_EQ(ExtraServerExecTimes, 0) << "with the screen gone";
    // The screen left the pacer at (5, 10); the next stage, begun, plays at (5, 20).
    EXPECT_EQ(pFrameRateMgr->m_minimum, 5u);
    EXPECT_EQ(pFrameRateMgr->m_maximum, 20u);
    EXPECT_EQ(GmMgr_GetStageNo(), 1) << "message 9: the next stage";
    EXPECT_EQ(Finish(), 0);
}

TEST_F(XDisplayEndScreens, TheFullGameOverWalksTheRouteFallsReloadsOnceAndEndsTheGame) {
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(IntoTheGame());
    for (int c : {0, 2, 3}) ChkPntMgr_PassCheckPoint(c);
    // The continues ran out: nobody plays, player 0 took part.
    pPlayerMgr->players[0]->mode = kPlWait;
    pGameMgr->subState = kGmGameOverInit;
    CGameOver* over = Await<CGameOver>();
    ASSERT_NE(over, nullptr) << "no player in play: the full screen";
    ASSERT_TRUE(UntilReady(over));
    EXPECT_EQ(over->phase, 2);
    // The banks hold every model the characters are made of.
    for (CGameOverObj* c : over->characters) {
        EXPECT_NE(c->body, nullptr) << c->player;
        EXPECT_NE(c->second, nullptr) << c->player;
    }
    EXPECT_NE(over->characters[1]->hair, nullptr);
    EXPECT_EQ(over->characters[1]->visible, 0) << "only player 0 took part";
    EXPECT_EQ(over->cameraMotion, DataMgr_GetData(kGameOverCameraBank, kGameOverCameraPlayer0));
    int frames = 0, reloads = 0;
    bool reloaded = false, pictured = false;
    while (Child<CGameOver>(pGameMgr) && frames < 3000) {
        Frame();
        ++frames;
        if (!Child<CGameOver>(pGameMgr)) break;
        if (!pictured && over->phase == 2 && over->route->walkedDistance > 20.0f) {
            // The route's pixels are read back in the losing play (stage1_play_test.cpp).
            pictured = true;
            Shot("gameover_route");
        }
        if (over->banksReloaded && !reloaded) {
            reloaded = true;
            ++reloads;
            EXPECT_GT(over->cameraMotion->GetFrame(), 300.0f);
            EXPECT_EQ(JobMgr_GetFlag(0), 1);
        }
        if (over->phase == 3 && over->timer > 300.0f && over->timer < 302.0f) Shot("gameover_fall");
    }
    EXPECT_TRUE(pictured);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(ModeCtrl_IsChangePending() || GetMainMode() != kModeGame) << "message 7: the game ended";
    EXPECT_EQ(Finish(), 0);
}

TEST_F(XDisplayEndScreens, TheShortGameOverEndsAFinishedGameAfterItsTitle) {
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(IntoTheGame());
    pGameMgr->subState = kGmGameOverInit;
    CTinyGameOver* over = Await<CTinyGameOver>();
    ASSERT_NE(over, nullptr) << "a player still in play: the short screen";
    ASSERT_TRUE(UntilReady(over));
    for (int f = 0; f < 120; ++f) Frame();
    Shot("gameover_title");
    int frames = 120;
    while (Child<CTinyGameOver>(pGameMgr) && frames < 1000) {
        Frame();
        ++frames;
    }
    // Its time counts from the frame it became ready in, so the 600th frame after that one
    // passes 600 and ends it (the type-2 banks were back at once).
    EXPECT_EQ(frames, 600);
    EXPECT_TRUE(ModeCtrl_IsChangePending() || GetMainMode() != kModeGame);
    EXPECT_EQ(Finish(), 0);
}

}  // namespace
