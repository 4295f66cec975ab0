// The global block functions: the installed global heap, or tagged blocks of the process
// allocator (carved from the arena), and the queries that work on any block's data pointer.
#include "framework/internal/zv_heap_layout.h"
#include "framework/zv_error.h"
#include "framework/zv_heap.h"

// Allocation, freeing and status consult the installed heap on each call and otherwise work on
// process blocks, which carry the same header as heap blocks but no area. The queries ignore the
// installed heap: they classify the pointer from its header first and read block fields only once
// that has succeeded. The fill settings below are shared state used when process blocks are
// filled. _zvHeapSystemInit resets these settings and the heap pointer, but releases no blocks.
int _fill_mode = 0;
int _fill_random_seed = 0;
uint8_t _fill_pattern = 0;
uint8_t _fill_random_mask = 0;

namespace {

// Borrowed, not owned: replacing or clearing it never destroys the heap it pointed to.
ZvHeap* _zv_global_heap = nullptr;

// Layout is slack, header, data. Rounding down from base + a + header leaves the data above base +
// 48, so the header never starts below base, and the data ends within total.
void* ProcessAlloc(unsigned size, unsigned align, unsigned caller) {
    const uint64_t a = ZvHeapWordAlign(align);
    // Size, alignment slack and header must fit the 32-bit sizes the blocks keep; a request
    // beyond that fails instead of wrapping into a small block.
    const uint64_t total = uint64_t(size) + a + kZvHeapBlockHeaderBytes;
    uint8_t* base = total <= 0xFFFFFFFFull ? static_cast<uint8_t*>(ZvArenaAlloc(total, 16)) : nullptr;
    if (!base) {
        ZvLogPrint("zvheap alloc fail @ %x", caller);
        return nullptr;
    }
    // With a = 32, base 0x1010 and size 100, total is 180 and d is 0x1060; the header starts at
    // 0x1030 and the data ends at 0x10C4, exactly base + 180.
    uintptr_t d = reinterpret_cast<uintptr_t>(base) + a + kZvHeapBlockHeaderBytes;
    d -= d % a;
    uint8_t* data = reinterpret_cast<uint8_t*>(d);
    ZvHeapBlock* h = ZvHeapBlockOf(data);
    h->tag = kZvProcessUsedTag;
    h->caller = caller;
    h->listPrev.reset();
    h->listNext.reset();
    // Process blocks have no address neighbours, so this link holds the start of the allocation
    // instead. ZvHeapFree needs it because the slack before the header varies.
    h->addrPrev.setRaw(ZvArenaWordOf(base));
    h->addrNext.reset();
    // A null area is part of what identifies a process block; ZvHeapClassify refuses the process
    // tag with any other value here.
    h->area.reset();
    h->size = size;
    h->setId(0);
    h->refs = 0;
    h->reserved = 0;
    if (_fill_mode & kZvHeapFillOnAlloc) ZvHeapFillBlock(h, _fill_pattern, _fill_random_mask, &_fill_random_seed);
    return data;
}

}  // namespace

