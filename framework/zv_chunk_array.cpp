// The "ZVCA" archive builder.
#include "framework/zv_chunk_array.h"

#include <cstring>

#include "framework/zv_heap.h"
#include "framework/zv_mem.h"
#include "framework/zv_zvca.h"

namespace {

void Put32(uint8_t* p, uint32_t v) { memcpy(p, &v, 4); }

}  // namespace

ZvChunkArray::ZvChunkArray()
    : m_valid(1), m_headList(nullptr), m_outAdr(nullptr), m_header(nullptr), m_headerSize(0), m_padding(4) {}

ZvChunkArray::~ZvChunkArray() {
    ClearAllChunk();
    m_valid = 0;
}

uint64_t ZvChunkArray::_getSizePadding(uint64_t size) const {
    return (size + m_padding - 1) / m_padding * m_padding;
}

int ZvChunkArray::_makeEnoughHeadList(unsigned list) {
    _t_ZvCA_HeadList** link = &m_headList;
    for (uint64_t i = 0; i <= list; ++i) {
        if (!*link) {
            auto* h = static_cast<_t_ZvCA_HeadList*>(ZvHeapAlloc(sizeof(_t_ZvCA_HeadList), 0));
            if (!h) return 0;
            *h = _t_ZvCA_HeadList{nullptr, nullptr, nullptr, 0, 0};
            *link = h;
        }
        link = &(*link)->next;
    }
    return 1;
}

unsigned ZvChunkArray::_getNumHeadList() const {
    unsigned n = 0;
    for (const _t_ZvCA_HeadList* h = m_headList; h; h = h->next) ++n;
    return n;
}

unsigned ZvChunkArray::_getNumChunkInHeadList(const _t_ZvCA_HeadList* list) const {
    unsigned n = 0;
    for (const Entry* e = list->first; e; e = e->next) ++n;
    return n;
}

unsigned ZvChunkArray::_getNumChunkAll() const {
    unsigned n = 0;
    for (const _t_ZvCA_HeadList* h = m_headList; h; h = h->next) n += _getNumChunkInHeadList(h);
    return n;
}

uint64_t ZvChunkArray::_getSizeHeaderInfo() const {
    if (!m_headList) return 0;
    return 8 + 8 * uint64_t(_getNumHeadList()) + 4 * uint64_t(_getNumChunkAll());
}

int ZvChunkArray::AttachChunk(const ZvChunk* chunk, unsigned list) {
    if (!m_valid || !_makeEnoughHeadList(list)) return 0;
    _t_ZvCA_HeadList* h = m_headList;
    for (unsigned i = 0; i < list; ++i) h = h->next;
    Entry* e = static_cast<Entry*>(ZvHeapAlloc(sizeof(Entry), 0));
    if (!e) return 0;
    *e = Entry{nullptr, nullptr, 0};
    if (chunk) {
        const uint64_t size = chunk->Size();
        e->chunk = size <= 0xFFFFFFFFu ? static_cast<ZvChunk*>(ZvHeapAlloc(unsigned(size), 0)) : nullptr;
        if (!e->chunk) {
            ZvHeapFree(e, 0);
            return 0;
        }
        // Byte copy: a chunk whose size is not whole words keeps its last bytes.
        ZvMemCopy(e->chunk, chunk, unsigned(size));
    }
    if (h->last) h->last->next = e;
    else h->first = e;
    h->last = e;
    return 1;
}

int ZvChunkArray::AttachHeadList(unsigned list) { return m_valid ? _makeEnoughHeadList(list) : 0; }

int ZvChunkArray::AttachHeaderData(const void* data, unsigned size) {
    // Whole words only: the head-list table behind the user header must stay aligned.
    if (!m_valid || !data || !size || size % 4) return 0;
    uint8_t* copy = static_cast<uint8_t*>(ZvHeapAlloc(size, 0));
    if (!copy) return 0;
    ZvMemCopy(copy, data, size);
    if (m_header) ZvHeapFree(m_header, 0);
    m_header = copy;
    m_headerSize = size;
    return 1;
}

