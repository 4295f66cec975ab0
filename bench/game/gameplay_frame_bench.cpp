// The game frame in play, at 32 live zombies and at the zako pool's 512: the program is started
// in this process, coins and both STARTs take two players into the game, and once the first
// stage's street stands its script is held and the zombies (the standard ZN classes in their
// own states) are set walking at the players, who cannot lose a life and never run dry. Both
// players shoot along a sweep across the crowd, so hits, blood and effects play every frame.
// Over 300 frames, with the pacer measuring instead of waiting: the logic (the task tree's
// Pre, Main and Post phases over the game's managers) and the draw (the Draw phase that queues
// the scene, then the rendering of the environments), each its median per frame, against the
// 16.7 ms frame. Ten frames after them are counted (draw calls, primitives, samples passed, QX
// table calls), apart from the timing. The same frame with shader skinning off stands beside
// it; bench/renderer's lean reference draws in the program's window what the 32-zombie frame drew.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/game/kov4_rig.h"
#include "bench/support/frame_report.h"
#include "bench/support/gl_census.h"
#include "framework/task/ml_task.h"
#include "framework/zv_timer.h"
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
#include "game/program/app_main.h"
#include "game/program/my_app.h"
#include "platform/input/pf_input.h"
#include "platform/input/pf_input_board.h"
#include "renderer/qb_qxobject.h"

namespace {

constexpr int kFrames = 300;
constexpr int kWarmUpFrames = 30;
constexpr int kCensusFrames = 10;
constexpr float kHardy = 1000.0f;  // hit points given back every frame: hits land, nobody dies

using Clock = Kov4PhaseProbe::Clock;
using Probe = Kov4PhaseProbe;

void Frame() { myapp->RunFrame(); }

// A crowd in rows across the street in front of the camera, the standard zombies mixed.
void Zombies(int n) {
    const int across = n > 32 ? 32 : 8;
    for (int i = 0; i < n; ++i) {
        SEnemyCreateParam p = {};
        p.id = 90 + i;
        p.type = i % 3;
        p.state = ZXALL_WAIT;
        p.flag = 0x1 | 0x8;
        p.basePos[0] = (float(i % across) - 0.5f * float(across - 1)) * 3.0f;
        p.basePos[2] = 10.0f - float(i / across) * 4.0f;
        p.waitTime = float(i % 60);
        EnemyMgr_CreateZako(&p);
    }
}

int LiveZombies() {
    int n = 0;
    if (pEnemyMgr)
        for (const CEnemyBase* e : pEnemyMgr->m_pZako) n += e && e->hp > 0.0f;
    return n;
}

// Both guns sweep across the crowd's band of the screen, out of phase, a shot every four frames.
void Shoot(int frame) {
    for (int p = 0; p < 2; ++p) {
        const int phase = (frame * 7 + p * 97) % 200;
        const int sweep = phase < 100 ? phase : 200 - phase;
        PfInputSetAnalog(2 * p, uint16_t(0x1800 + sweep * 0x1E0));
        PfInputSetAnalog(2 * p + 1, uint16_t(0x5800 + ((frame + p * 13) % 9) * 0x200));
        PfInputSetSwitch(p, 0, kPfInPush1, (frame + p * 2) % 4 < 2);
    }
}

void RunGameplayFrame(benchmark::State& state, bool shaderSkinning) {
    const int zombies = int(state.range(0));
    Kov4BenchMarkers markers;
    const auto types = Kov4StandardZombieTypes();
    std::string work;
    if (!Kov4BenchStartMarked(state, &markers, &work)) return;
    QbQxObjectSetShaderSkinning(shaderSkinning);
    auto finish = [&] {
        Kov4BenchFinish(work);
        QbQxObjectSetShaderSkinning(1);
    };
    // Up to the street without waiting for the pacer's ticks.
    g_kov4StepNow = 0;
    FrameRateMgr_SetClock(Kov4StepClock);
    Probe* before = new Probe(ModeCtrlTask());
    const bool ready = Kov4IntoTheStreet(2, 8);
    FrameRateMgr_SetClock(nullptr);
    if (!ready) {
        finish();
        state.SkipWithError("the game never reached the street with two players");
        return;
    }
    Probe* after = new Probe(ModeCtrlTask());
    // The scene stands: its script is held (the camera with it), the zombies come.
    pEvtMgr->mainContext.mode = kEventModeStopped;
    Zombies(zombies);
    const tagFRAMERATE_CONFIG measure = {1, 0, 0, 16667, 5};
    FrameRateMgr_Init(&measure);
    int frameNo = 0, hits = 0;
    auto frame = [&] {
        for (CPlayer* p : pPlayerMgr->players) {
            p->invincibleTimer = 1000.0f;
            p->rounds = p->magazine;
        }
        for (CEnemyBase* e : pEnemyMgr->m_pZako)
            if (e) {
                hits += e->hp < kHardy;
                e->hp = kHardy;
            }
        Shoot(frameNo++);
        const Clock::time_point t0 = Clock::now();
        Frame();
        return Kov4Us(t0, Clock::now());
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    hits = 0;
    std::vector<double> logic(kFrames), draw(kFrames), whole(kFrames);
    int live = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            whole[size_t(i)] = frame();
            logic[size_t(i)] = Kov4Us(before->pre, after->pre) + Kov4Us(before->main, after->main) + Kov4Us(before->post, after->post);
            draw[size_t(i)] = Kov4Us(before->draw, after->draw) + Kov4Us(after->draw, before->post);
        }
        live = LiveZombies();
    }
    ZvGlCensusBegin();
    for (int i = 0; i < kCensusFrames; ++i) frame();
    const ZvGlCensus drawn = ZvGlCensusPerFrame(ZvGlCensusEnd(), kCensusFrames);
    ZvGlCensusReport(state, drawn);
    state.SetLabel("most called: " + ZvGlCensusMostCalled(8, kCensusFrames));
    if (zombies == 32 && shaderSkinning) g_zvBenchGameplay32 = drawn;
    const double logicUs = Kov4Median(logic);
    state.counters["logic_us"] = logicUs;
    state.counters["draw_us"] = Kov4Median(draw);
    state.counters["frame_us"] = Kov4Median(whole);
    state.counters["logic_budget_%"] = 100.0 * logicUs / kZvBenchFrameBudgetUs;
    state.counters["zombies"] = live;
    state.counters["hits/frame"] = double(hits) / kFrames;
    finish();
    if (live != zombies) state.SkipWithError("the zombies did not all stay live");
}
void BM_GameplayFrame(benchmark::State& state) { RunGameplayFrame(state, true); }
BENCHMARK(BM_GameplayFrame)->Arg(32)->Arg(512)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every skinned figure blended on the processor, drawn vertex by vertex.
void BM_GameplayFrameCpuBlend(benchmark::State& state) { RunGameplayFrame(state, false); }
BENCHMARK(BM_GameplayFrameCpuBlend)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
