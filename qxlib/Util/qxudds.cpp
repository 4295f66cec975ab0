// DDS images: the header read and checked (every level that will be uploaded must lie in the
// image), then S3TC or uncompressed levels uploaded into the bound 2D texture.
#include <cstring>

#include "qxlib/Util/qxutil.h"
#include "qxlib/qxbinchunk.h"
#include "qxlib/qxglproc.h"

namespace {

constexpr size_t kHeaderBytes = 128;  // magic and header; pixel data follow
constexpr uint32_t kFlagMipmapCount = 0x20000;
constexpr uint32_t kPixelFourCC = 0x4;

struct PixelRow {
    uint32_t alpha, red, green, blue;
    uint32_t bytes;  // per pixel, as the GL type reads it
    GLenum internalFormat, format, type;
};

// Searched in order; a row serves only images whose bit count matches its pixel size.
const PixelRow kPixelTable[] = {
    {0, 0xE0, 0x1C, 0x3, 1, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE_3_3_2},
    {0xFF, 0, 0, 0, 1, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE},
    {0, 0xF800, 0x7E0, 0x1F, 2, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {0, 0x7C00, 0x3E0, 0x1F, 2, GL_RGB, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {0x8000, 0x7C00, 0x3E0, 0x1F, 2, GL_RGBA, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {0xF000, 0xF00, 0xF0, 0xF, 2, GL_RGBA, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {0, 0xF00, 0xF0, 0xF, 2, GL_RGB, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {0xFF000000, 0xFF0000, 0xFF00, 0xFF, 4, GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
    {0, 0xFF0000, 0xFF00, 0xFF, 4, GL_RGB, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
    {0xC0000000, 0x3FF00000, 0xFFC00, 0x3FF, 4, GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV},
    {0, 0xFF, 0, 0, 1, GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE},
    {0xFF00, 0xFF, 0, 0, 2, GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
};

inline uint32_t Word(const uint8_t* image, size_t at) {
    uint32_t v;
    std::memcpy(&v, image + at, 4);
    return v;
}

}  // namespace

int qxuDDSParse(QXS_DDSINFO* info, const void* data, size_t size) {
    const uint8_t* image = static_cast<const uint8_t*>(data);
    // Level offsets are 32-bit: a larger image is not one this reader can describe.
    if (!info || !image || size < kHeaderBytes || size > 0xFFFFFFFFu || std::memcmp(image, "DDS ", 4) != 0) return -1;
    std::memset(info, 0, sizeof *info);
    info->height = Word(image, 12);
    info->width = Word(image, 16);
    uint32_t levels = (Word(image, 8) & kFlagMipmapCount) ? Word(image, 28) : 1;
    if (levels == 0) levels = 1;  // no mipmaps but the image itself
    if (levels > kQxDDSMaxLevels) return -1;
    info->levelCount = static_cast<int32_t>(levels);

    uint64_t at = kHeaderBytes;
    if (Word(image, 80) == kPixelFourCC) {
        const uint32_t code = Word(image, 84);
        uint32_t block;
        if (code == qxBinTag("DXT1")) {
            block = 8;
            info->internalFormat = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
        } else if (code == qxBinTag("DXT3")) {
            block = 16;
            info->internalFormat = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        } else if (code == qxBinTag("DXT5")) {
            block = 16;
            info->internalFormat = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        } else {
            return -1;
        }
        info->compressed = 1;
        if (info->width == 0 || info->height == 0) return -1;
        uint32_t i = 0;
        for (; i < levels; ++i) {
            const uint32_t w = info->width >> i, h = info->height >> i;
            // Below one block the chain stops; an image whose top level is that small (texture
            // compressors write a 2 x 2 image as one block) uploads that level alone.
            if (i > 0 && (w < 4 || h < 4)) break;
            // Partial blocks at the right and bottom edges are whole blocks in the file, and GL
            // takes exactly that many bytes.
            const uint64_t bytes = uint64_t(block) * ((h + 3) / 4) * ((w + 3) / 4);
            if (at + bytes > size) return -1;
            info->level[i] = {static_cast<uint32_t>(at), static_cast<uint32_t>(bytes), w, h};
            at += bytes;
        }
        info->uploadCount = static_cast<int32_t>(i);
        return info->levelCount;
    }

    const uint32_t bits = Word(image, 88);
    const uint32_t bpp = bits == 8 ? 1 : bits == 16 ? 2 : bits == 32 ? 4 : 0;
    if (!bpp) return -1;
    const uint32_t r = Word(image, 92), g = Word(image, 96), b = Word(image, 100), a = Word(image, 104);
    const PixelRow* row = nullptr;
    for (const PixelRow& p : kPixelTable) {
        if (p.alpha == a && p.red == r && p.green == g && p.blue == b) {
            row = &p;
            break;
        }
    }
    if (!row || row->bytes != bpp) return -1;
    info->internalFormat = row->internalFormat;
    info->format = row->format;
    info->type = row->type;
    for (uint32_t j = 0; j < levels; ++j) {
        const uint32_t w = info->width >> j ? info->width >> j : 1, h = info->height >> j ? info->height >> j : 1;
        const uint64_t bytes = uint64_t(bpp) * w * h;
        if (at + bytes > size) return -1;
        info->level[j] = {static_cast<uint32_t>(at), static_cast<uint32_t>(bytes), w, h};
        at += (bytes + 3) & ~uint64_t(3);
    }
    info->uploadCount = info->levelCount;
    return info->levelCount;
}

// Rows of uncompressed levels are packed (pitch = width × pixel size), so they are read with
// byte alignment; the caller's unpack alignment is put back afterwards.
int qxuTexLoadDDSTexImage2D(const void* image, size_t size, uint32_t* width, uint32_t* height) {
    QXS_DDSINFO info;
    if (qxuDDSParse(&info, image, size) < 0) return -1;
    if (width) *width = info.width;
    if (height) *height = info.height;
    const uint8_t* base = static_cast<const uint8_t*>(image);
    if (info.compressed) {
        for (int i = 0; i < info.uploadCount; ++i) {
            const QXS_DDSLEVEL& l = info.level[i];
            qxgGL.CompressedTexImage2D(GL_TEXTURE_2D, i, info.internalFormat, static_cast<GLsizei>(l.width),
                                       static_cast<GLsizei>(l.height), 0, static_cast<GLsizei>(l.size), base + l.offset);
        }
        if (info.uploadCount > 0) qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, info.uploadCount - 1);
        return info.levelCount;
    }
    GLint alignment = 4;
    qxgGL.GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    qxgGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int j = 0; j < info.uploadCount; ++j) {
        const QXS_DDSLEVEL& l = info.level[j];
        qxgGL.TexImage2D(GL_TEXTURE_2D, j, static_cast<GLint>(info.internalFormat), static_cast<GLsizei>(l.width),
                         static_cast<GLsizei>(l.height), 0, info.format, info.type, base + l.offset);
    }
    qxgGL.PixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, info.levelCount - 1);
    return info.levelCount;
}
