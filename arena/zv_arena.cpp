// Arena reservation and the allocator inside it: segregated free lists with two-level size
// classes (constant-time search), boundary tags for merging, and a top that grows by
// committing pages of the reserved mapping as needed.
#include "arena/zv_arena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ZV_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_ARENA_ASAN 1
#endif
#endif

#ifdef ZV_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#define ZV_NO_ASAN __attribute__((no_sanitize("address")))
#define ZV_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ZV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
// Bytes kept unusable after every block so overruns hit poisoned memory.
constexpr uint32_t kRedzone = 16;
#else
#define ZV_NO_ASAN
#define ZV_POISON(p, n) ((void)(p), (void)(n))
#define ZV_UNPOISON(p, n) ((void)(p), (void)(n))
constexpr uint32_t kRedzone = 0;
#endif

uint8_t* g_zvArenaBase = nullptr;
uint64_t g_zvArenaLimit = 0;
std::atomic<uint64_t> g_zvArenaCommitted{0};

namespace {

constexpr uint32_t kHeader = 16;
constexpr uint32_t kGrain = 16;
constexpr uint32_t kMinBlock = 32;
constexpr uint32_t kFreeBit = 1;
constexpr uint32_t kSizeMask = ~uint32_t(kGrain - 1);
// Commit in 2 MiB steps: fewer mprotect calls, and huge-page friendly.
constexpr uint64_t kCommitStep = 2ull << 20;
// Free spans at least this large give their pages back to the system.
constexpr uint64_t kReleaseBytes = 1ull << 20;

constexpr int kSlBits = 4;
constexpr int kSlCount = 1 << kSlBits;
constexpr int kFlCount = 32;
// Sizes below this are binned linearly in kGrain steps in first-level class 0.
constexpr uint32_t kSmallLimit = kGrain * kSlCount;  // 256

struct Block {
    uint32_t prevPhys;   // word of the previous block in address order, 0 for the first
    uint32_t sizeFlags;  // block size (header included), low bits flags
    uint32_t nextFree;   // free-list links, valid while free
    uint32_t prevFree;
};
static_assert(sizeof(Block) == kHeader, "block header size");

struct Arena {
    std::mutex lock;
    uint64_t top = kZvArenaReservedHead;  // end of carved space
    uint64_t committed = 0;
    uint64_t topCap = 0;                   // test cap, 0 = none
    uint32_t lastBlock = 0;                // block that ends at top, 0 if none
    uint32_t flBitmap = 0;
    uint32_t slBitmap[kFlCount] = {};
    uint32_t heads[kFlCount][kSlCount] = {};
    uint64_t used = 0;
    uint64_t live = 0;
    uint64_t failures = 0;
    uint64_t foreign = 0;
};

Arena& A() {
    static Arena a;
    return a;
}

ZV_NO_ASAN inline Block* B(uint32_t w) { return reinterpret_cast<Block*>(g_zvArenaBase + w); }
ZV_NO_ASAN inline uint32_t W(const Block* b) {
    return static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(b) - g_zvArenaBase);
}
ZV_NO_ASAN inline uint32_t SizeOf(const Block* b) { return b->sizeFlags & kSizeMask; }
ZV_NO_ASAN inline bool IsFree(const Block* b) { return (b->sizeFlags & kFreeBit) != 0; }

inline int Log2(uint32_t v) { return 31 - __builtin_clz(v); }

ZV_NO_ASAN void Mapping(uint32_t size, int* fl, int* sl) {
    if (size < kSmallLimit) {
        *fl = 0;
        *sl = static_cast<int>(size / kGrain);
    } else {
        int l = Log2(size);
        *fl = l - (Log2(kSmallLimit) - 1);
        *sl = static_cast<int>((size >> (l - kSlBits)) & (kSlCount - 1));
    }
}

ZV_NO_ASAN void InsertFree(Arena& a, Block* b) {
    int fl, sl;
    Mapping(SizeOf(b), &fl, &sl);
    uint32_t w = W(b);
    uint32_t head = a.heads[fl][sl];
    b->nextFree = head;
    b->prevFree = 0;
    if (head) B(head)->prevFree = w;
    a.heads[fl][sl] = w;
    a.flBitmap |= 1u << fl;
    a.slBitmap[fl] |= 1u << sl;
}

