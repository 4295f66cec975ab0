// The attract cycle's screens in the program on the test display, one frame step a frame: the
// power-on screen, the warning and the logo leave their markers and lead to the advertising
// screen, which tells its script the cabinet's language; the title asks for its successor
// after 420 frames and stands still; the tutorial paces its game at one step a frame and pauses
// it for its panels; the demos take their movies in turn and end with them; the ranking shows
// the record's rows, their scores held to seven digits, and moves on after 600 frames. Each
// screen's picture is saved as a PNG.
#include "tests/game/screens/screen_run_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/zv_arcade.h"
#include "framework/zv_timer.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/movie_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/core/upper_links.h"
#include "game/director/credit_mgr.h"
#include "game/director/demo_rec.h"
#include "game/director/evt_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/effects/ufr_play_mgr.h"
#include "game/screens/attract_screens.h"
#include "platform/input/pf_input.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

class XDisplayAttract : public ScreenRun {
protected:
    static void Region(int region) { ZvArcadeServerGetSharedContext()->sysStatic.region = uint8_t(region); }
    // Frames until the mode is `mode` and its screen runs; false when it never came.
    bool Reach(int mode, int limit = 3000) {
        for (int f = 0; f < limit; ++f) {
            if (GetMainMode() == mode && !ModeCtrl_IsChangePending() && ModeCtrl->m_modeTask) return true;
            Frame();
        }
        return false;
    }
    // Frames until the screen's data is ready; their count, -1 when it never was.
    int UntilReady(const MlTask* t, int limit = 3000) {
        for (int f = 0; f < limit; ++f) {
            if (t->m_flag & kScreenDataReady) return f;
            Frame();
        }
        return -1;
    }
    // Frames until the screen asks for another mode; their count, -1 when it never did.
    int UntilRequest(int limit) {
        for (int f = 1; f <= limit; ++f) {
            Frame();
            if (ModeCtrl_IsChangePending()) return f;
        }
        return -1;
    }
    void Shot(const char* name) {
        int w = 0, h = 0;
        const std::vector<uint8_t> rgba = Grab(&w, &h);
        if (!rgba.empty()) Kov4SavePng(name, rgba, w, h);
    }
    template <class T>
    T* Screen() {
        return dynamic_cast<T*>(ModeCtrl->m_modeTask);
    }
};

TEST_F(XDisplayAttract, PowerOnShowsTheWarningAndTheLogoOnceThenTheAdvertisingTellsItsLanguage) {
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(Reach(kModeWarning)) << "region 0 with no markers: the warning first";
    EXPECT_TRUE(Exists(dir_.At("markers/warning"))) << "touched when made";
    CWarnDisp* warning = Screen<CWarnDisp>();
    ASSERT_NE(warning, nullptr);
    ASSERT_GE(UntilReady(warning), 0);
    Frame();
    Shot("attract_warning");
    // The first frame whose count is past 600 asks for the logo.
    EXPECT_EQ(UntilRequest(700), 600);
    EXPECT_EQ(ModeCtrl->m_nextMode, kModeLogo);

    ASSERT_TRUE(Reach(kModeLogo));
    EXPECT_TRUE(Exists(dir_.At("markers/mwlogo")));
    CLogoScreen* logo = Screen<CLogoScreen>();
    ASSERT_NE(logo, nullptr);
    ASSERT_GE(UntilReady(logo), 0);
    EXPECT_EQ(pCreditMgr->displayReset, 0) << "the credits show over the logo";
    for (int f = 0; f < 60; ++f) Frame();
    Shot("attract_logo");
    ASSERT_GT(UntilRequest(600), 0);
    EXPECT_GE(logo->spritePlayer.GetFrame(), logo->spritePlayer.GetEndFrame()) << "at its animation's end";
    EXPECT_EQ(ModeCtrl->m_nextMode, kModeAdvertise);

    ASSERT_TRUE(Reach(kModeAdvertise));
    Frame();
    EXPECT_EQ(EvtMgr_GetLanguageValue(), kAdvertiseLanguage0);
    // The serial ids asked for twice: the second starts over new copies (the first's are
    // freed, which the sanitizer build's leak check sees), and both lines fit their buffers.
    CAdvertise* ad = Screen<CAdvertise>();
    ASSERT_NE(ad, nullptr);
    for (int f = 0; f < 600 && !IsLoadDataBank(kNoticeBank); ++f) Frame();
    ASSERT_EQ(ad->ShowSerialID(), 1);
    Frame();
    ad->serialIdTime = 10.0f;
    ASSERT_EQ(ad->ShowSerialID(), 1);
    EXPECT_EQ(ad->serialIdTime, kAdvertiseSerialFrames);
    EXPECT_EQ(std::string(ad->mainBoardIdText).rfind("MAIN BD ID ", 0), 0u);
    EXPECT_EQ(std::string(ad->baseBoardIdText).rfind("BASE BD ID ", 0), 0u);
    Frame();
    EXPECT_EQ(Finish(), 0);
}

