// Builds chunks and chunk lists in memory for tests and fuzz seeds, and copies byte images
// into the memory arena (where archives must lie to be relocated).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"

// One chunk: the tag, `data` behind a header of `headerSize` bytes (extra header bytes zero).
inline std::vector<uint8_t> MakeChunk(const char* tag, const std::vector<uint8_t>& data, uint32_t headerSize = 16) {
    std::vector<uint8_t> c(headerSize + data.size(), 0);
    memcpy(c.data(), tag, 4);
    const uint32_t size = uint32_t(data.size());
    memcpy(c.data() + 4, &size, 4);
    memcpy(c.data() + 8, &headerSize, 4);
    if (!data.empty()) memcpy(c.data() + headerSize, data.data(), data.size());
    return c;
}

inline std::vector<uint8_t> MakeEOFC() { return MakeChunk("EOFC", {}); }

class ChunkListWriter {
public:
    ChunkListWriter& Add(const std::vector<uint8_t>& chunk) {
        m_bytes.insert(m_bytes.end(), chunk.begin(), chunk.end());
        return *this;
    }
    ChunkListWriter& Add(const char* tag, const std::vector<uint8_t>& data) { return Add(MakeChunk(tag, data)); }
    std::vector<uint8_t> Finish() const {
        std::vector<uint8_t> out = m_bytes;
        auto eofc = MakeEOFC();
        out.insert(out.end(), eofc.begin(), eofc.end());
        return out;
    }

private:
    std::vector<uint8_t> m_bytes;
};

// A copy of bytes in the arena, freed with the object.
class ArenaCopy {
public:
    explicit ArenaCopy(const std::vector<uint8_t>& bytes, size_t align = 16) : m_size(bytes.size()) {
        m_data = static_cast<uint8_t*>(ZvArenaAlloc(m_size ? m_size : 1, align));
        if (m_data && m_size) memcpy(m_data, bytes.data(), m_size);
    }
    ~ArenaCopy() { ZvArenaFree(m_data); }
    ArenaCopy(const ArenaCopy&) = delete;
    ArenaCopy& operator=(const ArenaCopy&) = delete;
    uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(m_data, m_data + m_size); }

private:
    uint8_t* m_data;
    size_t m_size;
};
