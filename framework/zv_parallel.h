// Loops split over the framework's worker threads and the calling thread, for work whose
// iterations are independent: each index reads nothing another index writes and writes only
// its own results, so the outcome is the same whatever the number of threads. The workers
// start at the first loop that needs them and live until the process ends; ZV_WORKERS says how
// many (0: every loop on the calling thread; unset: one less than the processors, at most 7).
#pragma once

#include <cstddef>

using ZvParallelBody = void (*)(void* context, size_t begin, size_t end);

// Calls body(context, begin, end) over [0, count) in pieces of `grain` indexes (at least 1;
// on one thread the whole range at once), and returns when every piece is done. The workers run with the caller's floating-point
// control word. A loop started on a worker, or while another thread's loop runs, runs whole on
// its own thread.
void ZvParallelFor(size_t count, size_t grain, ZvParallelBody body, void* context);

template <class F>
void ZvParallelFor(size_t count, size_t grain, F& f) {
    ZvParallelFor(
        count, grain, [](void* c, size_t b, size_t e) { (*static_cast<F*>(c))(b, e); }, &f);
}

// The worker count loops use from now on (the threads beyond it stay idle).
unsigned ZvParallelWorkers();
void ZvParallelSetWorkers(unsigned workers);
constexpr unsigned kZvParallelMaxWorkers = 7;
