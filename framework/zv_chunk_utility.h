// The chunk utility: a registry of per-tag plug-ins that prepare loaded chunks for use,
// release what the preparation made, and turn chunks back into their stored form.
#pragma once

#include <cstdint>

#include "framework/zv_base.h"
#include "framework/zv_chunk.h"

class ZvChunkUtility;

// Operations of a plug-in: (chunk, the utility that calls, user pointer, user size); the
// result is not read.
typedef int (*ZvChunkPluginFunc)(ZvChunk* chunk, ZvChunkUtility* utility, void* user, unsigned size);

struct _t_ZvChunkPlugin {
    uint32_t tag;  // tag value
    ZvChunkPluginFunc Initializer;
    ZvChunkPluginFunc Releaser;
    ZvChunkPluginFunc ClrAdrInfo;
};

extern const _t_ZvChunkPlugin gZvCP_EOFC;

class ZvChunkUtility : public ZvBase {
public:
    static constexpr int kBuckets = 5;

    ZvChunkUtility();
    ~ZvChunkUtility() override;

    // Copies the record to the end of its bucket; 0 for null or when no node can be had.
    int PluginAttach(const _t_ZvChunkPlugin* plugin);
    int PluginRemove(uint32_t tag);
    int PluginRemoveAll();
    int PluginAttachDefaults();

    int CnkInitialize(ZvChunk* chunk, void* user, unsigned size);
    int CnkRelease(ZvChunk* chunk, void* user, unsigned size);
    int CnkClrAdrInfo(ZvChunk* chunk, void* user, unsigned size);
    int CnkListInitialize(ZvChunk* list, void* user, unsigned size);
    int CnkListRelease(ZvChunk* list, void* user, unsigned size);
    int CnkListClrAdrInfo(ZvChunk* list, void* user, unsigned size);
    ZvChunk* CnkListGetNext(ZvChunk* chunk);
    unsigned CnkListGetSize(ZvChunk* list);
    ZvChunk* CnkListSearch(ZvChunk* list, uint32_t tag, int n);
    int CnkListCopy(ZvChunk* destination, ZvChunk* source);
    void PluginPrintAllInformation();

private:
    struct Node {
        Node* prev;
        Node* next;
        _t_ZvChunkPlugin plugin;
    };
    enum Op { kInit, kRelease, kClr };

    static bool _isEndOfChunk(const ZvChunk* chunk);
    static uint64_t _chunkGetSize(const ZvChunk* chunk);
    Node* _pluginSearchList(uint32_t tag, int* bucket);
    static int _pluginCopy(_t_ZvChunkPlugin* dst, const _t_ZvChunkPlugin* src);
    int _run(Op op, ZvChunk* chunk, void* user, unsigned size);
    int _runList(Op op, ZvChunk* list, void* user, unsigned size);

    Node* m_bucket[kBuckets];
};
