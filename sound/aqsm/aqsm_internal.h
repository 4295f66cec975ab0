// Shared inside the middleware: coded error messages from any thread.
#pragma once

// Error code groups of the middleware's messages.
constexpr int kAqsmErrFs = 1001000;
constexpr int kAqsmErrFrame = 1002000;
constexpr int kAqsmErrStream = 1003000;

// Formats "E<code> <func>: <text>" and hands it to the registered callback; messages raised
// on a middleware thread are queued and handed over by the next AQSM_ExecMain, so the
// callback always runs on the caller's thread.
void _aqsmError(int code, const char* func, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Marks the calling thread as one of the middleware's own.
void _aqsmMarkWorkerThread();