// Decides what a data pointer is without trusting it: each address is range-checked before it is
// read, so the order of the tests matters. Nothing is logged; callers choose how to report kNone.
ZV_HEAP_NO_ASAN ZvHeapKind ZvHeapClassify(const void* data) {
    if (!data || (reinterpret_cast<uintptr_t>(data) & 3)) return ZvHeapKind::kNone;
    const ZvHeapBlock* h = ZvHeapBlockOf(data);
    if (!ZvArenaReadable(h, kZvHeapBlockHeaderBytes)) return ZvHeapKind::kNone;
    const uint32_t tag = h->tag;
    if (tag == kZvProcessUsedTag) {
        const uint8_t* base = static_cast<const uint8_t*>(ZvArenaAt(h->addrPrev.raw()));
        // The recorded start must lie in the arena and not above the header, since ZvHeapFree
        // hands it back to the arena.
        if (h->area.raw() != 0 || !ZvArenaContains(base) || base > reinterpret_cast<const uint8_t*>(h))
            return ZvHeapKind::kNone;
        return ZvHeapKind::kProcessUsed;
    }
    if (tag != kZvHeapUsedTag && tag != kZvHeapBlockTag) return ZvHeapKind::kNone;
    const ZvHeapArea* area = static_cast<const ZvHeapArea*>(ZvArenaAt(h->area.raw()));
    // The area's own tag is checked before its bounds are used to judge the header and its
    // neighbours.
    if (!area || (reinterpret_cast<uintptr_t>(area) & 3) || !ZvArenaReadable(area, sizeof(ZvHeapArea)) ||
        area->tag != kZvHeapAreaTag)
        return ZvHeapKind::kNone;
    // The sum is done in 64 bits so that a huge size in a false header cannot wrap below the
    // area's end.
    if (!ZvHeapHeaderInArea(area, h) || reinterpret_cast<uintptr_t>(data) + uint64_t(h->size) > ZvHeapAreaEnd(area))
        return ZvHeapKind::kNone;
    // A block is only one while its address neighbours point back at it: this refuses stale
    // headers left in free space and data that merely looks like a header.
    const ZvHeapBlock* prev = static_cast<const ZvHeapBlock*>(ZvArenaAt(h->addrPrev.raw()));
    const ZvHeapBlock* next = static_cast<const ZvHeapBlock*>(ZvArenaAt(h->addrNext.raw()));
    // A block without a predecessor must be the area's first block; otherwise the predecessor has
    // to link forward to it.
    if (prev ? !ZvHeapHeaderInArea(area, prev) || prev->addrNext.raw() != ZvArenaWordOf(h)
             : area->first.raw() != ZvArenaWordOf(h))
        return ZvHeapKind::kNone;
    if (next && (!ZvHeapHeaderInArea(area, next) || next->addrPrev.raw() != ZvArenaWordOf(h))) return ZvHeapKind::kNone;
    return tag == kZvHeapUsedTag ? ZvHeapKind::kHeapUsed : ZvHeapKind::kHeapFree;
}

void ZvHeapSetGlobal(ZvHeap* heap) { _zv_global_heap = heap; }
ZvHeap* ZvHeapGetGlobal() { return _zv_global_heap; }

void* ZvHeapAlloc(unsigned size, unsigned caller) {
    if (_zv_global_heap) return _zv_global_heap->Alloc(size, caller);
    return ProcessAlloc(size, kZvHeapDefaultAlign, caller);
}

// A global heap keeps its own alignment; `align` serves process-allocator blocks only.
void* ZvHeapAlign(unsigned size, unsigned align, unsigned caller) {
    if (_zv_global_heap) return _zv_global_heap->Alloc(size, caller);
    return ProcessAlloc(size, align, caller);
}

// Drops one reference, and releases the block only when no extra ones remain. After one
// ZvHeapShare refs is 1: the first free lowers it to 0, the second releases the block.
void ZvHeapFree(void* data, unsigned caller) {
    if (_zv_global_heap) {
        _zv_global_heap->Free(data, caller);
        return;
    }
    // Freeing null is a harmless habit of cleanup paths: a log line, not a fatal one.
    if (!data) {
        ZvLogPrint("INFO: pointer is NULL. @ %x.", caller);
        return;
    }
    const ZvHeapKind kind = ZvHeapClassify(data);
    if (kind != ZvHeapKind::kHeapUsed && kind != ZvHeapKind::kProcessUsed) {
        ZvErrorPrintFatal("Illegal free call @ %x.", caller);
        return;
    }
    ZvHeapBlock* h = ZvHeapBlockOf(data);
    // Filled only on the last free, because other holders still use the data while refs is above
    // 0.
    if ((_fill_mode & kZvHeapFillOnFree) && h->refs == 0)
        ZvHeapFillBlock(h, _fill_pattern, _fill_random_mask, &_fill_random_seed);
    if (kind == ZvHeapKind::kHeapUsed) {
        ZvHeapAreaRelease(h->area.get(), h);
        return;
    }
    if (h->refs > 0) {
        h->refs--;
        return;
    }
    // The tag changes before the memory goes back, as the header may not be touched afterwards.
    // While this tag survives, a second free classifies as kNone and is reported.
    h->tag = kZvProcessFreeTag;
    ZvArenaFree(ZvArenaAt(h->addrPrev.raw()));
}

void ZvHeapGetStatus(ZvHeapStatus* status, unsigned caller) {
    if (_zv_global_heap) {
        _zv_global_heap->GetStatus(status, caller);
        return;
    }
    *status = ZvHeapStatus{};
}

