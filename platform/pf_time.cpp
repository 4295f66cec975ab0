// Monotonic clock and pauses for the device layers.
#include "platform/pf_time.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace {
std::atomic<bool> s_instantSettle{false};
}

int64_t PfMonotonicUs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void PfSleepUs(int64_t us) {
    if (us <= 0) return;
    // The remainder keeps tv_nsec below one second, as nanosleep requires: 2500000 us becomes 2 s
    // and 500000000 ns.
    timespec req{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    // A signal cuts the sleep short and leaves the unslept time in req, so the loop sleeps just
    // the rest; other errors end the pause.
    while (nanosleep(&req, &req) != 0 && errno == EINTR) {
    }
}

void PfSettleSleepUs(int64_t us) {
    if (!s_instantSettle.load(std::memory_order_relaxed)) PfSleepUs(us);
}

void PfSimSetInstantSettle(bool on) { s_instantSettle.store(on, std::memory_order_relaxed); }
bool PfSimInstantSettle() { return s_instantSettle.load(std::memory_order_relaxed); }
