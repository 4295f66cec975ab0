// The lowest texture layer: one GL texture made from DDS data (plain, or behind a "DSCK" or
// "PVRT" head), its size and its QX texture information; the upload of every mip level with
// the reduce threshold; sizes of DDS data; filters from a texture filter mode; the dummy
// texture pending uploads show.
#pragma once

#include <cstddef>
#include <cstdint>

struct QXS_TEXINFO;

// The DDS start inside surface data of `size` bytes, and the DDS bytes behind it; null (and
// 0) for data of another kind.
const uint8_t* QbQxSkipTexSurfaceHeader(const void* data, size_t size, size_t* ddsSize);
// Uploads the levels of a DDS image of `size` bytes into the bound 2D texture: the index of the
// last level uploaded, or -1 for an image that is not checked out (format, or a level outside
// the size). Levels above the reduce threshold are dropped, the last one always kept.
int QbQxTexLoadDDSTexImage2D(const void* dds, size_t size, int subImage);
// 128 and every level's bytes as the upload reads them; 0 for an image that is not understood.
uint32_t QbQxGetDDSSize(const void* dds, size_t size);

void QbQxSetTextureReduceThreshold(uint32_t bytes);
uint32_t QbQxGetTextureReduceThreshold();
void QbQxSetTexMapDefaultTriLinear(int on);
int QbQxGetTexMapDefaultTriLinear();
uint32_t QbQxGenerateDummyTexture();
int QbQxReleaseDummyTexture();
uint32_t QbQxGetDummyTexture();

// Minification filter and anisotropy of a filter mode (negative: 1).
struct QbQxTexFilter {
    uint32_t minFilter;
    float anisotropy;
};
QbQxTexFilter QbQxTexFilterOfMode(int mode);

class QbQxTextureSurface {
public:
    QbQxTextureSurface() : m_info(nullptr), m_width(0), m_height(0) {}
    ~QbQxTextureSurface() { Cleanup(); }
    QbQxTextureSurface(const QbQxTextureSurface&) = delete;
    QbQxTextureSurface& operator=(const QbQxTextureSurface&) = delete;

    // A texture from surface data of `size` bytes: 1, or 0 for data that is not an image this
    // layer uploads (nothing is kept then).
    int Setup(const void* data, size_t size, QXS_TEXINFO* info, int mode, int magMode);
    int SetupNullTexture(QXS_TEXINFO* info, uint32_t width, uint32_t height, int mode, int magMode);
    // Deferred: the info names the dummy texture until SetupExec uploads.
    int SetupReq(const void* data, size_t size, QXS_TEXINFO* info);
    int SetupExec(const void* data, size_t size);
    int Reload(const void* data, size_t size, const QXS_TEXINFO* info);
    void SetTextureInfo(const QXS_TEXINFO* info);
    QXS_TEXINFO* GetTextureInfo() const { return m_info; }
    void Cleanup();
    int SendTexture() { return 0; }
    int SetTexture() { return 0; }
    int ModifyLocalAddress() { return 0; }

    QXS_TEXINFO* m_info;
    uint32_t m_width;
    uint32_t m_height;
};
