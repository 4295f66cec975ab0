// Textures: GL texture units (from DDS images, or render targets by format code) owned by the
// one texture system, which can defer uploads to one unit per server call; texture containers
// (the textures of a texture chunk, bound as the QX texture list) and texture surfaces (one
// unit each). Texture data is outside input: every image, chunk step and table offset is
// checked against the size that was loaded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/zv_base.h"
#include "qxlib/Texture/qxtexture.h"
#include "renderer/qb_container.h"

class ZvHeap;
struct ZvHeapStatus;
class QbQxTextureSurface;
class QbTextureSystem;

constexpr uint32_t kQbTagTextureSystem = ZvTag("QTXS");
constexpr uint32_t kQbTagTextureUnit = ZvTag("QTXU");
constexpr uint32_t kQbTagTexture = ZvTag("QTEX");
constexpr uint32_t kQbTagTextureSurface = ZvTag("QTSF");
constexpr uint32_t kQbUnitMade = 1u << 12;

// Format codes of the size-and-format units (top byte).
constexpr uint32_t kQbTexColorTarget = 0xF5000000;
constexpr uint32_t kQbTexDepthCompareTarget = 0xF6000000;
constexpr uint32_t kQbTexDepthTarget = 0xF7000000;
constexpr uint32_t kQbTexNameOnly = 0xF2000000;
constexpr uint32_t kQbTexNone = 0xF3000000;

class QbTextureUnit : public ZvBase {
public:
    // From an image chunk ("DDS ", "DSCK", "PVRT") of at most `size` bytes.
    QbTextureUnit(QbTextureSystem* system, const void* image, size_t size, QXS_TEXINFO* info, unsigned flags = 0);
    // By format code; other codes take `image` as a DDS image of `size` bytes.
    QbTextureUnit(QbTextureSystem* system, QXS_TEXINFO* info, unsigned width, unsigned height, unsigned format,
                  const void* image = nullptr, size_t size = 0);
    ~QbTextureUnit() override;
    QbTextureUnit(const QbTextureUnit&) = delete;
    QbTextureUnit& operator=(const QbTextureUnit&) = delete;

    int ExecLoad();
    // Finishes a pending upload, hands the texture information out, and replaces the levels
    // with those of `image`.
    int _reload(QXS_TEXINFO* info, const void* image, size_t size);
    const QXS_TEXINFO* _getTexInfo() const;
    uint32_t _getWidth() const;
    uint32_t _getHeight() const;
    int _setup(unsigned) const { return 1; }
    bool Made() const { return (m_status & kQbUnitMade) != 0; }
    bool Failed() const { return (m_status & kZvStatusError) != 0; }

    void _addManage();
    void _removeManage();
    void _addLoad();
    void _removeLoad();
    void _loaded();

    QbQxTextureSurface* m_surface;
    QbTextureUnit* m_nextManage;
    QbTextureUnit* m_prevManage;
    int32_t m_refs;
    QbTextureSystem* m_system;
    uint32_t m_format;
    const void* m_pending;
    size_t m_pendingSize;
    uint32_t m_pendingOwned;  // the pending image is this unit's copy
    uint32_t m_uploaded;
    QbTextureUnit* m_nextLoad;
    QbTextureUnit* m_prevLoad;

private:
    void _initParam();
    int _setDDSTexture(const void* image, size_t size, QXS_TEXINFO* info);
};

class QbTextureSystem : public ZvBase {
public:
    explicit QbTextureSystem(ZvHeap* heap);
    ~QbTextureSystem() override;

    QbTextureUnit* _getTextureUnit(unsigned n) const;
    void* _allocTextureBuffer(unsigned size);
    void _freeTextureBuffer(void* p);

    ZvHeap* m_heap;
    QbTextureUnit* m_managed;
    int32_t m_unitCount;
    QbTextureUnit* m_loaded;
    QbTextureUnit* m_pendingHead;
    QbTextureUnit* m_pendingTail;
    uint32_t m_loadBackGround;
    uint32_t m_loadBackGroundCopy;
};

