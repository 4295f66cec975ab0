// Chunk list searches, the terminator and the list check for data read from files.
#include "framework/zv_chunk.h"

#include <cstring>

namespace {

bool WellFormed(const ZvChunk* c) { return c->headerSize >= kZvChunkHeaderBytes && (c->Size() & 3) == 0; }

ZvChunk* SearchLow(void* list, uint32_t tag, int n, uint32_t limit) {
    if (!list || (reinterpret_cast<uintptr_t>(list) & 3)) return nullptr;
    uint8_t* base = static_cast<uint8_t*>(list);
    uint64_t at = 0;
    for (;;) {
        if (limit && at + kZvChunkHeaderBytes > limit) return nullptr;
        ZvChunk* c = reinterpret_cast<ZvChunk*>(base + at);
        if (c->Tag() == tag) {
            if (n == 0) return c;
            if (n > 0) --n;  // a negative count never reaches 0
        }
        if (_zvChunkIsEOFC(c) || !WellFormed(c)) return nullptr;
        at += c->Size();
        if (limit && at >= limit) return nullptr;
    }
}

}  // namespace

ZvChunk* _zvChunkNext(ZvChunk* c) {
    if (!c || !WellFormed(c)) return nullptr;
    return reinterpret_cast<ZvChunk*>(reinterpret_cast<uint8_t*>(c) + c->Size());
}

ZvChunk* ZvCnkSearch(void* list, uint32_t tag, uint32_t limit) { return SearchLow(list, tag, 0, limit); }

ZvChunk* ZvCnkSearchNum(void* list, uint32_t tag, int n, uint32_t limit) {
    return SearchLow(list, tag, n, limit);
}

ZvChunk* ZvChunk::Search(uint32_t t, uint32_t limit) { return ZvCnkSearch(this, t, limit); }
ZvChunk* ZvChunk::SearchNum(uint32_t t, int n, uint32_t limit) { return ZvCnkSearchNum(this, t, n, limit); }

int ZvCnkWriteEOFCInfo(void* chunk) {
    if (!chunk) return 0;
    ZvChunk c = {{'E', 'O', 'F', 'C'}, 0, kZvChunkHeaderBytes, 0, 0};
    memcpy(chunk, &c, sizeof c);
    return 1;
}

uint32_t ZvCnkListCheck(const void* list, uint32_t bytes) {
    if (!list || (reinterpret_cast<uintptr_t>(list) & 3)) return 0;
    const uint8_t* base = static_cast<const uint8_t*>(list);
    uint64_t at = 0;
    for (;;) {
        if (at + kZvChunkHeaderBytes > bytes) return 0;
        const ZvChunk* c = reinterpret_cast<const ZvChunk*>(base + at);
        if (!WellFormed(c) || c->Size() > bytes - at) return 0;
        at += c->Size();
        if (_zvChunkIsEOFC(c)) return c->Size() == kZvChunkHeaderBytes ? uint32_t(at) : 0;
    }
}
