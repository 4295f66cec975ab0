// The program in a benchmark's process: started from its own directory (where "../fs" is the
// data tree) under the test display, its board state, boot directory and markers in a scratch
// directory, its sound to the null sink, as the entry routine starts it.
#pragma once

#include <benchmark/benchmark.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "framework/task/ml_task.h"
#include "framework/zv_timer.h"
#include "game/core/frame_rate.h"
#include "game/program/app_main.h"
#include "game/program/my_app.h"

// Removes a benchmark's scratch directory and whatever the run wrote into it (board state,
// markers, input scripts). Only directories made under /tmp by these benchmarks are touched;
// links are removed, never followed.
inline void Kov4BenchRemoveScratch(const std::string& dir) {
    if (dir.compare(0, 10, "/tmp/kov4-") != 0 || dir.find("/..") != std::string::npos) return;
    auto removeOne = [](const char* path, const struct stat*, int, struct FTW*) {
        (void)remove(path);
        return 0;
    };
    nftw(dir.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

// Kov4Start and MyApp::Initialize; false (the state skipped, saying why) without a display, a
// scratch directory or a window. `work` is the scratch directory.
inline bool Kov4BenchStart(benchmark::State& state, std::string* work) {
    if (!getenv("DISPLAY")) {
        state.SkipWithError("no display (run it under tools/headless-x.sh)");
        return false;
    }
    char dir[] = "/tmp/kov4-bench.XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no scratch directory");
        return false;
    }
    *work = dir;
    if (chdir(KOV4_DIR) != 0) {
        Kov4BenchRemoveScratch(*work);
        state.SkipWithError("no program directory");
        return false;
    }
    setenv("ZV_BOARD_STATE_DIR", dir, 1);
    setenv("ZV_TARVBOOT_DIR", dir, 1);
    setenv("ZV_SOUND_SINK", "null", 1);
    static char name[] = "kov4";
    static char* argv[] = {name, nullptr};
    if (!Kov4Start(1, argv)) {
        Kov4Finish(1);
        Kov4BenchRemoveScratch(*work);
        state.SkipWithError("kov4 did not open its window");
        return false;
    }
    myapp->Initialize();
    return true;
}

// Marks the time each phase reaches it: one probe runs before the game's tasks in every phase,
// one after them.
class Kov4PhaseProbe : public MlTask {
public:
    using Clock = std::chrono::steady_clock;
    explicit Kov4PhaseProbe(MlTask* parent) : MlTask(parent) {}
    void Pre() override { pre = Clock::now(); }
    void Main() override { main = Clock::now(); }
    void Draw() override { draw = Clock::now(); }
    void Post() override { post = Clock::now(); }
    Clock::time_point pre, main, draw, post;
};

inline double Kov4Us(Kov4PhaseProbe::Clock::time_point a, Kov4PhaseProbe::Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// A frame clock that counts the pacer's minimum at every reading, so frames never wait.
inline uint64_t g_kov4StepNow = 0;
inline uint64_t Kov4StepClock() { return g_kov4StepNow += ZvTimerSystemMicroToCount(kFrameTickUs); }
