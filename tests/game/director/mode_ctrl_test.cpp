// The mode controller on a task tree of its own with a table of the tests' own: a change takes
// two frames, a second request in the first frame only replaces the mode, the auto-advance,
// the change's log line and memory collection, the successors by region and marker files, the
// user-interface screen shifts and the hidden button sequence.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <vector>

#include "framework/task/ml_task.h"
#include "framework/zv_error.h"
#include "framework/zv_timer.h"
#include "game/combat/gun_mgr.h"
#include "game/program/app_main.h"
#include "game/director/credit_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/mem_collect.h"
#include "game/director/mode_ctrl.h"
#include "platform/pf_settings.h"
#include "tests/support/scratch_dir.h"

namespace {

// Tasks the test table's factories made, by mode, and those killed since.
std::vector<int> g_started;
int g_alive = 0;

class ModeTask : public MlTask {
public:
    ModeTask(MlTask* parent, int mode) : MlTask(parent) {
        g_started.push_back(mode);
        ++g_alive;
    }
    ~ModeTask() override { --g_alive; }
};

template <int M>
MlTask* Factory() {
    MlTask* t = new ModeTask(ModeCtrlTask(), M);
    ModeCtrl_SetModeTask(t);
    return t;
}

// Modes 0 to 3; mode 2 advances after 5 frames to mode 3 (region 0) or 1 (the others).
// Every mode the controller can be set to has its row (the game mode among them); the rows the
// tests don't start stay empty.
const INITFUNCTBL_TYPE kTable[kModeCount + 1] = {
    {Factory<0>, 0, {1, 1, 1}},
    {Factory<1>, 0, {2, 2, 2}},
    {Factory<2>, 5, {3, 1, 1}},
    {Factory<3>, 0, {0, 0, 0}},
    {}, {}, {}, {}, {}, {}, {},
    {nullptr, int32_t(0x80000001), {int32_t(0x80000001), int32_t(0x80000001), int32_t(0x80000001)}},
};

const tagFRAMERATE_CONFIG kFrameRate = {0, 1, 5, 20, 5};

std::string g_printed;

class ModeCtrlTree : public ::testing::Test {
protected:
    void SetUp() override {
        g_started.clear();
        g_alive = 0;
        g_printed.clear();
        ZvTimerInitialize(nullptr);
        _zvErrorSystemInit();
        oldMode_ = ZvErrorGetOutputMode();
        oldCallback_ = ZvErrorGetOutputCallback();
        ZvErrorSetOutputMode(kZvOutputCallback);
        ZvErrorSetOutputCallback([](const char* text) { g_printed += text; });
        FrameRateMgr_Init(&kFrameRate);
        pFrameRateMgr->m_frameStep = 1.0f;
        ASSERT_TRUE(dir_.MakeDirs("markers"));
        setenv("ZV_MARKER_DIR", dir_.At("markers").c_str(), 1);
        InitTips();
        tasks_ = new MlTaskSystem;
        ctrl_ = new CModeCtrl(tasks_, kTable, 0);
    }
    void TearDown() override {
        DeleteMainMode();
        delete tasks_;
        AppSetMemCollectFunc(nullptr);
        FrameRateMgr_Finish();
        ZvErrorSetOutputMode(oldMode_);
        ZvErrorSetOutputCallback(oldCallback_);
        unsetenv("ZV_MARKER_DIR");
    }
    void Frame() {
        tasks_->ExecPre();
        tasks_->ExecMain();
        tasks_->ExecDraw();
        tasks_->ExecPost();
        tasks_->ExecCleanUp();
    }
    ScratchDir dir_;
    unsigned oldMode_ = 0;
    void (*oldCallback_)(const char*) = nullptr;
    MlTaskSystem* tasks_ = nullptr;
    CModeCtrl* ctrl_ = nullptr;
};

TEST_F(ModeCtrlTree, AChangeTakesTwoFramesAndALaterRequestOnlyReplacesTheMode) {
    // The power-on row starts at once, with the global managers beside it.
    EXPECT_EQ(g_started, std::vector<int>{0});
    EXPECT_NE(pCreditMgr, nullptr);
    EXPECT_NE(pGunMgr, nullptr);
    Frame();
    ctrl_->SetNextMode(1);
    Frame();  // the old mode goes
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(GetMainMode(), 0);
    ctrl_->SetNextMode(2);  // still in the change: only the mode is replaced
    Frame();
    EXPECT_EQ(GetMainMode(), 2);
    EXPECT_EQ(g_started, (std::vector<int>{0, 2}));
    EXPECT_EQ(g_alive, 1);
    EXPECT_EQ(ModeCtrl_IsChangePending(), 0);
}

TEST_F(ModeCtrlTree, AutoAdvanceInTheCountedFrameUnlessARequestCameFirst) {
    ctrl_->SetNextMode(2);
    Frame();
    Frame();
    ASSERT_EQ(GetMainMode(), 2);
    // Post counts the frame of the start as the first: the fifth asks for mode 3.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(ModeCtrl_IsChangePending(), 0);
    Frame();
    EXPECT_EQ(ModeCtrl_IsChangePending(), 1);
    EXPECT_EQ(ctrl_->m_nextMode, 3);
    Frame();
    Frame();
    EXPECT_EQ(GetMainMode(), 3);

    // A request made before the count runs out keeps its own mode.
    ctrl_->SetNextMode(2);
    Frame();
    Frame();
    for (int i = 0; i < 3; ++i) Frame();
    ctrl_->SetNextMode(1);
    Frame();
    EXPECT_EQ(ctrl_->m_nextMode, 1);
    Frame();
    EXPECT_EQ(GetMainMode(), 1);
}

TEST_F(ModeCtrlTree, TheChangeLogsItsTimeAndCollectsMemoryUntilACallIsSmall) {
    static std::vector<int> results;
    results = {400, 300, 128, 500};
    AppSetMemCollectFunc([](int pages) {
        EXPECT_EQ(pages, 256);
        const int r = results.front();
        results.erase(results.begin());
        return r;
    });
    g_PowerOnTimer = ZvTimerGetCount() - ZvTimerMicroToCount(3723ull * 1000000 + 500000);
    ::testing::internal::CaptureStderr();
    ctrl_->SetNextMode(2);
    Frame();
    Frame();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(g_printed.find("=== [2](1:02:03) ==="), std::string::npos) << g_printed;
    // Three calls, the last one of at most 128 pages.
    EXPECT_NE(err.find("AppGarbageCollectionOnce:[828(3312KB)][128]["), std::string::npos) << err;
    EXPECT_NE(err.find("us][3]\n"), std::string::npos) << err;
    EXPECT_EQ(results, std::vector<int>{500});
    EXPECT_NE(g_printed.find("modecontrol: ReqFreeAllDataBank"), std::string::npos);
}

TEST_F(ModeCtrlTree, TheHiddenSequenceTakesSeparatePressesOutsideTheGame) {
    ASSERT_NE(pGunMgr, nullptr);
    pGunMgr->demoModeRequest = kGunDemoInjected;  // player 1's input from the test's record
    // Each state held two frames, the manager's copy and the controller's read in either order.
    auto hold = [&](char c, int frames = 2) {
        pGunMgr->input[4].trigger = c == 'T';
        pGunMgr->input[4].weaponButton = c == 'S';
        for (int i = 0; i < frames; ++i) Frame();
    };
    auto enter = [&](const char* letters, int heldFrames) {
        for (const char* c = letters; *c; ++c) {
            hold(*c, heldFrames);
            hold(' ');
        }
    };
    enter("STTSTT", 2);
    EXPECT_EQ(g_TipFlag, 0);
    enter("T", 6);  // a held trigger is one letter: the seventh
    EXPECT_EQ(g_TipFlag, 1);

    // A held trigger never makes two letters of one press.
    InitTips();
    enter("STTS", 2);
    enter("T", 8);
    enter("T", 2);
    EXPECT_EQ(g_TipFlag, 0) << "six letters";

    // In the game mode the letters are not read.
    InitTips();
    ctrl_->SetMode(kModeGame);
    enter("STTSTTT", 2);
    EXPECT_EQ(g_TipFlag, 0);
    ctrl_->SetMode(0);
}

TEST(ModeCtrlTable, SuccessorsByRegionSkipTheScreensTheirMarkersSayWereShown) {
    ScratchDir dir;
    ASSERT_TRUE(dir.MakeDirs("m"));
    setenv("ZV_MARKER_DIR", dir.At("m").c_str(), 1);
    struct Case {
        int mode, region;
        bool warning, logo;
        int next;
    };
    const Case cases[] = {
        {kModePowerOn, 0, false, false, kModeWarning}, {kModePowerOn, 1, false, false, kModeLogo},
        {kModePowerOn, 2, false, false, kModeLogo},    {kModePowerOn, 0, true, false, kModeLogo},
        {kModePowerOn, 0, true, true, kModeAdvertise}, {kModePowerOn, 1, false, true, kModeAdvertise},
        {kModeWarning, 0, false, true, kModeAdvertise}, {kModeTitle, 0, false, false, kModeTutorial},
        {kModeTitle, 1, false, false, kModeRatingAd},  {kModeTitle, 2, false, false, kModeTutorial},
        {kModeGame, 0, false, false, kModeRanking},    {kModeGame, 1, false, false, kModeRatingGo},
        {kModeGame, 2, false, false, kModeRanking},    {kModeDemo, 1, false, false, kModeRanking},
        {kModeRatingGo, 1, false, false, kModeRanking}, {kModeRanking, 0, true, true, kModeAdvertise},
        {kModePowerOn, 7, false, false, kModeWarning},
    };
    for (const Case& c : cases) {
        unlink(dir.At("m/warning").c_str());
        unlink(dir.At("m/mwlogo").c_str());
        if (c.warning) {
            ASSERT_EQ(ModeCtrlTouchMarker("warning"), 1);
        }
        if (c.logo) {
            ASSERT_EQ(ModeCtrlTouchMarker("mwlogo"), 1);
        }
        EXPECT_EQ(IsWarningModeDone(), c.warning ? 1 : 0);
        EXPECT_EQ(ModeCtrlSuccessorFor(c.mode, c.region), c.next)
            << "mode " << c.mode << " region " << c.region << " markers " << c.warning << c.logo;
    }
    EXPECT_EQ(MainModeInitFuncTbl[kModeDemo].autoAdvance, 1200);
    // A marker in a directory that does not exist is not made, and says so.
    setenv("ZV_MARKER_DIR", dir.At("m/none").c_str(), 1);
    EXPECT_EQ(ModeCtrlTouchMarker("warning"), 0);
    unsetenv("ZV_MARKER_DIR");
    EXPECT_STREQ(ModeCtrlMarkerDir(), "/var/tmp");
}

// The marker directory is checked at start when it is named: it must be a directory. A marker
// that cannot be read is said, once, and counts as shown rather than as never shown.
TEST(ModeCtrlTable, TheMarkerDirectoryIsCheckedAndAnUnreadableMarkerCountsAsShown) {
    ScratchDir dir;
    ASSERT_TRUE(dir.MakeDirs("m"));
    FILE* f = fopen(dir.At("plain").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    unsetenv("ZV_MARKER_DIR");
    EXPECT_EQ(PfMarkerDirSettingCheck(), 0) << "the default";
    struct Case {
        const char* path;
        int result;
    };
    for (const Case& c : {Case{"m", 0}, Case{"none", -1}, Case{"plain", -1}}) {
        setenv("ZV_MARKER_DIR", dir.At(c.path).c_str(), 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(PfMarkerDirSettingCheck(), c.result) << c.path;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("ZV_MARKER_DIR=") != std::string::npos, c.result != 0) << c.path << ": " << said;
    }
    // A marker that loops onto itself cannot be read.
    setenv("ZV_MARKER_DIR", dir.At("m").c_str(), 1);
    ASSERT_EQ(symlink("warning", dir.At("m/warning").c_str()), 0);
    static std::string log;
    log.clear();
    _zvErrorSystemInit();
    const unsigned oldMode = ZvErrorGetOutputMode();
    auto* oldCallback = ZvErrorGetOutputCallback();
    ZvErrorSetOutputMode(kZvOutputCallback);
    ZvErrorSetOutputCallback([](const char* t) { log += t; });
    EXPECT_EQ(IsWarningModeDone(), 1);
    EXPECT_EQ(IsWarningModeDone(), 1);
    EXPECT_EQ(IsLogoModeDone(), 0) << "a marker that is not there was never shown";
    ZvErrorSetOutputMode(oldMode);
    ZvErrorSetOutputCallback(oldCallback);
    const size_t first = log.find("cannot read the marker");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("cannot read the marker", first + 1), std::string::npos) << "said once: " << log;
    unlink(dir.At("m/warning").c_str());
    EXPECT_EQ(IsWarningModeDone(), 0) << "gone: never shown";
    unsetenv("ZV_MARKER_DIR");
}

TEST(ModeCtrlTime, DaysHoursMinutesSeconds) {
    unsigned d, h, m, s;
    ConvTime_dhms(&d, &h, &m, &s, 3723);
    EXPECT_EQ(d * 100 + h, 1u);
    EXPECT_EQ(m, 2u);
    EXPECT_EQ(s, 3u);
    ConvTime_dhms(&d, &h, &m, &s, 2 * 86400 + 23 * 3600 + 59 * 60 + 59);
    EXPECT_EQ(d, 2u);
    EXPECT_EQ(h, 23u);
    EXPECT_EQ(m, 59u);
    EXPECT_EQ(s, 59u);
}

}  // namespace
