// Heap compaction: used blocks slide up into the free block above them, so free space gathers
// at the bottom of the area. The owner runs it at a quiet moment and fixes its pointers in the
// moved callback.
#include "framework/internal/zv_heap_layout.h"
#include "framework/zv_error.h"
#include "framework/zv_heap.h"
#include "framework/zv_mem.h"

namespace {

// Without a can-move callback every block may move and the walk goes on.
constexpr unsigned kDefaultAnswer = 5;

// Moves used block `u` (whose next block is free) so its header lands at `m`. Returns the
// moved block.
ZvHeapBlock* MoveBlock(ZvHeapArea* area, ZvHeapBlock* u, uint8_t* m, unsigned caller) {
    ZvHeapBlock* n = u->addrNext.get();
    const ZvHeapBlock savedN = *n;
    uint8_t* nEnd = n->dataEnd();
    // The copy may run over n's header, which is why it was saved.
    ZvMemCopy(m, u, kZvHeapBlockHeaderBytes + u->size);
    ZvHeapBlock* moved = reinterpret_cast<ZvHeapBlock*>(m);
    ZvHeapBlock* place = u;  // the old place becomes a free block
    *place = savedN;
    place->size = static_cast<uint32_t>(m - place->data());
    moved->size = static_cast<uint32_t>(nEnd - moved->data());

    // Address order: the old place keeps u's predecessor (whose link already points here).
    place->addrPrev = moved->addrPrev;
    place->addrNext = moved;
    moved->addrPrev = place;
    moved->addrNext = savedN.addrNext;
    if (ZvHeapBlock* after = moved->addrNext.get()) after->addrPrev = moved;

    // The moved block takes u's place in the used list, the old place n's in the free list.
    if (ZvHeapBlock* p = moved->listPrev.get())
        p->listNext = moved;
    else
        area->usedHead = moved;
    if (ZvHeapBlock* q = moved->listNext.get()) q->listPrev = moved;
    if (ZvHeapBlock* p = place->listPrev.get())
        p->listNext = place;
    else
        area->freeHead = place;
    if (ZvHeapBlock* q = place->listNext.get()) q->listPrev = place;

    // Released as a used block, the old place merges with free space below and is filed by size.
    ZvHeapListUnlink(&area->freeHead, place);
    area->freeCount--;
    place->tag = kZvHeapUsedTag;
    place->caller = caller;
    place->refs = 0;
    place->listPrev.reset();
    place->listNext = area->usedHead;
    if (ZvHeapBlock* head = area->usedHead.get()) head->listPrev = place;
    area->usedHead = place;
    area->usedCount++;
    ZvHeapAreaRelease(area, place);
    return moved;
}

}  // namespace

unsigned ZvHeap::CollectGarbage(ZvHeapCanMoveFunc canMove, ZvHeapMovedFunc moved, void* user, unsigned caller) {
    if (!ZvHeapCheckArea(m_area, caller)) return 0;
    return ZvHeapAreaCollectGarbage(m_area, canMove, moved, user, caller);
}

unsigned ZvHeapAreaCollectGarbage(ZvHeapArea* area, ZvHeapCanMoveFunc canMove, ZvHeapMovedFunc moved, void* user,
                                  unsigned caller) {
    ZvHeapBlock* b = area->first.get();
    if (!b) return 0;
    while (ZvHeapBlock* next = b->addrNext.get()) b = next;

    unsigned moves = 0;
    while (b) {
        ZvHeapBlock* prev = b->addrPrev.get();
        ZvHeapBlock* n = b->addrNext.get();
        if (b->tag == kZvHeapUsedTag && n && n->tag == kZvHeapBlockTag) {
            const uintptr_t dest = ZvHeapAlignDown(
                reinterpret_cast<uintptr_t>(b->data()) + kZvHeapBlockHeaderBytes + n->size, area->align);
            uint8_t* m = reinterpret_cast<uint8_t*>(dest) - kZvHeapBlockHeaderBytes;
            if (m >= b->data()) {
                uint8_t* oldData = b->data();
                void* newData = reinterpret_cast<void*>(dest);
                const unsigned answer = canMove ? canMove(oldData, newData, user) : kDefaultAnswer;
                if (answer & kZvHeapMoveAllow) {
                    ZvHeapBlock* to = MoveBlock(area, b, m, caller);
                    if (moved) moved(oldData, newData, user);
                    moves++;
                    prev = to->addrPrev.get();
                }
                if (answer & kZvHeapMoveStop) break;
            }
        }
        b = prev;
    }
    return moves;
}
