// Stored layout of heap areas and block headers, shared by the heap sources. Address words
// are arena words; every field is a 32-bit word so a header needs only 4-byte alignment.
#pragma once

#include <cstdint>

#include "arena/zv_arena.h"
#include "framework/zv_base.h"
#include "framework/zv_heap.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZV_HEAP_NO_ASAN __attribute__((no_sanitize("address")))
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_HEAP_NO_ASAN __attribute__((no_sanitize("address")))
#endif
#endif
#ifndef ZV_HEAP_NO_ASAN
#define ZV_HEAP_NO_ASAN
#endif

struct ZvHeapBlock;

struct ZvHeapArea {
    uint32_t tag;  // "ZVHL"
    uint32_t version;  // 12
    ZvPtr32<ZvHeapArea> self;
    uint32_t size;
    uint32_t align;
    ZvPtr32<ZvHeapBlock> first;     // first block in address order
    ZvPtr32<ZvHeapBlock> freeHead;  // ascending data size
    ZvPtr32<ZvHeapBlock> usedHead;  // most recently allocated first
    uint32_t blockCount;
    uint32_t usedCount;
    uint32_t freeCount;
    uint32_t caller;
    uint32_t nextIdLo;  // 64-bit next block identity
    uint32_t nextIdHi;
};
static_assert(sizeof(ZvHeapArea) == 56, "area header layout");

struct ZvHeapBlock {
    uint32_t tag;  // "ZVH" in the low 24 bits, bit 31 while used; "!USE"/"FREE" for process blocks
    uint32_t caller;
    ZvPtr32<ZvHeapBlock> listPrev;  // free or used list
    ZvPtr32<ZvHeapBlock> listNext;
    ZvPtr32<ZvHeapBlock> addrPrev;  // process blocks: the allocator's own address
    ZvPtr32<ZvHeapBlock> addrNext;
    ZvPtr32<ZvHeapArea> area;       // 0 for process blocks
    uint32_t size;                  // data bytes, up to the next header or the area end
    uint32_t idLo;
    uint32_t idHi;
    uint32_t refs;  // extra references; 0 = one owner
    uint32_t reserved;

    uint8_t* data() { return reinterpret_cast<uint8_t*>(this) + kZvHeapBlockHeaderBytes; }
    uint8_t* dataEnd() { return data() + size; }
    uint64_t id() const { return idLo | uint64_t(idHi) << 32; }
    void setId(uint64_t v) {
        idLo = static_cast<uint32_t>(v);
        idHi = static_cast<uint32_t>(v >> 32);
    }
};
static_assert(sizeof(ZvHeapBlock) == kZvHeapBlockHeaderBytes, "block header layout");

constexpr uint32_t kZvHeapAreaTag = ZvTag("ZVHL");
constexpr uint32_t kZvHeapAreaVersion = 12;
constexpr uint32_t kZvHeapBlockTag = ZvTag("ZVH\0");
constexpr uint32_t kZvHeapBlockTagMask = 0x00FFFFFFu;
constexpr uint32_t kZvHeapUsedBit = 0x80000000u;
constexpr uint32_t kZvHeapUsedTag = kZvHeapBlockTag | kZvHeapUsedBit;
constexpr uint32_t kZvProcessUsedTag = ZvTag("!USE");
constexpr uint32_t kZvProcessFreeTag = ZvTag("FREE");
// Offset of the first block's data from an aligned area start.
constexpr uint32_t kZvHeapFirstData = 112;
// A split leaves the free block more than this many data bytes; less is taken whole.
constexpr uint32_t kZvHeapSplitMinData = 48;
constexpr uint64_t kZvHeapFirstId = 16;

// Global fill settings (ZvHeapSetFillMode, ZvHeapSetFillPattern); new heaps start with them.
extern int _fill_mode;
extern int _fill_random_seed;
extern uint8_t _fill_pattern;
extern uint8_t _fill_random_mask;

// Alignment a heap or process block really uses: a multiple of both the asked alignment and
// 4, since every header word must stay 4-byte aligned; 0 (no wish) counts as 1.
inline uint64_t ZvHeapWordAlign(unsigned align) {
    uint64_t a = align ? align : 1;
    uint64_t g = (a % 4 == 0) ? 4 : (a % 2 == 0) ? 2 : 1;
    return a / g * 4;
}

