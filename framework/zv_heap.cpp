// ZvHeap areas: set-up, best-fit allocation from the top of free blocks, release with merging
// of address neighbours, status and the consistency check.
#include "framework/zv_heap.h"

#include "framework/internal/zv_heap_layout.h"
#include "framework/zv_error.h"

namespace {

// The stored heap alignment, or 0 when it does not fit the area's 32-bit word.
uint32_t EffectiveAlign(unsigned align) {
    // The 64-bit result is tested before narrowing; the 0 makes ZvHeapAreaInit answer kTooSmall.
    uint64_t r = ZvHeapWordAlign(align);
    return r > 0xFFFFFFFFull ? 0 : static_cast<uint32_t>(r);
}

inline uint8_t* Bytes(void* p) { return static_cast<uint8_t*>(p); }

// Newest first. The head's listPrev must be null, because ZvHeapListUnlink recognises the first
// block by it.
void PushUsed(ZvHeapArea* area, ZvHeapBlock* b) {
    ZvHeapBlock* head = area->usedHead.get();
    b->listPrev.reset();
    b->listNext = head;
    if (head) head->listPrev = b;
    area->usedHead = b;
}

void TakeIdentity(ZvHeapArea* area, ZvHeapBlock* b) {
    // The counter is kept as two 32-bit words and joined for the increment, so the carry is not
    // lost: low 0xFFFFFFFF with high 0 becomes low 0 with high 1.
    uint64_t id = area->nextIdLo | uint64_t(area->nextIdHi) << 32;
    b->setId(id);
    ++id;
    area->nextIdLo = static_cast<uint32_t>(id);
    area->nextIdHi = static_cast<uint32_t>(id >> 32);
}

// A block word of `area` that may be followed: inside the area, aligned, header and data
// within its bounds. The consistency check walks chains with it so that a corrupt word ends
// the walk instead of leading outside the area.
bool BlockInArea(const ZvHeapArea* area, ZvPtr32<ZvHeapBlock> w) {
    const ZvHeapBlock* h = w.get();
    // The header must be known to lie in the area before its size is read. The sum is 64-bit, so a
    // corrupt size near 4 GB cannot wrap round to an address that looks valid.
    return h && ZvHeapHeaderInArea(area, h) &&
           reinterpret_cast<uintptr_t>(h) + kZvHeapBlockHeaderBytes + uint64_t(h->size) <= ZvHeapAreaEnd(area);
}

// `lower` takes in its address neighbour `upper`, whose header stops being one; the free one
// of the two has been taken off the free list already.
void Absorb(ZvHeapArea* area, ZvHeapBlock* lower, ZvHeapBlock* upper) {
    lower->addrNext = upper->addrNext;
    if (ZvHeapBlock* n = upper->addrNext.get()) n->addrPrev = lower;
    // The upper block's header becomes data too: neighbours of 32 and 64 bytes give 96 plus one
    // header.
    lower->size = static_cast<uint32_t>(upper->dataEnd() - lower->data());
    upper->tag = 0;
    // Two blocks become one, so both counts drop. ZvHeapAreaRelease adds one free block at the end
    // to balance this.
    area->freeCount--;
    area->blockCount--;
}

}  // namespace

bool ZvHeapAreaValid(const ZvHeapArea* area) { return area && area->tag == kZvHeapAreaTag; }

bool ZvHeapCheckArea(const ZvHeapArea* area, unsigned caller) {
    if (ZvHeapAreaValid(area)) return true;
    ZvErrorPrint("Illegal heap area @ %x", caller);
    return false;
}

// Serves the used and the free list alike. `head` must belong to the list that `b` is on, since it
// is overwritten when `b` has no predecessor.
void ZvHeapListUnlink(ZvPtr32<ZvHeapBlock>* head, ZvHeapBlock* b) {
    ZvHeapBlock* prev = b->listPrev.get();
    ZvHeapBlock* next = b->listNext.get();
    if (prev)
        prev->listNext = next;
    else
        *head = next;
    if (next) next->listPrev = prev;
    b->listPrev.reset();
    b->listNext.reset();
}

// Before the first block whose data size is at least this one's, so equal sizes go in front
// and the most recently freed of equal blocks is taken first.
void ZvHeapFreeListInsert(ZvHeapArea* area, ZvHeapBlock* b) {
    ZvHeapBlock* prev = nullptr;
    ZvHeapBlock* p = area->freeHead.get();
    while (p && p->size < b->size) {
        prev = p;
        p = p->listNext.get();
    }
    b->listPrev = prev;
    b->listNext = p;
    if (prev)
        prev->listNext = b;
    else
        area->freeHead = b;
    if (p) p->listPrev = b;
}