ZV_NO_ASAN void RemoveFree(Arena& a, Block* b) {
    int fl, sl;
    Mapping(SizeOf(b), &fl, &sl);
    if (b->prevFree)
        B(b->prevFree)->nextFree = b->nextFree;
    else
        a.heads[fl][sl] = b->nextFree;
    if (b->nextFree) B(b->nextFree)->prevFree = b->prevFree;
    if (!a.heads[fl][sl]) {
        a.slBitmap[fl] &= ~(1u << sl);
        if (!a.slBitmap[fl]) a.flBitmap &= ~(1u << fl);
    }
}

// First free block of at least `size` bytes, taken from a class whose every member fits.
ZV_NO_ASAN Block* FindFree(Arena& a, uint32_t size) {
    uint32_t search = size;
    if (size >= kSmallLimit) {
        uint32_t round = (1u << (Log2(size) - kSlBits)) - 1;
        if (size > 0xFFFFFFFFu - round) return nullptr;
        search = size + round;
    }
    int fl, sl;
    Mapping(search, &fl, &sl);
    if (fl >= kFlCount) return nullptr;
    uint32_t slMap = a.slBitmap[fl] & (~0u << sl);
    if (!slMap) {
        uint32_t flMap = (fl + 1 < kFlCount) ? (a.flBitmap & (~0u << (fl + 1))) : 0;
        if (!flMap) return nullptr;
        fl = __builtin_ctz(flMap);
        slMap = a.slBitmap[fl];
    }
    sl = __builtin_ctz(slMap);
    return B(a.heads[fl][sl]);
}

ZV_NO_ASAN inline Block* NextPhys(Arena& a, Block* b) {
    uint64_t end = static_cast<uint64_t>(W(b)) + SizeOf(b);
    return end < a.top ? B(static_cast<uint32_t>(end)) : nullptr;
}

bool Commit(Arena& a, uint64_t end) {
    if (end <= a.committed) return true;
    uint64_t want = (end + kCommitStep - 1) & ~(kCommitStep - 1);
    if (want > g_zvArenaLimit) want = g_zvArenaLimit;
    if (mprotect(g_zvArenaBase + a.committed, want - a.committed, PROT_READ | PROT_WRITE) != 0)
        return false;
#ifdef ZV_ARENA_ASAN
    ZV_POISON(g_zvArenaBase + a.committed, want - a.committed);
#endif
    a.committed = want;
    g_zvArenaCommitted.store(want, std::memory_order_relaxed);
    return true;
}

// Gives the whole pages inside [from, to) back to the system; they read as zero afterwards.
void ReleasePages(uint64_t from, uint64_t to) {
    const uint64_t page = 4096;
    uint64_t s = (from + page - 1) & ~(page - 1);
    uint64_t e = to & ~(page - 1);
    if (e > s && e - s >= kReleaseBytes) madvise(g_zvArenaBase + s, e - s, MADV_DONTNEED);
}

// Cuts `b` down to `size` bytes when the rest can stand as a block of its own; the rest is
// freed (merged with a free neighbour above).
ZV_NO_ASAN void Trim(Arena& a, Block* b, uint32_t size) {
    uint32_t total = SizeOf(b);
    if (total - size < kMinBlock) return;
    Block* rest = B(W(b) + size);
    rest->prevPhys = W(b);
    rest->sizeFlags = (total - size) | kFreeBit;
    b->sizeFlags = size | (b->sizeFlags & kFreeBit);
    Block* next = NextPhys(a, rest);
    if (next) {
        if (IsFree(next)) {
            RemoveFree(a, next);
            rest->sizeFlags = (SizeOf(rest) + SizeOf(next)) | kFreeBit;
            Block* after = NextPhys(a, rest);
            if (after) after->prevPhys = W(rest);
            else a.lastBlock = W(rest);
        } else {
            next->prevPhys = W(rest);
        }
    } else {
        a.lastBlock = W(rest);
    }
    InsertFree(a, rest);
}

ZV_NO_ASAN Block* CarveTop(Arena& a, uint32_t size) {
    Block* last = a.lastBlock ? B(a.lastBlock) : nullptr;
    uint64_t start = a.top;
    uint32_t have = 0;
    if (last && IsFree(last)) {
        start = a.lastBlock;
        have = SizeOf(last);
    }
    uint64_t end = start + size;
    uint64_t cap = a.topCap ? a.topCap : g_zvArenaLimit;
    if (end > cap || end > g_zvArenaLimit) return nullptr;
    if (!Commit(a, end)) return nullptr;
    Block* b;
    if (have) {
        RemoveFree(a, last);
        b = last;
    } else {
        b = B(static_cast<uint32_t>(start));
        b->prevPhys = a.lastBlock;
    }
    b->sizeFlags = size;
    a.top = end;
    a.lastBlock = W(b);
    return b;
}

