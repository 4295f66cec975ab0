// The stage world's every-frame recording at full capacity: all 1,024 article slots taken
// (half of them left from before a cross-fade, so they draw into the cross-fade layer) and all
// 256 background models, through the task phases, against the 16.7 ms frame. The article loop
// and the background draw allocate nothing.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <GL/glx.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "bench/support/bench_gl.h"
#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_heap.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/effects/ufv_mgr.h"
#include "game/frame/app_main.h"
#include "game/frame/bank_table.h"
#include "game/frame/config_mgr.h"
#include "game/frame/data_mgr.h"
#include "game/frame/frame_rate.h"
#include "game/frame/job_mgr.h"
#include "game/frame/my_app.h"
#include "game/frame/resolution.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/bg_mgr.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_env.h"
#include "renderer/qb_system.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"

namespace {

constexpr int kArena = 126;

void BM_StageArticlesAndBackgroundFrame(benchmark::State& state) {
    SetResolutionType(13);
    unsigned w, h;
    GetResolution(&w, &h);
    QxGlPbuffer gl;
    if (!ZvBenchOpenGl(gl, int(w), int(h))) {
        state.SkipWithError("no GL display");
        return;
    }
    char dir[] = "/tmp/kov4-stage-bench.XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const std::string root = dir;
    BankWriter bank;
    bank.AddList(0);
    DtStageContent(kArena, &bank);
    const std::string path = root + "/" + DataBankTypeTable[kArena].name + ".bnk";
    qxLoadGLProcs();
    QbSystemConfigure c;
    SetQbSystemConfigure(&c, int(w), int(h));
    void* buffer = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&c)), kQbSystemAlign, 0);
    QbSystemInit(gl.display(), glXGetCurrentDrawable(), gl.context(), &c, buffer);
    const int32_t size[2] = {int32_t(w), int32_t(h)};
    qxConfigureSystemGL(size);
    ZvFileServerInitLibrary();
    ZvFileServerInit();
    ZvFileServerAssign("shader+", kZvfsDeviceHost, (std::string(ZV_DATA_TREE) + "/dat/").c_str(), kZvfsAccessStd);
    ZvFileServerAssign("data+", kZvfsDeviceHost, (root + "/").c_str(), kZvfsAccessStd);
    const tagFRAMERATE_CONFIG rate = {0, 1, 5, 20, 5};
    FrameRateMgr_Init(&rate);
    pFrameRateMgr->m_frameStep = 1.0f;
    EnvMgrInit();
    CamMgrInit();
    for (int n = 0; n < 7; ++n) g_CamMgr->SetCam(EnvMgr_GetEnvPtr(n), n);
    bHaveJvs = 0;
    ConfigMgr_Init(w, h);
    JobMgr_Init();
    DataMgr_Init();
    UfvMgrInit();
    if (BankWriteFile(path, bank)) {
        JobMgr_ReqEntryDataBank(kArena, 0, 1);
        JobMgr_Flush();
    }
    if (!IsLoadDataBank(kArena)) {
        state.SkipWithError("the arena bank did not load");
    } else {
        MlTaskSystem tasks;
        MlTask* top = new MlTask(&tasks);
        new CBgColliMgr(top);
        new CArticleMgr(top);
        new CBgMgr(top);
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
        QbEnv* scene = EnvMgr_GetEnvPtr(kEnvGameScene);
        QbEnv* fade = EnvMgr_GetEnvPtr(4);
        int entries = 0;
        ZvBenchRunFrames(state, "object_ns", kArticleSlots + kBgModelSlots, [&] {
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
    }
    UfvMgrExit();
    JobMgr_ReqFreeAllDataBank();
    JobMgr_Flush();
    DataMgr_Finish();
    JobMgr_Finish();
    ConfigMgr_Finish();
    CamMgrExit();
    EnvMgrExit();
    FrameRateMgr_Finish();
    ZvFileServerFinish();
    QbSystemFinish();
    ZvHeapFree(buffer, 0);
    unlink(path.c_str());
    rmdir(root.c_str());
}
BENCHMARK(BM_StageArticlesAndBackgroundFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
