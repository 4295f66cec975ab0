// DDS upload through the utility layer's checked reading of the header and levels, filters by
// mode, and the QX texture surface.
#include "renderer/qb_qxtexture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "framework/kf_vorn/kf_notify.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_system.h"
#include "renderer/vorn/qb_glproc.h"

namespace {

// Turns DDS data into GL textures and keeps, per surface, the size and a copy of the texture
// information. Data passes through the header skip, then the checked parse, then the level upload,
// and filters are chosen from how many levels were really uploaded. A surface can be set up at
// once, or in two steps: a request that names the shared dummy texture and a later call that
// uploads and swaps in a real name. The reduce threshold, the trilinear default and the dummy's
// name are global to all surfaces. These functions bind GL_TEXTURE_2D and leave the new binding in
// place.
uint32_t g_TexLODReduceThreshold;
// Nonzero makes the mipmap modes chosen in this file blend between two levels instead of taking
// the nearest one.
int g_TexMapDefaultTriLinear;
// 0 while there is no dummy. Many surfaces can carry this name at once, so none of them may delete
// it.
uint32_t gDummyTexName;

constexpr size_t kDsckHead = 16;
constexpr size_t kPvrtHead = 8;

// The two differ by the skipped levels: 10 levels with 2 skipped give last = 7 and processed = 10.
struct Upload {
    int last;       // index of the last level uploaded, -1 when refused
    int processed;  // levels processed (uploaded or skipped)
};

// Works on the texture bound to GL_TEXTURE_2D, so the caller binds first.
Upload LoadLevels(const uint8_t* dds, size_t size, int subImage) {
    QXS_DDSINFO info;
    // Nothing to upload would leave a texture without image and a maximum level of -1.
    if (qxuDDSParse(&info, dds, size) < 0 || info.uploadCount < 1) return {-1, 0};
    const int count = info.uploadCount;
    int skipped = 0;
    GLint alignment = 4;
    if (!info.compressed) {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        // With GL's default alignment of 4, a row of five 3-byte pixels would be read as 16 bytes
        // instead of 15 and each following row would shift. The previous value is put back after
        // the loop.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows are packed
    }
    for (int i = 0; i < count; ++i) {
        const QXS_DDSLEVEL& l = info.level[i];
        // A threshold of 0 drops nothing. The last level is kept whatever its size, so at least
        // one image is uploaded.
        if (g_TexLODReduceThreshold && l.size > g_TexLODReduceThreshold && i != count - 1) {
            ++skipped;
            continue;
        }
        // Closes the gap left by skipped levels: if source levels 0 and 1 are dropped, source
        // level 2 becomes GL level 0.
        const GLint level = i - skipped;
        const GLsizei w = GLsizei(l.width), h = GLsizei(l.height);
        const uint8_t* p = dds + l.offset;
        if (info.compressed) {
            // Sub-image uploads need storage of the same size and format in place. A reduce
            // threshold changed since the first upload would renumber the levels and make them
            // miss it.
            if (subImage)
                QbGLCompressedTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, info.internalFormat, GLsizei(l.size), p);
            else
                qxgGL.CompressedTexImage2D(GL_TEXTURE_2D, level, info.internalFormat, w, h, 0, GLsizei(l.size), p);
        } else if (subImage) {
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, info.format, info.type, p);
        } else {
            glTexImage2D(GL_TEXTURE_2D, level, GLint(info.internalFormat), w, h, 0, info.format, info.type, p);
        }
    }
    if (!info.compressed) glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    const int last = count - skipped - 1;
    // GL's default maximum level is 1000; without this a chain that stops before 1x1 would be
    // incomplete and could not be sampled with a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, last);
    return {last, count};
}

// A mode of one or two levels has no mipmaps to filter between.
int MipmapMode(int mode) {
    // Added to the chosen mode: mode 6 (linear, anisotropy 2) becomes 7, or 8 with the trilinear
    // default on. Modes that already use mipmaps pass through unchanged.
    const int tri = g_TexMapDefaultTriLinear ? 1 : 0;
    switch (mode) {
        case 0: return 2;
        case 1: return 4 + tri;
        case 6: return 7 + tri;
        case 9: return 10 + tri;
        case 12: return 13 + tri;
        default: return mode;
    }
}

void ApplyFilters(int mode, int magMode) {
    const QbQxTexFilter f = QbQxTexFilterOfMode(mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(f.minFilter));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, f.anisotropy);
    // A negative magnification mode means linear; of the others, 1 is linear and the rest are
    // nearest.
    if (magMode < 0) magMode = 1;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magMode == 1 ? GL_LINEAR : GL_NEAREST);
}

// Copies the bytes because `p` may not be aligned for a 32-bit read, for instance behind a head.
uint32_t Word(const uint8_t* p, size_t at) {
    uint32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}

// Zeroes bytes 4 to 15 of the information and leaves the first four as they were.
void ClearWords(QXS_TEXINFO* info) { std::memset(reinterpret_cast<uint8_t*>(info) + 4, 0, 12); }

}  // namespace

