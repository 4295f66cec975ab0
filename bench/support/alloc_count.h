// Counts of allocations made by the code under measurement, for the benchmarks that show a
// steady-state frame allocates nothing. The benchmark binary is linked with the arena, heap and
// C allocator entry points wrapped (bench/CMakeLists.txt) and replaces operator new, so every
// request is counted in each layer it passes through.
#pragma once

#include <cstdint>

struct ZvBenchAllocCounts {
    uint64_t arena;   // ZvArenaAlloc
    uint64_t heap;    // ZvHeapAlloc, ZvHeapAlign, ZvHeap::Alloc and RykHeapAlloc
    uint64_t malloc;  // malloc, calloc and realloc called from the project's code
    uint64_t cxx;     // operator new anywhere in the process

    uint64_t Total() const { return arena + heap + malloc + cxx; }
};

ZvBenchAllocCounts ZvBenchAllocNow();
ZvBenchAllocCounts operator-(const ZvBenchAllocCounts& a, const ZvBenchAllocCounts& b);
inline ZvBenchAllocCounts operator+(const ZvBenchAllocCounts& a, const ZvBenchAllocCounts& b) {
    return {a.arena + b.arena, a.heap + b.heap, a.malloc + b.malloc, a.cxx + b.cxx};
}