ZV_NO_ASAN void* AllocLocked(Arena& a, size_t size, size_t align) {
    if (align < kGrain) align = kGrain;
    if (align & (align - 1)) return nullptr;
    uint64_t need = (static_cast<uint64_t>(size) + kHeader + kRedzone + kGrain - 1) & ~uint64_t(kGrain - 1);
    if (need < kMinBlock) need = kMinBlock;
    uint64_t ask = need;
    if (align > kGrain) ask += align + kMinBlock;
    if (ask > 0xF0000000ull) return nullptr;

    Block* b = FindFree(a, static_cast<uint32_t>(ask));
    if (b) {
        RemoveFree(a, b);
        b->sizeFlags &= ~kFreeBit;
    } else {
        b = CarveTop(a, static_cast<uint32_t>(ask));
        if (!b) return nullptr;
    }

    if (align > kGrain) {
        uintptr_t data = reinterpret_cast<uintptr_t>(b) + kHeader;
        uintptr_t aligned = (data + align - 1) & ~(uintptr_t(align) - 1);
        if (aligned != data && aligned - data < kMinBlock) aligned += align;
        if (aligned != data) {
            // The gap in front becomes a free block of its own.
            uint32_t gap = static_cast<uint32_t>(aligned - data);
            Block* front = b;
            Block* moved = B(W(b) + gap);
            moved->prevPhys = W(front);
            moved->sizeFlags = SizeOf(front) - gap;
            front->sizeFlags = gap;
            Block* next = NextPhys(a, moved);
            if (next) next->prevPhys = W(moved);
            else a.lastBlock = W(moved);
            // Merge the gap into a free block below it, if any.
            if (front->prevPhys && IsFree(B(front->prevPhys))) {
                Block* below = B(front->prevPhys);
                RemoveFree(a, below);
                below->sizeFlags = (SizeOf(below) + gap) | kFreeBit;
                moved->prevPhys = W(below);
                front = below;
            } else {
                front->sizeFlags |= kFreeBit;
            }
            InsertFree(a, front);
            b = moved;
        }
    }
    Trim(a, b, static_cast<uint32_t>(need));

    a.used += SizeOf(b);
    a.live++;
    uint8_t* data = reinterpret_cast<uint8_t*>(b) + kHeader;
    ZV_UNPOISON(data, size);
    return data;
}

ZV_NO_ASAN void FreeLocked(Arena& a, Block* b) {
    a.used -= SizeOf(b);
    a.live--;
    ZV_POISON(reinterpret_cast<uint8_t*>(b) + kHeader, SizeOf(b) - kHeader);
    b->sizeFlags |= kFreeBit;
    Block* next = NextPhys(a, b);
    if (next && IsFree(next)) {
        RemoveFree(a, next);
        b->sizeFlags = (SizeOf(b) + SizeOf(next)) | kFreeBit;
        next = NextPhys(a, b);
    }
    if (b->prevPhys && IsFree(B(b->prevPhys))) {
        Block* prev = B(b->prevPhys);
        RemoveFree(a, prev);
        prev->sizeFlags = (SizeOf(prev) + SizeOf(b)) | kFreeBit;
        b = prev;
    }
    if (next) {
        next->prevPhys = W(b);
        ReleasePages(W(b) + 4096ull, static_cast<uint64_t>(W(b)) + SizeOf(b));
        InsertFree(a, b);
    } else {
        // The block ends at the top: hand the space back to the top.
        uint64_t oldTop = a.top;
        a.top = W(b);
        a.lastBlock = b->prevPhys;
        ReleasePages(a.top, oldTop);
    }
}

ZV_NO_ASAN Block* HeaderOf(const void* p) {
    if (!p || !ZvArenaContains(p, 1)) return nullptr;
    uintptr_t u = reinterpret_cast<uintptr_t>(p);
    if (u & (kGrain - 1)) return nullptr;
    Block* b = reinterpret_cast<Block*>(u - kHeader);
    if (W(b) < kZvArenaReservedHead) return nullptr;
    return b;
}

}  // namespace

