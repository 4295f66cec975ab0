// A frame of the stage-1 boss's cloth at full capacity: the boss's rig (its pre-pass gate, the
// joint bodies placed, the solve and the draws) turning on the spot, and a character-9 boss
// figure article wearing the same cloth, both with both shadow maps in use: 288 joints, four
// pendulums and 24 matrix-shot rebuilds a frame, against the 16.7 ms frame, with the
// allocations a frame makes.
#include <benchmark/benchmark.h>

#include "bench/game/game_world.h"
#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "framework/zv_heap.h"
#include "game/bosses/common/cboss00.h"
#include "game/bosses/common/st1boss_cloth.h"
#include "game/camera/env_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/upper_links.h"
#include "game/stage/article_mgr.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_system.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_cloth_part.h"

namespace {

constexpr int kBank = 182, kBody = 7;

void ClothBank(int, BankWriter* w) {
    DtClothPieces(w);
    w->Add(0, "QMDL", DtSt1BossBody(0, 1.7f, 1.8f));
}

void BM_St1BossClothFrame(benchmark::State& state) {
    ZvBenchInGameWorld(state, {kBank}, ClothBank, [&] {
        QbObject3D* body = DataMgr_GetObject3D(kBank, kBody);
        const QbModel* model = body ? body->GetModel() : nullptr;
        if (!model) {
            state.SkipWithError("no boss body in bank 182");
            return;
        }
        QbQxMatrixShot* shot = static_cast<QbQxMatrixShot*>(ZvHeapAlloc(QbMatrixShotGetSize(model), 0));
        QbInitMatrixShot(shot, model);
        QbMatrixShotMakeByModel(shot, model, nullptr);
        {
            MlTaskSystem tasks;
            MlTask* top = new MlTask(&tasks);
            new CArticleMgr(top);
            new_ShadowMgr(top);
            ShadowMgr_Enable(0);
            ShadowMgr_Enable(1);
            SArticleCreateParam r = {};
            r.type = 14;
            r.variation = kCBoss00ClothChara;
            r.scale[0] = r.scale[1] = r.scale[2] = 1.0f;
            r.position[2] = -80.0f;
            r.modelBank = kBank;
            r.modelIndex = kBody;
            r.motionBank = r.motionIndex = -1;
            r.startFrame = -1.0f;
            ArticleMgr_CreateArticle(&r);
            CST1BOSSCLOTH rig;
            KfVectorQXGL pos = {30.0f, 0.0f, -80.0f, 1.0f};
            KfRotationWIN rot = {0, 0, 0, 0};
            QbEnv* envs[] = {EnvMgr_GetEnvPtr(kEnvGameScene), EnvMgr_GetEnvPtr(2), EnvMgr_GetEnvPtr(3)};
            int entries = 0;
            ZvBenchRunFrames(state, "joint_ns", 288, [&] {
                QbSystemBeginFrame();
                tasks.ExecPre();
                rig.ClothPreCalc(&pos, &rot, shot, 1);
                // The boss turns between the passes, so the cloth always swings.
                rot.y += 300;
                rig.ClothPreCalc(&pos, &rot, shot, 0);
                rig.ClothCalc(&pos, &rot, shot);
                tasks.ExecMain();
                tasks.ExecDraw();
                rig.ClothDraw();
                entries = 0;
                for (QbEnv* e : envs) {
                    if (!e) continue;
                    entries += e->GetEntryCount();
                    e->_cleanupEntry();
                }
                tasks.ExecPost();
                tasks.ExecCleanUp();
                QbSystemEndFrame();
            });
            state.counters["entries/frame"] = entries;
        }
        ZvHeapFree(shot, 0);
    });
}
BENCHMARK(BM_St1BossClothFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