int ZvChunkArray::SetPaddingSize(unsigned size) {
    if (!m_valid || size == 0 || size % 4) return 0;
    m_padding = size;
    return 1;
}

uint64_t ZvChunkArray::_getSize() const {
    if (!m_headList) return 0;
    uint64_t s = _getSizePadding(16 + uint64_t(m_headerSize) + _getSizeHeaderInfo());
    for (const _t_ZvCA_HeadList* h = m_headList; h; h = h->next)
        for (const Entry* e = h->first; e; e = e->next)
            if (e->chunk) s = _getSizePadding(s + e->chunk->Size());
    return s + kZvChunkHeaderBytes;
}

unsigned ZvChunkArray::GetSize() {
    if (!m_valid) return 0;
    const uint64_t s = _getSize();
    return s <= 0xFFFFFFFFu ? unsigned(s) : 0;  // an archive past 4 GiB cannot be written
}

int ZvChunkArray::AttachOutAdr(void* address) {
    if (!m_valid || !address) return 0;
    m_outAdr = static_cast<uint8_t*>(address);
    ZvMemSet(m_outAdr, 0, GetSize());
    return 1;
}

void ZvChunkArray::_makeOutputInfo() {
    const uint64_t lists = _getNumHeadList(), all = _getNumChunkAll();
    uint64_t c = 0;
    for (_t_ZvCA_HeadList* h = m_headList; h; h = h->next) {
        const unsigned n = _getNumChunkInHeadList(h);
        h->arrayOffset = n ? uint32_t(24 + m_headerSize + 8 * lists + 4 * c) : 0;
        h->count = n;
        c += n;
    }
    uint64_t f = _getSizePadding(24 + m_headerSize + 8 * lists + 4 * all);
    for (_t_ZvCA_HeadList* h = m_headList; h; h = h->next) {
        for (Entry* e = h->first; e; e = e->next) {
            e->offset = e->chunk ? uint32_t(f) : 0;
            if (e->chunk) f = _getSizePadding(f + e->chunk->Size());
        }
    }
}

int ZvChunkArray::Out() {
    if (!m_valid || !m_headList || !m_outAdr || !GetSize()) return 0;
    _makeOutputInfo();
    uint8_t* o = m_outAdr;
    const unsigned size = GetSize();
    memcpy(o, "ZVCA", 4);
    Put32(o + 4, size - m_headerSize - 32);
    Put32(o + 8, m_headerSize + 16);
    Put32(o + 12, 0);
    if (m_headerSize) ZvMemCopy(o + 16, m_header, m_headerSize);
    uint8_t* t = o + 16 + m_headerSize;
    Put32(t, _getNumHeadList());
    Put32(t + 4, 0);
    t += 8;
    for (const _t_ZvCA_HeadList* h = m_headList; h; h = h->next, t += 8) {
        Put32(t, h->arrayOffset);
        Put32(t + 4, h->count);
    }
    for (const _t_ZvCA_HeadList* h = m_headList; h; h = h->next)
        for (const Entry* e = h->first; e; e = e->next, t += 4) Put32(t, e->offset);
    for (const _t_ZvCA_HeadList* h = m_headList; h; h = h->next)
        for (const Entry* e = h->first; e; e = e->next)
            if (e->chunk) ZvMemCopy(o + e->offset, e->chunk, unsigned(e->chunk->Size()));
    ZvCnkWriteEOFCInfo(o + size - kZvChunkHeaderBytes);
    return 1;
}

int ZvChunkArray::ClearAllChunk() {
    while (m_headList) {
        _t_ZvCA_HeadList* h = m_headList;
        m_headList = h->next;
        while (h->first) {
            Entry* e = h->first;
            h->first = e->next;
            if (e->chunk) ZvHeapFree(e->chunk, 0);
            ZvHeapFree(e, 0);
        }
        ZvHeapFree(h, 0);
    }
    if (m_header) ZvHeapFree(m_header, 0);
    m_header = nullptr;
    m_headerSize = 0;
    return 1;
}
