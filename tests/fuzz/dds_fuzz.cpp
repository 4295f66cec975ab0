// DDS images from outside: an accepted image must hold every level that will be uploaded,
// each of exactly the bytes GL reads for its size and format; a refused one reports -1.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <vector>

#include "qxlib/Util/qxutil.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/qxwriter/dds_writer.h"

namespace {

void Seeds() {
    const char* codes[] = {"DXT1", "DXT3", "DXT5"};
    for (const char* code : codes) {
        QxDdsSpec s;
        s.width = 32;
        s.height = 8;
        // Six levels are the full chain, 32x8, 16x4, 8x2, 4x1, 2x1 and 1x1, so the last ones are
        // smaller than a 4x4 block.
        s.mipmaps = 6;
        s.fourCC = code;
        ZvFuzzSeed(code, QxWriteDds(s));
    }
    struct Masks {
        uint32_t bits, a, r, g, b;
    };
    const Masks rows[] = {{8, 0, 0xE0, 0x1C, 0x3},           {8, 0xFF, 0, 0, 0},
                          {16, 0, 0xF800, 0x7E0, 0x1F},      {16, 0x8000, 0x7C00, 0x3E0, 0x1F},
                          {16, 0xF000, 0xF00, 0xF0, 0xF},    {32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF},
                          {32, 0xC0000000, 0x3FF00000, 0xFFC00, 0x3FF}, {16, 0xFF00, 0xFF, 0, 0}};
    int n = 0;
    for (const Masks& m : rows) {
        QxDdsSpec s;
        // An odd width shows up row padding: at 16 bits 5x3 is 30 bytes, while rows padded to four
        // bytes would make 36.
        s.width = 5;
        s.height = 3;
        s.mipmaps = 3;
        s.bitCount = m.bits;
        s.alpha = m.a;
        s.red = m.r;
        s.green = m.g;
        s.blue = m.b;
        // One digit numbers the rows, mask0 to mask7 here, so the table can grow to ten rows
        // before names leave the digits.
        const char name[] = {'m', 'a', 's', 'k', static_cast<char>('0' + n++), 0};
        ZvFuzzSeed(name, QxWriteDds(s));
    }
}

volatile uint32_t g_sink;

// Bytes of one pixel of an uncompressed format and type, as GL unpacks it.
uint32_t PixelBytes(uint32_t format, uint32_t type) {
    switch (type) {
        // Byte formats other than luminance-alpha count as one channel; a byte format with more
        // channels would need its own case.
        case GL_UNSIGNED_BYTE: return format == GL_LUMINANCE_ALPHA ? 2 : 1;
        case GL_UNSIGNED_BYTE_3_3_2: return 1;
        case GL_UNSIGNED_INT_8_8_8_8_REV:
        case GL_UNSIGNED_INT_2_10_10_10_REV: return 4;
        // The 16-bit packed types, such as 5_6_5, end here.
        default: return 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    Seeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QXS_DDSINFO info;
    const int levels = qxuDDSParse(&info, data, size);
    if (levels < 0) return 0;
    if (levels != info.levelCount || info.uploadCount > info.levelCount || info.uploadCount < 0) __builtin_trap();
    for (int i = 0; i < info.uploadCount; ++i) {
        const QXS_DDSLEVEL& l = info.level[i];
        uint64_t read;  // what GL takes from this level
        if (info.compressed) {
            const uint64_t block = info.internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 8 : 16;
            // Partial blocks count as whole ones: 32x8 in DXT1 is 8 * 8 * 2 = 128 bytes, and 2x1
            // still takes 8.
            read = block * ((l.width + 3) / 4) * ((l.height + 3) / 4);
        } else {
            read = uint64_t(PixelBytes(info.format, info.type)) * l.width * l.height;
        }
        // The offset is widened before the addition, so a sum past 32 bits can't wrap round and
        // pass the test.
        if (read != l.size || uint64_t(l.offset) + l.size > size) __builtin_trap();
        uint32_t s = 0;
        // Touches each byte of the level, so memory checking sees the whole range; the volatile
        // sink keeps the loop from being removed.
        for (uint32_t k = 0; k < l.size; ++k) s += data[l.offset + k];
        g_sink = g_sink + s;
    }
    return 0;
}
