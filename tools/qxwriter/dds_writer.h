// Writer of DDS texture files: the 128-byte header (magic, flags, size, mipmap
// count, pixel format) and the levels a reader uploads, S3TC blocks or packed pixels.
#pragma once

#include <cstdint>
#include <vector>

struct QxDdsSpec {
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t mipmaps = 0;          // 0: no mipmap count (one level)
    const char* fourCC = nullptr;  // "DXT1", "DXT3", "DXT5", or null for masks
    uint32_t bitCount = 32;
    uint32_t red = 0xFF0000, green = 0xFF00, blue = 0xFF, alpha = 0xFF000000;
    // Every level the mipmap count declares, down to 1 pixel, as texture compressors write them
    // (each compressed level at least one block); else only the levels a reader uploads.
    bool allLevels = false;
};

// Bytes of one level as a reader sizes it (compressed: whole 4x4 blocks; uncompressed: packed
// pixels, the next level starting at a 4-byte boundary).
uint32_t QxDdsLevelBytes(const QxDdsSpec& spec, uint32_t level);
// The levels written: every mipmap level, the compressed chain stopping below 4 pixels after
// its top level (unless allLevels).
uint32_t QxDdsLevelCount(const QxDdsSpec& spec);
// Header and level data: level 0 from `level0` when given (padded or cut to its size), the
// rest a byte pattern.
std::vector<uint8_t> QxWriteDds(const QxDdsSpec& spec, const std::vector<uint8_t>& level0 = {});
// A compressed image as texture compressors write it: `mipmaps` levels (0: no count, one
// level) down to 1 pixel, each at least one block.
std::vector<uint8_t> QxWriteCompressorDds(uint32_t width, uint32_t height, uint32_t mipmaps, const char* fourCC);
