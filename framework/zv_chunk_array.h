// ZvChunkArray, the builder that writes "ZVCA" chunk archives: attach chunks to numbered
// head lists, ask GetSize, provide an area of that size with AttachOutAdr, then Out.
#pragma once

#include <cstdint>

#include "framework/zv_base.h"
#include "framework/zv_chunk.h"

class ZvChunkArray : public ZvBase {
public:
    ZvChunkArray();
    ~ZvChunkArray() override;

    // Makes head lists 0 to `list` exist and appends a copy of the chunk (header and data),
    // or an empty entry for null. 0 when memory for the entry or the copy runs out.
    int AttachChunk(const ZvChunk* chunk, unsigned list);
    // Makes head lists 0 to `list` exist without adding entries (a list may stay empty).
    int AttachHeadList(unsigned list);
    // Replaces the user header by a copy; 0 for null, size 0 or a size not in whole words.
    int AttachHeaderData(const void* data, unsigned size);
    int SetPaddingSize(unsigned size);
    unsigned GetSize();
    int AttachOutAdr(void* address);
    int Out();
    int ClearAllChunk();
    int PrintAllInformation() { return 1; }

private:
    struct Entry {
        Entry* next;
        ZvChunk* chunk;   // private copy, null for an empty entry
        uint32_t offset;  // output information
    };
    struct _t_ZvCA_HeadList {
        _t_ZvCA_HeadList* next;
        Entry* first;
        Entry* last;
        uint32_t arrayOffset;  // output information
        uint32_t count;
    };

    uint64_t _getSizePadding(uint64_t size) const;
    int _makeEnoughHeadList(unsigned list);
    unsigned _getNumHeadList() const;
    unsigned _getNumChunkInHeadList(const _t_ZvCA_HeadList* list) const;
    unsigned _getNumChunkAll() const;
    uint64_t _getSizeHeaderInfo() const;
    void _makeOutputInfo();
    uint64_t _getSize() const;

    int m_valid;
    _t_ZvCA_HeadList* m_headList;
    uint8_t* m_outAdr;
    uint8_t* m_header;
    unsigned m_headerSize;
    unsigned m_padding;
};