TEST_F(XDisplayAttract, RegionOneGoesToTheLogoSpeaksTheOtherLanguageAndTheTitleLeadsToTheNotice) {
    KOV4_START_OR_SKIP();
    // The cabinet's region, from before power-on ends (its board start reads the board again).
    for (int f = 0; f < 600 && GetMainMode() == kModePowerOn; ++f) {
        Region(1);
        Frame();
    }
    ASSERT_TRUE(Reach(kModeLogo));
    EXPECT_FALSE(Exists(dir_.At("markers/warning"))) << "region 1: no warning";
    ASSERT_TRUE(Reach(kModeAdvertise));
    Frame();
    EXPECT_EQ(EvtMgr_GetLanguageValue(), kAdvertiseLanguageOther);

    ModeCtrl_SetNextMode(kModeTitle);
    ASSERT_TRUE(Reach(kModeTitle));
    CTitle* title = Screen<CTitle>();
    ASSERT_NE(title, nullptr);
    ASSERT_GE(UntilReady(title), 0);
    for (int f = 0; f < 120; ++f) Frame();
    Shot("attract_title");
    EXPECT_NE(pUfrPlayMgr, nullptr) << "its own effect-play manager";
    // 420 frames from the one it was ready in, then the notice; it stands still from then on.
    EXPECT_EQ(UntilRequest(400), 300);
    EXPECT_EQ(ModeCtrl->m_nextMode, kModeRatingAd);
    EXPECT_EQ(title->m_flag & kMlTaskSkipAll, kMlTaskSkipAll);
    const float elapsed = title->elapsed;
    Frame();
    // The mode change may end the title in this frame: read it only while it stands.
    if (Screen<CTitle>() == title) {
        EXPECT_EQ(title->elapsed, elapsed);
    }

    ASSERT_TRUE(Reach(kModeRatingAd));
    CRatingScreen* rating = Screen<CRatingScreen>();
    ASSERT_NE(rating, nullptr);
    ASSERT_GE(UntilReady(rating), 0);
    EXPECT_EQ(rating->textureEntry, kNoticeTextureOther) << "the other language's wording";
    EXPECT_FALSE(IsLoadDataBank(kTitleEffectBank)) << "the title's set went with it";
    for (int f = 0; f < 90; ++f) Frame();
    Shot("attract_rating");
    ASSERT_GT(UntilRequest(400), 0);
    EXPECT_EQ(ModeCtrl->m_nextMode, kModeTutorial);
    EXPECT_EQ(Finish(), 0);
}

TEST_F(XDisplayAttract, TheTutorialStepsOneAFrameAndPausesItsGameForEachPanel) {
    Markers();
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(Reach(kModeAdvertise));
    ModeCtrl_SetNextMode(kModeTutorial);
    ASSERT_TRUE(Reach(kModeTutorial));
    CTutorial* tutorial = Screen<CTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(pFrameRateMgr->m_minimum, 5u);
    EXPECT_EQ(pFrameRateMgr->m_maximum, 5u);
    ASSERT_GE(UntilReady(tutorial), 0);
    // Each panel: the game frame it opened at and how many frames the game stood.
    std::vector<float> opened;
    std::vector<int> held;
    int paused = 0, frames = 0;
    while (!ModeCtrl_IsChangePending() && frames < 4000) {
        const int before = tutorial->panelState;
        Frame();
        ++frames;
        if (before == 0 && tutorial->panelState == 1) {
            opened.push_back(tutorial->elapsed);
            if (opened.size() == 3) Shot("attract_tutorial_panel");
        }
        if (g_CPauseMgr.IsPause()) ++paused;
        if (before != 0 && tutorial->panelState == 0) held.push_back(paused), paused = 0;
    }
    const std::vector<float> want = {2, 201, 351, 541, 871, 941, 1221, 1371};
    EXPECT_EQ(opened, want) << "the first game frame past each start";
    EXPECT_EQ(held, std::vector<int>(want.size(), 160));
    EXPECT_EQ(tutorial->elapsed, 1601.0f) << "the successor once past 1600 played frames";
    EXPECT_EQ(ModeCtrl->m_nextMode, kModeDemo);
    ASSERT_TRUE(Reach(kModeDemo));
    EXPECT_EQ(pFrameRateMgr->m_minimum, 5u);
    EXPECT_EQ(pFrameRateMgr->m_maximum, 20u);
    EXPECT_FALSE(g_CPauseMgr.IsPause());
    EXPECT_EQ(Finish(), 0);
}

