// The render system's per-frame memory at the game's sizes: the whole entry work taken in
// 64-byte requests and the vertex pool in blocks, then the frame end that releases them,
// with what a frame allocates (nothing).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_count.h"
#include "framework/zv_heap.h"
#include "renderer/qb_system.h"

namespace {

// The game's configuration of the render system.
QbSystemConfigure GameConfigure() {
    QbSystemConfigure c = {};
    c.framePerSecond = 60.0f;
    c.frameChangeCount = 1;
    c.displayWidth = 1360;
    c.displayHeight = 768;
    c.entryWorkSize = 0x140000;
    c.printCharacterCount = 1024;
    c.printBufferSize = 512;
    c.vertexPoolSize = 0x1C000;
    return c;
}

void BM_QbSystemFrameMemory(benchmark::State& state) {
    const QbSystemConfigure c = GameConfigure();
    void* buffer = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&c)), kQbSystemAlign, 0);
    QbSystemInit(nullptr, 0, nullptr, &c, buffer);
    const unsigned requests = QbSystemGetEntryTotalSize() / 64;
    const unsigned blocks = QbSystemGetVtxPoolTotalSize() / 1024;
    const ZvBenchAllocCounts before = ZvBenchAllocNow();
    for (auto _ : state) {
        QbSystemBeginFrame();
        for (unsigned i = 0; i < requests; ++i) benchmark::DoNotOptimize(QbSystemGetEntryWork(48));
        for (unsigned i = 0; i < blocks; ++i) {
            char* p = static_cast<char*>(QbSystemVtxPoolBegin(1000));
            QbSystemVtxPoolEnd(p + 1000);
        }
        QbSystemEndFrame();
    }
    const ZvBenchAllocCounts used = ZvBenchAllocNow() - before;
    state.counters["entries"] = double(requests);
    state.counters["allocs/frame"] = double(used.Total()) / double(state.iterations());
    QbSystemFinish();
    ZvHeapFree(buffer, 0);
}
BENCHMARK(BM_QbSystemFrameMemory);

}  // namespace
