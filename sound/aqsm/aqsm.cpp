// The middleware's frame: error routing, its threads (the vertical-sync tick, the
// vertical-sync server, the idle server; the file reader lives with the file system) and the
// main-thread server.
#include "sound/aqsm/aqsm.h"

#include <time.h>

#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <pthread.h>

#include "sound/aqsf/aqsf_internal.h"
#include "sound/aqsm/aqsm_internal.h"

namespace {

constexpr int kMessageBytes = 256;
// Messages raised on the threads between two main-thread passes; more are dropped.
constexpr int kQueuedMessages = 32;
// Sectors the main-thread server reads per pass when no reader thread runs (1 MiB), so a
// large file spreads over frames instead of stalling one.
constexpr unsigned kMainPassSectors = 512;

struct Frame {
    std::mutex lock;
    AQSM_CbErrFunc func = nullptr;
    void* obj = nullptr;
    char queued[kQueuedMessages][kMessageBytes];
    int queuedCount = 0;
    int dropped = 0;

    std::condition_variable tick;
    std::condition_variable idle;
    unsigned long long vsyncCount = 0;
    bool idleKick = false;
    bool running = false;
    bool stop = false;
    pthread_t tickThread = {};
    pthread_t vsyncThread = {};
    pthread_t idleThread = {};
    int threads = 0;  // started, in the order above
};

// Server lists. A pass holds its list's lock, so a delete waits for the pass to end; the lock
// is recursive because a server may report an error whose callback calls back in.
struct Servers {
    std::recursive_mutex lock;
    AqsmServerFunc funcs[kAqsmMaxServers] = {};
    int count = 0;
};

// Neither is ever destroyed: exit() may come (from a library) while the threads still wait on
// the frame's condition variables or run a server pass, and destroying a condition variable a
// thread waits on blocks for ever.
Servers& L(int kind) {
    static Servers* s = new Servers[2];
    return s[kind ? 1 : 0];
}

Frame& F() {
    static Frame& f = *new Frame;
    return f;
}

thread_local bool t_worker = false;

void* TickMain(void*) {
    _aqsmMarkWorkerThread();
    Frame& f = F();
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        next.tv_nsec += long(kAqsmVsyncPeriodUs) * 1000;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) != 0) {
        }
        std::lock_guard<std::mutex> g(f.lock);
        if (f.stop) return nullptr;
        ++f.vsyncCount;
        f.tick.notify_all();
        f.idle.notify_all();
    }
}

// The vertical-sync server: one pass of its list after every tick.
void* VsyncMain(void*) {
    _aqsmMarkWorkerThread();
    Frame& f = F();
    std::unique_lock<std::mutex> g(f.lock);
    unsigned long long seen = f.vsyncCount;
    for (;;) {
        f.tick.wait(g, [&] { return f.stop || f.vsyncCount != seen; });
        if (f.stop) return nullptr;
        seen = f.vsyncCount;
        g.unlock();
        _aqsmRunServers(kAqsmServerVsync);
        g.lock();
    }
}

// The idle server: one pass after every tick and whenever it is kicked.
void* IdleMain(void*) {
    _aqsmMarkWorkerThread();
    Frame& f = F();
    std::unique_lock<std::mutex> g(f.lock);
    unsigned long long seen = f.vsyncCount;
    for (;;) {
        f.idle.wait(g, [&] { return f.stop || f.idleKick || f.vsyncCount != seen; });
        if (f.stop) return nullptr;
        seen = f.vsyncCount;
        f.idleKick = false;
        g.unlock();
        _aqsmRunServers(kAqsmServerIdle);
        g.lock();
    }
}

void Deliver(const char* text) {
    AQSM_CbErrFunc func;
    void* obj;
    {
        std::lock_guard<std::mutex> g(F().lock);
        func = F().func;
        obj = F().obj;
    }
    if (func) func(obj, text);
}

}  // namespace

void _aqsmMarkWorkerThread() { t_worker = true; }

void _aqsmError(int code, const char* func, const char* fmt, ...) {
    char text[kMessageBytes];
    int n = snprintf(text, sizeof text, "E%d %s: ", code, func);
    if (n < 0 || n >= kMessageBytes) n = 0;
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text + n, sizeof text - n, fmt, ap);
    va_end(ap);
    if (!t_worker) {
        Deliver(text);
        return;
    }
    Frame& f = F();
    std::lock_guard<std::mutex> g(f.lock);
    if (f.queuedCount == kQueuedMessages) {
        ++f.dropped;
        return;
    }
    snprintf(f.queued[f.queuedCount++], kMessageBytes, "%s", text);
}

void AQSM_SetCbErr(AQSM_CbErrFunc func, void* obj) {
    std::lock_guard<std::mutex> g(F().lock);
    F().func = func;
    F().obj = obj;
}

