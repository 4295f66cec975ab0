// Writer of DDS texture files for tests.
#include "tools/qxwriter/dds_writer.h"

#include <cstring>

namespace {

// Builds a DDS image from a fixed 128-byte header followed by its levels, largest first. The level
// count and level size functions drive the writing loop, so a reader that sizes levels by the same
// rules finds them at the same offsets. Header words are copied in host byte order, which matches
// the format on little-endian machines.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); }

uint32_t BlockBytes(const QxDdsSpec& s) { return std::strcmp(s.fourCC, "DXT1") == 0 ? 8 : 16; }

}  // namespace

uint32_t QxDdsLevelBytes(const QxDdsSpec& s, uint32_t level) {
    uint32_t w = s.width >> level, h = s.height >> level;
    w = w ? w : 1;
    h = h ? h : 1;
    // Partial blocks count as whole ones: a 2 x 2 DXT1 level still takes one block of 8 bytes.
    if (s.fourCC) return BlockBytes(s) * ((h + 3) / 4) * ((w + 3) / 4);
    return (s.bitCount / 8) * w * h;
}

uint32_t QxDdsLevelCount(const QxDdsSpec& s) {
    const uint32_t levels = s.mipmaps ? s.mipmaps : 1;
    if (!s.fourCC || s.allLevels) return levels;
    // For 16 x 16 with five mipmaps this counts 16, 8 and 4 and stops before 2, giving 3. The top
    // level counts even if it is smaller than a block.
    uint32_t i = 1;
    while (i < levels && (s.width >> i) >= 4 && (s.height >> i) >= 4) ++i;
    return i;
}

std::vector<uint8_t> QxWriteDds(const QxDdsSpec& s, const std::vector<uint8_t>& level0) {
    std::vector<uint8_t> out(128, 0);
    std::memcpy(out.data(), "DDS ", 4);
    Put32(out, 4, 124);
    Put32(out, 8, 0x1007 | (s.mipmaps ? 0x20000u : 0u));  // caps, height, width, pixel format
    Put32(out, 12, s.height);
    Put32(out, 16, s.width);
    Put32(out, 28, s.mipmaps);
    Put32(out, 76, 32);
    if (s.fourCC) {
        Put32(out, 80, 0x4);
        std::memcpy(out.data() + 84, s.fourCC, 4);
    } else {
        Put32(out, 80, s.alpha ? 0x41u : 0x40u);
        Put32(out, 88, s.bitCount);
        Put32(out, 92, s.red);
        Put32(out, 96, s.green);
        Put32(out, 100, s.blue);
        Put32(out, 104, s.alpha);
    }
    for (uint32_t l = 0; l < QxDdsLevelCount(s); ++l) {
        const uint32_t bytes = QxDdsLevelBytes(s, l);
        const size_t at = out.size();
        out.resize(at + bytes);
        for (uint32_t i = 0; i < bytes; ++i)
            out[at + i] = (l == 0 && i < level0.size()) ? level0[i] : static_cast<uint8_t>((i * 7 + l * 13) & 0xFF);
        // The header is a multiple of four bytes, so rounding the file size also aligns the next
        // level. Rows of 3-byte pixels are where this matters.
        if (!s.fourCC) out.resize((out.size() + 3) & ~size_t(3));
    }
    return out;
}

std::vector<uint8_t> QxWriteCompressorDds(uint32_t width, uint32_t height, uint32_t mipmaps, const char* fourCC) {
    QxDdsSpec s;
    s.width = width;
    s.height = height;
    s.mipmaps = mipmaps;
    s.fourCC = fourCC;
    s.allLevels = true;
    return QxWriteDds(s);
}