// Each size test comes before its comparison, so short data is never read past its end. A "PVRT"
// block of 1000 bytes gives p + 8 and 992 DDS bytes.
const uint8_t* QbQxSkipTexSurfaceHeader(const void* data, size_t size, size_t* ddsSize) {
    const auto* p = static_cast<const uint8_t*>(data);
    size_t head = 0;
    if (p && size >= 4 && std::memcmp(p, "DDS ", 4) == 0) {
        head = 0;
    } else if (p && size >= kDsckHead && std::memcmp(p, "DSCK", 4) == 0) {
        head = kDsckHead;
    } else if (p && size >= kPvrtHead && std::memcmp(p, "PVRT", 4) == 0) {
        head = kPvrtHead;
    } else {
        KfNotify(3, 8);
        if (ddsSize) *ddsSize = 0;
        return nullptr;
    }
    if (ddsSize) *ddsSize = size - head;
    return p + head;
}

int QbQxTexLoadDDSTexImage2D(const void* dds, size_t size, int subImage) {
    return LoadLevels(static_cast<const uint8_t*>(dds), size, subImage).last;
}

// Sized by the same checked reading the upload uses, so a copy of this many bytes holds every
// level the upload reads.
uint32_t QbQxGetDDSSize(const void* dds, size_t size) {
    QXS_DDSINFO info;
    if (qxuDDSParse(&info, dds, size) < 0) return 0;
    // The DDS magic and header take 4 + 124 bytes. The sum is kept in 64 bits so that a total
    // beyond 32 bits is noticed and answered with 0 instead of wrapping.
    uint64_t total = 128;
    // Uncompressed levels are rounded up to a multiple of four, so 15 bytes count as 16;
    // compressed levels count as they are.
    for (int i = 0; i < info.uploadCount; ++i)
        total += info.compressed ? info.level[i].size : (uint64_t(info.level[i].size) + 3) & ~uint64_t(3);
    return total > 0xFFFFFFFFu ? 0 : uint32_t(total);
}

// Compared with the byte size of a single level, not of the whole texture, and read at upload
// time: textures already made keep their levels.
void QbQxSetTextureReduceThreshold(uint32_t bytes) { g_TexLODReduceThreshold = bytes; }
uint32_t QbQxGetTextureReduceThreshold() { return g_TexLODReduceThreshold; }
void QbQxSetTexMapDefaultTriLinear(int on) { g_TexMapDefaultTriLinear = on; }
int QbQxGetTexMapDefaultTriLinear() { return g_TexMapDefaultTriLinear; }

uint32_t QbQxGenerateDummyTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // A filter without mipmaps, so the dummy never depends on further levels. No image is given to
    // it here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
    gDummyTexName = name;
    return name;
}

int QbQxReleaseDummyTexture() {
    if (gDummyTexName) {
        const GLuint name = gDummyTexName;
        glDeleteTextures(1, &name);
    }
    // Cleanup recognises the dummy by this name, so surfaces still showing it should be cleaned up
    // before it is released.
    gDummyTexName = 0;
    return 1;
}

uint32_t QbQxGetDummyTexture() { return gDummyTexName; }

// Modes 0 to 5 have no anisotropy; after them come groups of three (linear, nearest mipmap,
// trilinear) at 2, 4 and 8, so mode 10 is the nearest-mipmap one at 4. Modes above 14 fall back to
// nearest.
QbQxTexFilter QbQxTexFilterOfMode(int mode) {
    if (mode < 0) mode = 1;
    switch (mode) {
        case 0: return {GL_NEAREST, 1.0f};
        case 1: return {GL_LINEAR, 1.0f};
        case 2: return {GL_NEAREST_MIPMAP_NEAREST, 1.0f};
        case 3: return {GL_NEAREST_MIPMAP_LINEAR, 1.0f};
        case 4: return {GL_LINEAR_MIPMAP_NEAREST, 1.0f};
        case 5: return {GL_LINEAR_MIPMAP_LINEAR, 1.0f};
        case 6: return {GL_LINEAR, 2.0f};
        case 7: return {GL_LINEAR_MIPMAP_NEAREST, 2.0f};
        case 8: return {GL_LINEAR_MIPMAP_LINEAR, 2.0f};
        case 9: return {GL_LINEAR, 4.0f};
        case 10: return {GL_LINEAR_MIPMAP_NEAREST, 4.0f};
        case 11: return {GL_LINEAR_MIPMAP_LINEAR, 4.0f};
        case 12: return {GL_LINEAR, 8.0f};
        case 13: return {GL_LINEAR_MIPMAP_NEAREST, 8.0f};
        case 14: return {GL_LINEAR_MIPMAP_LINEAR, 8.0f};
        default: return {GL_NEAREST, 1.0f};
    }
}

// ---- surface --------------------------------------------------------------------------------

