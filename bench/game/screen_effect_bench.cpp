// The camera subsystem's every-frame work at its full set: the game camera playing a camera
// motion from a bank (blending in, with a shake), eight lights (one driven by a light motion,
// blends running) and a fog change, both shadow sets following the camera into their
// 1024 x 1024 maps, a 512 x 512 floor reflection, glare (four passes), depth of field (three
// passes) and the after-image over a 1280 x 768 game screen, with the 18 environments
// rendered, against the 16.7 ms frame. Recording and the managers' frame steps allocate nothing.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/zv_arena.h"
#include "bench/support/bench_gl.h"
#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "game/camera/camera_services.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/resolution.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/System/qxsystem.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_light.h"
#include "renderer/qb_system.h"
#include "tools/qxwriter/qx_camera_writer.h"
#include "tools/bankwriter/scene_gl_rig.h"

namespace {

// Pairs of camera slot and environment: {7, 10} puts environment 10 in slot 7, and {11, 7} puts
// environment 7 in slot 11. Each number from 0 to 15 occurs once on either side, so no environment
// is bound twice.
const int kBinding[][2] = {{0, 0}, {1, 1},   {2, 2},   {3, 3},  {4, 4},  {5, 5},   {6, 6},   {7, 10},
                           {8, 11}, {9, 12}, {10, 13}, {11, 7}, {12, 8}, {13, 9}, {14, 14}, {15, 15}};
constexpr unsigned kWideRow = 13;
// Glare, depth of field and the after-image: 4 + 3 + 1 = 8. The count is the same for every
// argument, so pass_ns for Arg(0) is still reported over 8 although glare and depth of field are
// off there.
constexpr int kPasses = 4 + 3 + 1;
constexpr int kMotionBank = 120;

// Arena copies of the motion files (the containers read them in place).
uint8_t* Keep(const std::vector<uint8_t>& file) {
    // The containers keep reading this copy, so it has to outlive the motion object built on it.
    // The caller frees it with ZvArenaFree.
    auto* p = static_cast<uint8_t*>(ZvArenaAlloc(file.size(), 16));
    std::copy(file.begin(), file.end(), p);
    return p;
}

// Selects an environment and covers its screen with one coloured quad. The size comes from that
// environment's own screen, so the quad fits whatever its resolution; the corners run top left,
// top right, bottom left, bottom right, the order of a strip.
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
    // The row has to be chosen before GetResolution, whose result sizes both the pbuffer and the
    // render system.
    SetResolutionType(kWideRow);
    unsigned w, h;
    GetResolution(&w, &h);
    QxGlPbuffer gl;
    if (!ZvBenchOpenGl(gl, int(w), int(h))) {
        state.SkipWithError("no GL display");
        return;
    }
    SceneGlRig rig;
    // The rig takes over the context that ZvBenchOpenGl has just made current. It is declared
    // after the pbuffer and finished at the end of the function, so the context is still there for
    // its GL work.
    if (!rig.Start(gl.display(), glXGetCurrentDrawable(), gl.context(), w, h, ZV_DATA_TREE "/dat/")) {
        state.SkipWithError("no render system");
        return;
    }
    for (const auto& b : kBinding) g_CamMgr->SetCam(EnvMgr_GetEnvPtr(b[1]), b[0]);
    EnvMgr_InitGameScreenMag();
    DataMgr_Init();
    // Two keys, at 0 and 600: the camera goes from z = 120 to z = -60 at height 16, with its
    // target kept 50 units ahead and 6 below.
    const std::vector<uint8_t> path = QxCameraMotionFile({{0.0f, {0, 16, 120}, {0, 10, 70}}, {600.0f, {0, 16, -60}, {0, 10, -110}}});
    QXS_LIGHT_TARGETSPOT spot = {};
    for (float& channel : spot.color) channel = 1.0f;
    spot.position = {40.0f, 120.0f, 40.0f};
    spot.outerAngle = 3000;
    spot.fallOffEnd = 400.0f;
    const std::vector<uint8_t> light = QxLightMotionFile(kQxLightTargetSpot, &spot, sizeof spot, 600.0f);
    uint8_t* pathFile = Keep(path);
    uint8_t* lightFile = Keep(light);
    // The index in this array is the entry number used later: SetCamMotion asks for entry 0 of the
    // bank and SetLightMotion for entry 1.
    DATABANK_ENTRY entries[2] = {{new QbCameraMotion(pathFile, uint32_t(path.size())), kDataCameraMotion},
                                 {new QbLightMotion(lightFile, uint32_t(light.size())), kDataLightMotion}};
    g_pDataMgr->m_bank[kMotionBank].entries = entries;
    g_pDataMgr->m_bank[kMotionBank].entryCount = 2;
    // The bank is filled by hand and marked loaded, so the managers find the motions without a
    // file being read. It points at an array on this stack, so it must be cleared before the
    // function returns.
    g_pDataMgr->m_bank[kMotionBank].state = kBankLoaded;
    {
        // The task system ends with this scope, before the motion objects its managers play are
        // destroyed.
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        CCamCtrlMgr* cam = static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root));
        new_ShadowMgr(root);
        new_GlareMgr(root);
        new_PEffectMgr(root);
        new_BlurMgr(root);
        CLightMgr* lights = static_cast<CLightMgr*>(new_LightMgr(root));
        CFogMgr* fog = static_cast<CFogMgr*>(new_FogMgr(root));
        new_ReflectMgr(root);
        const ReflectPlane floor = {{0, 0, 0, 0}, {0, 1, 0, 0}};
        ReflectMgr_StartReflect(&floor, 0, 6, 6, 2, 0xF);
        lights->SetLightMotion(0, 0, kMotionBank, 1, 9, 0.0f);
        // Slot 1 gets type 4, slots 2 and 3 type 8; slot 0 is left to the light motion.
        for (int s = 1; s < 4; ++s) lights->SetLightExtraType(s, 0, s == 1 ? 4 : 8, 1, 1, 1, 0.0f);
        GlareMgr_CalcCommonParam();
        PEffectMgr_CalcCommonParam();
        ShadowParam shadow = {0, {0, 0, 0, 0}, {0.3f, -1.0f, 0.2f, 0}, 3640, 1.0f, 1000.0f, {0.5f, 0.5f, 0.5f}};
        for (int n = 0; n < 2; ++n) {
            ShadowMgr_SetParam(&shadow, n);
            ShadowMgr_Enable(n);
        }
        GlareParam glare = {5.0f, 1.0f, 0.5f};
        // The argument is a bit mask: bit 0 turns glare on and bit 1 depth of field. Arg(0) sets
        // neither and Arg(3) both, so the difference between the two runs is the cost of these
        // effects.
        if (state.range(0) & 1) GlareMgr_On(&glare);
        DoFParam dof = {3.0f, 5.0f, 20.0f, 60.0f, 200.0f};
        PEffectMgr_SetDoFParam(&dof);
        PEffectMgr_SelectEffect(POSTEFFECT_DOF);
        if (state.range(0) & 2) PEffectMgr_On();
        // Level and target start equal, so the after-image begins at its full strength instead of
        // moving towards it.
        pBlurMgr->level = pBlurMgr->target = 0.5f;
        const KfVectorQXGL sway = {0.5f, 0.5f, 0.0f, 0.0f};
        int frame = 0;
        ZvBenchRunFrames(state, "pass_ns", kPasses, [&] {
            // True on frames 0, 120, 240 and so on, which starts the camera motion, shake, light
            // changes and fog again, so a long run does not settle into idle managers. The
            // increment has already happened inside the block, where frame reads 1, 121, 241.
            if (frame++ % 120 == 0) {
                cam->SetCamCtrlMode(1, 0, 0.0f);
                cam->SetCamMotion(kMotionBank, 0, 1, 30.0f, nullptr, 0);
                cam->SetShake(&sway, 100.0f, 512, 2, 0.0f);
                const KfVectorQXGL d = {float(frame % 3) - 1.0f, -1.0f, 0.5f, 0.0f};
                for (int s = 1; s < 5; ++s) lights->SetParallelLight(s, 1, 0.8f, 0.8f, 0.7f, &d, 1, 100.0f, -1, -1);
                lights->SetLightUniform2(2, 2, 2, 8, 100.0f);
                // With frame at 1, 121 and 241, the remainder by 9 is 1, 4 and 7, so this value
                // goes 21, 24, 27 and then repeats. Each call therefore asks for a change from the
                // last.
                fog->FogSet(0.1f, 0.1f, 0.2f, 20.0f + float(frame % 9), 500.0f, 1, 100.0f);
            }
            CamCtrlMgr_ExecCamMotionFrame();
            // Cycles through scenes 1 to 4, a different one each frame: frame 1 gives 2, frame 3
            // gives 4, frame 4 gives 1.
            lights->SetLightScene(1 + frame % 4);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            QbSystemBeginFrame();
            g_EnvMgr->SetRykCamera(-1);
            tasks.ExecPre();
            tasks.ExecMain();
            // The quads give these environments something to draw. They are issued after the main
            // phase and before RenderEnv, which renders the environments once the tasks' draw
            // phase has added its own work.
            Fill(2, 0xFFFFFFFFu);
            Fill(3, 0xFFFFFFFFu);
            Fill(5, 0xFF4080C0u);
            tasks.ExecDraw();
            g_EnvMgr->RenderEnv(-1);
            tasks.ExecPost();
            tasks.ExecCleanUp();
            // Keeps the GL work of this frame inside its measured time.
            glFinish();
            QbSystemEndFrame();
        });
    }
    // The motions are destroyed first, then the bank is reset so DataMgr_Finish does not meet the
    // dead objects or the stack array. The arena copies go after both, since the motions read them
    // in place.
    for (DATABANK_ENTRY& e : entries) e.object->Destroy();
    g_pDataMgr->m_bank[kMotionBank] = DATABANKENTRYINFO();
    DataMgr_Finish();
    ZvArenaFree(pathFile);
    ZvArenaFree(lightFile);
    rig.Finish();
}
BENCHMARK(BM_CameraScreenEffectsFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
