// The scene kernel's heap over the framework heap's area code. What differs is the kernel's
// C interface, its messages, and the next-block query that follows the block's own list.
#include "scene/kernel/ryk_heap.h"

#include "framework/internal/zv_heap_layout.h"
#include "scene/kernel/ryk_util.h"

namespace {

// Borrowed, not owned: setting, clearing or replacing this pointer never constructs or destroys a
// RykHeap, so the heap object must outlive its time here.
RykHeap* _ryk_global_heap = nullptr;

// Probes the area before casting it, so callers may dereference a non-null result. The refusal is
// logged here, which lets callers return null or 0 without a message of their own. The const_cast
// lets const queries and changing operations share one check.
ZvHeapArea* AreaOf(const void* area, unsigned caller) {
    if (ZvHeapAreaProbe(area)) return static_cast<ZvHeapArea*>(const_cast<void*>(area));
    RykLogPrint("Illegal heap area @ %x", caller);
    return nullptr;
}

// Gives RykLogPrint the callback shape the framework's block functions expect, so that their
// messages land in the kernel log.
void Line(const char* format, unsigned caller) { RykLogPrint(format, caller); }

// Callers turn a null result into 0, so a 0 from a block query can mean a refused pointer. Only
// the size query passes freeToo as true; address, count and id pass false.
ZvHeapBlock* QueryBlock(const void* p, bool freeToo, unsigned caller) {
    return ZvHeapQueryBlock(p, freeToo, caller, Line);
}

}  // namespace

int _rykHeapInit(void* area, unsigned size, unsigned align, unsigned caller) {
    switch (ZvHeapAreaInit(area, size, align, caller)) {
        case ZvHeapInitResult::kOk:
            return 1;
        case ZvHeapInitResult::kIllegalMemory:
            RykLogPrint("Illegal memory area @ %x", caller);
            return 0;
        // Leaves the switch for the shared tail, so a result outside the three cases would also be
        // reported as a failure and never as success.
        case ZvHeapInitResult::kTooSmall:
            break;
    }
    RykLogPrint("too small heap area @ %x", caller);
    return 0;
}

void* _rykHeapAlloc(void* area, unsigned size, unsigned caller) {
    ZvHeapArea* a = AreaOf(area, caller);
    return a ? ZvHeapAreaAlloc(a, size, caller) : nullptr;
}

void _rykHeapFree(void* p, unsigned caller) {
    if (!p) {
        RykLogPrint("INFO: pointer is NULL. @ %x.", caller);
        return;
    }
    // Only a live block of a heap area, whose address neighbours point back at it: a stale or
    // forged pointer is refused, not freed.
    if (ZvHeapClassify(p) != ZvHeapKind::kHeapUsed) {
        RykLogPrint("Illegal free call @ %x.", caller);
        return;
    }
    // The area is taken from the block's own header, which is why no area argument is needed and
    // the block returns to the area that holds it. The header may be used only now, after the
    // classification has passed.
    ZvHeapBlock* b = ZvHeapBlockOf(p);
    ZvHeapAreaRelease(b->area.get(), b);
}

void* _rykHeapShare(void* p, unsigned caller) { return ZvHeapShareBlock(p, caller, Line, Line); }

unsigned _rykHeapGetBlockSize(const void* p, unsigned caller) {
    const ZvHeapBlock* b = QueryBlock(p, true, caller);
    return b ? b->size : 0;
}

unsigned _rykHeapGetAllocAddress(const void* p, unsigned caller) {
    const ZvHeapBlock* b = QueryBlock(p, false, caller);
    return b ? b->caller : 0;
}

unsigned _rykHeapGetReferenceCount(const void* p, unsigned caller) {
    const ZvHeapBlock* b = QueryBlock(p, false, caller);
    return b ? b->refs : 0;
}

uint64_t _rykHeapGetBlockId(const void* p, unsigned caller) {
    const ZvHeapBlock* b = QueryBlock(p, false, caller);
    return b ? b->id() : 0;
}

unsigned _rykHeapGetBlockStatus(const void* p) { return ZvHeapBlockTypeOf(p); }

// When the area is refused, out is not written, so check for 1 before reading it.
int _rykHeapGetStatus(const void* area, RykHeapStatus* out, unsigned caller) {
    const ZvHeapArea* a = AreaOf(area, caller);
    if (!a) return 0;
    ZvHeapAreaGetStatus(a, out);
    return 1;
}

unsigned _rykHeapGetSize(const void* area, unsigned caller) {
    const ZvHeapArea* a = AreaOf(area, caller);
    return a ? a->size : 0;
}

unsigned _rykHeapGetAlign(const void* area, unsigned caller) {
    const ZvHeapArea* a = AreaOf(area, caller);
    return a ? a->align : 0;
}

unsigned _rykHeapGetCreateAddress(const void* area, unsigned caller) {
    const ZvHeapArea* a = AreaOf(area, caller);
    return a ? a->caller : 0;
}

int _rykHeapCheckConsistency(const void* area, unsigned caller) {
    // Both checks end in one pointer: null means consistent, anything else is a log format. It is
    // printed with caller as its single argument, so a message added to the area code must suit
    // that. The probe comes first because the walk needs a real area.
    const char* message =
        ZvHeapAreaProbe(area) ? ZvHeapAreaInconsistency(static_cast<const ZvHeapArea*>(area)) : "Bad heap area @ %x";
    if (!message) return 1;
    RykLogPrint(message, caller);
    return 0;
}

