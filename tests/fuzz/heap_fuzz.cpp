// Heap operations driven by the input: allocations, frees, shares, compaction and frees of
// arbitrary pointers into the area, on the framework heap and on the scene kernel's. The area
// must stay consistent, every live block must keep its contents, and a pointer that is no live
// block must change nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "framework/zv_heap.h"
#include "scene/kernel/ryk_heap.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr unsigned kAreaBytes = 64 * 1024;

struct Live {
    uint8_t* p;
    unsigned size;
    uint8_t mark;
    unsigned refs;
};

void Abort(const char* why) {
    fprintf(stderr, "heap_fuzz: %s\n", why);
    abort();
}

template <class Heap>
void Check(const Heap& h, const std::vector<Live>& live) {
    if (h.CheckConsistency(0) != 1) Abort("inconsistent area");
    ZvHeapStatus s = {};
    h.GetStatus(&s, 0);
    if (s.useCount != live.size()) Abort("used count");
    for (const Live& l : live)
        for (unsigned i = 0; i < l.size; ++i)
            if (l.p[i] != l.mark) Abort("block contents changed");
}

void FixMoved(void* from, void* to, void* user) {
    for (Live& l : *static_cast<std::vector<Live>*>(user))
        if (l.p == from) l.p = static_cast<uint8_t*>(to);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    const uint8_t mixed[] = {16, 0, 100, 0, 0, 0, 200, 1, 4, 0, 0, 1, 7, 0, 0, 0, 6, 0, 0, 0, 9, 3, 0, 0};
    ZvFuzzSeed("mixed", mixed, sizeof mixed);
    const uint8_t compact[] = {64, 0, 40, 0, 0, 0, 40, 0, 0, 0, 40, 0, 4, 0, 0, 0, 7, 0, 0, 0};
    ZvFuzzSeed("compact", compact, sizeof compact);
    return 0;
}

namespace {

template <class Heap>
void Run(uint8_t* mem, const uint8_t* data, size_t size) {
    // Headers of an earlier heap over the same memory would be dangling blocks; each run
    // starts clean, as a fresh area does.
    memset(mem, 0, kAreaBytes);
    Heap h(mem, kAreaBytes, data[0]);
    if (!h.m_area) return;
    std::vector<Live> live;
    uint8_t step = 0;
    for (size_t at = 1; at + 4 <= size; at += 4, ++step) {
        const uint8_t op = data[at] % 10;
        const unsigned arg = data[at + 1] | unsigned(data[at + 2]) << 8;
        const uint8_t pick = data[at + 3];
        if (op <= 3) {
            uint8_t* p = static_cast<uint8_t*>(h.Alloc(arg, 0));
            if (!p) continue;
            const uint8_t mark = static_cast<uint8_t>(step | 1);
            memset(p, mark, arg);
            live.push_back({p, arg, mark, 0});
        } else if (op <= 5 && !live.empty()) {
            Live& l = live[pick % live.size()];
            h.Free(l.p, 0);
            if (l.refs) {
                l.refs--;
            } else {
                l = live.back();
                live.pop_back();
            }
        } else if (op == 6 && !live.empty()) {
            Live& l = live[pick % live.size()];
            if (ZvHeapShare(l.p, 0) != l.p) Abort("share refused");
            l.refs++;
        } else if (op == 7) {
            h.CollectGarbage(nullptr, FixMoved, &live, 0);
        } else if (op == 8) {
            // An arbitrary pointer into the area: unless it is a live block, nothing changes.
            uint8_t* p = mem + (arg % kAreaBytes);
            bool isLive = false;
            for (const Live& l : live) isLive |= l.p == p;
            if (isLive) continue;
            ZvHeapStatus before, after;
            h.GetStatus(&before, 0);
            h.Free(p, 0);
            h.GetStatus(&after, 0);
            if (memcmp(&before, &after, sizeof before) != 0) Abort("a stray free changed the area");
        }
        Check(h, live);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static uint8_t* mem = static_cast<uint8_t*>(ZvArenaAlloc(kAreaBytes, 64));
    Run<ZvHeap>(mem, data, size);
    Run<RykHeap>(mem, data, size);
    return 0;
}
