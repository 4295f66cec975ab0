// A data-bank entry that is plain data (collision meshes, effect data, sprite data, cue
// sheets): a renderer container over a copy of its chunk, whose data the caller reads.
#pragma once

#include <cstdint>

#include "renderer/qb_container.h"

constexpr uint32_t kDataContainerTag = ZvTag("DCNT");

class CDataContainer : public QbContainer {
public:
    // From the whole chunk (header and data) of `size` bytes.
    CDataContainer(const void* chunk, uint32_t size);
    ~CDataContainer() override {}

    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    // The chunk's data (behind its header), or none without a chunk.
    void* GetData() const;
    uint32_t GetDataSize() const;
};
