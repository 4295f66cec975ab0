// Plug-in buckets of the chunk utility and its list walkers.
#include "framework/zv_chunk_utility.h"

#include <cstdio>

#include "framework/zv_heap.h"
#include "framework/zv_mem.h"

const _t_ZvChunkPlugin gZvCP_EOFC = {kZvChunkTagEOFC, nullptr, nullptr, nullptr};

ZvChunkUtility::ZvChunkUtility() {
    for (Node*& b : m_bucket) b = nullptr;
    PluginAttach(&gZvCP_EOFC);
}

ZvChunkUtility::~ZvChunkUtility() { PluginRemoveAll(); }

bool ZvChunkUtility::_isEndOfChunk(const ZvChunk* chunk) { return _zvChunkIsEOFC(chunk); }

uint64_t ZvChunkUtility::_chunkGetSize(const ZvChunk* chunk) { return chunk->Size(); }

int ZvChunkUtility::_pluginCopy(_t_ZvChunkPlugin* dst, const _t_ZvChunkPlugin* src) {
    if (!dst || !src) return 0;
    *dst = *src;
    return 1;
}

ZvChunkUtility::Node* ZvChunkUtility::_pluginSearchList(uint32_t tag, int* bucket) {
    for (int b = 0; b < kBuckets; ++b) {
        for (Node* n = m_bucket[b]; n; n = n->next) {
            if (n->plugin.tag != tag) continue;
            if (bucket) *bucket = b;
            return n;
        }
    }
    return nullptr;
}

int ZvChunkUtility::PluginAttach(const _t_ZvChunkPlugin* plugin) {
    if (!plugin) return 0;
    Node* node = static_cast<Node*>(ZvHeapAlloc(sizeof(Node), 0));
    if (!node) return 0;
    _pluginCopy(&node->plugin, plugin);
    node->next = nullptr;
    Node** link = &m_bucket[plugin->tag % kBuckets];
    Node* last = nullptr;
    while (*link) {
        last = *link;
        link = &last->next;
    }
    node->prev = last;
    *link = node;
    return 1;
}

int ZvChunkUtility::PluginRemove(uint32_t tag) {
    int b = 0;
    Node* n = _pluginSearchList(tag, &b);
    if (!n) return 0;
    if (n->prev) n->prev->next = n->next;
    else m_bucket[b] = n->next;
    if (n->next) n->next->prev = n->prev;
    ZvHeapFree(n, 0);
    return 1;
}

int ZvChunkUtility::PluginRemoveAll() {
    for (Node*& b : m_bucket) {
        while (b) {
            Node* next = b->next;
            ZvHeapFree(b, 0);
            b = next;
        }
    }
    return 1;
}

int ZvChunkUtility::PluginAttachDefaults() { return 1; }

int ZvChunkUtility::_run(Op op, ZvChunk* chunk, void* user, unsigned size) {
    if (!chunk) return 0;
    Node* n = _pluginSearchList(chunk->Tag(), nullptr);
    if (!n) return 1;
    ZvChunkPluginFunc f = op == kInit ? n->plugin.Initializer : op == kRelease ? n->plugin.Releaser : n->plugin.ClrAdrInfo;
    if (f) f(chunk, this, user, size);
    return 1;
}

int ZvChunkUtility::_runList(Op op, ZvChunk* list, void* user, unsigned size) {
    if (!list) return 0;
    for (ZvChunk* c = list; c && !_isEndOfChunk(c); c = _zvChunkNext(c)) _run(op, c, user, size);
    return 1;
}

int ZvChunkUtility::CnkInitialize(ZvChunk* chunk, void* user, unsigned size) { return _run(kInit, chunk, user, size); }
int ZvChunkUtility::CnkRelease(ZvChunk* chunk, void* user, unsigned size) { return _run(kRelease, chunk, user, size); }
int ZvChunkUtility::CnkClrAdrInfo(ZvChunk* chunk, void* user, unsigned size) { return _run(kClr, chunk, user, size); }
int ZvChunkUtility::CnkListInitialize(ZvChunk* list, void* user, unsigned size) {
    return _runList(kInit, list, user, size);
}
int ZvChunkUtility::CnkListRelease(ZvChunk* list, void* user, unsigned size) {
    return _runList(kRelease, list, user, size);
}
int ZvChunkUtility::CnkListClrAdrInfo(ZvChunk* list, void* user, unsigned size) {
    return _runList(kClr, list, user, size);
}

ZvChunk* ZvChunkUtility::CnkListGetNext(ZvChunk* chunk) {
    if (_isEndOfChunk(chunk)) return nullptr;  // nothing of the list lies behind its terminator
    ZvChunk* next = _zvChunkNext(chunk);
    return next && !_isEndOfChunk(next) ? next : nullptr;
}

unsigned ZvChunkUtility::CnkListGetSize(ZvChunk* list) {
    if (!list) return 0;
    uint64_t size = 0;
    ZvChunk* c = list;
    for (; c && !_isEndOfChunk(c); c = _zvChunkNext(c)) size += _chunkGetSize(c);
    return c ? unsigned(size + kZvChunkHeaderBytes) : 0;
}

ZvChunk* ZvChunkUtility::CnkListSearch(ZvChunk* list, uint32_t tag, int n) {
    for (ZvChunk* c = list; c && !_isEndOfChunk(c); c = _zvChunkNext(c)) {
        if (c->Tag() != tag) continue;
        if (n == 0) return c;
        if (n > 0) --n;
    }
    return nullptr;
}

int ZvChunkUtility::CnkListCopy(ZvChunk* destination, ZvChunk* source) {
    if (!destination || !source) return 0;
    CnkListClrAdrInfo(source, nullptr, 0);
    ZvMemCopy32(destination, source, CnkListGetSize(source));
    CnkListInitialize(source, nullptr, 0);
    return 1;
}

void ZvChunkUtility::PluginPrintAllInformation() {
    printf("//***** ZvChunkUtility Debug Informations. *****//\n");
    for (int b = 0; b < kBuckets; ++b) {
        printf("Hash list No.%d\n", b);
        for (Node* n = m_bucket[b]; n; n = n->next) {
            uint32_t t = n->plugin.tag;
            printf("\tTag         : %c%c%c%c\n", char(t >> 24), char(t >> 16), char(t >> 8), char(t));
            printf("\tInitializer : %s\n", n->plugin.Initializer ? "Exist" : "Not found");
            printf("\tReleaser    : %s\n", n->plugin.Releaser ? "Exist" : "Not found");
            printf("\tClrAdrInfo  : %s\n", n->plugin.ClrAdrInfo ? "Exist" : "Not found");
            printf("\n");
        }
    }
}
