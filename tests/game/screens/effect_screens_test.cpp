// The title and the ranking in the program on the test display: each screen starts its effect
// set once the set's bank is loaded, and the set's glow (warm for the title, cold for the
// ranking) stands in the middle of the screen; the screen's managers, plays and bank go with it.
#include "tests/game/program/kov4_fixture.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/zv_timer.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/upper_links.h"
#include "game/director/mode_ctrl.h"
#include "game/effects/ufr_play_mgr.h"
#include "game/program/my_app.h"
#include "game/screens/screens.h"
#include "platform/input/pf_input.h"

namespace {

uint64_t s_now = 0;
uint64_t StepClock() { return s_now += ZvTimerSystemMicroToCount(kFrameTickUs); }

// Pixels of the middle 160 x 160 whose red (warm) or blue (cold) stands well above the other
// two channels and is bright.
int Glow(const std::vector<uint8_t>& rgba, int w, int h, bool warm) {
    int n = 0;
    for (int y = h / 2 - 80; y < h / 2 + 80; ++y)
        for (int x = w / 2 - 80; x < w / 2 + 80; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const int main = warm ? p[0] : p[2], other = warm ? p[2] : p[0];
            n += main > 0x90 && main > other + 0x30;
        }
    return n;
}

class XDisplayEffectScreens : public Kov4InProcess {
protected:
    void SetUp() override {
        Kov4InProcess::SetUp();
        for (const char* m : {"markers/warning", "markers/mwlogo"}) std::ofstream(dir_.At(m)).put('\n');
        // An empty script keeps the X pointer out of the inputs.
        std::ofstream(dir_.At("input.txt")) << "# no inputs\n";
        setenv("ZV_INPUT_SCRIPT", dir_.At("input.txt").c_str(), 1);
        PfSimInputReset();
        s_now = 0;
        FrameRateMgr_SetClock(StepClock);
    }
    void TearDown() override {
        FrameRateMgr_SetClock(nullptr);
        Kov4InProcess::TearDown();
        unsetenv("ZV_INPUT_SCRIPT");
        PfSimInputReset();
    }
    // Frames until the mode is `mode`; false when it never came.
    bool Reach(int mode) {
        for (int f = 0; f < 600; ++f) {
            if (GetMainMode() == mode && !ModeCtrl_IsChangePending()) return true;
            Frame();
        }
        return false;
    }
    // The picture after `frames` frames more, saved as `name`.
    struct Shot {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        int Warm() const { return rgba.empty() ? -1 : Glow(rgba, w, h, true); }
        int Cold() const { return rgba.empty() ? -1 : Glow(rgba, w, h, false); }
    };
    Shot After(int frames, const char* name) {
        for (int f = 0; f < frames; ++f) Frame();
        Shot s;
        s.rgba = Grab(&s.w, &s.h);
        if (!s.rgba.empty()) Kov4SavePng(name, s.rgba, s.w, s.h);
        return s;
    }
};

TEST_F(XDisplayEffectScreens, TheTitleAndTheRankingShowTheirEffectSetsAndTakeThemAlong) {
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(Reach(kModeAdvertise));
    EXPECT_EQ(pUfrPlayMgr, nullptr) << "the advertising screen plays no effects";
    const Shot before = After(0, "screen_advertise");

    ModeCtrl_SetNextMode(kModeTitle);
    ASSERT_TRUE(Reach(kModeTitle));
    ASSERT_NE(pUfrPlayMgr, nullptr);
    const Shot title = After(120, "screen_title");
    EXPECT_GT(title.Warm(), before.Warm() + 400) << "the warm glow of the title's set";
    EXPECT_TRUE(IsLoadDataBank(kScreenTitleBank));

    ModeCtrl_SetNextMode(kModeRanking);
    ASSERT_TRUE(Reach(kModeRanking));
    ASSERT_NE(pUfrPlayMgr, nullptr) << "the ranking's own manager";
    const Shot ranking = After(90, "screen_ranking");
    EXPECT_GT(ranking.Cold(), before.Cold() + 400) << "the cold glow of the ranking's set";
    EXPECT_LT(ranking.Warm(), title.Warm() / 4) << "not the title's warm one";

    ModeCtrl_SetNextMode(kModeAdvertise);
    ASSERT_TRUE(Reach(kModeAdvertise));
    const Shot after = After(10, "screen_advertise_again");
    EXPECT_EQ(pUfrPlayMgr, nullptr);
    EXPECT_FALSE(IsLoadDataBank(kScreenRankingBank)) << "freed with the screen";
    EXPECT_FALSE(IsLoadDataBank(kScreenTitleBank));
    EXPECT_LE(after.Cold(), before.Cold() + 50) << "the plays ended with the screen";
    EXPECT_EQ(Finish(), 0);
}

}  // namespace
