// The screens' runs in the test's own process: kov4 on the test display with an empty input
// script (which keeps the X pointer out of the inputs), one frame step a frame.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "framework/zv_timer.h"
#include "game/core/frame_rate.h"
#include "platform/input/pf_input.h"
#include "tests/game/program/kov4_fixture.h"

class ScreenRun : public Kov4InProcess {
protected:
    void SetUp() override {
        Kov4InProcess::SetUp();
        std::ofstream(dir_.At("input.txt")) << "# no inputs\n";
        setenv("ZV_INPUT_SCRIPT", dir_.At("input.txt").c_str(), 1);
        PfSimInputReset();
        Now() = 0;
        FrameRateMgr_SetClock(StepClock);
    }
    void TearDown() override {
        FrameRateMgr_SetClock(nullptr);
        Kov4InProcess::TearDown();
        unsetenv("ZV_INPUT_SCRIPT");
        PfSimInputReset();
    }
    // The warning and logo shown already: power-on leads to the advertising screen.
    void Markers() {
        for (const char* m : {"markers/warning", "markers/mwlogo"}) std::ofstream(dir_.At(m)).put('\n');
    }

private:
    static uint64_t& Now() {
        static uint64_t now = 0;
        return now;
    }
    static uint64_t StepClock() { return Now() += ZvTimerSystemMicroToCount(kFrameTickUs); }
};
