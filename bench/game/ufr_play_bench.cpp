// The effect-play manager full: all 128 slots playing, half of them sets loaded whole into holders
// of their own, half one trunk each of a shared holder, every one the title's set of two
// textured quads (made to last) at its own place, through the task phases (exec in Pre, the draw
// records and the reflection test in Draw, post-exec with the timed messages in Post), against
// the 16.7 ms frame. A frame of plays allocates nothing.
#include <benchmark/benchmark.h>

#include "bench/game/game_world.h"
#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "game/camera/env_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/ufr_play_mgr.h"
#include "renderer/qb_env.h"
#include "renderer/qb_system.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/ufr_play_part.h"

namespace {

constexpr float kLasting = 1.0e7f;

void BM_UfrPlays128Frame(benchmark::State& state) {
    const auto fill = [](int bank, BankWriter* w) {
        w->AddChunk(0, DtUfrPlayData(bank, kLasting));
        w->AddChunk(0, DtUfrPlayResources(bank));
    };
    ZvBenchInGameWorld(state, {kDtTitleEffectBank}, fill, [&] {
        MlTaskSystem tasks;
        MlTask* top = new MlTask(&tasks);
        new_UfrPlayMgr(top);
        CAvpDiamante* shared = new CAvpDiamante(0);
        shared->Load(kDtTitleEffectBank, kDtUfrPlayNative, kDtUfrPlayResource);
        int made = 0;
        for (int i = 0; i < kUfrPlaySlots; ++i) {
            SUfrPlayCreateParam r = {};
            r.id = i % 8;
            r.prepared = i % 2 ? kUfrPlayFromHolder : kUfrPlayFromBank;
            r.bank = kDtTitleEffectBank;
            r.dataEntry = kDtUfrPlayNative;
            r.resourceEntry = kDtUfrPlayResource;
            r.holder = shared;
            r.env = kEnvGameScene;
            r.loop = 1;
            r.position[0] = float(i % 16) * 6.0f - 45.0f, r.position[1] = float(i / 16) * 6.0f;
            r.rotation[1] = i * 512;
            made += UfrPlyMgr_CreateUfrPlay(&r);
        }
        QbEnv* scene = EnvMgr_GetEnvPtr(kEnvGameScene);
        int entries = 0;
        ZvBenchRunFrames(state, "play_ns", kUfrPlaySlots, [&] {
            QbSystemBeginFrame();
            tasks.ExecPre();
            tasks.ExecMain();
            tasks.ExecDraw();
            entries = scene->GetRykEntryCount();
            scene->_cleanupEntry();
            tasks.ExecPost();
            tasks.ExecCleanUp();
            QbSystemEndFrame();
        });
        state.counters["plays"] = made;
        state.counters["entries/frame"] = entries;
        delete shared;  // its plays go with it; the others with the tasks
    });
}
BENCHMARK(BM_UfrPlays128Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