// Null means either a refused area or an empty list; only the refused area is logged here.
void* _rykHeapFindFirstFreeBlock(void* area, unsigned caller) {
    ZvHeapArea* a = AreaOf(area, caller);
    ZvHeapBlock* b = a ? a->freeHead.get() : nullptr;
    return b ? b->data() : nullptr;
}

void* _rykHeapFindFirstUseBlock(void* area, unsigned caller) {
    ZvHeapArea* a = AreaOf(area, caller);
    ZvHeapBlock* b = a ? a->usedHead.get() : nullptr;
    return b ? b->data() : nullptr;
}

// To walk a list, start from one of the FindFirst functions and feed each result back in until
// null. Fetch the next block before freeing the current one, because the freed pointer may no
// longer classify as a used block.
void* _rykHeapFindNextBlock(const void* p, unsigned caller) {
    const ZvHeapKind k = ZvHeapClassify(p);
    if (k == ZvHeapKind::kProcessUsed) return nullptr;  // in no list
    if (k != ZvHeapKind::kHeapUsed && k != ZvHeapKind::kHeapFree) {
        RykLogPrint("Illegal heap block @ %x", caller);
        return nullptr;
    }
    ZvHeapBlock* next = ZvHeapBlockOf(p)->listNext.get();
    return next ? next->data() : nullptr;
}

unsigned _rykHeapCollectGarbage(void* area, RykHeapQueryFunc query, RykHeapNotifyFunc notify, void* user,
                                unsigned caller) {
    ZvHeapArea* a = AreaOf(area, caller);
    return a ? ZvHeapAreaCollectGarbage(a, query, notify, user, caller) : 0;
}

RykHeap::RykHeap(void* area, unsigned size, unsigned align) : m_area(nullptr) {
    // The caller word is 0 here, so a refused area logs "@ 0". Construction reports failure only
    // through the null m_area and the log.
    if (_rykHeapInit(area, size, align, 0)) m_area = area;
}

RykHeap::~RykHeap() {}

void* RykHeap::Alloc(unsigned size, unsigned caller) {
    // Silent, because the constructor has already logged why there is no area.
    if (!m_area) return nullptr;
    void* p = _rykHeapAlloc(m_area, size, caller);
    if (!p) RykLogPrint("heap alloc fail @ %x", caller);
    return p;
}

// The member area plays no part: the block's header decides where it goes, so this also frees a
// block of another heap's area.
void RykHeap::Free(void* p, unsigned caller) { _rykHeapFree(p, caller); }
int RykHeap::GetStatus(RykHeapStatus* out, unsigned caller) const { return _rykHeapGetStatus(m_area, out, caller); }
unsigned RykHeap::GetSize(unsigned caller) const { return _rykHeapGetSize(m_area, caller); }
unsigned RykHeap::GetAlign(unsigned caller) const { return _rykHeapGetAlign(m_area, caller); }
int RykHeap::CheckConsistency(unsigned caller) const { return _rykHeapCheckConsistency(m_area, caller); }
void* RykHeap::FindFirstFreeBlock(unsigned caller) { return _rykHeapFindFirstFreeBlock(m_area, caller); }
void* RykHeap::FindFirstUseBlock(unsigned caller) { return _rykHeapFindFirstUseBlock(m_area, caller); }
unsigned RykHeap::CollectGarbage(RykHeapQueryFunc query, RykHeapNotifyFunc notify, void* user, unsigned caller) {
    return _rykHeapCollectGarbage(m_area, query, notify, user, caller);
}

void _rykHeapSetGlobal(RykHeap* heap) { _ryk_global_heap = heap; }
RykHeap* _rykHeapGetGlobal() { return _ryk_global_heap; }
void _rykHeapSystemInit() { _ryk_global_heap = nullptr; }
// Only the pointer is dropped; the heap and its blocks stay as they are. From then on RykHeapAlloc
// returns null and RykHeapFree does nothing.
void _rykHeapSystemFinish() { _ryk_global_heap = nullptr; }

void* RykHeapAlloc(unsigned size, unsigned caller) {
    return _ryk_global_heap ? _ryk_global_heap->Alloc(size, caller) : nullptr;
}

void* RykHeapAlign(unsigned size, unsigned, unsigned caller) { return RykHeapAlloc(size, caller); }

// Without a global heap the call is ignored with no message, and the block stays allocated.
void RykHeapFree(void* p, unsigned caller) {
    if (_ryk_global_heap) _ryk_global_heap->Free(p, caller);
}

// From here down the block's header supplies everything, so these work with no global heap set.
void* RykHeapShare(void* p, unsigned caller) { return _rykHeapShare(p, caller); }
unsigned RykHeapGetBlockSize(const void* p, unsigned caller) { return _rykHeapGetBlockSize(p, caller); }
unsigned RykHeapGetBlockType(const void* p, unsigned) { return _rykHeapGetBlockStatus(p); }
unsigned RykHeapGetAllocAddress(const void* p, unsigned caller) { return _rykHeapGetAllocAddress(p, caller); }
unsigned RykHeapGetReferenceCount(const void* p, unsigned caller) { return _rykHeapGetReferenceCount(p, caller); }
uint64_t RykHeapGetBlockId(const void* p, unsigned caller) { return _rykHeapGetBlockId(p, caller); }
void* RykHeapFindNextBlock(const void* p, unsigned caller) { return _rykHeapFindNextBlock(p, caller); }
