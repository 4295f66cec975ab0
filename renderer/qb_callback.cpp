// Frame callbacks of the render system: a fixed pool of 32 records with ids 1..32, a free list
// and one chain per kind (vertical blank, end of render), newest first.
#include <cstring>

#include "renderer/qb_notify.h"
#include "renderer/qb_system.h"

namespace {

enum : uint16_t { kFree = 0, kVBlank = 1, kEndOfRender = 2 };

struct QbCallback {
    uint16_t id;
    uint16_t kind;
    QbSystemCallbackFunc handler;
    QbCallback* prev;
    QbCallback* next;
};

QbCallback gRecords[kQbSystemCallbacks];
QbCallback* gFree;
QbCallback* gChain[3];  // by kind; slot 0 unused

int Add(uint16_t kind, QbSystemCallbackFunc handler) {
    QbCallback* r = gFree;
    if (!r) return QbNotify(3, 15), 0;
    gFree = r->next;
    r->kind = kind;
    r->handler = handler;
    r->prev = nullptr;
    r->next = gChain[kind];
    if (r->next) r->next->prev = r;
    gChain[kind] = r;
    return r->id;
}

void Trace(uint16_t kind) {
    for (QbCallback* r = gChain[kind]; r;) {
        QbCallback* next = r->next;  // a handler may remove itself
        if (r->handler) r->handler();
        r = next;
    }
}

}  // namespace

void _qbSystemCallbackOpen() {
    std::memset(gRecords, 0, sizeof gRecords);
    std::memset(gChain, 0, sizeof gChain);
    // Record 32 heads the free list, each pointing on to the next lower id.
    gFree = nullptr;
    for (int i = 0; i < kQbSystemCallbacks; ++i) {
        gRecords[i].id = uint16_t(i + 1);
        gRecords[i].next = gFree;
        gFree = &gRecords[i];
    }
}

void _qbSystemCallbackClose() {
    std::memset(gRecords, 0, sizeof gRecords);
    std::memset(gChain, 0, sizeof gChain);
    gFree = nullptr;
}

int QbSystemCallbackAddVBlankHandler(QbSystemCallbackFunc handler) { return Add(kVBlank, handler); }
int QbSystemCallbackAddEORHandler(QbSystemCallbackFunc handler) { return Add(kEndOfRender, handler); }

int QbSystemCallbackRemoveHandler(int id) {
    // An id from outside the pool or a record already free would corrupt the lists.
    if (id < 1 || id > kQbSystemCallbacks) return QbNotify(3, 14), 0;
    QbCallback* r = &gRecords[id - 1];
    if (r->kind != kVBlank && r->kind != kEndOfRender) return QbNotify(3, 14), 0;
    if (r->prev)
        r->prev->next = r->next;
    else
        gChain[r->kind] = r->next;
    if (r->next) r->next->prev = r->prev;
    r->kind = kFree;
    r->handler = nullptr;
    r->prev = nullptr;
    r->next = gFree;
    gFree = r;
    return 1;
}

void _qbSystemCallbackTraceVBlankChain() { Trace(kVBlank); }
void _qbSystemCallbackTraceEORChain() { Trace(kEndOfRender); }
