// The camera subsystem's every-frame work at its full set: the game camera blending with a
// shake, both shadow sets following it into their 1024 x 1024 maps, glare (four passes),
// depth of field (three passes) and the after-image over a 1280 x 768 game screen, with the 18
// environments rendered, against the 16.7 ms frame. Recording and the managers' frame steps
// allocate nothing.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <string>

#include "bench/support/bench_gl.h"
#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_heap.h"
#include "game/camera/camera_services.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/frame/frame_rate.h"
#include "game/frame/my_app.h"
#include "game/frame/resolution.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"

namespace {

const int kBinding[][2] = {{0, 0}, {1, 1},   {2, 2},   {3, 3},  {4, 4},  {5, 5},   {6, 6},   {7, 10},
                           {8, 11}, {9, 12}, {10, 13}, {11, 7}, {12, 8}, {13, 9}, {14, 14}, {15, 15}};
constexpr unsigned kWideRow = 13;
constexpr int kPasses = 4 + 3 + 1;

void Fill(int env, uint32_t colour) {
    QbEnv* e = EnvMgr_SetEnv(env);
    const float w = e->GetScreen()->GetWidth(), h = e->GetScreen()->GetHeight();
    const KfPolygonVertex quad[4] = {{0, 0, -1, colour}, {w, 0, -1, colour}, {0, h, -1, colour}, {w, h, -1, colour}};
    QbPrimitiveBegin();
    QbPrimitiveSetType(kKfPrimPolygon2D, 0);
    QbPrimitiveSetPolygonVertex(quad, 4, 4);
    QbPrimitiveEnd();
}

void BM_CameraScreenEffectsFrame(benchmark::State& state) {
    SetResolutionType(kWideRow);
    unsigned w, h;
    GetResolution(&w, &h);
    QxGlPbuffer gl;
    if (!ZvBenchOpenGl(gl, int(w), int(h))) {
        state.SkipWithError("no GL display");
        return;
    }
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
    const tagFRAMERATE_CONFIG rate = {0, 1, 5, 20, 5};
    FrameRateMgr_Init(&rate);
    pFrameRateMgr->m_frameStep = 1.0f;
    EnvMgrInit();
    CamMgrInit();
    for (const auto& b : kBinding) g_CamMgr->SetCam(EnvMgr_GetEnvPtr(b[1]), b[0]);
    EnvMgr_InitGameScreenMag();
    {
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        CCamCtrlMgr* cam = static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root));
        new_ShadowMgr(root);
        new_GlareMgr(root);
        new_PEffectMgr(root);
        new_BlurMgr(root);
        GlareMgr_CalcCommonParam();
        PEffectMgr_CalcCommonParam();
        ShadowParam shadow = {0, {0, 0, 0, 0}, {0.3f, -1.0f, 0.2f, 0}, 3640, 1.0f, 1000.0f, {0.5f, 0.5f, 0.5f}};
        for (int n = 0; n < 2; ++n) {
            ShadowMgr_SetParam(&shadow, n);
            ShadowMgr_Enable(n);
        }
        GlareParam glare = {5.0f, 1.0f, 0.5f};
        if (state.range(0) & 1) GlareMgr_On(&glare);
        DoFParam dof = {3.0f, 5.0f, 20.0f, 60.0f, 200.0f};
        PEffectMgr_SetDoFParam(&dof);
        PEffectMgr_SelectEffect(POSTEFFECT_DOF);
        if (state.range(0) & 2) PEffectMgr_On();
        pBlurMgr->level = pBlurMgr->target = 0.5f;
        const KfVectorQXGL sway = {0.5f, 0.5f, 0.0f, 0.0f};
        int frame = 0;
        ZvBenchRunFrames(state, "pass_ns", kPasses, [&] {
            if (frame++ % 120 == 0) {
                cam->m_work->storedPos.x = float(frame % 7);
                cam->SetCamCtrlMode(0, 1, 60.0f);
                cam->SetCamCtrlMode(1, 1, 60.0f);
                cam->SetShake(&sway, 100.0f, 512, 2, 0.0f);
            }
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            QbSystemBeginFrame();
            g_EnvMgr->SetRykCamera(-1);
            tasks.ExecPre();
            tasks.ExecMain();
            Fill(2, 0xFFFFFFFFu);
            Fill(3, 0xFFFFFFFFu);
            Fill(5, 0xFF4080C0u);
            tasks.ExecDraw();
            g_EnvMgr->RenderEnv(-1);
            tasks.ExecPost();
            tasks.ExecCleanUp();
            glFinish();
            QbSystemEndFrame();
        });
    }
    CamMgrExit();
    EnvMgrExit();
    FrameRateMgr_Finish();
    ZvFileServerFinish();
    QbSystemFinish();
    ZvHeapFree(buffer, 0);
}
BENCHMARK(BM_CameraScreenEffectsFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
