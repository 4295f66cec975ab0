// The picture cross-fade manager: its three flat functions with and without it, and its draw of
// the environment manager's surface 22 over the game scene at the fade rate, read back as
// pixels under the headless X server; and the ending screen, which waits for the ending
// script's end, tells the game manager and ends itself.
#include <gtest/gtest.h>

#include "framework/task/ml_task.h"
#include "game/camera/blur_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/director/cross_fade_mgr.h"
#include "game/director/ending.h"
#include "game/director/evt_mgr.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "renderer/qb_env.h"
#include "tests/game/camera/camera_fixture.h"
#include "tests/game/director/evt_fixture.h"

namespace {

constexpr int kFadeSurface = 22;

class CrossFade : public CameraWorld {};

TEST_F(CrossFade, TheFlatFunctionsReachTheManagerOnlyWhileItExists) {
    CAMERA_WORLD_OR_SKIP();
    EXPECT_EQ(CrossFadeMgr_StartCrossFade(), 0);
    EXPECT_EQ(CrossFadeMgr_SetFadeRate(0.5f), 0);
    EXPECT_EQ(CrossFadeMgr_FinishCrossFade(), 0);
    CBlurMgr* blur = static_cast<CBlurMgr*>(new_BlurMgr(root_));
    blur->level = blur->target = 1.0f;
    CCrossFadeMgr* fade = new CCrossFadeMgr(root_);
    ASSERT_EQ(pCrossFadeMgr, fade);
    EXPECT_EQ(fade->active, 0);
    EXPECT_EQ(CrossFadeMgr_StartCrossFade(), 1);
    EXPECT_EQ(fade->active, 1);
    EXPECT_EQ(fade->rate, 1.0f);
    EXPECT_EQ(blur->level, 0.0f) << "the after-image stops for the fade";
    EXPECT_EQ(blur->target, 0.0f);
    EXPECT_EQ(CrossFadeMgr_SetFadeRate(0.25f), 1);
    EXPECT_EQ(fade->rate, 0.25f);
    EXPECT_EQ(CrossFadeMgr_FinishCrossFade(), 1);
    EXPECT_EQ(fade->active, 0);
    delete fade;
    EXPECT_EQ(pCrossFadeMgr, nullptr);
}

TEST_F(CrossFade, ItLaysSurface22OverTheGameSceneAtTheFadeRate) {
    CAMERA_WORLD_OR_SKIP();
    // Surface 22 (environment 4's second surface) holds a red picture: environment 0's.
    ASSERT_EQ(g_EnvMgr->SetRenderTex(0, 512, 512, 0), 1);
    QbTextureSurface* picture = g_EnvMgr->m_colour[0];
    ASSERT_NE(picture, nullptr);
    struct Fill : MlTask {
        using MlTask::MlTask;
        void Draw() override { FillEnv(0, 0xFFFF0000u); }
    };
    new Fill(root_);
    Frame();
    ASSERT_EQ(g_EnvMgr->m_depth[4], nullptr);
    g_EnvMgr->m_depth[4] = picture;
    ASSERT_EQ(EnvMgr_GetTextureSurface(kFadeSurface), picture);
    CCrossFadeMgr* fade = new CCrossFadeMgr(root_);
    const unsigned sort = EnvMgr_GetEnvPtr(kEnvGameScene)->GetAttribute()->sortGroup;
    // Not running: the game scene alone.
    Frame();
    const uint32_t scene = Pixel(int(width_) / 2, int(height_) / 2);
    ASSERT_NE(scene, 0xFF0000u);
    for (const float rate : {1.0f, 0.5f, 0.0f}) {
        CrossFadeMgr_StartCrossFade();
        CrossFadeMgr_SetFadeRate(rate);
        Frame();
        const uint32_t p = Pixel(int(width_) / 2, int(height_) / 2);
        // The red picture over the scene at the rate.
        for (int shift : {16, 8, 0}) {
            const double red = shift == 16 ? 255.0 : 0.0, under = double((scene >> shift) & 0xFF);
            EXPECT_NEAR(double((p >> shift) & 0xFF), rate * red + (1.0 - rate) * under, 2.0)
                << rate << " channel " << shift << std::hex << " " << p;
        }
        EXPECT_EQ(EnvMgr_GetEnvPtr(kEnvGameScene)->GetAttribute()->sortGroup, sort) << "the sort group put back";
    }
    CrossFadeMgr_FinishCrossFade();
    Frame();
    EXPECT_EQ(Pixel(int(width_) / 2, int(height_) / 2), scene) << "finished: gone";
    delete fade;
    g_EnvMgr->m_depth[4] = nullptr;
}

// The ending screen under the event manager: nothing until the ending script ends, then message
// 10 to the game manager and its own end.
class Ending : public evttest::Events {};

TEST_F(Ending, TheScreenWaitsForTheEndingScriptThenTellsTheGameAndEnds) {
    CGameMgr* game = new CGameMgr(root_);
    game->subState = kGmEnding;
    Ending_Finish_flag = 1;
    MlTask* screen = New_Ending(root_);
    EXPECT_EQ(Ending_Finish_flag, 0);
    EXPECT_EQ(evt_->mainContext.pc, g_ExtraEventData[2].script) << "the ending script is set";
    EXPECT_EQ(evt_->mainContext.mode, kEventModeRunning);
    int frames = 0;
    while (!Ending_Finish_flag && frames < 600) {
        screen->Main();
        EXPECT_EQ(game->subState, kGmEnding) << frames;
        EXPECT_EQ(screen->m_flag & kMlTaskKilled, 0u) << frames;
        Frame();
        ++frames;
    }
    ASSERT_EQ(Ending_Finish_flag, 1) << "the script reached its end";
    EXPECT_EQ(evt_->mainContext.mode, kEventModeStopped);
    screen->Main();
    EXPECT_EQ(game->subState, kGmPlRankInit) << "message 10";
    EXPECT_NE(screen->m_flag & kMlTaskKilled, 0u);
}

}  // namespace