TEST_F(XDisplayAttract, TheDemosTakeTheirMoviesInTurnAndEndWithThem) {
    Markers();
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(Reach(kModeAdvertise));
    EXPECT_EQ(DemoMgr_GetDemoNo(), -1) << "no demo screen";
    const int first = s_demoCnt;
    for (int visit = 0; visit < 4; ++visit) {
        testing::internal::CaptureStderr();
        ModeCtrl_SetNextMode(kModeDemo);
        const bool reached = Reach(kModeDemo);
        if (!reached) testing::internal::GetCapturedStderr();
        ASSERT_TRUE(reached);
        const int demo = (first + visit) % kDemoCount;
        ASSERT_NE(pMvxMgr, nullptr);
        EXPECT_EQ(pMvxMgr->m_slot[0].queue[0], demoStSc[kDemoCount + demo]) << "the 4:3 movie of demo " << demo;
        EXPECT_EQ(DemoMgr_GetDemoNo(), (demo + 1) % kDemoCount) << "already the next one";
        const int frames = UntilRequest(1300);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("AppGarbageCollectionOnce:["), std::string::npos);
        EXPECT_GT(frames, 0);
        EXPECT_LT(frames, 1200) << "the movie's end, before the table's limit";
        EXPECT_EQ(ModeCtrl->m_nextMode, kModeRanking);
        if (visit == 0) Shot("attract_demo");
    }
    EXPECT_EQ(demoBgm[0], 25);
    EXPECT_EQ(demoBgm[1], 22);
    EXPECT_EQ(demoBgm[2], 27);
    EXPECT_EQ(Finish(), 0);
}

TEST_F(XDisplayAttract, TheRankingShowsTheRowsInTwoGroupsAndMovesOnAfter600Frames) {
    Markers();
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(Reach(kModeAdvertise));
    RankEntry* rows = ConfigMgr_GetRankDataPtr();
    ASSERT_NE(rows, nullptr);
    rows[9].score = 0;
    rows[8].score = 123456789;  // more than seven digits hold
    rows[7].score = -5;
    rows[7].level = 12;  // no such total rank
    rows[6].name[1] = -1;
    ModeCtrl_SetNextMode(kModeRanking);
    ASSERT_TRUE(Reach(kModeRanking));
    CRanking* ranking = Screen<CRanking>();
    ASSERT_NE(ranking, nullptr);
    ASSERT_GE(UntilReady(ranking), 0);
    std::vector<CRankingElement*> elements;
    for (MlTask* t = ranking->m_child; t; t = t->m_next)
        if (auto* e = dynamic_cast<CRankingElement*>(t)) elements.push_back(e);
    ASSERT_EQ(elements.size(), size_t(kRankingRows));
    EXPECT_EQ(elements[0]->rankIndex, 9) << "tenth place made first";
    for (CRankingElement* e : elements) {
        const float delay = e->rankIndex >= 5 ? 30.0f + 10.0f * float(9 - e->rankIndex) : 290.0f + 10.0f * float(4 - e->rankIndex);
        EXPECT_EQ(e->delay, delay) << e->rankIndex;
    }
    // 4:3 banks: digits from 21, the blank 31, total ranks from 9.
    auto digits = [&](int row) {
        std::string d;
        for (const CCsPlayer& p : elements[size_t(9 - row)]->scoreDigits) {
            const int b = p.GetAnimBankNo();
            d = (b == 31 ? std::string("_") : std::to_string(b - 21)) + d;
        }
        return d;
    };
    EXPECT_EQ(digits(9), "______0");
    EXPECT_EQ(digits(8), "9999999");
    EXPECT_EQ(digits(7), "______0");
    EXPECT_EQ(digits(0), "_210000");
    EXPECT_EQ(elements[2]->totalRankPlayer.GetAnimBankNo(), 9) << "a rank outside 0..7 shows as 0";
    for (int f = 0; f < 340; ++f) Frame();
    Shot("attract_ranking_top");
    EXPECT_EQ(UntilRequest(400), 600 - 340);
    EXPECT_EQ(ModeCtrl->m_nextMode, kModeAdvertise);
    EXPECT_EQ(Finish(), 0);
}

}  // namespace
