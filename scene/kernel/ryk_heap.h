// The scene kernel's heap: best-fit blocks with 48-byte headers over one caller-supplied area
// in the arena, reference counts, block identities, a consistency check and compaction with
// move callbacks. It shares the framework heap's layout and area code; its messages go through
// RykLogPrint. The last argument of every operation is a caller word, used in messages.
#pragma once

#include <cstdint>

#include "framework/zv_heap.h"

using RykHeapStatus = ZvHeapStatus;
typedef unsigned (*RykHeapQueryFunc)(void* oldData, void* newData, void* user);
typedef void (*RykHeapNotifyFunc)(void* oldData, void* newData, void* user);

// Alignment of the kernel's own heap.
constexpr unsigned kRykHeapAlign = 32;

class RykHeap {
public:
    // Lays the area out; a refused area leaves m_area null and every allocation null.
    RykHeap(void* area, unsigned size, unsigned align);
    ~RykHeap();  // the area belongs to the caller
    RykHeap(const RykHeap&) = delete;
    RykHeap& operator=(const RykHeap&) = delete;

    void* Alloc(unsigned size, unsigned caller);
    void Free(void* p, unsigned caller);
    int GetStatus(RykHeapStatus* out, unsigned caller) const;
    unsigned GetSize(unsigned caller) const;
    unsigned GetAlign(unsigned caller) const;
    int CheckConsistency(unsigned caller) const;
    void* FindFirstFreeBlock(unsigned caller);
    void* FindFirstUseBlock(unsigned caller);
    unsigned CollectGarbage(RykHeapQueryFunc query, RykHeapNotifyFunc notify, void* user, unsigned caller);

    void* m_area;
};

// The heap the C entry points act on.
void _rykHeapSetGlobal(RykHeap* heap);
RykHeap* _rykHeapGetGlobal();
void _rykHeapSystemInit();    // forgets the global heap
void _rykHeapSystemFinish();  // the same

void* RykHeapAlloc(unsigned size, unsigned caller);
// Every block of a heap has the heap's alignment; `align` is not consulted.
void* RykHeapAlign(unsigned size, unsigned align, unsigned caller);
void RykHeapFree(void* p, unsigned caller);

// Block operations: on kernel or framework heap blocks; the queries accept "!USE" blocks too.
void* RykHeapShare(void* p, unsigned caller);
unsigned RykHeapGetBlockSize(const void* p, unsigned caller);
unsigned RykHeapGetBlockType(const void* p, unsigned caller);  // 2 in use, 1 free, 0 neither
unsigned RykHeapGetAllocAddress(const void* p, unsigned caller);
unsigned RykHeapGetReferenceCount(const void* p, unsigned caller);
uint64_t RykHeapGetBlockId(const void* p, unsigned caller);
void* RykHeapFindNextBlock(const void* p, unsigned caller);  // next in the block's own list

// Core operations on an area.
int _rykHeapInit(void* area, unsigned size, unsigned align, unsigned caller);
void* _rykHeapAlloc(void* area, unsigned size, unsigned caller);
void _rykHeapFree(void* p, unsigned caller);
void* _rykHeapShare(void* p, unsigned caller);
unsigned _rykHeapGetBlockSize(const void* p, unsigned caller);
unsigned _rykHeapGetAllocAddress(const void* p, unsigned caller);
unsigned _rykHeapGetReferenceCount(const void* p, unsigned caller);
uint64_t _rykHeapGetBlockId(const void* p, unsigned caller);
unsigned _rykHeapGetBlockStatus(const void* p);
int _rykHeapGetStatus(const void* area, RykHeapStatus* out, unsigned caller);
unsigned _rykHeapGetSize(const void* area, unsigned caller);
unsigned _rykHeapGetAlign(const void* area, unsigned caller);
unsigned _rykHeapGetCreateAddress(const void* area, unsigned caller);
int _rykHeapCheckConsistency(const void* area, unsigned caller);
void* _rykHeapFindFirstFreeBlock(void* area, unsigned caller);
void* _rykHeapFindFirstUseBlock(void* area, unsigned caller);
void* _rykHeapFindNextBlock(const void* p, unsigned caller);
unsigned _rykHeapCollectGarbage(void* area, RykHeapQueryFunc query, RykHeapNotifyFunc notify, void* user,
                                unsigned caller);
