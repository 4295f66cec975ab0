// Sound middleware frame: the error callback, the middleware's threads and its main-thread
// server.
#pragma once

// Receives every coded message of the middleware ("E<number> <function>: <text>").
typedef void (*AQSM_CbErrFunc)(void* obj, const char* msg);

// Period of the middleware's vertical-sync tick.
constexpr unsigned kAqsmVsyncPeriodUs = 16666;

void AQSM_SetCbErr(AQSM_CbErrFunc func, void* obj);

// framework 0 with null parameters: the threaded framework with default thread parameters.
// Starts the tick, vertical-sync server, idle server and file-reader threads; 1 (also when
// they already run), 0 when a thread could not be started (those started are joined again)
// or another framework kind is asked for.
int AQSM_SetupFramework(int framework, const void* param);
// Stops and joins the threads of AQSM_SetupFramework.
void AQSM_ShutdownFramework();
// The main-thread server: reports messages the threads queued and, without the threads,
// advances the file system's pending work and runs the idle and vertical-sync servers.
void AQSM_ExecMain();
// Blocks until the next vertical-sync tick (without the threads, until the next tick period
// of the monotonic clock).
void AQSM_WaitVsync();
// Nonzero while the threads of AQSM_SetupFramework run.
int AQSM_IsThreadFramework();
