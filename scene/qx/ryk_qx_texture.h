// Texture essences: a texture chunk becomes a QX texture list of GL textures with the size of
// each. Two chunk kinds: one DDS image ("DDS ") and a "DDM " pack of several, whose reader is
// here (smpDdm…). Spangles recognise both by the type tag "TEX ".
#pragma once

#include <cstdint>

#include "qxlib/Texture/qxtexture.h"
#include "scene/kernel/ryk_essence.h"

constexpr uint32_t kRykTypeTexture = ZvTag("TEX ");

class RykEssenceTextureBase : public RykEssenceBase {
public:
    RykEssenceTextureBase();
    ~RykEssenceTextureBase() override;  // releases the GL textures of its list

    unsigned GetMatchingId() override;  // "GBIX"
    int AttachChunkData(RyChunk* chunk) override;  // the tag "TEX ", 1
    virtual unsigned GetTextureSizeW(unsigned i);  // 0 without sizes or past the count
    virtual unsigned GetTextureSizeH(unsigned i);

    QXS_TEXLIST* m_pTexList;
    void* m_pTexListMemory;
    uint32_t* m_pWidths;
    uint32_t* m_pHeights;
};

class RykEssenceTextureDDS : public RykEssenceTextureBase {
public:
    RykEssenceTextureDDS();
    unsigned GetMatchingId() override;  // "DDS "
    // 1, or 0 when the image cannot be uploaded.
    int AttachChunkData(RyChunk* chunk) override;
    unsigned GetTextureSizeW(unsigned) override { return m_width; }
    unsigned GetTextureSizeH(unsigned) override { return m_height; }

    uint32_t m_width;
    uint32_t m_height;
};

class RykEssenceTextureDDM : public RykEssenceTextureBase {
public:
    unsigned GetMatchingId() override;  // "DDM "
    // 1, or 0 when the data is no "DDM " pack or memory runs out.
    int AttachChunkData(RyChunk* chunk) override;
};

RykEssenceBase* SetUpQXTextureDDSInstance(RyChunk* chunk);
RykEssenceBase* SetUpQXTextureDDMInstance(RyChunk* chunk);
unsigned essenceTexureDDS_GetMatchingID();
unsigned essenceTexureDDM_GetMatchingID();

// The pack's texture count, or -1 when it is too short or not a "DDM " pack.
int smpDdmGetTextureCount(const void* data, uint32_t size);
// The 16-bit count of a "PVMH" header, or -1.
int smpPvmGetTextureCount(const void* data, uint32_t size);
// Loads the pack's "DSCK" images into consecutive entries of the list (as many as the list
// and the pack's count allow, the walk bounded by `size`), storing each size into the arrays
// given: 0, or -1 when the data is no "DDM " pack.
int smpDdmLoadMemory(QXS_TEXLIST* list, const void* data, uint32_t size, uint32_t* widths, uint32_t* heights);
// One "DSCK" sub-chunk of `size` bytes into one entry: 0, or -1 when the image is refused.
int smpDdmLoadTextureMemoryOne(QXS_TEXINFO* info, const void* sub, uint32_t size, int unused, uint32_t* width,
                               uint32_t* height);
// Uploads one DDS image into a new GL texture named in the entry; the level count or -1.
int RykTexUploadDDS(QXS_TEXINFO* info, const void* image, size_t size, uint32_t* width, uint32_t* height);

// Kernel queries on texture essences; 0 for none.
int RykTexGetSurfaceNum(RykEssenceBase* texture);
unsigned RykTexGetSizeW(RykEssenceBase* texture, unsigned surface);
unsigned RykTexGetSizeH(RykEssenceBase* texture, unsigned surface);
