// Heaps over owner-supplied memory (best fit by size, blocks carved from the top of free space,
// per-heap alignment, reference counts, block identities, consistency check, compaction with
// move callbacks) and the global block functions, which fall back to tagged blocks of the
// process allocator when no global heap is installed.
//
// Every operation takes, last, a caller identification: a value chosen by the caller, stored
// in the blocks it allocates and printed after the at sign in messages.
//
// A heap's area must lie in the memory arena: the 32-bit address words of its headers are
// arena words.
#pragma once

#include <cstdint>

#include "framework/zv_base.h"

struct ZvHeapArea;

// Size of the header in front of every block's data.
constexpr unsigned kZvHeapBlockHeaderBytes = 48;
// Alignment of process-allocator blocks from ZvHeapAlloc.
constexpr unsigned kZvHeapDefaultAlign = 32;

// Fill mode bits (nothing in the running system sets them; they help find stale pointers).
constexpr int kZvHeapFillOnAlloc = 0x1;
constexpr int kZvHeapFillOnFree = 0x2;

// ZvHeapGetBlockType results.
constexpr unsigned kZvHeapBlockNone = 0;
constexpr unsigned kZvHeapBlockFree = 1;
constexpr unsigned kZvHeapBlockUsed = 2;

// Can-move answer bits of CollectGarbage.
constexpr unsigned kZvHeapMoveStop = 0x2;   // stop after this block
constexpr unsigned kZvHeapMoveAllow = 0x4;  // move this block

struct ZvHeapStatus {
    uint32_t areaSize;
    uint32_t blockCount;  // used + free
    uint32_t useSize;     // total data bytes of used blocks
    uint32_t useMax;      // largest used block
    uint32_t useCount;
    uint32_t freeSize;
    uint32_t freeMax;
    uint32_t freeCount;
};
static_assert(sizeof(ZvHeapStatus) == 32, "eight words");

typedef unsigned (*ZvHeapCanMoveFunc)(void* oldData, void* newData, void* user);
typedef void (*ZvHeapMovedFunc)(void* oldData, void* newData, void* user);

class ZvHeap : public ZvBase {
public:
    // Sets the area up in `memory`; status gets kZvStatusDone, or kZvStatusError when the
    // memory is refused (null, outside the arena, too small).
    ZvHeap(void* memory, unsigned size, unsigned align);
    ~ZvHeap() override;  // leaves the memory alone: it belongs to the owner

    void* Alloc(unsigned size, unsigned caller);
    void Free(void* data, unsigned caller);

    int GetStatus(ZvHeapStatus* status, unsigned caller) const;  // 1, or 0 for a bad area
    unsigned GetSize(unsigned caller) const;
    unsigned GetAlign(unsigned caller) const;
    int CheckConsistency(unsigned caller) const;
    void* FindFirstFreeBlock(unsigned caller);
    void* FindFirstUseBlock(unsigned caller);

    // Moves used blocks toward the top of the area so free space gathers at the bottom;
    // returns the number of blocks moved. Either callback may be null.
    unsigned CollectGarbage(ZvHeapCanMoveFunc canMove, ZvHeapMovedFunc moved, void* user, unsigned caller);

    // Fill settings of this heap; a new heap starts with the global ones.
    void SetFillMode(int mode) { m_fillMode = mode; }
    void SetFillPattern(unsigned value, unsigned mask) {
        m_fillValue = static_cast<uint8_t>(value);
        m_fillMask = static_cast<uint8_t>(mask);
    }

    ZvHeapArea* m_area;  // null when creation failed
    int m_fillMode;
    int m_fillState;
    uint8_t m_fillValue;
    uint8_t m_fillMask;
};

void ZvHeapSetGlobal(ZvHeap* heap);
ZvHeap* ZvHeapGetGlobal();

void* ZvHeapAlloc(unsigned size, unsigned caller);
void* ZvHeapAlign(unsigned size, unsigned align, unsigned caller);
void ZvHeapFree(void* data, unsigned caller);
void ZvHeapGetStatus(ZvHeapStatus* status, unsigned caller);

// Queries on the data pointer of any block (heap block or process-allocator block).
void* ZvHeapShare(void* data, unsigned caller);
unsigned ZvHeapGetBlockSize(const void* data, unsigned caller);
unsigned ZvHeapGetBlockType(const void* data, unsigned caller);
unsigned ZvHeapGetAllocAddress(const void* data, unsigned caller);
unsigned ZvHeapGetReferenceCount(const void* data, unsigned caller);
uint64_t ZvHeapGetBlockId(const void* data, unsigned caller);
void* ZvHeapFindNextBlock(const void* data, unsigned caller);

void ZvHeapSetFillMode(int mode);
void ZvHeapSetFillPattern(unsigned value, unsigned mask);

void _zvHeapSystemInit();
void _zvHeapSystemFinish();