void ZvHeapFillBlock(ZvHeapBlock* b, uint8_t value, uint8_t mask, int* state) {
    uint8_t* d = b->data();
    // A plain fill leaves *state untouched and draws no random numbers.
    if (mask == 0) {
        for (uint32_t i = 0; i < b->size; ++i) d[i] = value;
        return;
    }
    unsigned s = static_cast<unsigned>(*state);
    for (uint32_t i = 0; i < b->size; ++i) {
        s ^= ZvErrorGetRandom();
        // Bits set in the mask are random and the rest come from the value: with value 0xAB and
        // mask 0x0F each byte is 0xA followed by a random low digit.
        d[i] = static_cast<uint8_t>((value & ~mask) | (mask & (s & 0xFF)));
    }
    *state = static_cast<int>(s);
}

void* ZvHeapAreaAlloc(ZvHeapArea* area, unsigned size, unsigned caller) {
    // The free list is sorted by ascending size, so the first block that is large enough is also
    // the smallest one.
    ZvHeapBlock* f = area->freeHead.get();
    while (f && f->size < size) f = f->listNext.get();
    if (!f) return nullptr;
    // The block leaves the list before its size changes; if it stays free it is inserted again at
    // its new place.
    ZvHeapListUnlink(&area->freeHead, f);

    uint8_t* end = f->dataEnd();
    // Data is placed at the top and rounded down, so the slack falls behind the requested bytes.
    // With the end at 0x1000, a size of 20 and an alignment of 16, 0xFEC becomes 0xFE0 and the
    // block holds 32 bytes. The result never falls below the free block's own data, which is
    // aligned itself.
    uint8_t* d = reinterpret_cast<uint8_t*>(ZvHeapAlignDown(reinterpret_cast<uintptr_t>(end - size), area->align));
    uint8_t* h = d - kZvHeapBlockHeaderBytes;
    uint8_t* fh = reinterpret_cast<uint8_t*>(f);
    // Splitting must leave the lower block its header and more than kZvHeapSplitMinData bytes.
    // Otherwise the whole block is handed out, and its size may exceed the request.
    if (h - fh > static_cast<ptrdiff_t>(kZvHeapBlockHeaderBytes + kZvHeapSplitMinData)) {
        ZvHeapBlock* u = reinterpret_cast<ZvHeapBlock*>(h);
        u->tag = kZvHeapUsedTag;
        u->caller = caller;
        u->area = area;
        TakeIdentity(area, u);
        u->refs = 0;
        u->reserved = 0;
        u->size = static_cast<uint32_t>(end - d);
        // The new block goes between the free block and its old upper neighbour, keeping the
        // address chain in rising order.
        u->addrPrev = f;
        u->addrNext = f->addrNext;
        if (ZvHeapBlock* n = f->addrNext.get()) n->addrPrev = u;
        f->addrNext = u;
        f->size = static_cast<uint32_t>(h - f->data());
        PushUsed(area, u);
        ZvHeapFreeListInsert(area, f);
        // The remainder is still free, so freeCount stays and only the total and the used count
        // grow.
        area->blockCount++;
        area->usedCount++;
        return d;
    }
    // No block is created here; one moves from free to used, so blockCount stays as it is.
    f->tag |= kZvHeapUsedBit;
    f->caller = caller;
    TakeIdentity(area, f);
    f->refs = 0;
    PushUsed(area, f);
    area->usedCount++;
    area->freeCount--;
    return f->data();
}

void ZvHeapAreaRelease(ZvHeapArea* area, ZvHeapBlock* b) {
    // Each extra reference absorbs one release: a block with refs 2 is freed by the third call.
    if (b->refs > 0) {
        b->refs--;
        return;
    }
    b->tag &= ~kZvHeapUsedBit;
    ZvHeapListUnlink(&area->usedHead, b);
    ZvHeapBlock* next = b->addrNext.get();
    // The exact tag comparison is true only for a free neighbour. Since both sides are merged on
    // every release, two free blocks never lie next to each other and one step in each direction
    // is enough.
    if (next && next->tag == kZvHeapBlockTag) {
        ZvHeapListUnlink(&area->freeHead, next);
        Absorb(area, b, next);
    }
    ZvHeapBlock* prev = b->addrPrev.get();
    if (prev && prev->tag == kZvHeapBlockTag) {
        ZvHeapListUnlink(&area->freeHead, prev);
        Absorb(area, prev, b);
        // After a merge downwards the surviving header is the lower neighbour's, and that is the
        // block to insert.
        b = prev;
    }
    // Freeing a block between two free ones takes freeCount from 2 to 0 in the merges and back to
    // 1 here, while blockCount falls by 2, so used plus free still equals the total.
    area->usedCount--;
    area->freeCount++;
    ZvHeapFreeListInsert(area, b);
}

