// The initialisation chain under MyApp::Initialize and its teardown: middleware, scene kernel
// and environments, QX, timers, assigns, the game's managers and the task tree, signals.
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/task/ml_task.h"
#include "framework/zv_aqs.h"
#include "framework/zv_error.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_heap.h"
#include "framework/zv_pad.h"
#include "framework/zv_thread.h"
#include "framework/zv_timer.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/effects/ufv_mgr.h"
#include "game/program/app_main.h"
#include "game/core/bank_table.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/job_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/movie_mgr.h"
#include "game/program/my_app.h"
#include "game/core/pad.h"
#include "game/core/pause_mgr.h"
#include "game/core/pfs_mgr.h"
#include "game/core/resolution.h"
#include "game/core/sound_mgr.h"
#include "game/core/std_shader.h"
#include "movie/mvx/ml_mvx.h"
#include "platform/hook/pf_hook.h"
#include "platform/sound/pf_sound.h"
#include "qxlib/System/qxsystem.h"
#include "renderer/qb_qxobject.h"
#include "sound/ar/ar.h"

MyApp* myapp = nullptr;
int bHaveJvs = 0;
int bEnableJvs = 0;
MlTaskSystem* g_TaskSystem = nullptr;
uint64_t g_PowerOnTimer = 0;
int g_bEnableQX = 0;
int g_AppFatalError = 0;

