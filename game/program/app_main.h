// The program's spine: the entry routine's steps, the initialisation chain under the game's
// application class, the per-frame body, the server passes and the power-on steps.
#pragma once

#include <cstdint>

class MyApp;
class MlTaskSystem;
class CPfsMgr;
class RykEssenceServer;
class RykSpangleServer;

extern MyApp* myapp;
extern int bHaveJvs;    // JVS hardware present
extern int bEnableJvs;  // JVS exchange running
extern MlTaskSystem* g_TaskSystem;
extern uint64_t g_PowerOnTimer;
extern uint64_t ExecServerPrevTimer;
extern int ExtraServerExecTimes;
extern int g_bEnableQX;
extern void* gpGlintoraBuff;
extern RykEssenceServer* gpEssenceServer;
extern RykSpangleServer* gpSpangleServer;
extern CPfsMgr* g_PfsMgr;

// Set by a fatal error of the sound engine: the program ends after the frame with a failure
// status.
extern int g_AppFatalError;

constexpr const char* kAppTitle = "KoV4(VORNHOLT)";
constexpr int kAppRefreshHz = 60;
// The gated game servers run at most once in this many microseconds.
constexpr uint64_t kServerGateUs = 8000;
constexpr unsigned kGlintoraBufferBytes = 0x2000000;

// The entry routine's body: returns the main loop's result, or 1 after a fatal error (or when
// no window opens).
int Kov4Main(int argc, char** argv);
// Its two halves around the main loop (tests and benchmarks run frames in between): the start
// up to the open window (1, or 0 without one), and the teardown with the marker, which turns
// the loop's result into the program's.
int Kov4Start(int argc, char** argv);
int Kov4Finish(int result);

void UserInit(unsigned long window);
void UserExit();
void InitTorvela(unsigned long window);
void ExitTorvela();
void QXInit();
int AppInit();
int AppExit();
int TaskInit();
int TaskExit();
int InitGlintora();
int ExitGlintora();
void InitPowerOnTimer();
int AppMain();
int AppPowerOnInitExec(int step);
void AppFinishApplication(int signal);

// One server pass: texture upload, file server, AQS streams, audio runtime, then the gated
// game servers. Long blocking operations run it while they wait.
void AppExecServerPass();
// The JVS, configuration, credit and sound servers, when more than 8000 µs passed since their
// last run.
void AppExecGatedServers();
// The gate alone, with only the sound server behind it (the bank loader's warm-up loop).
void AppExecGatedSoundServer();

// Touches the exit marker "test" in the boot program's directory (ZV_TARVBOOT_DIR, default
// "/tmp/tarvboot"), without a shell; 1 when the marker exists afterwards.
int AppTouchExitMarker();
