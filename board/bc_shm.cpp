// Shared-memory window blocks and access.
#include "board/bc_shm.h"

#include <cstring>
#include <new>

#include "board/bc_lib.h"
#include "board/internal/bc_internal.h"
#include "platform/lbb/pf_lbb.h"
#include "platform/pf_device.h"

namespace {

struct BcShmBlock {
    BcShmBlock* next;
    BcShmBlock* prev;
    int inUse;
    uint32_t offset;
    uint32_t size;
};

// The ring: free and used blocks by ascending offset, closed by a tail node that is never
// handed out.
struct {
    BcShmBlock* head;
    BcShmBlock* tail;
} s_sml;

void Clear() {
    if (!s_sml.head) return;
    BcShmBlock* b = s_sml.head;
    while (b != s_sml.tail) {
        BcShmBlock* n = b->next;
        delete b;
        b = n;
    }
    delete s_sml.tail;
    s_sml.head = s_sml.tail = nullptr;
}

void Unlink(BcShmBlock* b) {
    b->prev->next = b->next;
    b->next->prev = b->prev;
    delete b;
}

int Transfer(uint32_t offset, void* buffer, uint32_t length, bool toWindow) {
    if (!bcLibIsOpen() || offset > kBcShmWindowBytes || length > kBcShmWindowBytes - offset) return kBcErrFailed;
    BcLockGuard g;
    if (PfDevIoctl(g_fdBb, kLbbIoctlSeek, reinterpret_cast<void*>(uintptr_t(offset))) < 0) return kBcErrFailed;
    long n = toWindow ? PfDevWrite(g_fdBb, buffer, length) : PfDevRead(g_fdBb, buffer, length);
    return n == long(length) ? static_cast<int>(length) : kBcErrFailed;
}

}  // namespace

int bcShmInit() {
    Clear();
    BcShmBlock* b = new (std::nothrow) BcShmBlock{};
    BcShmBlock* t = new (std::nothrow) BcShmBlock{};
    if (!b || !t) {
        delete b;
        delete t;
        return 0;
    }
    *b = {t, t, 0, kBcShmFirstOffset, kBcShmWindowBytes - kBcShmFirstOffset};
    *t = {b, b, 1, 0, 0};
    s_sml.head = b;
    s_sml.tail = t;
    return 1;
}

uint32_t bcShmAlloc(uint32_t size) {
    if (!s_sml.head || size >= kBcShmWindowBytes) return 0;
    uint32_t want = (size | 15) + 1;
    for (BcShmBlock* b = s_sml.head; b != s_sml.tail; b = b->next) {
        if (b->inUse || b->size < want) continue;
        if (b->size > want) {
            BcShmBlock* rest = new (std::nothrow) BcShmBlock{b->next, b, 0, b->offset + want, b->size - want};
            if (!rest) return 0;
            b->next->prev = rest;
            b->next = rest;
            b->size = want;
        }
        b->inUse = 1;
        return b->offset;
    }
    return 0;
}

int bcShmFree(uint32_t offset) {
    if (!s_sml.head) return 0;
    for (BcShmBlock* b = s_sml.head; b != s_sml.tail; b = b->next) {
        if (b->offset != offset || !b->inUse) continue;
        b->inUse = 0;
        BcShmBlock* n = b->next;
        if (n != s_sml.tail && !n->inUse) {
            b->size += n->size;
            Unlink(n);
        }
        BcShmBlock* p = b->prev;
        if (b != s_sml.head && !p->inUse) {
            p->size += b->size;
            Unlink(b);
        }
        return 1;
    }
    return 0;
}

void bcShmForEachBlock(void (*fn)(void*, uint32_t, uint32_t, int), void* user) {
    if (!s_sml.head || !fn) return;
    for (BcShmBlock* b = s_sml.head; b != s_sml.tail; b = b->next) fn(user, b->offset, b->size, b->inUse);
}

int bcShmCopyTo(uint32_t offset, const void* data, uint32_t length) {
    if (!data) return kBcErrFailed;
    return Transfer(offset, const_cast<void*>(data), length, true);
}

int bcShmCopyFrom(void* buffer, uint32_t offset, uint32_t length) {
    if (!buffer) return kBcErrFailed;
    return Transfer(offset, buffer, length, false);
}

uint32_t bcShmReadl(uint32_t offset) {
    uint32_t v = 0;
    bcShmCopyFrom(&v, offset, 4);
    return v;
}
uint16_t bcShmReadw(uint32_t offset) {
    uint16_t v = 0;
    bcShmCopyFrom(&v, offset, 2);
    return v;
}
int bcShmReadb(uint32_t offset) {
    int8_t v = 0;
    bcShmCopyFrom(&v, offset, 1);
    return v;
}
void bcShmWritel(uint32_t value, uint32_t offset) { bcShmCopyTo(offset, &value, 4); }
void bcShmWritew(uint16_t value, uint32_t offset) { bcShmCopyTo(offset, &value, 2); }
void bcShmWriteb(uint8_t value, uint32_t offset) { bcShmCopyTo(offset, &value, 1); }
