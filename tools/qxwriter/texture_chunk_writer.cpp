// Writers of texture chunks and texture tables.
#include "tools/qxwriter/texture_chunk_writer.h"

#include <cstring>

namespace {

// Assembles texture chunks as byte vectors: Head allocates a zero-filled head with tag and size,
// and the writers patch further fields at fixed offsets or append image bytes. Put32 never grows
// the vector, so the space must already exist, and it stores numbers in host byte order.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); }

std::vector<uint8_t> Head(const char* tag, uint32_t size, size_t bytes) {
    std::vector<uint8_t> out(bytes, 0);
    std::memcpy(out.data(), tag, 4);
    Put32(out, 4, size);
    return out;
}

}  // namespace

std::vector<uint8_t> QxWrapDsck(const std::vector<uint8_t>& dds) {
    // For a 100-byte image the size field is 108 and the chunk 116 bytes long.
    std::vector<uint8_t> out = Head("DSCK", uint32_t(8 + dds.size()), 16);
    out.insert(out.end(), dds.begin(), dds.end());
    return out;
}

std::vector<uint8_t> QxWrapPvrt(const std::vector<uint8_t>& dds) {
    std::vector<uint8_t> out = Head("PVRT", uint32_t(dds.size()), 8);
    out.insert(out.end(), dds.begin(), dds.end());
    return out;
}

std::vector<uint8_t> QxWriteTextureChunk(const std::vector<std::vector<uint8_t>>& images, const char* tag, int count) {
    std::vector<uint8_t> out = Head(tag, 8, 16);
    // A count of 0 or more is stored as given, even when it differs from the number of images; the
    // field keeps only 16 bits.
    const uint16_t n = static_cast<uint16_t>(count < 0 ? int(images.size()) : count);
    std::memcpy(out.data() + 10, &n, 2);
    for (const std::vector<uint8_t>& image : images) {
        out.insert(out.end(), image.begin(), image.end());
        // Rounds the length up to a multiple of 4, so 133 becomes 136 with zero padding.
        out.resize((out.size() + 3) & ~size_t(3));
    }
    return out;
}

std::vector<uint8_t> QxWriteTextureTable(const std::vector<uint32_t>& entries) {
    std::vector<uint8_t> out = Head("QTTB", uint32_t(8 + 4 + 4 * entries.size()), 16 + 4 + 4 * entries.size());
    Put32(out, 8, 16);
    Put32(out, 16, uint32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) Put32(out, 20 + 4 * i, entries[i]);
    return out;
}

std::vector<uint8_t> QxWriteOneTextureChunk(const QxDdsSpec& spec, const std::vector<uint8_t>& level0) {
    return QxWriteTextureChunk({QxWrapDsck(QxWriteDds(spec, level0))});
}
