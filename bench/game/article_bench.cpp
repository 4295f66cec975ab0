// The stage world's every-frame recording at full capacity: all 1,024 article slots taken
// (half of them left from before a cross-fade, so they draw into the cross-fade layer) and all
// 256 background models; and all 1,024 slots as zombie figures (standing and walking ones, and
// crowds of eight of both) posed by the shared motions of the figure bank; and all 1,024 slots
// as the moving stage objects (32 cranes swinging their platforms, the mount list's capacity,
// and doors opening and closing with their leaf quads); through the task phases, against the
// 16.7 ms frame. The article loop, the figures, the cranes, the doors and the background draw
// allocate nothing.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <GL/glx.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/game/game_world.h"
#include "bench/game/zako_rig.h"
#include "bench/support/bench_gl.h"
#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "framework/zv_fileserver.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/effects/ufv_mgr.h"
#include "game/program/app_main.h"
#include "game/core/bank_table.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/job_mgr.h"
#include "game/core/resolution.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/bg_mgr.h"
#include "game/stage/scenery.h"
#include "game/stage/set_pieces.h"
#include "renderer/qb_env.h"
#include "renderer/qb_system.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/bankwriter/scene_gl_rig.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

constexpr int kArena = 126;

// The stage world of the benchmarks on the banks `fill` writes: `place` fills the managers, and
// each measured frame runs the task phases and clears the game scene's and the cross-fade
// layer's entries.
void RunStageFrames(benchmark::State& state, const std::vector<int>& bankList, const ZvBenchBankFill& fill,
                    const std::function<void()>& place, int objects) {
    ZvBenchInGameWorld(state, bankList, fill, [&] {
        MlTaskSystem tasks;
        MlTask* top = new MlTask(&tasks);
        new CBgColliMgr(top);
        new CArticleMgr(top);
        new CBgMgr(top);
        place();
        QbEnv* scene = EnvMgr_GetEnvPtr(kEnvGameScene);
        QbEnv* fade = EnvMgr_GetEnvPtr(4);
        int entries = 0;
        ZvBenchRunFrames(state, "object_ns", objects, [&] {
            QbSystemBeginFrame();
            tasks.ExecPre();
            tasks.ExecMain();
            tasks.ExecDraw();
            entries = scene->GetEntryCount() + fade->GetEntryCount();
            scene->_cleanupEntry();
            fade->_cleanupEntry();
            tasks.ExecPost();
            tasks.ExecCleanUp();
            QbSystemEndFrame();
        });
        state.counters["entries/frame"] = entries;
    });
}