// Common gate of the queries. freeToo admits free heap blocks; the error function is passed in so
// that each caller decides where the message goes.
ZvHeapBlock* ZvHeapQueryBlock(const void* data, bool freeToo, unsigned caller, ZvHeapLineFunc error) {
    const ZvHeapKind k = ZvHeapClassify(data);
    if (k == ZvHeapKind::kHeapUsed || k == ZvHeapKind::kProcessUsed || (freeToo && k == ZvHeapKind::kHeapFree))
        return ZvHeapBlockOf(data);
    error("Illegal heap block @ %x", caller);
    return nullptr;
}

void* ZvHeapShareBlock(void* data, unsigned caller, ZvHeapLineFunc error, ZvHeapLineFunc info) {
    ZvHeapBlock* b = ZvHeapQueryBlock(data, false, caller, error);
    if (!b) return nullptr;
    // One more reference would wrap the count to 0, and the next free would then release a block
    // that still has holders.
    if (b->refs == 0xFFFFFFFFu) {
        info("INFO: Too many references. @ %x", caller);
        return nullptr;
    }
    b->refs++;
    return data;
}

// Gives no message for an unknown pointer, so it can be used as a probe, unlike the queries that
// go through ZvHeapQueryBlock.
unsigned ZvHeapBlockTypeOf(const void* data) {
    switch (ZvHeapClassify(data)) {
        case ZvHeapKind::kHeapUsed:
        case ZvHeapKind::kProcessUsed:
            return kZvHeapBlockUsed;
        case ZvHeapKind::kHeapFree:
            return kZvHeapBlockFree;
        default:
            return kZvHeapBlockNone;
    }
}

namespace {

void ErrorLine(const char* format, unsigned caller) { ZvErrorPrint(format, caller); }
void LogLine(const char* format, unsigned caller) { ZvLogPrint(format, caller); }

ZvHeapBlock* QueryBlock(const void* data, bool freeToo, unsigned caller) {
    return ZvHeapQueryBlock(data, freeToo, caller, ErrorLine);
}

}  // namespace

void* ZvHeapShare(void* data, unsigned caller) { return ZvHeapShareBlock(data, caller, ErrorLine, LogLine); }

// Free heap blocks are answered too. A result of 0 can also mean a refused pointer, which the
// error line tells apart.
unsigned ZvHeapGetBlockSize(const void* data, unsigned caller) {
    ZvHeapBlock* b = QueryBlock(data, true, caller);
    return b ? b->size : 0;
}

unsigned ZvHeapGetBlockType(const void* data, unsigned) { return ZvHeapBlockTypeOf(data); }

unsigned ZvHeapGetAllocAddress(const void* data, unsigned caller) {
    ZvHeapBlock* b = QueryBlock(data, false, caller);
    return b ? b->caller : 0;
}

// Counts extra references only: a block held once gives 0, the same as a refused pointer.
unsigned ZvHeapGetReferenceCount(const void* data, unsigned caller) {
    ZvHeapBlock* b = QueryBlock(data, false, caller);
    return b ? b->refs : 0;
}

uint64_t ZvHeapGetBlockId(const void* data, unsigned caller) {
    ZvHeapBlock* b = QueryBlock(data, false, caller);
    return b ? b->id() : 0;
}

void* ZvHeapFindNextBlock(const void* data, unsigned caller) {
    const ZvHeapKind k = ZvHeapClassify(data);
    // A process block is valid but has no neighbours to walk to, so it ends the walk without an
    // error.
    if (k == ZvHeapKind::kProcessUsed) return nullptr;
    if (k != ZvHeapKind::kHeapUsed && k != ZvHeapKind::kHeapFree) {
        ZvErrorPrint("Illegal heap block @ %x", caller);
        return nullptr;
    }
    // Follows address order, so used and free blocks both turn up; null marks the last block of
    // the area.
    ZvHeapBlock* next = ZvHeapBlockOf(data)->addrNext.get();
    return next ? next->data() : nullptr;
}

void ZvHeapSetFillMode(int mode) { _fill_mode = mode; }

// Only the low byte of each argument is kept: 0x1CD becomes 0xCD.
void ZvHeapSetFillPattern(unsigned value, unsigned mask) {
    _fill_pattern = static_cast<uint8_t>(value);
    _fill_random_mask = static_cast<uint8_t>(mask);
}

void _zvHeapSystemInit() {
    _fill_mode = 0;
    _fill_random_seed = 0;
    _fill_pattern = 0;
    _fill_random_mask = 0;
    _zv_global_heap = nullptr;
}

void _zvHeapSystemFinish() { _zvHeapSystemInit(); }