int QbQxTextureSurface::Setup(const void* data, size_t size, QXS_TEXINFO* info, int mode, int magMode) {
    size_t ddsSize = 0;
    const uint8_t* dds = QbQxSkipTexSurfaceHeader(data, size, &ddsSize);
    if (!dds) return 0;
    QXS_DDSINFO parsed;
    // An image the upload would refuse makes no texture: the caller takes its failure path.
    if (qxuDDSParse(&parsed, dds, ddsSize) < 0) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    info->texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    const Upload u = LoadLevels(dds, ddsSize, 0);
    // The name was already generated and written to `info`, so both are undone here; the surface's
    // own fields have not been touched yet.
    if (u.last < 0) {
        glDeleteTextures(1, &name);
        info->texture = 0;
        return 0;
    }
    // last + 1 is the number of levels uploaded. With three or more, mode 1 becomes 4 or 5; with
    // one or two the mode stays as asked.
    if (u.last + 1 > 2) mode = MipmapMode(mode);
    ApplyFilters(mode, magMode);
    ClearWords(info);
    m_width = parsed.width;
    m_height = parsed.height;
    SetTextureInfo(info);
    return 1;
}

// Makes a texture name with filters but no image; width and height are just recorded.
int QbQxTextureSurface::SetupNullTexture(QXS_TEXINFO* info, uint32_t width, uint32_t height, int mode, int magMode) {
    GLuint name = 0;
    glGenTextures(1, &name);
    info->texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    // There are no levels to filter between, so mipmap modes are reduced to their base filter:
    // mode 5 gives linear, mode 3 nearest.
    const bool linear = mode == 1 || (mode >= 4 && mode <= 14);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, QbQxTexFilterOfMode(mode).anisotropy);
    if (magMode < 0) magMode = 1;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magMode == 1 ? GL_LINEAR : GL_NEAREST);
    ClearWords(info);
    m_width = width;
    m_height = height;
    SetTextureInfo(info);
    return 1;
}

// Makes no GL calls. The data is parsed now, so a bad image is refused at the request and the size
// is known before the upload.
int QbQxTextureSurface::SetupReq(const void* data, size_t size, QXS_TEXINFO* info) {
    size_t ddsSize = 0;
    const uint8_t* dds = QbQxSkipTexSurfaceHeader(data, size, &ddsSize);
    QXS_DDSINFO parsed;
    if (!dds || qxuDDSParse(&parsed, dds, ddsSize) < 0) return 0;
    info->texture = gDummyTexName;
    ClearWords(info);
    m_width = parsed.width;
    m_height = parsed.height;
    SetTextureInfo(info);
    return 1;
}

// Needs the information stored by SetupReq and is handed the surface data again, since the surface
// keeps no pointer to it.
int QbQxTextureSurface::SetupExec(const void* data, size_t size) {
    size_t ddsSize = 0;
    const uint8_t* dds = QbQxSkipTexSurfaceHeader(data, size, &ddsSize);
    if (!dds || !m_info) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    // Replaces the dummy's name in the surface's own copy. The structure passed to SetupReq is not
    // updated, so read the new name through GetTextureInfo.
    m_info->texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    const Upload u = LoadLevels(dds, ddsSize, 0);
    if (u.last >= 0) {
        // The request carried no filter mode, so it is chosen here: one or two levels give linear,
        // more give 4, or 5 with the trilinear default on.
        const int mode = u.last + 1 <= 2 ? 1 : (g_TexMapDefaultTriLinear ? 5 : 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(QbQxTexFilterOfMode(mode).minFilter));
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        ClearWords(m_info);
    }
    m_width = Word(dds, 16);
    m_height = Word(dds, 12);
    return 1;
}

// Overwrites the image of the texture named by `info`, keeping its name and filters, so the new
// data must match the old in size and format. m_info is tested but not changed.
int QbQxTextureSurface::Reload(const void* data, size_t size, const QXS_TEXINFO* info) {
    if (!m_info || !info) return 0;
    size_t ddsSize = 0;
    const uint8_t* dds = QbQxSkipTexSurfaceHeader(data, size, &ddsSize);
    if (!dds) return 0;
    glBindTexture(GL_TEXTURE_2D, info->texture);
    LoadLevels(dds, ddsSize, 1);
    return 1;
}

void QbQxTextureSurface::SetTextureInfo(const QXS_TEXINFO* info) {
    // Allocated on the first call and reused afterwards; the surface owns this copy, and the
    // caller keeps its own structure.
    if (!m_info) m_info = static_cast<QXS_TEXINFO*>(QbSystemHeapAlloc(sizeof(QXS_TEXINFO)));
    if (m_info) std::memcpy(m_info, info, sizeof *m_info);
}

void QbQxTextureSurface::Cleanup() {
    if (m_info) {
        // The surface owns the texture it names, except the shared dummy, which other pending
        // surfaces may still show.
        if (m_info->texture && m_info->texture != gDummyTexName) {
            const GLuint name = m_info->texture;
            glDeleteTextures(1, &name);
        }
        QbSystemHeapFree(m_info);
    }
    // Makes a second call harmless, which matters because the destructor calls Cleanup again.
    m_info = nullptr;
    m_width = m_height = 0;
}