void BM_StageArticlesAndBackgroundFrame(benchmark::State& state) {
    auto place = [] {
        SArticleCreateParam r = {};
        r.type = 9;
        r.scale[0] = r.scale[1] = r.scale[2] = 1.0f;
        r.modelBank = kArena;
        r.motionBank = r.motionIndex = -1;
        r.startFrame = -1.0f;
        for (int i = 0; i < kArticleSlots; ++i) {
            if (i == kArticleSlots / 2) ArticleMgr_StartCrossFade();
            r.id = i % 16;
            r.modelIndex = i % 20;
            r.position[0] = float(i % 32) * 10.0f, r.position[2] = -float(i / 32) * 10.0f;
            ArticleMgr_CreateArticle(&r);
        }
        for (int i = 0; i < kBgModelSlots; ++i) {
            KfVectorQXGL at = {float(i % 16) * 40.0f, 0.0f, -float(i / 16) * 40.0f, 1.0f};
            BgMgr_AddBgModel(kArena, i % 29, &at, nullptr, i % 8 == 0 ? 0.001f : 0.0f, 0.0f);
        }
    };
    RunStageFrames(state, {kArena}, [](int bank, BankWriter* w) { DtStageContent(bank, w); }, place,
                   kArticleSlots + kBgModelSlots);
}
BENCHMARK(BM_StageArticlesAndBackgroundFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kCrowd = 8;

// The figure bank: the zako skeleton (0) and the walk, run and wave in turn (1 to 230).
void FigureBank(int, BankWriter* w) {
    w->Add(0, "QMDL", zakorig::Skeleton());
    const std::vector<uint8_t> motions[3] = {zakorig::Motion(0.0f, 1, zakorig::kNodes - 1),
                                             zakorig::Motion(1.3f, 1, zakorig::kNodes - 1),
                                             zakorig::Motion(2.1f, 10, 19)};
    for (int i = 1; i <= 230; ++i) w->Add(0, "QMOT", motions[i % 3]);
}

void BM_SceneryFiguresFrame(benchmark::State& state) {
    static SFigurePlacement crowd[kCrowd];
    for (int k = 0; k < kCrowd; ++k)
        crowd[k] = {{0, 0}, 2 + k, 0, {float(k) * 2.0f, 0, 0}, {0, 0.3f * float(k), 0}, {1, 1, 1}};
    auto place = [] {
        SArticleCreateParam r = {};
        r.scale[0] = r.scale[1] = r.scale[2] = 1.0f;
        r.modelBank = kFigureMotionBank;
        r.motionBank = r.motionIndex = -1;
        r.startFrame = -1.0f;
        for (int i = 0; i < kArticleSlots; ++i) {
            r.type = 2 + i % 4;  // standing, walking, and their crowds
            r.variation = r.type == 3 ? 29 + i % 18 : 2 + i % 16;
            r.extraCount = r.type >= 4 ? kCrowd : 0;
            r.extra = r.type >= 4 ? crowd : nullptr;
            r.position[0] = float(i % 32) * 4.0f - 64.0f, r.position[2] = -float(i / 32) * 4.0f;
            ArticleMgr_CreateArticle(&r);
        }
    };
    RunStageFrames(state, {kFigureMotionBank}, FigureBank, place, kArticleSlots / 2 * (1 + kCrowd));
}
BENCHMARK(BM_SceneryFiguresFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The doors' motion bank (kind 9 opens over 0..30 and closes over 30..60 of entry 62) and the
// crane's hook and rope (bank 137).
void MovingBanks(int bank, BankWriter* w) {
    if (bank == kArena) DtStageContent(bank, w);
    if (bank == 129)
        for (int e = 0; e < 63; ++e) {
            QvifWriter q;
            QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, 60.0f, {});
            w->Add(0, "QMOT", q.Finish());
        }
    if (bank == 137) {
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        for (int i = 0; i < 3; ++i) w->Add(0, "QMDL", QxModelFile(QxFxLitCube(2.0f, grey)));
    }
}

void BM_StageMovingObjectsFrame(benchmark::State& state) {
    auto place = [] {
        SArticleCreateParam r = {};
        r.scale[0] = r.scale[1] = r.scale[2] = 1.0f;
        r.modelBank = kArena;
        r.motionBank = r.motionIndex = -1;
        r.startFrame = -1.0f;
        for (int i = 0; i < kArticleSlots; ++i) {
            const bool crane = i < kArticleMountSlots;
            r.type = crane ? 27 : 21;
            r.variation = crane ? 0 : 9;
            r.state = crane ? 8 : 3;
            r.id = crane ? 1000 + i : i % 2;
            r.modelIndex = i % 20;
            r.position[0] = float(i % 32) * 10.0f, r.position[1] = crane ? 60.0f : 0.0f;
            r.position[2] = -float(i / 32) * 10.0f;
            ArticleMgr_CreateArticle(&r);
            if (crane && i % 2) ArticleMgr_MessageArticleFromID(r.id, 1, 0);
        }
        ArticleMgr_MessageArticleFromID(1, 1, 0);
    };
    RunStageFrames(state, {kArena, 129, 137}, MovingBanks, place, kArticleSlots);
}
BENCHMARK(BM_StageMovingObjectsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
