// The first stage's street with 12 zombies live, the whole game frame at 640 x 480 under the
// headless display (Mesa): the program is started in this process, a coin and START take it
// into the game, and once the street's scene stands its script is held and twelve zombies are
// set walking at the player (who cannot lose a life). Over 600 frames, with the pacer measuring
// instead of waiting: the game logic (the task tree's Pre, Main and Post phases over the game's
// managers), the draw (the Draw phase that queues the scene, then the rendering of the
// environments) and the whole frame, each its median per frame, the logic against 10% of the
// 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/game/kov4_rig.h"
#include "bench/support/frame_report.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/evt_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/enemies/zn/zn_types.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_def.h"
#include "game/enemy/enemy_mgr.h"
#include "platform/input/pf_input.h"
#include "platform/input/pf_input_board.h"

namespace {

constexpr int kFrames = 600;
constexpr int kZombies = 12;
constexpr int kWarmUpFrames = 30;

using Clock = Kov4PhaseProbe::Clock;
using Probe = Kov4PhaseProbe;

void Frame() { myapp->RunFrame(); }

void Zombies() {
    for (int i = 0; i < kZombies; ++i) {
        SEnemyCreateParam p = {};
        p.id = 90 + i;
        p.type = i % 2 ? 3 : 0;
        p.state = ZXALL_WAIT;
        p.flag = 0x1 | 0x8;
        p.basePos[0] = float(i % 4) * 9.0f - 13.5f;
        p.basePos[2] = 10.0f - float(i / 4) * 14.0f;
        p.waitTime = float(i * 7);
        EnemyMgr_CreateZako(&p);
    }
}

int LiveZombies() {
    int n = 0;
    if (pEnemyMgr)
        for (const CEnemyBase* e : pEnemyMgr->m_pZako) n += e && e->hp > 0.0f;
    return n;
}

void BM_Stage1StreetWith12Zombies(benchmark::State& state) {
    Kov4BenchMarkers markers;
    if (!markers.Make()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    // The two type classes the zombies are made of.
    const Kov4TypeClasses<2> types({{0, EnemyFactoryMake<CZN00AAI>}, {3, EnemyFactoryMake<CZN01AAI>}});
    std::string work;
    if (!Kov4BenchStart(state, &work)) return;
    // Up to the street without waiting for the pacer's ticks.
    g_kov4StepNow = 0;
    FrameRateMgr_SetClock(Kov4StepClock);
    Probe* before = new Probe(ModeCtrlTask());
    const bool ready = Kov4IntoTheStreet(1, 2);
    FrameRateMgr_SetClock(nullptr);
    if (!ready) {
        Kov4BenchFinish(work);
        state.SkipWithError("the game never reached the street");
        return;
    }
    Probe* after = new Probe(ModeCtrlTask());
    // The scene stands: its script is held (the camera with it), the zombies come.
    pEvtMgr->mainContext.mode = kEventModeStopped;
    Zombies();
    const tagFRAMERATE_CONFIG measure = {1, 0, 0, 16667, 5};
    FrameRateMgr_Init(&measure);
    auto frame = [&] {
        pPlayerMgr->players[0]->invincibleTimer = 1000.0f;
        const Clock::time_point t0 = Clock::now();
        Frame();
        return Kov4Us(t0, Clock::now());
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    std::vector<double> logic(kFrames), draw(kFrames), whole(kFrames);
    int live = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            whole[size_t(i)] = frame();
            logic[size_t(i)] = Kov4Us(before->pre, after->pre) + Kov4Us(before->main, after->main) +
                               Kov4Us(before->post, after->post);
            draw[size_t(i)] = Kov4Us(before->draw, after->draw) + Kov4Us(after->draw, before->post);
        }
        live = LiveZombies();
    }
    const double logicUs = Kov4Median(logic);
    state.counters["logic_us"] = logicUs;
    state.counters["draw_us"] = Kov4Median(draw);
    state.counters["frame_us"] = Kov4Median(whole);
    state.counters["logic_budget_%"] = 100.0 * logicUs / kZvBenchFrameBudgetUs;
    state.counters["zombies"] = live;
    if (live != kZombies) state.SkipWithError("the zombies did not all stay live");
    Kov4BenchFinish(work);
}
BENCHMARK(BM_Stage1StreetWith12Zombies)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
