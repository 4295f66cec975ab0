// The counting wrappers: the linker routes the project's calls of the wrapped functions here
// (--wrap), and these forward to the real ones.
#include "bench/support/alloc_count.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Counts allocation requests per layer in four process-wide totals and passes each request on to
// the real allocator. A wrapper or operator new adds one to its layer's total before forwarding,
// so a request that fails is counted too. ZvBenchAllocNow reads the totals, and subtracting an
// earlier reading from a later one gives the requests made in between. The totals are
// constant-initialised, so allocations during other units' static initialisation are counted as
// well.
std::atomic<uint64_t> s_arena{0}, s_heap{0}, s_malloc{0}, s_cxx{0};

}  // namespace

extern "C" void* __real_malloc(std::size_t size);

namespace {

// operator new takes its memory from the real malloc, so it is counted once, as new.
void* CountedNew(std::size_t size, bool nothrow) {
    // Relaxed order is enough because the totals guard no other data; each add is still atomic, so
    // none is lost between threads.
    s_cxx.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the next line would take for failure, so a zero size asks
    // for one byte.
    void* p = __real_malloc(size ? size : 1);
    if (!p && !nothrow) throw std::bad_alloc();
    return p;
}

void* CountedAlignedNew(std::size_t size, std::align_val_t align, bool nothrow) {
    s_cxx.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 100 bytes at
    // alignment 64 gives 163 / 64 * 64 = 128.
    void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (!p && !nothrow) throw std::bad_alloc();
    return p;
}

}  // namespace

ZvBenchAllocCounts ZvBenchAllocNow() {
    return {s_arena.load(std::memory_order_relaxed), s_heap.load(std::memory_order_relaxed),
            s_malloc.load(std::memory_order_relaxed), s_cxx.load(std::memory_order_relaxed)};
}

// a is the later reading; the fields are unsigned, so swapped operands would wrap to huge values.
ZvBenchAllocCounts operator-(const ZvBenchAllocCounts& a, const ZvBenchAllocCounts& b) {
    return {a.arena - b.arena, a.heap - b.heap, a.malloc - b.malloc, a.cxx - b.cxx};
}

// Mangled names of ZvArenaAlloc(size_t, size_t), ZvHeapAlloc(unsigned, unsigned),
// ZvHeapAlign(unsigned, unsigned, unsigned) and ZvHeap::Alloc(unsigned, unsigned).
class ZvHeap;
extern "C" {
// The suffixes encode the parameter types, m for unsigned long and j for unsigned, so a changed
// signature needs new names here.
void* __real__Z12ZvArenaAllocmm(std::size_t size, std::size_t align);
void* __wrap__Z12ZvArenaAllocmm(std::size_t size, std::size_t align) {
    s_arena.fetch_add(1, std::memory_order_relaxed);
    return __real__Z12ZvArenaAllocmm(size, align);
}
void* __real__Z11ZvHeapAllocjj(unsigned size, unsigned caller);
void* __wrap__Z11ZvHeapAllocjj(unsigned size, unsigned caller) {
    s_heap.fetch_add(1, std::memory_order_relaxed);
    return __real__Z11ZvHeapAllocjj(size, caller);
}
void* __real__Z11ZvHeapAlignjjj(unsigned size, unsigned align, unsigned caller);
void* __wrap__Z11ZvHeapAlignjjj(unsigned size, unsigned align, unsigned caller) {
    s_heap.fetch_add(1, std::memory_order_relaxed);
    return __real__Z11ZvHeapAlignjjj(size, align, caller);
}
// A member function takes its object as a hidden first argument, spelled out here as heap.
void* __real__ZN6ZvHeap5AllocEjj(ZvHeap* heap, unsigned size, unsigned caller);
void* __wrap__ZN6ZvHeap5AllocEjj(ZvHeap* heap, unsigned size, unsigned caller) {
    s_heap.fetch_add(1, std::memory_order_relaxed);
    return __real__ZN6ZvHeap5AllocEjj(heap, size, caller);
}
// RykHeapAlloc(unsigned, unsigned): the scene kernel's blocks and objects.
void* __real__Z12RykHeapAllocjj(unsigned size, unsigned caller);
void* __wrap__Z12RykHeapAllocjj(unsigned size, unsigned caller) {
    s_heap.fetch_add(1, std::memory_order_relaxed);
    return __real__Z12RykHeapAllocjj(size, caller);
}
void* __wrap_malloc(std::size_t size) {
    s_malloc.fetch_add(1, std::memory_order_relaxed);
    return __real_malloc(size);
}
void* __real_calloc(std::size_t n, std::size_t size);
void* __wrap_calloc(std::size_t n, std::size_t size) {
    s_malloc.fetch_add(1, std::memory_order_relaxed);
    return __real_calloc(n, size);
}
void* __real_realloc(void* p, std::size_t size);
void* __wrap_realloc(void* p, std::size_t size) {
    s_malloc.fetch_add(1, std::memory_order_relaxed);
    return __real_realloc(p, size);
}
}

void* operator new(std::size_t size) { return CountedNew(size, false); }
void* operator new[](std::size_t size) { return CountedNew(size, false); }
// The nothrow forms pass true, since an exception leaving a noexcept function would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedNew(size, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedNew(size, true); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlignedNew(size, a, false); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlignedNew(size, a, false); }
// Releases are not counted. Every form can use free, which takes back both malloc and
// aligned_alloc memory.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
