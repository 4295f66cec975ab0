// The program in a benchmark's process: started from its own directory (where "../fs" is the
// data tree) under the test display, its board state, boot directory and markers in a scratch
// directory, its sound to the null sink, as the entry routine starts it.
#pragma once

#include <benchmark/benchmark.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/task/ml_task.h"
#include "framework/zv_timer.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/director/evt_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/enemies/zn/zn_types.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/enemy_type_class.h"
#include "game/program/app_main.h"
#include "game/program/my_app.h"
#include "platform/input/pf_input.h"
#include "platform/input/pf_input_board.h"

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
    // A program started again in this process draws the same random numbers as the first.
    static bool seeded = false;
    static unsigned long long seed = 0, seedI = 0;
    if (!seeded) {
        seed = Kov4RandomSeed(0);
        seedI = Kov4RandomSeedI(0);
        seeded = true;
    }
    Kov4RandomSeed(seed);
    Kov4RandomSeedI(seedI);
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

// The end of a benchmark's program: MyApp::Finalize, Kov4Finish and the scratch directory.
inline void Kov4BenchFinish(const std::string& work) {
    myapp->Finalize();
    Kov4Finish(0);
    Kov4BenchRemoveScratch(work);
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

inline double Kov4Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A frame clock that counts the pacer's minimum at every reading, so frames never wait.
inline uint64_t g_kov4StepNow = 0;
inline uint64_t Kov4StepClock() { return g_kov4StepNow += ZvTimerSystemMicroToCount(kFrameTickUs); }

// The shown-once screens shown and the inputs from the benchmark: a scratch directory with the
// warning and logo markers and an empty input script (which keeps the X pointer out: the
// program's first frame reads it), named to the program; removed with what the run left.
struct Kov4BenchMarkers {
    bool Make() {
        char d[] = "/tmp/kov4-markers.XXXXXX";
        if (!mkdtemp(d)) return false;
        dir = d;
        for (const char* m : {"/warning", "/mwlogo"}) std::ofstream(dir + m).put('\n');
        std::ofstream(dir + "/input.txt") << "# the benchmark gives the inputs\n";
        setenv("ZV_MARKER_DIR", dir.c_str(), 1);
        setenv("ZV_INPUT_SCRIPT", (dir + "/input.txt").c_str(), 1);
        PfSimInputReset();
        return true;
    }
    ~Kov4BenchMarkers() {
        if (dir.empty()) return;
        unsetenv("ZV_INPUT_SCRIPT");
        PfSimInputReset();
        Kov4BenchRemoveScratch(dir);
    }
    std::string dir;
};

// The markers made, then Kov4BenchStart; false (the state skipped, saying why) when either fails.
inline bool Kov4BenchStartMarked(benchmark::State& state, Kov4BenchMarkers* markers, std::string* work) {
    if (!markers->Make()) {
        state.SkipWithError("no scratch directory");
        return false;
    }
    return Kov4BenchStart(state, work);
}

// Kov4BenchStartMarked on the step clock: every frame a step of 1.0 without the pacer's wait, so
// a screen's timing runs as on the cabinet while its frames are timed.
inline bool Kov4BenchStartStepped(benchmark::State& state, Kov4BenchMarkers* markers, std::string* work) {
    if (!Kov4BenchStartMarked(state, markers, work)) return false;
    g_kov4StepNow = 0;
    FrameRateMgr_SetClock(Kov4StepClock);
    return true;
}

// A stepped run that never reached what it measures: the pacer's clock back, the program
// finished and the state skipped, saying why.
inline void Kov4BenchGiveUp(benchmark::State& state, const std::string& work, const char* why) {
    FrameRateMgr_SetClock(nullptr);
    Kov4BenchFinish(work);
    state.SkipWithError(why);
}

// Zombie type classes entered for the run (the program enters them through registrars of its
// whole game library, and a benchmark binary links only what it names); the earlier entries
// come back at the end.
template <int N>
struct Kov4TypeClasses {
    explicit Kov4TypeClasses(std::initializer_list<std::pair<int, EnemyFactoryFunc>> types) {
        int i = 0;
        for (const auto& t : types) {
            if (i == N) break;
            saved[i] = {t.first, EnemyFactoryGet(t.first)};
            EnemyFactoryRegister(t.first, t.second);
            ++i;
        }
    }
    ~Kov4TypeClasses() {
        for (const auto& t : saved)
            if (t.first >= 0) EnemyFactoryRegister(t.first, t.second);
    }
    std::pair<int, EnemyFactoryFunc> saved[N] = {};
};

// The standard zombie classes (types 0, 1 and 2) for the run.
inline Kov4TypeClasses<3> Kov4StandardZombieTypes() {
    return Kov4TypeClasses<3>({{0, EnemyFactoryMake<CZN00AAI>},
                               {1, EnemyFactoryMake<CZN00BAI>},
                               {2, EnemyFactoryMake<CZN00ZAI>}});
}

inline bool Kov4Playing(int players) {
    if (!pPlayerMgr) return false;
    for (int p = 0; p < players; ++p)
        if (pPlayerMgr->players[p]->mode != kPlPlay) return false;
    return true;
}

// `coins` coins, and START for the first `players` players (1 or 2) in the attract modes, and
// frames, until they play in the first stage's street with its camera standing (motion frame
// 40); false when that never came.
inline bool Kov4IntoTheStreet(int players, int coins) {
    constexpr int kModeAdvertise = 1, kModeTitle = 2, kModeGame = 8;
    constexpr int kStreetScene = 1;
    constexpr float kStreetStands = 40.0f;
    bool coined = false;
    for (int f = 0; f < 6000; ++f) {
        const int mode = GetMainMode();
        int scene = -1, position = 0;
        if (mode == kModeGame && Kov4Playing(players) && EvtMgr_GetSceneId(&scene, &position) &&
            scene == kStreetScene && CamCtrlMgr_GetCamMotionFrame() >= kStreetStands)
            return true;
        const bool press = (mode == kModeAdvertise || mode == kModeTitle || mode == kModeGame) && f % 60 == 30;
        if (press && !coined) PfInputAddCoins(0, coins);
        coined = coined || press;
        for (int p = 0; p < players; ++p)
            PfInputSetSwitch(p, 0, kPfInStart, press && (mode != kModeGame || (p > 0 && !Kov4Playing(p + 1))));
        myapp->RunFrame();
    }
    return false;
}
