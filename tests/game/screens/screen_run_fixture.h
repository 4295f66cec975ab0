// The screens' runs in the test's own process: kov4 on the test display with an empty input
// script (which keeps the X pointer out of the inputs), one frame step a frame.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "framework/zv_timer.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/screens/attract_screens.h"
#include "platform/input/pf_input.h"
#include "platform/input/pf_input_board.h"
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
    // Coins and START from the advertising screen until player 0 plays.
    bool IntoTheGame() {
        for (int f = 0; f < 3000; ++f) {
            if (GetMainMode() == kModeGame && pPlayerMgr && pPlayerMgr->players[0]->mode == kPlPlay) return true;
            const bool press = GetMainMode() != kModeGame && f % 60 == 30;
            if (press) PfInputAddCoins(0, 2);
            PfInputSetSwitch(0, 0, kPfInStart, press);
            Frame();
        }
        return false;
    }
    // The game manager's child of type T, waited for.
    template <class T>
    T* Child(MlTask* parent) {
        for (MlTask* t = parent ? parent->m_child : nullptr; t; t = t->m_next)
            if (auto* c = dynamic_cast<T*>(t)) return c;
        return nullptr;
    }
    template <class T>
    T* Await(int limit = 600) {
        for (int f = 0; f < limit; ++f) {
            if (T* t = Child<T>(pGameMgr)) return t;
            Frame();
        }
        return nullptr;
    }
    bool UntilReady(const MlTask* t, int limit = 3000) {
        for (int f = 0; f < limit && !(t->m_flag & kScreenDataReady); ++f) Frame();
        return (t->m_flag & kScreenDataReady) != 0;
    }
    void Shot(const char* name) {
        int w = 0, h = 0;
        const std::vector<uint8_t> rgba = Grab(&w, &h);
        if (!rgba.empty()) Kov4SavePng(name, rgba, w, h);
    }

private:
    static uint64_t& Now() {
        static uint64_t now = 0;
        return now;
    }
    static uint64_t StepClock() { return Now() += ZvTimerSystemMicroToCount(kFrameTickUs); }
};