bool ZvArenaSettingBytes(uint64_t* bytes) {
    const char* env = getenv("ZV_ARENA_MB");
    *bytes = kZvArenaMaxBytes - 4096;
    if (!env || !*env) return true;
    bool digits = true;
    for (const char* c = env; *c; ++c) digits = digits && *c >= '0' && *c <= '9';
    errno = 0;
    const unsigned long long mb = digits ? strtoull(env, nullptr, 10) : 0;
    if (!digits || errno || mb < kZvArenaMinMb || mb > kZvArenaMaxMb) {
        fprintf(stderr, "ZV_ARENA_MB=%s: not a size of the memory arena; give whole MiB from %llu to %llu\n", env,
                static_cast<unsigned long long>(kZvArenaMinMb), static_cast<unsigned long long>(kZvArenaMaxMb));
        return false;
    }
    *bytes = static_cast<uint64_t>(mb) << 20;
    return true;
}

namespace {

std::once_flag s_reserveOnce;

// The one reservation, at the size the setting asks for; what cannot be had is said here.
void Reserve() {
    uint64_t bytes;
    if (!ZvArenaSettingBytes(&bytes)) return;
    void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) {
        // Usually a limit on the address space (ulimit -v) below the default size.
        fprintf(stderr,
                "arena: %llu MiB of address space for the memory arena cannot be reserved (%s); set ZV_ARENA_MB to "
                "fewer MiB (%llu to %llu), or allow the program more address space\n",
                static_cast<unsigned long long>(bytes >> 20), strerror(errno),
                static_cast<unsigned long long>(kZvArenaMinMb), static_cast<unsigned long long>(kZvArenaMaxMb));
        return;
    }
    g_zvArenaLimit = bytes;
    g_zvArenaBase = static_cast<uint8_t*>(p);
    A().committed = 0;
    Commit(A(), kZvArenaReservedHead + kCommitStep);
    // The head page stays inaccessible: dereferencing a null word faults.
    mprotect(g_zvArenaBase, kZvArenaReservedHead, PROT_NONE);
}

}  // namespace

bool ZvArenaReserve() {
    std::call_once(s_reserveOnce, Reserve);
    return g_zvArenaBase != nullptr;
}

bool ZvArenaInit() {
    if (ZvArenaReserve()) return true;
    // Running on with another size than the one asked for, or with nothing loaded, would be a
    // silent surprise. _exit: the handlers exit runs could allocate and come back here.
    fflush(stdout);
    fflush(stderr);
    _exit(1);
}

void* ZvArenaAlloc(size_t size, size_t align) {
    if (!ZvArenaInit()) return nullptr;
    Arena& a = A();
    std::lock_guard<std::mutex> g(a.lock);
    void* p = AllocLocked(a, size, align);
    if (!p) a.failures++;
    return p;
}

ZV_NO_ASAN void ZvArenaFree(void* p) {
    if (!p) return;
    Block* b = HeaderOf(p);
    if (!b || IsFree(b)) {
        fprintf(stderr, "arena: free of a pointer it did not hand out (%p)\n", p);
#if ZV_ARENA_DEBUG_CHECKS
        abort();
#else
        return;
#endif
    }
    Arena& a = A();
    std::lock_guard<std::mutex> g(a.lock);
    FreeLocked(a, b);
}

ZV_NO_ASAN size_t ZvArenaUsableSize(const void* p) {
    Block* b = HeaderOf(p);
    if (!b || IsFree(b)) return 0;
    return SizeOf(b) - kHeader - kRedzone;
}

void ZvArenaGetStats(ZvArenaStats* out) {
    ZvArenaInit();
    Arena& a = A();
    std::lock_guard<std::mutex> g(a.lock);
    out->reserved = g_zvArenaLimit;
    out->top = a.top;
    out->committed = a.committed;
    out->used = a.used;
    out->liveBlocks = a.live;
    out->failures = a.failures;
    out->foreign = a.foreign;
}

void ZvArenaSetLimitForTest(uint64_t topBytes) {
    ZvArenaInit();
    Arena& a = A();
    std::lock_guard<std::mutex> g(a.lock);
    a.topCap = topBytes;
}

void ZvArenaForeignPointerAbort(const void* p) {
    fprintf(stderr, "arena: pointer word set from %p, which lies outside the arena\n", p);
    abort();
}

void ZvArenaCountForeign() {
    Arena& a = A();
    std::lock_guard<std::mutex> g(a.lock);
    a.foreign++;
}
