// Texture essences and the "DDM " pack reader. Packs are outside input: every step of the
// sub-chunk walk stays inside the chunk's data.
#include "scene/qx/ryk_qx_texture.h"

#include <cstring>
#include <new>

#include "qxlib/Util/qxutil.h"
#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_heap.h"

namespace {

// Turns texture chunks into lists of GL textures and answers size queries on them. A single-image
// chunk gives a list of one with its size in two members; a pack gives one entry per counted image
// with the sizes in two heap arrays. Both loaders allocate the list first, upload through
// RykTexUploadDDS and call the base AttachChunkData last, since that sets the type tag which the
// query functions test before they cast. Uploading and releasing textures need a current GL
// context.
constexpr uint32_t kHeadBytes = 8;        // tag and size of a sub-chunk
constexpr uint32_t kDsckImageOffset = 16;  // the image after the sub-chunk head and 8 bytes
constexpr uint32_t kPackCountOffset = 10;

uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

uint16_t Read16(const uint8_t* p) {
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

constexpr uint32_t Tag(const char (&s)[5]) { return ZvTag(s); }

// The 12-byte minimum covers the tag at 0 and the 16-bit count at 10, so callers that get 0 or
// more may also read the size field at 4. A count of 0 is a valid empty pack, distinct from -1.
int PackCount(const void* data, uint32_t size, uint32_t magic) {
    const uint8_t* d = static_cast<const uint8_t*>(data);
    if (!d || size < kPackCountOffset + 2 || Read32(d) != magic) return -1;
    return Read16(d + kPackCountOffset);
}

// A one-entry or n-entry texture list in kernel-heap memory.
bool MakeList(RykEssenceTextureBase* e, int n) {
    e->m_pTexListMemory = RykHeapAlloc(static_cast<unsigned>(qxEstimateTexlistSize(n)), 0);
    if (!e->m_pTexListMemory) return false;
    qxSetUpTexlist(&e->m_pTexList, n, e->m_pTexListMemory);
    return true;
}

}  // namespace

// The name goes into the entry before the upload, so the list's owner can release it even when the
// image is refused. The texture stays bound to GL_TEXTURE_2D on return.
int RykTexUploadDDS(QXS_TEXINFO* info, const void* image, size_t size, uint32_t* width, uint32_t* height) {
    GLuint name = 0;
    qxgGL.GenTextures(1, &name);
    info->texture = name;
    qxgGL.BindTexture(GL_TEXTURE_2D, name);
    const int levels = qxuTexLoadDDSTexImage2D(image, size, width, height);
    if (levels >= 1) {
        // With a mipmap filter, a texture holding just its base level would be incomplete under
        // GL's default level range and would not sample properly, so one level gets plain
        // GL_LINEAR.
        qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
        qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        qxgGL.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
    }
    return levels;
}

RykEssenceTextureBase::RykEssenceTextureBase()
    : m_pTexList(nullptr), m_pTexListMemory(nullptr), m_pWidths(nullptr), m_pHeights(nullptr) {}

RykEssenceTextureBase::~RykEssenceTextureBase() {
    // The textures are released first because the list that names them lives in m_pTexListMemory,
    // which is freed next.
    if (m_pTexList) qxuTexRelease(m_pTexList);
    if (m_pTexListMemory) RykHeapFree(m_pTexListMemory, 0);
    if (m_pWidths) RykHeapFree(m_pWidths, 0);
    if (m_pHeights) RykHeapFree(m_pHeights, 0);
}

unsigned RykEssenceTextureBase::GetMatchingId() { return RykTag("GBIX"); }

int RykEssenceTextureBase::AttachChunkData(RyChunk*) {
    m_type = kRykTypeTexture;
    return 1;
}

unsigned RykEssenceTextureBase::GetTextureSizeW(unsigned i) {
    return m_pWidths && m_pTexList && i < static_cast<unsigned>(m_pTexList->count) ? m_pWidths[i] : 0;
}

unsigned RykEssenceTextureBase::GetTextureSizeH(unsigned i) {
    return m_pWidths && m_pHeights && m_pTexList && i < static_cast<unsigned>(m_pTexList->count) ? m_pHeights[i] : 0;
}

RykEssenceTextureDDS::RykEssenceTextureDDS() : m_width(0), m_height(0) {}

unsigned RykEssenceTextureDDS::GetMatchingId() { return RykTag("DDS "); }

int RykEssenceTextureDDS::AttachChunkData(RyChunk* chunk) {
    if (!MakeList(this, 1)) return 0;
    // A refused image keeps its list entry and GL name; both go with the essence.
    if (RykTexUploadDDS(&m_pTexList->entries[0], chunk->Data(), chunk->dataSize, &m_width, &m_height) < 1) return 0;
    return RykEssenceTextureBase::AttachChunkData(chunk);
}

unsigned RykEssenceTextureDDM::GetMatchingId() { return RykTag("DDM "); }

int RykEssenceTextureDDM::AttachChunkData(RyChunk* chunk) {
    const uint8_t* data = chunk->Data();
    const uint32_t size = chunk->dataSize;
    const int n = smpDdmGetTextureCount(data, size);
    // Zero textures is accepted: the list is empty, both size arrays stay null and the attach
    // still returns 1.
    if (n < 0 || !MakeList(this, n)) return 0;
    if (n > 0) {
        m_pWidths = static_cast<uint32_t*>(RykHeapAlloc(static_cast<unsigned>(4 * n), 0));
        m_pHeights = static_cast<uint32_t*>(RykHeapAlloc(static_cast<unsigned>(4 * n), 0));
        if (!m_pWidths || !m_pHeights) return 0;
        // Cleared because the walk may end before the last entry; the sizes of entries it never
        // reaches then read as 0.
        memset(m_pWidths, 0, 4 * static_cast<size_t>(n));
        memset(m_pHeights, 0, 4 * static_cast<size_t>(n));
    }
    // The result is not tested, so a pack with a refused image or an early end still attaches with
    // the entries it could fill.
    smpDdmLoadMemory(m_pTexList, data, size, m_pWidths, m_pHeights);
    return RykEssenceTextureBase::AttachChunkData(chunk);
}

int smpDdmGetTextureCount(const void* data, uint32_t size) { return PackCount(data, size, Tag("DDM ")); }
int smpPvmGetTextureCount(const void* data, uint32_t size) { return PackCount(data, size, Tag("PVMH")); }

int smpDdmLoadTextureMemoryOne(QXS_TEXINFO* info, const void* sub, uint32_t size, int, uint32_t* width,
                               uint32_t* height) {
    // A sub-chunk too short to hold an image offset is refused before a GL name is made, and the
    // check keeps the subtraction below from wrapping.
    if (size < kDsckImageOffset) return -1;
    const uint8_t* s = static_cast<const uint8_t*>(sub);
    uint32_t w = 0, h = 0;
    const int levels = RykTexUploadDDS(info, s + kDsckImageOffset, size - kDsckImageOffset, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
    return levels >= 1 ? 0 : -1;
}

int smpDdmLoadMemory(QXS_TEXLIST* list, const void* data, uint32_t size, uint32_t* widths, uint32_t* heights) {
    if (smpDdmGetTextureCount(data, size) < 0) return -1;
    const uint8_t* d = static_cast<const uint8_t*>(data);
    const int entries = list ? list->count : 0;
    // The first sub-chunk follows the header by the length stored at 4: a stored 8 starts the walk
    // at 16. Offsets are 64-bit so that a huge stored size cannot wrap back inside the data.
    uint64_t at = kHeadBytes + uint64_t(Read32(d + 4));
    int loaded = 0;
    // The count is read again after each image; the walk also ends at the data's end.
    while (loaded < smpDdmGetTextureCount(data, size) && loaded < entries && at + kHeadBytes <= size) {
        const uint32_t tag = Read32(d + at);
        // A sub-chunk at 16 with a stored size of 40 ends at 16 + 8 + 40 = 64. Each step moves at
        // least the 8 head bytes, so the walk finishes even on zero sizes.
        const uint64_t next = at + kHeadBytes + Read32(d + at + 4);
        if (next > size) break;
        // Sub-chunks with other tags are stepped over without using up a list entry.
        if (tag == Tag("DSCK")) {
            uint32_t w = 0, h = 0;
            smpDdmLoadTextureMemoryOne(&list->entries[loaded], d + at, static_cast<uint32_t>(next - at), 0, &w, &h);
            if (widths) widths[loaded] = w;
            if (heights) heights[loaded] = h;
            // Counts refused images too, so entry i keeps matching the i-th image of the pack.
            ++loaded;
        }
        at = next;
    }
    return 0;
}

RykEssenceBase* SetUpQXTextureDDSInstance(RyChunk*) { return new RykEssenceTextureDDS; }
RykEssenceBase* SetUpQXTextureDDMInstance(RyChunk*) { return new RykEssenceTextureDDM; }
unsigned essenceTexureDDS_GetMatchingID() { return RykTag("DDS "); }
unsigned essenceTexureDDM_GetMatchingID() { return RykTag("DDM "); }

int RykTexGetSurfaceNum(RykEssenceBase* texture) {
    // The tag is what makes the downcast valid; an essence of another type answers 0.
    if (!texture || texture->m_type != kRykTypeTexture) return 0;
    const QXS_TEXLIST* list = static_cast<RykEssenceTextureBase*>(texture)->m_pTexList;
    return list ? list->count : 0;
}

// The call is virtual: a single-image essence returns its width for whatever surface is asked,
// while a pack returns 0 past its count.
unsigned RykTexGetSizeW(RykEssenceBase* texture, unsigned surface) {
    return texture && texture->m_type == kRykTypeTexture
               ? static_cast<RykEssenceTextureBase*>(texture)->GetTextureSizeW(surface)
               : 0;
}

unsigned RykTexGetSizeH(RykEssenceBase* texture, unsigned surface) {
    return texture && texture->m_type == kRykTypeTexture
               ? static_cast<RykEssenceTextureBase*>(texture)->GetTextureSizeH(surface)
               : 0;
}
