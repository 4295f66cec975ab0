// The worker pool: threads that sleep between loops, a loop's pieces taken in turn from one
// counter by the workers and the caller, and the caller back only when every worker it woke is
// done (so no worker still reads a loop that has ended).
#include "framework/zv_parallel.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/pf_settings.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#define ZV_PARALLEL_CSR 1
#endif

namespace {

// Set for good on workers and for the length of a loop on the caller. Run tests it before
// try_lock, because a thread that already holds m_dispatch must not try to lock it again.
thread_local bool tInLoop = false;

static_assert(kZvParallelMaxWorkers == kPfWorkersMax, "the setting's range is the pool's");

// ZV_WORKERS, checked with the other settings at start; a program that runs without that check
// says a value it cannot use (there) and takes the default.
unsigned DefaultWorkers() {
    const unsigned processors = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when it cannot tell, which also gives no workers. 4
    // processors give 3 workers, 16 give 15 and are cut to 7.
    unsigned workers = processors > 1 ? processors - 1 : 0;
    if (workers > kZvParallelMaxWorkers) workers = kZvParallelMaxWorkers;
    PfWorkersSetting(&workers);
    return workers;
}

// m_dispatch is held for a whole loop and also guards the thread list; m_lock covers the loop's
// description and the counts that workers wait on. Run publishes a loop, workers and caller share
// Pieces, and the last worker to finish lets Run return.
class Pool {
public:
    ~Pool() {
        {
            std::lock_guard<std::mutex> l(m_lock);
            // Set under the lock so that a worker between testing the condition and going to sleep
            // cannot miss it. The lock is released before the joins, since the workers need it to
            // wake.
            m_quit = true;
        }
        m_wake.notify_all();
        for (pthread_t t : m_threads) pthread_join(t, nullptr);
    }

    unsigned Workers() {
        std::call_once(m_once, [this] {
            if (m_workers.load() == kUnset) m_workers.store(DefaultWorkers());
        });
        return m_workers.load();
    }
    void SetWorkers(unsigned n) {
        // Uses up the once flag, so that a later Workers() does not put the default over this
        // value.
        std::call_once(m_once, [] {});
        m_workers.store(n > kZvParallelMaxWorkers ? kZvParallelMaxWorkers : n);
    }

    void Run(size_t count, size_t grain, ZvParallelBody body, void* context) {
        if (count == 0) return;
        if (grain == 0) grain = 1;
        const unsigned workers = Workers();
        // try_lock instead of waiting: if another thread's loop holds the pool, this one runs
        // whole on its own thread.
        if (workers == 0 || count <= grain || tInLoop || !m_dispatch.try_lock()) {
            body(context, 0, count);
            return;
        }
        std::lock_guard<std::mutex> dispatch(m_dispatch, std::adopt_lock);
        // Rounds up without the overflow that count + grain - 1 could have. 10 indexes with grain
        // 4 make 9 / 4 + 1 = 3 pieces, and since the caller works too, 2 helpers are enough.
        const size_t pieces = (count - 1) / grain + 1;
        unsigned helpers = pieces - 1 < workers ? unsigned(pieces - 1) : workers;
        helpers = Spawn(helpers);
        {
            std::lock_guard<std::mutex> l(m_lock);
            m_body = body;
            m_context = context;
            m_count = count;
            m_grain = grain;
            m_next.store(0, std::memory_order_relaxed);
#ifdef ZV_PARALLEL_CSR
            m_csr = _mm_getcsr();
#endif
            // Counts the threads that really exist, since Spawn may return fewer than asked. With
            // 0 the caller does all the pieces and the wait at the end is over at once.
            m_active = helpers;
            m_finished = 0;
            // The change of generation is what tells workers there is a new loop, so a stray
            // wakeup does not make one run the old loop twice.
            ++m_generation;
        }
        if (helpers) m_wake.notify_all();
        tInLoop = true;
        Pieces();
        tInLoop = false;
        std::unique_lock<std::mutex> l(m_lock);
        // Without this wait a late worker could call the body with a context that the caller has
        // already left behind.
        m_done.wait(l, [this] { return m_finished == m_active; });
    }

private:
    static constexpr unsigned kUnset = ~0u;

    // Threads up to `n`; fewer when the system gives no more.
    unsigned Spawn(unsigned n) {
        while (m_threads.size() < n) {
            // Belongs to the new thread once pthread_create succeeds, and Trampoline deletes it.
            // On failure it is deleted here.
            Start* start = new Start{this, unsigned(m_threads.size())};
            pthread_t t;
            const int err = pthread_create(&t, nullptr, &Pool::Trampoline, start);
            if (err != 0) {
                delete start;
                if (!m_spawnFailed)
                    fprintf(stderr, "worker threads: only %zu could be started (%s)\n", m_threads.size(), strerror(err));
                m_spawnFailed = true;
                return unsigned(m_threads.size());
            }
            m_threads.push_back(t);
        }
        return n;
    }
    struct Start {
        Pool* pool;
        unsigned id;
    };
    static void* Trampoline(void* p) {
        const Start start = *static_cast<Start*>(p);
        delete static_cast<Start*>(p);
        start.pool->Worker(start.id);
        return nullptr;
    }

    void Pieces() {
        for (;;) {
            // Each fetch_add hands out a different start, so no piece runs twice. With count 10
            // and grain 4 the starts are 0, 4 and 8, and a thread that draws 12 stops.
            const size_t b = m_next.fetch_add(m_grain, std::memory_order_relaxed);
            if (b >= m_count) return;
            // Compares what is left, so the last piece ends at count: 8 to 10 in that example.
            const size_t e = m_count - b < m_grain ? m_count : b + m_grain;
            m_body(m_context, b, e);
        }
    }

    void Worker(unsigned id) {
        tInLoop = true;
        uint64_t seen = 0;
        std::unique_lock<std::mutex> l(m_lock);
        for (;;) {
            m_wake.wait(l, [&] { return m_quit || m_generation != seen; });
            if (m_quit) return;
            seen = m_generation;
            // notify_all wakes every thread, but only ids below m_active join and are counted. A
            // newly started thread has an id no lower than the helper count of any earlier loop,
            // so it cannot join one that is over.
            if (id >= m_active) continue;
            l.unlock();
#ifdef ZV_PARALLEL_CSR
            // Read without the lock: Run does not change the loop's fields until all active
            // workers have reported back.
            _mm_setcsr(m_csr);
#endif
            Pieces();
            l.lock();
            if (++m_finished == m_active) m_done.notify_one();
        }
    }

    std::once_flag m_once;
    std::atomic<unsigned> m_workers{kUnset};
    std::mutex m_dispatch;  // one loop at a time
    std::mutex m_lock;
    std::condition_variable m_wake, m_done;
    std::vector<pthread_t> m_threads;
    bool m_spawnFailed = false;
    bool m_quit = false;
    uint64_t m_generation = 0;
    unsigned m_active = 0, m_finished = 0;
    ZvParallelBody m_body = nullptr;
    void* m_context = nullptr;
    size_t m_count = 0, m_grain = 1;
    std::atomic<size_t> m_next{0};
    unsigned m_csr = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void ZvParallelFor(size_t count, size_t grain, ZvParallelBody body, void* context) {
    ThePool().Run(count, grain, body, context);
}

unsigned ZvParallelWorkers() { return ThePool().Workers(); }
void ZvParallelSetWorkers(unsigned workers) { ThePool().SetWorkers(workers); }
