// Data containers.
#include "game/core/data_container.h"

#include "framework/zv_chunk.h"

// Marks a plain-data chunk done as soon as the base container accepts it, then serves its payload
// through the header.
CDataContainer::CDataContainer(const void* chunk, uint32_t size) : QbContainer(chunk, size) {
    m_type = kDataContainerTag;
    if (Failed()) return;
    m_delayCount = 1;
    m_dataKind = kQbDataKindQx;
    m_status |= kZvStatusDone;
}

void* CDataContainer::GetData() const {
    if (!m_chunk) return nullptr;
    ZvChunk* c = static_cast<ZvChunk*>(m_chunk);
    // A header claiming more bytes than the chunk holds gives no data, matching the size of 0
    // below.
    return c->headerSize <= m_chunkSize ? c->Data() : nullptr;
}

uint32_t CDataContainer::GetDataSize() const {
    if (!m_chunk) return 0;
    const ZvChunk* c = static_cast<const ZvChunk*>(m_chunk);
    return c->headerSize <= m_chunkSize ? c->dataSize : 0;
}
