// Loops over the worker threads: every index once whatever the count, piece size and number of
// workers; a loop inside a loop, and loops from two threads at once, run whole on their own
// thread; the workers compute with the caller's floating-point control word.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "framework/zv_parallel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace {

struct WorkersKept {
    WorkersKept() : before(ZvParallelWorkers()) {}
    ~WorkersKept() { ZvParallelSetWorkers(before); }
    unsigned before;
};

TEST(ParallelFor, EveryIndexOnceForAnyCountPieceAndWorkers) {
    WorkersKept kept;
    struct Case {
        size_t count, grain;
    };
    const Case cases[] = {{0, 4}, {1, 1}, {5, 0}, {64, 64}, {65, 64}, {1000, 7}, {4097, 256}, {100000, 1}};
    for (const unsigned workers : {0u, 1u, 3u, kZvParallelMaxWorkers, 99u}) {
        ZvParallelSetWorkers(workers);
        EXPECT_LE(ZvParallelWorkers(), kZvParallelMaxWorkers);
        for (const Case& c : cases) {
            std::vector<uint8_t> seen(c.count, 0);
            std::atomic<bool> badPiece{false};
            auto body = [&](size_t b, size_t e) {
                if (b >= e || e > c.count) badPiece = true;
                for (size_t i = b; i < e; ++i) ++seen[i];
            };
            ZvParallelFor(c.count, c.grain, body);
            EXPECT_FALSE(badPiece) << c.count << "/" << c.grain << ", " << workers << " workers";
            size_t wrong = 0;
            for (uint8_t s : seen) wrong += s != 1;
            EXPECT_EQ(wrong, 0u) << c.count << "/" << c.grain << ", " << workers << " workers";
        }
    }
}

TEST(ParallelFor, LoopsInsideLoopsAndFromTwoThreadsRunWhole) {
    WorkersKept kept;
    ZvParallelSetWorkers(kZvParallelMaxWorkers);
    std::atomic<long> inner{0};
    std::atomic<bool> split{false};
    auto outer = [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i) {
            const std::thread::id me = std::this_thread::get_id();
            auto nested = [&](size_t nb, size_t ne) {
                if (std::this_thread::get_id() != me || nb != 0 || ne != 100) split = true;
                inner += long(ne - nb);
            };
            ZvParallelFor(100, 1, nested);
        }
    };
    ZvParallelFor(64, 1, outer);
    EXPECT_EQ(inner.load(), 6400);
    EXPECT_FALSE(split);

    std::atomic<long> sum{0};
    auto add = [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i) sum += long(i);
    };
    std::thread other([&] {
        for (int k = 0; k < 200; ++k) ZvParallelFor(1000, 10, add);
    });
    for (int k = 0; k < 200; ++k) ZvParallelFor(1000, 10, add);
    other.join();
    EXPECT_EQ(sum.load(), 400L * 499500L);
}

#if defined(__x86_64__) || defined(__i386__)
// With flush-to-zero set by the caller, a product below the normal range is zero on every thread.
TEST(ParallelFor, WorkersTakeTheCallersFloatingPointControl) {
    WorkersKept kept;
    ZvParallelSetWorkers(kZvParallelMaxWorkers);
    const unsigned csr = _mm_getcsr();
    _mm_setcsr(csr | 0x8000);  // flush to zero
    volatile float tiny = 1e-30f;
    const float here = tiny * 1e-10f;
    if (here != 0.0f) {
        _mm_setcsr(csr);
        GTEST_SKIP() << "flush-to-zero is not kept here (an emulator such as valgrind ignores it)";
    }
    std::vector<float> out(4096, 1.0f);
    auto body = [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i) out[i] = tiny * 1e-10f;
    };
    ZvParallelFor(out.size(), 16, body);
    _mm_setcsr(csr);
    size_t nonzero = 0;
    for (float f : out) nonzero += f != 0.0f;
    EXPECT_EQ(nonzero, 0u);
    ZvParallelFor(out.size(), 16, body);  // and back to gradual underflow
    EXPECT_NE(out[4095], 0.0f);
}
#endif

}  // namespace