namespace {

constexpr unsigned kThreadServiceBytes = 256;
constexpr int kAqsMaxOpenFiles = 7;
constexpr int kArAqsPorts = 3;
constexpr float kMovieFrameRate = 60.0f;

const tagFRAMERATE_CONFIG kFrameRateConfig = {0, 1, 5, 20, 5};

// Where the data banks are read ("data+").
constexpr const char* kDataTreeBanks = "../fs/test/";

struct Assign {
    const char* prefix;
    const char* path;
};
const Assign kAssigns[] = {
    {"fsys+", "../fs"}, {"data+", kDataTreeBanks}, {"pfs+", "../fs/pfs/"}, {"shader+", "../fs/dat/"}, {"bgm+", "../fs/bgm/"},
};
constexpr int kHostDevice = 1;
constexpr int kAssignKind = 1;

// The thread service's work memory (arena memory, as its heap requires).
void* s_threadWork = nullptr;

// The data directory as a full path: its deepest part that exists resolved, the rest as named.
std::string FullPath(const std::string& path) {
    std::string head = path, tail;
    while (!head.empty()) {
        char resolved[PATH_MAX];
        if (realpath(head.c_str(), resolved)) return std::string(resolved) + tail;
        const size_t slash = head.find_last_of('/');
        if (slash == std::string::npos) break;
        tail = head.substr(slash) + tail;
        head.erase(slash);
    }
    return path;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int AppCheckDataTree() {
    // The banks power-on loads, as their own files: the settings that may choose another file
    // for some (blood colour, language) are not read yet, and the data manager names such a
    // file should it be missing.
    const std::string dir = kDataTreeBanks;
    int missing = 0, needed = 0;
    std::string first;
    for (int bank = 0; bank < kDataBankCount; ++bank) {
        if (DataBankTypeTable[bank].loadType > kBankLoadPowerOn2) continue;
        ++needed;
        const std::string name = std::string(DataBankTypeTable[bank].name) + ".bnk";
        if (IsRegularFile(dir + name)) continue;
        if (missing++ == 0) first = name;
    }
    if (missing == 0) return 1;
    const std::string where = FullPath(dir.substr(0, dir.size() - 1));
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        fprintf(stderr,
                "kov4: no data tree: %s is not there; tools/run.sh writes the data tree with the game (the build's "
                "fs/, which the game reads as ../fs from the directory it runs in)\n",
                where.c_str());
    else
        fprintf(stderr,
                "kov4: the data tree is incomplete: %s lacks %d of the %d banks every mode needs (%s first); "
                "tools/run.sh writes the data tree afresh with the game (the build's fs/, read as ../fs)\n",
                where.c_str(), missing, needed, first.c_str());
    return 0;
}

void AppFinishApplication(int) { AppRequestQuit(); }

void AppRequestQuit() {
    if (myapp) myapp->m_quit = 1;
}

void InitTorvela(unsigned long window) {
    ZvHeapSetGlobal(nullptr);
    s_threadWork = ZvHeapAlloc(kThreadServiceBytes, 0);
    const ZvThreadInitParam thread = {s_threadWork, kThreadServiceBytes};
    ZvThreadServerInitialize(&thread);
    // On the fixed frame clock the sound middleware keeps time with the frames: its file reads,
    // decoding and servers run in the frame's server passes rather than on threads of their
    // own, and the mix renders a frame's worth of samples at each frame's end (MyApp::EndFrame),
    // so when a bank or a stream has been read depends on the frame, not on the machine.
    const bool frameTimed = PfHookFixedClock() != 0;
    PfSoundSetManualClock(frameTimed);
    ArDeviceColdStartParam cold = {};
    cold.window = window;
    cold.reserved = 0;
    ArSystemDeviceColdStart(&cold);
    ZvAqsInitParameter aqs = {};
    aqs.maxOpenFile = kAqsMaxOpenFiles;
    ZvAqsSystemInit(&aqs, frameTimed ? 0 : 1);
    const ArSystemParam ar = {0, kArAqsPorts};
    ArSystemInit(&ar);
    UfvMgrInit();
    EnvMgrInit();
    CamMgrInit();
    CUIRenderEnv ui;
}

void ExitTorvela() {
    CamMgrExit();
    EnvMgrExit();
    UfvMgrExit();
    ArSystemFinish();
    ZvAqsSystemFinish();
    ArSystemDeviceFinish();
    ZvThreadServerClose();
    if (s_threadWork) ZvHeapFree(s_threadWork, 0);
    s_threadWork = nullptr;
    QbQxObjectFinish();
}

void QXInit() {
    unsigned w, h;
    GetResolution(&w, &h);
    g_bEnableQX = 1;
    const int32_t size[2] = {int32_t(w), int32_t(h)};
    qxConfigureSystemGL(size);
}

void InitPowerOnTimer() { g_PowerOnTimer = ZvTimerGetCount(); }

int TaskInit() {
    g_TaskSystem = new MlTaskSystem;
    if (!g_TaskSystem) return 0;
    NewMainMode(g_TaskSystem);
    return 1;
}

int TaskExit() {
    DeleteMainMode();
    delete g_TaskSystem;
    g_TaskSystem = nullptr;
    return 1;
}

int AppInit() {
    unsigned w, h;
    GetResolution(&w, &h);
    qxSetScreenFocusScale(w ? float(h) / 480.0f * 640.0f / float(w) : 1.0f);
    for (const Assign& a : kAssigns) ZvFileServerAssign(a.prefix, kHostDevice, a.path, kAssignKind);
    PadInit();
    PfsMgr_Init();
    JobMgr_Init();
    DataMgr_Init();
    g_CPauseMgr.Init();
    QXInitStandardShader();
    SoundMgr_Init();
    MlMvxSystemSetup(kMovieFrameRate, 1);
    // ZV_FRAME_CLOCK=fixed: a run that does not depend on the machine's speed.
    if (PfHookFixedClock()) FrameRateMgr_SetClock(FrameRateMgr_TickClock);
    FrameRateMgr_Init(&kFrameRateConfig);
    if (!TaskInit()) return 0;
    InitPowerOnTimer();
    return 1;
}

int AppExit() {
    TaskExit();
    JobMgr_ReqFreeAllDataBank();
    JobMgr_Flush();
    QXFinishStandardShader();
    MvxMgr_DeleteShader();
    DataMgr_Finish();
    JobMgr_Finish();
    MlMvxSystemFinish();
    SoundMgr_Finish();
    FrameRateMgr_Finish();
    PfsMgr_Finish();
    ZvPadServerUnassignKey();
    for (const Assign& a : kAssigns) ZvFileServerUnassign(a.prefix);
    PadExit();
    return 1;
}

void UserInit(unsigned long window) {
    InitTorvela(window);
    QXInit();
    ZvTimerInitialize(nullptr);
    ZvTimerClear();
    AppInit();
    struct sigaction quit = {};
    quit.sa_handler = AppFinishApplication;
    sigaction(SIGINT, &quit, nullptr);
    sigaction(SIGTERM, &quit, nullptr);
    signal(SIGHUP, SIG_IGN);
    ZvLogPrint("InitDeviceObjects\n");
}

void UserExit() {
    AppExit();
    ExitTorvela();
}
