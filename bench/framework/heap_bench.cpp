// Heap alloc/free pairs: a ZvHeap area with live blocks around (so the free list has
// several entries to walk), and the global functions over the arena.
#include <benchmark/benchmark.h>

#include <vector>

#include "arena/zv_arena.h"
#include "framework/zv_heap.h"

namespace {

constexpr unsigned kAreaBytes = 4u << 20;

void BM_ZvHeapAllocFree(benchmark::State& state) {
    const unsigned size = static_cast<unsigned>(state.range(0));
    const int holes = static_cast<int>(state.range(1));
    void* mem = ZvArenaAlloc(kAreaBytes, 64);
    ZvHeap heap(mem, kAreaBytes, 64);
    // Every other block freed again: `holes` free blocks of mixed sizes sit below the request.
    std::vector<void*> keep;
    for (int i = 0; i < holes * 2; ++i) {
        void* p = heap.Alloc(32 + (i * 48) % 512, 0);
        if (i % 2) heap.Free(p, 0);
        else keep.push_back(p);
    }
    for (auto _ : state) {
        void* p = heap.Alloc(size, 0);
        benchmark::DoNotOptimize(p);
        heap.Free(p, 0);
    }
    for (void* p : keep) heap.Free(p, 0);
    ZvArenaFree(mem);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZvHeapAllocFree)->Args({64, 0})->Args({64, 64})->Args({1024, 64})->Args({64, 512});

void BM_ZvHeapAllocFreeGlobal(benchmark::State& state) {
    _zvHeapSystemInit();
    const unsigned size = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        void* p = ZvHeapAlloc(size, 0);
        benchmark::DoNotOptimize(p);
        ZvHeapFree(p, 0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZvHeapAllocFreeGlobal)->Arg(64)->Arg(4096);

}  // namespace
