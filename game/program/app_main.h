// The program's spine: the entry routine's steps, the initialisation chain under the game's
// application class, the per-frame body, the server passes and the power-on steps.
#pragma once

#include <cstdint>

#include "game/core/glintora.h"
#include "game/core/upper_links.h"

class MyApp;
class MlTaskSystem;

extern MyApp* myapp;
extern MlTaskSystem* g_TaskSystem;
extern uint64_t ExecServerPrevTimer;
extern int g_bEnableQX;


constexpr const char* kAppTitle = "KoV4(VORNHOLT)";
constexpr int kAppRefreshHz = 60;
// The gated game servers run at most once in this many microseconds.
constexpr uint64_t kServerGateUs = 8000;

// The statuses the program ends with (docs/robustness.md says what each tells a supervisor):
// 0 it ended as asked with its state saved; 1 it could not start or go on (a setting, a
// directory another game holds, memory, a thread, the data tree, the window, the sound engine);
// kZvExitDisplayLost (2) its X display was absent or went away, the state saved; 3 it ended,
// but credits or bookkeeping could not all be saved. A signal that kills it gives 128 + the
// signal, as the shell shows it.
constexpr int kAppExitFailed = 1;
constexpr int kAppExitNotSaved = 3;

// The entry routine's body: returns the main loop's result, or one of the statuses above.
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
void InitPowerOnTimer();
int AppMain();
void AppFinishApplication(int signal);
// The start's look at the data tree ("../fs" from the working directory): 1 when the file of
// every bank power-on loads is there; otherwise 0 after
// one line naming the directory looked in and how tools/run.sh writes the tree. Nothing would
// load in any mode without them: the program stops with status 1.
int AppCheckDataTree();

// The JVS, configuration, credit and sound servers, when more than 8000 µs passed since their
// last run.
void AppExecGatedServers();

// Touches the exit marker "test" in the boot program's directory (ZV_TARVBOOT_DIR, default
// "/tmp/tarvboot"), without a shell; 1 when the marker exists afterwards. A directory that does
// not exist means no boot program to hand over to: 0 without a word.
int AppTouchExitMarker();
