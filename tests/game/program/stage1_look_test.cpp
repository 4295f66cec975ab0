// A look at the first stage as it plays (a developer's run, disabled in the suite): the game in
// this process on a clock that counts the pacer's minimum each frame, the shipped input script,
// a picture every ZV_LOOK_EVERY frames of the game mode into the test output.
#include "tests/game/program/kov4_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/zv_timer.h"
#include "game/core/frame_rate.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/program/app_main.h"
#include "game/program/my_app.h"
#include "platform/input/pf_input.h"

namespace {

uint64_t s_now = 0;
uint64_t StepClock() { return s_now += ZvTimerSystemMicroToCount(3333); }

using XDisplayStage1Look = Kov4InProcess;

TEST_F(XDisplayStage1Look, DISABLED_PicturesOfTheFirstStage) {
    for (const char* m : {"markers/warning", "markers/mwlogo"}) std::ofstream(dir_.At(m)).put('\n');
    const char* script = getenv("ZV_LOOK_SCRIPT");
    const std::string source = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
    setenv("ZV_INPUT_SCRIPT", script ? script : (source + "/tools/play-stage1.input").c_str(), 1);
    PfSimInputReset();
    FrameRateMgr_SetClock(StepClock);
    KOV4_START_OR_SKIP();
    const int every = getenv("ZV_LOOK_EVERY") ? atoi(getenv("ZV_LOOK_EVERY")) : 60;
    const int frames = getenv("ZV_LOOK_FRAMES") ? atoi(getenv("ZV_LOOK_FRAMES")) : 6000;
    for (int f = 0; f < frames && !myapp->m_quit; ++f) {
        Frame();
        if (GetMainMode() != 8 || f % every) continue;
        int w, h;
        const std::vector<uint8_t> picture = Grab(&w, &h);
        char name[64];
        snprintf(name, sizeof name, "look_%05d", f);
        Kov4SavePng(name, picture, w, h);
    }
    FrameRateMgr_SetClock(nullptr);
    Finish();
    unsetenv("ZV_INPUT_SCRIPT");
    PfSimInputReset();
}

}  // namespace
