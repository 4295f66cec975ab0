// The process-wide memory arena and its 32-bit pointer words.
//
// Data files and graphics records keep 32-bit pointer words and exact byte sizes on this
// 64-bit build. Everything such a word can point at lives in one reserved mapping of at most
// 4 GiB; a word holds the byte offset of its target from the arena base, 0 being null (the
// first page is never handed out). The arena also serves as the process allocator behind
// the framework's tagged memory blocks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Largest arena that 32-bit words can address.
constexpr uint64_t kZvArenaMaxBytes = 1ull << 32;
// Bytes at the start of the arena that are never handed out, so offset 0 can mean null.
constexpr uint32_t kZvArenaReservedHead = 4096;

extern uint8_t* g_zvArenaBase;   // null until the arena exists
extern uint64_t g_zvArenaLimit;  // bytes reserved
extern std::atomic<uint64_t> g_zvArenaCommitted;  // bytes from the base that are accessible

// ZV_ARENA_MB, the arena's size in whole MiB (default: the largest).
constexpr uint64_t kZvArenaMinMb = 16;
constexpr uint64_t kZvArenaMaxMb = 4095;
// The size ZV_ARENA_MB asks for in bytes; false, after a message naming the setting and the
// sizes it takes, when it is not a whole number of MiB in range.
bool ZvArenaSettingBytes(uint64_t* bytes);
// Reserves the arena (once; later calls give the first answer) at the size of ZV_ARENA_MB:
// false after one line when the setting cannot be used or the system does not give that much
// address space (the MiB, the system's reason and ZV_ARENA_MB named).
bool ZvArenaReserve();
// The same, for every use of the arena: a program without one stops there with status 1 after
// that line, rather than run with nothing loaded. True.
bool ZvArenaInit();

inline uint8_t* ZvArenaBase() { return g_zvArenaBase; }

// True when [p, p + bytes) lies inside the arena's handed-out range.
inline bool ZvArenaContains(const void* p, uint64_t bytes = 1) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    if (!g_zvArenaBase || b < g_zvArenaBase + kZvArenaReservedHead) return false;
    uint64_t off = static_cast<uint64_t>(b - g_zvArenaBase);
    return off <= g_zvArenaLimit && bytes <= g_zvArenaLimit - off;
}

// True when [p, p + bytes) lies in the committed part of the arena, so reading it cannot fault
// (its contents may be anything). Lets tag probes on unchecked pointers stay safe.
inline bool ZvArenaReadable(const void* p, uint64_t bytes) {
    if (!ZvArenaContains(p, bytes)) return false;
    uint64_t off = static_cast<uint64_t>(static_cast<const uint8_t*>(p) - g_zvArenaBase);
    return off + bytes <= g_zvArenaCommitted.load(std::memory_order_relaxed);
}

// Word for a pointer: 0 for null; a pointer outside the arena is refused (see ZvPtr32).
uint32_t ZvArenaWordOf(const void* p);

inline void* ZvArenaAt(uint32_t word) {
    return word ? static_cast<void*>(g_zvArenaBase + word) : nullptr;
}

// Allocation. `align` is a power of two (at least 16 is used). Returns null when the arena
// is exhausted or the request cannot be represented; never aborts.
void* ZvArenaAlloc(size_t size, size_t align = 16);
void ZvArenaFree(void* p);
// Bytes usable at p (at least the size asked for).
size_t ZvArenaUsableSize(const void* p);

struct ZvArenaStats {
    uint64_t reserved;    // bytes of address space
    uint64_t top;         // high-water offset of carved space
    uint64_t committed;   // bytes made accessible
    uint64_t used;        // bytes in live blocks, headers included
    uint64_t liveBlocks;
    uint64_t failures;    // allocations refused
    uint64_t foreign;     // pointers from outside the arena refused by a word
};
void ZvArenaGetStats(ZvArenaStats* out);

// Caps the carved space (offset of the top), for tests of exhaustion; 0 restores the full size.
void ZvArenaSetLimitForTest(uint64_t topBytes);

// Called when a word is set from a pointer outside the arena: aborts in builds with debug
// checks, otherwise counts the refusal and the word becomes null.
[[noreturn]] void ZvArenaForeignPointerAbort(const void* p);
void ZvArenaCountForeign();

#if !defined(NDEBUG) || defined(ZV_SANITIZE)
#define ZV_ARENA_DEBUG_CHECKS 1
#else
#define ZV_ARENA_DEBUG_CHECKS 0
#endif

// A 32-bit pointer word. Trivially copyable and exactly 4 bytes, so records that hold such
// words keep their stored layout and a plain struct copy keeps the targets.
template <class T>
struct ZvPtr32 {
    uint32_t word;

    T* get() const { return static_cast<T*>(ZvArenaAt(word)); }
    T* operator->() const { return get(); }
    template <class U = T>
    std::enable_if_t<!std::is_void<U>::value, U&> operator*() const { return *get(); }
    template <class U = T>
    std::enable_if_t<!std::is_void<U>::value, U&> operator[](ptrdiff_t i) const { return get()[i]; }
    explicit operator bool() const { return word != 0; }

    ZvPtr32& operator=(T* p) {
        word = ZvArenaWordOf(p);
        return *this;
    }
    void reset() { word = 0; }
    uint32_t raw() const { return word; }
    void setRaw(uint32_t w) { word = w; }

    static ZvPtr32 of(T* p) {
        ZvPtr32 r;
        r = p;
        return r;
    }
    friend bool operator==(ZvPtr32 a, ZvPtr32 b) { return a.word == b.word; }
    friend bool operator!=(ZvPtr32 a, ZvPtr32 b) { return a.word != b.word; }
};

static_assert(sizeof(ZvPtr32<int>) == 4, "pointer words are 32 bits");
static_assert(std::is_trivially_copyable<ZvPtr32<int>>::value, "pointer words copy as bytes");
static_assert(std::is_standard_layout<ZvPtr32<int>>::value, "pointer words sit in records");

inline uint32_t ZvArenaWordOf(const void* p) {
    if (!p) return 0;
    if (!ZvArenaContains(p)) {
#if ZV_ARENA_DEBUG_CHECKS
        ZvArenaForeignPointerAbort(p);
#else
        ZvArenaCountForeign();
        return 0;
#endif
    }
    return static_cast<uint32_t>(static_cast<const uint8_t*>(p) - g_zvArenaBase);
}