inline uintptr_t ZvHeapAlignDown(uintptr_t v, uint32_t align) {
    return (align & (align - 1)) == 0 ? v & ~uintptr_t(align - 1) : v - v % align;
}

inline ZvHeapBlock* ZvHeapBlockOf(const void* data) {
    return reinterpret_cast<ZvHeapBlock*>(const_cast<uint8_t*>(static_cast<const uint8_t*>(data)) -
                                          kZvHeapBlockHeaderBytes);
}

ZV_HEAP_NO_ASAN inline uint64_t ZvHeapAreaEnd(const ZvHeapArea* area) {
    return reinterpret_cast<uintptr_t>(area) + uint64_t(area->size);
}

// A header address that lies wholly inside the area, after the area header, 4-byte aligned;
// lets chains of unchecked words be followed without leaving the area.
ZV_HEAP_NO_ASAN inline bool ZvHeapHeaderInArea(const ZvHeapArea* area, const ZvHeapBlock* h) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(h);
    return a >= reinterpret_cast<uintptr_t>(area) + sizeof(ZvHeapArea) && !(a & 3) &&
           a + kZvHeapBlockHeaderBytes <= ZvHeapAreaEnd(area);
}

enum class ZvHeapKind { kNone, kHeapFree, kHeapUsed, kProcessUsed };

// What `data` is, read without trusting it: only committed arena memory is touched, a heap
// block must name a valid area and lie inside it.
ZvHeapKind ZvHeapClassify(const void* data);

// Area operations shared by the member functions, the global functions and compaction.
bool ZvHeapAreaValid(const ZvHeapArea* area);
// As ZvHeapAreaValid, printing "Illegal heap area" for a bad one.
bool ZvHeapCheckArea(const ZvHeapArea* area, unsigned caller);
void* ZvHeapAreaAlloc(ZvHeapArea* area, unsigned size, unsigned caller);
// Release of a block known to be a used block of `area` (reference counts handled).
void ZvHeapAreaRelease(ZvHeapArea* area, ZvHeapBlock* b);
void ZvHeapFreeListInsert(ZvHeapArea* area, ZvHeapBlock* b);
void ZvHeapListUnlink(ZvPtr32<ZvHeapBlock>* head, ZvHeapBlock* b);
void ZvHeapFillBlock(ZvHeapBlock* b, uint8_t value, uint8_t mask, int* state);

// The area operations without their messages, so that each heap built on this layout (the
// framework's and the scene kernel's) prints its own.
enum class ZvHeapInitResult { kOk, kIllegalMemory, kTooSmall };
// Lays an area over `memory`, which must lie in the arena (its words are arena words).
ZvHeapInitResult ZvHeapAreaInit(void* memory, unsigned size, unsigned align, unsigned caller);
// An area pointer from a caller: readable, aligned and tagged "ZVHL".
bool ZvHeapAreaProbe(const void* area);
void ZvHeapAreaGetStatus(const ZvHeapArea* area, ZvHeapStatus* status);
// The message of the first failing test ("Bad heap ... @ %x"), or null for a consistent area.
const char* ZvHeapAreaInconsistency(const ZvHeapArea* area);
// Queries on any block, printing through the heap's own line function.
typedef void (*ZvHeapLineFunc)(const char* format, unsigned caller);
// The block behind `data` when the query accepts its kind (used or "!USE", and free ones
// with `freeToo`), else "Illegal heap block @ %x" and null.
ZvHeapBlock* ZvHeapQueryBlock(const void* data, bool freeToo, unsigned caller, ZvHeapLineFunc error);
// One more reference: data, or null with "Illegal heap block" or "INFO: Too many references.".
void* ZvHeapShareBlock(void* data, unsigned caller, ZvHeapLineFunc error, ZvHeapLineFunc info);
unsigned ZvHeapBlockTypeOf(const void* data);  // kZvHeapBlockUsed, ...Free or ...None
unsigned ZvHeapAreaCollectGarbage(ZvHeapArea* area, ZvHeapCanMoveFunc canMove, ZvHeapMovedFunc moved, void* user,
                                  unsigned caller);