ZvHeapInitResult ZvHeapAreaInit(void* memory, unsigned size, unsigned align, unsigned caller) {
    // The area's words are arena words, so the area must lie in the arena.
    if (!memory || (reinterpret_cast<uintptr_t>(memory) & 3) || !ZvArenaContains(memory, size ? size : 1))
        return ZvHeapInitResult::kIllegalMemory;
    uint32_t a = EffectiveAlign(align);
    uint64_t e = kZvHeapFirstData;
    if (a) {
        // `e` is the offset of the first data byte, moved up until its address is aligned. If that
        // address lies 8 bytes past a multiple of 32, `e` grows by 24.
        uint64_t rem = (reinterpret_cast<uintptr_t>(memory) + kZvHeapFirstData) % a;
        if (rem) e = a - rem + kZvHeapFirstData;
    }
    // At least one data byte must remain, so a size of 0 ends here as well.
    if (!a || size <= e) return ZvHeapInitResult::kTooSmall;
    ZvHeapArea* area = static_cast<ZvHeapArea*>(memory);
    area->tag = kZvHeapAreaTag;
    area->version = kZvHeapAreaVersion;
    area->self = area;
    area->size = size;
    area->align = a;
    area->usedHead.reset();
    area->blockCount = 1;
    area->usedCount = 0;
    area->freeCount = 1;
    area->caller = caller;
    area->nextIdLo = static_cast<uint32_t>(kZvHeapFirstId);
    area->nextIdHi = 0;

    // The header sits directly before the aligned data, and any padding lies between the area's
    // words and this header. The single free block then covers everything up to the end.
    ZvHeapBlock* b = reinterpret_cast<ZvHeapBlock*>(Bytes(memory) + e - kZvHeapBlockHeaderBytes);
    b->tag = kZvHeapBlockTag;
    b->caller = 0;
    b->listPrev.reset();
    b->listNext.reset();
    b->addrPrev.reset();
    b->addrNext.reset();
    b->area = area;
    b->size = static_cast<uint32_t>(size - e);
    b->setId(0);
    b->refs = 0;
    b->reserved = 0;
    area->first = b;
    area->freeHead = b;
    return ZvHeapInitResult::kOk;
}

ZV_HEAP_NO_ASAN bool ZvHeapAreaProbe(const void* area) {
    // The tag is read only after the pointer is known to be non-null, aligned and readable, so
    // this can be asked about an arbitrary address.
    return area && !(reinterpret_cast<uintptr_t>(area) & 3) && ZvArenaReadable(area, sizeof(ZvHeapArea)) &&
           static_cast<const ZvHeapArea*>(area)->tag == kZvHeapAreaTag;
}

void ZvHeapAreaGetStatus(const ZvHeapArea* area, ZvHeapStatus* status) {
    ZvHeapStatus s = {};
    s.areaSize = area->size;
    // Sums come from walking the address chain, not from the stored counters. Sizes include
    // alignment slack but not headers, so used and free together stay below areaSize.
    for (ZvHeapBlock* b = area->first.get(); b; b = b->addrNext.get()) {
        s.blockCount++;
        if (b->tag & kZvHeapUsedBit) {
            s.useSize += b->size;
            s.useCount++;
            if (b->size > s.useMax) s.useMax = b->size;
        } else {
            s.freeSize += b->size;
            s.freeCount++;
            if (b->size > s.freeMax) s.freeMax = b->size;
        }
    }
    *status = s;
}

// Returns null when nothing is found, otherwise a format string whose %x expects the caller value.
const char* ZvHeapAreaInconsistency(const ZvHeapArea* area) {
    if (!ZvHeapAreaValid(area)) return "Bad heap area @ %x";
    if (area->usedCount + area->freeCount != area->blockCount) return "Bad heap block count @ %x";
    struct Chain {
        ZvPtr32<ZvHeapBlock> head;
        uint32_t count;
        bool addressOrder;
        uint32_t mask, want;
        const char* message;
    };
    // The address chain holds used and free blocks, so it compares the tag under a mask; the other
    // two lists demand the exact tag of their kind.
    const Chain chains[] = {
        {area->first, area->blockCount, true, kZvHeapBlockTagMask, kZvHeapBlockTag, "Bad heap block chain @ %x"},
        {area->usedHead, area->usedCount, false, 0xFFFFFFFFu, kZvHeapUsedTag, "Bad heap use block chain @ %x"},
        {area->freeHead, area->freeCount, false, 0xFFFFFFFFu, kZvHeapBlockTag, "Bad heap free block chain @ %x"},
    };
    for (const Chain& c : chains) {
        ZvPtr32<ZvHeapBlock> w = c.head;
        // The stored count bounds the walk, so links that form a ring cannot keep it running.
        for (uint32_t i = 0; i < c.count && w; ++i) {
            if (!BlockInArea(area, w) || (w->tag & c.mask) != c.want) return c.message;
            w = c.addressOrder ? w->addrNext : w->listNext;
        }
    }
    return nullptr;
}

