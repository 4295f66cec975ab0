// One frame of the game: input and pause, the task phases, the movie server, rendering of the
// environments, one data job and one shader build; and the server passes.
#include <GL/gl.h>

#include "framework/task/ml_task.h"
#include "framework/zv_aqs.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_timer.h"
#include "game/camera/env_mgr.h"
#include "game/program/app_main.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/credit_mgr.h"
#include "game/program/internal/server_trace.h"
#include "game/core/job_mgr.h"
#include "game/core/jvs_mgr.h"
#include "game/core/pad.h"
#include "game/core/pause_mgr.h"
#include "game/core/resolution.h"
#include "game/core/sound_mgr.h"
#include "game/core/std_shader.h"
#include "movie/mvx/ml_mvx.h"
#include "platform/hook/pf_hook.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_texture.h"
#include "sound/ar/ar.h"

uint64_t ExecServerPrevTimer = 0;
int ExtraServerExecTimes = 0;
AppServerTraceFunc g_AppServerTrace = nullptr;

namespace {

inline void Trace(AppServerEvent e) {
    if (g_AppServerTrace) g_AppServerTrace(e);
}

// True (and the gate moved to now) when more than 8000 µs passed since the last run. On the
// fixed frame clock time is the frames' (the servers run once a frame, on its first pass),
// so what they do falls on the same frames on every run.
bool GateOpen() {
    const uint64_t now = PfHookFixedClock() ? FrameRateMgr_TickClockNow() : ZvTimerGetCount();
    if (ZvTimerCountToMicro(now - ExecServerPrevTimer) <= kServerGateUs) return false;
    ExecServerPrevTimer = now;
    return true;
}

}  // namespace

void AppExecGatedServers() {
    if (!GateOpen()) return;
    Trace(kAppServerJvs);
    JvsMgr_ExecServer();
    Trace(kAppServerConfig);
    ConfigMgr_ExecServer();
    Trace(kAppServerCredit);
    CreditMgr_ExecServer();
    Trace(kAppServerSound);
    SoundMgr_ExecServer();
}

void AppExecGatedSoundServer() {
    if (!GateOpen()) return;
    Trace(kAppServerSound);
    SoundMgr_ExecServer();
}

void AppExecServerPass() {
    Trace(kAppServerPass);
    QbTextureSystemServerExecute();
    ZvFileServerExecute();
    ZvAqsSystemExecute();
    ArServerExecute();
    AppExecGatedServers();
}

int AppMain() {
    PadUpdate();
    g_CPauseMgr.Main();
    if (g_EnvMgr) g_EnvMgr->SetRykCamera(-1);
    if (g_TaskSystem) {
        g_TaskSystem->ExecPre();
        g_TaskSystem->ExecMain();
        g_TaskSystem->ExecDraw();
    }
    MlMvxSystemServer();
    if (g_EnvMgr) g_EnvMgr->RenderEnv(-1);
    if (g_TaskSystem) {
        g_TaskSystem->ExecPost();
        g_TaskSystem->ExecCleanUp();
    }
    unsigned w, h;
    GetResolution(&w, &h);
    glViewport(0, 0, GLsizei(w), GLsizei(h));
    QbQxObjectSetDrawType(0xFFFFFFFFu, 0x300);
    JobMgr_DoAJob();
    ShaderMgrExec();
    return 1;
}