int AQSM_SetupFramework(int framework, const void* param) {
    (void)param;
    if (framework != 0) {
        _aqsmError(kAqsmErrFrame + 1, "AQSM_SetupFramework", "framework %d is not supported.", framework);
        return 0;
    }
    Frame& f = F();
    {
        std::lock_guard<std::mutex> g(f.lock);
        if (f.running) return 1;
        f.stop = false;
        f.idleKick = false;
        f.running = true;
        f.threads = 0;
    }
    struct Start {
        pthread_t* thread;
        void* (*main)(void*);
        const char* what;
    };
    const Start starts[] = {{&f.tickThread, TickMain, "tick"},
                            {&f.vsyncThread, VsyncMain, "vertical-sync server"},
                            {&f.idleThread, IdleMain, "idle server"}};
    for (const Start& st : starts) {
        if (pthread_create(st.thread, nullptr, st.main, nullptr) != 0) {
            _aqsmError(kAqsmErrFrame + 2, "AQSM_SetupFramework", "%s thread could not start.", st.what);
            AQSM_ShutdownFramework();
            return 0;
        }
        std::lock_guard<std::mutex> g(f.lock);
        ++f.threads;
    }
    if (!_aqsfServerStart()) {
        _aqsmError(kAqsmErrFrame + 3, "AQSM_SetupFramework", "file reader thread could not start.");
        AQSM_ShutdownFramework();
        return 0;
    }
    return 1;
}

void AQSM_ShutdownFramework() {
    Frame& f = F();
    int threads;
    {
        std::lock_guard<std::mutex> g(f.lock);
        if (!f.running) return;
        f.stop = true;
        threads = f.threads;
        f.tick.notify_all();
        f.idle.notify_all();
    }
    _aqsfServerStop();
    pthread_t* joins[] = {&f.tickThread, &f.vsyncThread, &f.idleThread};
    for (int i = 0; i < threads; ++i) pthread_join(*joins[i], nullptr);
    std::lock_guard<std::mutex> g(f.lock);
    f.running = false;
    f.threads = 0;
    f.tick.notify_all();
}

int AQSM_IsThreadFramework() {
    std::lock_guard<std::mutex> g(F().lock);
    return F().running ? 1 : 0;
}

void AQSM_ExecMain() {
    Frame& f = F();
    char text[kQueuedMessages][kMessageBytes];
    int count, dropped;
    bool threads;
    {
        std::lock_guard<std::mutex> g(f.lock);
        count = f.queuedCount;
        dropped = f.dropped;
        for (int i = 0; i < count; ++i) snprintf(text[i], kMessageBytes, "%s", f.queued[i]);
        f.queuedCount = 0;
        f.dropped = 0;
        threads = f.running;
    }
    for (int i = 0; i < count; ++i) Deliver(text[i]);
    if (dropped) _aqsmError(kAqsmErrFrame + 4, "AQSM_ExecMain", "%d messages were dropped.", dropped);
    if (!threads) {
        _aqsfServerRun(kMainPassSectors);
        _aqsmRunServers(kAqsmServerIdle);
        _aqsmRunServers(kAqsmServerVsync);
    }
}

int _aqsmEntryServer(int kind, AqsmServerFunc func) {
    Servers& l = L(kind);
    std::lock_guard<std::recursive_mutex> g(l.lock);
    for (int i = 0; i < l.count; ++i)
        if (l.funcs[i] == func) return 1;
    if (l.count == kAqsmMaxServers) return 0;
    l.funcs[l.count++] = func;
    return 1;
}

void _aqsmDeleteServer(int kind, AqsmServerFunc func) {
    Servers& l = L(kind);
    std::lock_guard<std::recursive_mutex> g(l.lock);
    for (int i = 0; i < l.count; ++i) {
        if (l.funcs[i] != func) continue;
        for (int k = i + 1; k < l.count; ++k) l.funcs[k - 1] = l.funcs[k];
        --l.count;
        return;
    }
}

void _aqsmRunServers(int kind) {
    Servers& l = L(kind);
    std::lock_guard<std::recursive_mutex> g(l.lock);
    for (int i = 0; i < l.count; ++i) l.funcs[i]();
}

void _aqsmKickIdle() {
    Frame& f = F();
    std::lock_guard<std::mutex> g(f.lock);
    f.idleKick = true;
    f.idle.notify_all();
}

void AQSM_WaitVsync() {
    Frame& f = F();
    std::unique_lock<std::mutex> g(f.lock);
    if (f.running) {
        unsigned long long seen = f.vsyncCount;
        f.tick.wait(g, [&] { return f.vsyncCount != seen || !f.running || f.stop; });
        return;
    }
    g.unlock();
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long period = (long long)kAqsmVsyncPeriodUs * 1000;
    long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
    long long wake = (ns / period + 1) * period;
    timespec at = {time_t(wake / 1000000000LL), long(wake % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}