ZvHeap::ZvHeap(void* memory, unsigned size, unsigned align)
    : m_area(nullptr), m_fillMode(0), m_fillState(0), m_fillValue(0), m_fillMask(0) {
    m_type = ZvTag("HEAP");
    // The fill settings are copied, so this heap goes on with the values in force at its
    // construction.
    m_fillMode = _fill_mode;
    m_fillValue = _fill_pattern;
    m_fillMask = _fill_random_mask;
    switch (ZvHeapAreaInit(memory, size, align, 0)) {
        case ZvHeapInitResult::kOk:
            m_area = static_cast<ZvHeapArea*>(memory);
            m_status |= kZvStatusDone;
            return;
        case ZvHeapInitResult::kIllegalMemory:
            ZvErrorPrint("Illegal memory area @ %x", 0u);
            break;
        case ZvHeapInitResult::kTooSmall:
            ZvErrorPrintFatal("too small heap area @ %x", 0u);
            break;
    }
    // m_area stays null on failure, which makes Alloc return null and the size, alignment and
    // status queries return 0.
    m_status |= kZvStatusError;
}

ZvHeap::~ZvHeap() {}

void* ZvHeap::Alloc(unsigned size, unsigned caller) {
    if (!m_area) return nullptr;
    if (!ZvHeapCheckArea(m_area, caller)) return nullptr;
    void* p = ZvHeapAreaAlloc(m_area, size, caller);
    if (!p) {
        ZvLogPrint("zvheap alloc fail @ %x", caller);
        return nullptr;
    }
    // The fill covers the block's whole size, which can be more than was asked for.
    if (m_fillMode & kZvHeapFillOnAlloc) ZvHeapFillBlock(ZvHeapBlockOf(p), m_fillValue, m_fillMask, &m_fillState);
    return p;
}

void ZvHeap::Free(void* data, unsigned caller) {
    if (!ZvHeapCheckArea(m_area, caller)) return;
    if (!data) {
        ZvLogPrint("INFO: pointer is NULL. @ %x.", caller);
        return;
    }
    // The pointer is classified before its block is used, so a pointer that is not a used heap
    // block stops here with the area unchanged.
    if (ZvHeapClassify(data) != ZvHeapKind::kHeapUsed) {
        ZvErrorPrintFatal("Illegal free call @ %x.", caller);
        return;
    }
    ZvHeapBlock* b = ZvHeapBlockOf(data);
    // Skipped while references remain, because other holders still read the data. It must precede
    // the release, which may merge the block and change its size.
    if ((m_fillMode & kZvHeapFillOnFree) && b->refs == 0) ZvHeapFillBlock(b, m_fillValue, m_fillMask, &m_fillState);
    // A block always goes back to the area it came from.
    ZvHeapAreaRelease(b->area.get(), b);
}

int ZvHeap::GetStatus(ZvHeapStatus* status, unsigned caller) const {
    if (!ZvHeapCheckArea(m_area, caller)) return 0;
    ZvHeapAreaGetStatus(m_area, status);
    return 1;
}

unsigned ZvHeap::GetSize(unsigned caller) const {
    if (!ZvHeapCheckArea(m_area, caller)) return 0;
    return m_area->size;
}

unsigned ZvHeap::GetAlign(unsigned caller) const {
    if (!ZvHeapCheckArea(m_area, caller)) return 0;
    // This is the alignment as stored by ZvHeapAreaInit, which need not equal the constructor's
    // argument.
    return m_area->align;
}

int ZvHeap::CheckConsistency(unsigned caller) const {
    // A null area needs no check of its own; it is reported as a bad heap area.
    if (const char* message = ZvHeapAreaInconsistency(m_area)) {
        ZvLogPrint(message, caller);
        return 0;
    }
    return 1;
}

void* ZvHeap::FindFirstFreeBlock(unsigned caller) {
    if (!ZvHeapCheckArea(m_area, caller)) return nullptr;
    // The free list's order makes this the smallest free block, not the one at the lowest address.
    ZvHeapBlock* b = m_area->freeHead.get();
    return b ? b->data() : nullptr;
}

void* ZvHeap::FindFirstUseBlock(unsigned caller) {
    if (!ZvHeapCheckArea(m_area, caller)) return nullptr;
    // The head of the used list is the block allocated last among those still in use.
    ZvHeapBlock* b = m_area->usedHead.get();
    return b ? b->data() : nullptr;
}
