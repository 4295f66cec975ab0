// Shared inside the middleware: coded error messages from any thread.
#pragma once

// Error code groups of the middleware's messages.
constexpr int kAqsmErrFs = 1001000;
constexpr int kAqsmErrFrame = 1002000;
constexpr int kAqsmErrStream = 1003000;
constexpr int kAqsmErrCue = 1004000;
constexpr int kAqsmErrAr = 1005000;

// Formats "E<code> <func>: <text>" and hands it to the registered callback; messages raised
// on a middleware thread are queued and handed over by the next AQSM_ExecMain, so the
// callback always runs on the caller's thread.
void _aqsmError(int code, const char* func, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Marks the calling thread as one of the middleware's own.
void _aqsmMarkWorkerThread();

// Servers run by the middleware's threads: the vertical-sync server thread runs its list
// after every tick, the idle server thread after every tick and whenever it is kicked.
// Without the threads, AQSM_ExecMain runs both lists on the caller's thread.
enum AqsmServerKind { kAqsmServerVsync = 0, kAqsmServerIdle = 1 };
typedef void (*AqsmServerFunc)();
constexpr int kAqsmMaxServers = 8;
// Adds a server to a list (once); 0 when the list is full.
int _aqsmEntryServer(int kind, AqsmServerFunc func);
// Removes a server; returns after a pass that is running it has finished.
void _aqsmDeleteServer(int kind, AqsmServerFunc func);
// Runs a list once on the calling thread.
void _aqsmRunServers(int kind);
// Wakes the idle server thread for new work.
void _aqsmKickIdle();