int _qbTextureSystemOpenLibrary();
int _qbTextureSystemCloseLibrary();
int _qbTextureSystemInitQXGL(ZvHeap* heap, int textureCount);
int _qbTextureSystemFinishQXGL();
int _qbTextureSystemGetTextureCount();
QbTextureUnit* _qbTextureSystemGetTextureUnit(unsigned n);
QbTextureSystem* _qbTextureSystemGet();

void QbTextureSystemSetLoadBackGroundEnable(uint32_t value);
uint32_t QbTextureSystemGetLoadBackGroundEnable();
void QbTextureSystemSetLoadBackGroundCopy(uint32_t value);
uint32_t QbTextureSystemGetLoadBackGroundCopy();
// Uploads the oldest pending unit (whatever the enable flag); 1 when a system exists.
int QbTextureSystemServerExecute();
int QbTextureSystemGetServerBusy();
int QbTextureSystemLoadBackGroundFlush();
ZvHeap* QbTextureSystemHeapGet();
void* QbTextureSystemHeapAlloc(unsigned size);
void QbTextureSystemHeapFree(void* p);
int QbTextureSystemGetHeapStatus(ZvHeapStatus* status);
int QbTextureSystemCollectGarbage();

// The images of a texture chunk read inside its loaded size: the texture count from the head,
// then each image's place and extent in turn.
class QbTextureChunkWalk {
public:
    QbTextureChunkWalk(const void* chunk, unsigned size);
    // -1 for data that is not a texture chunk (or has no first image); 0 for an empty one.
    int Count() const { return m_count; }
    // The next image; false when the chunk ends before it does.
    bool Next(const uint8_t** image, size_t* extent);

private:
    const uint8_t* m_data;
    uint64_t m_size;
    uint64_t m_at;
    int m_count;
};

// A "QTTB" table of `size` bytes: its entry count and its entries; 0 when the table or its
// entries lie outside the size.
int QbTextureTableRead(const void* table, unsigned size, uint32_t* count, const uint8_t** entries);

class QbTextureSurface;

class QbTexture : public QbContainer {
public:
    // The textures of a texture chunk ("DDM ", "PVMH", "GBIX", or one image) of `size` bytes.
    QbTexture(const void* chunk, unsigned size, unsigned flags = 0);
    // Units named by a "QTTB" table of `size` bytes, in the base and in an array of containers.
    QbTexture(const void* table, unsigned size, QbTexture* base, QbTexture* const* containers, int containerCount);
    // The units of surfaces, in order.
    QbTexture(const QbTextureSurface* const* surfaces, int count);
    ~QbTexture() override;

    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    // The list as the QX library's current texture list (uploaded units' names copied in until
    // all are there).
    int _setup(unsigned flags);
    int _setupNum(int, int) { return 1; }
    // List entry `index`, or null outside 0 .. count - 1.
    QXS_TEXINFO* GetTextureInfo(int index);
    int ChangeTextureBySurface(QbTextureSurface* surface, int index);
    QXS_TEXLIST* GetTextureList() const { return m_list; }
    int GetTextureCount() const { return m_count; }
    QbTextureUnit* GetUnit(int index) const;

    int32_t m_count;
    QbTextureUnit** m_units;
    QXS_TEXLIST* m_list;
    uint32_t m_listComplete;

private:
    void Init();
    bool AllocateLists(int count);
    void _qbTextureCnkCore(const void* chunk, unsigned size);
};

class QbTextureSurface : public QbContainer {
public:
    // One unit from an image chunk of `size` bytes.
    QbTextureSurface(const void* image, unsigned size);
    // Unit `index` of a texture container, shared.
    QbTextureSurface(const QbTexture* texture, int index);
    // A unit by format code (a render target, a name, or a DDS image of `size` bytes).
    QbTextureSurface(unsigned width, unsigned height, unsigned format, const void* image = nullptr,
                     size_t size = 0);
    ~QbTextureSurface() override;

    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    int _setup(unsigned flags);
    QbTextureUnit* GetUnit() const { return m_unit; }

    QbTextureUnit* m_unit;
    uint32_t m_ownTarget;
    QXS_TEXINFO m_info;

private:
    void Adopt(QbTextureUnit* unit);
};
