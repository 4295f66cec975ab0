// Render environments: render layers that collect a frame's draw entries (a model matrix, a
// draw function and its record, the attribute and light pack in force) and, once a frame,
// compute camera-space matrices and 64-bit sort keys, sort, clear and draw the entries in three
// passes by sort group, each interleaved with the scene kernel's spangles.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_base.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_light.h"

class QbCamera;
class QbScreen;
class QbTexture;
class QbTextureUnit;
class QbTextureSurface;
class QbPBuffer;
class QbModel;
class QbEnv;
struct QbEnvEntry;

constexpr uint32_t kQbTagEnv = ZvTag("QENV");
constexpr uint32_t kQbEntryKind = 7;
constexpr uint32_t kQbEntrySubOrdinary = 2;
constexpr uint32_t kQbEntrySubVolume = 6;
constexpr uint32_t kQbEntrySubVolumeEffector = 10;
constexpr int kQbEnvVolumeSlots = 8;
constexpr int kQbEnvMatrixDepth = 64;
constexpr uint32_t kQbLightMaskAll = 1023;

typedef int (*QbEnvDrawFunc)(QbEnvEntry* entry, QbEnv* env);

// Every model draw record begins with these two fields; the bounds distance reads the model.
struct QbEnvEntryModelHead {
    uint32_t lightMask;
    QbModel* model;
};

struct QbEnvEntryWork {
    void* data;
    QbEnvDrawFunc func;
    uint32_t control;
    int32_t bounds;

    float GetDistance(const KfMatrixQXGL* cameraSpace, unsigned type) const;
};

struct QbEnvEntry {
    uint64_t key;  // kind 60-63, sort group 44-59, sub-kind 40-43, distance 0-39
    QbEnvEntryWork* work;
    KfMatrixQXGL* matrices;  // the model matrix, then the camera-space matrix

    KfMatrixQXGL* Model() const { return matrices; }
    KfMatrixQXGL* CameraSpace() const { return matrices + 1; }
};

// The key's distance bits (0-39) for a view-space z.
uint64_t QbEnvDistanceCode(float d);
inline uint32_t QbEnvSortGroup(uint64_t key) { return uint32_t(key >> 44) & 0xFFFF; }

// Saved records of an attribute or light stack: units of a few records, chained; the first
// unit stays once made, so steady pushing and popping allocates nothing. Records are copies,
// so a record pushed in one frame is still there to pop in the next.
template <class T>
struct QbEnvStackUnit {
    static constexpr int kRecords = 8;
    QbEnvStackUnit* next;
    int count;
    T records[kRecords];
};

enum QbFrameBufferMode : int { kQbFrameBufferDefault = 0 };

class QbEnv : public ZvBase {
public:
    QbEnv();
    QbEnv(int capacity, int kernelCapacity);
    ~QbEnv() override;
    QbEnv(const QbEnv&) = delete;
    QbEnv& operator=(const QbEnv&) = delete;

    int Create(int capacity, int kernelCapacity);
    int Destroy();

    // Recording.
    QbEnvEntry* _getEntryEx(unsigned kind, unsigned sub);
    QbEnvEntry* _getRykEntryEx(unsigned kind, unsigned sub);
    QbEnvEntry* _getEntryVolume() { return _getEntryEx(kQbEntryKind, kQbEntrySubVolume); }
    QbEnvEntry* _getEntryVolumeEffector() { return _getEntryEx(kQbEntryKind, kQbEntrySubVolumeEffector); }
    int GetEntryCount() const { return m_main.count; }
    int GetRykEntryCount() const { return m_kernel.count; }
    QbEnvEntry* GetEntry(int i) const { return m_main.entries + i; }
    QbEnvEntry* GetRykEntry(int i) const { return m_kernel.entries + i; }

    KfMatrixQXGL* PushMatrix();
    KfMatrixQXGL* PopMatrix();
    KfMatrixQXGL* GetCurrentMatrix();
    void SetCurrentMatrix(const KfMatrixQXGL* m);

    // Copy on write: writers call these first and write through the returned current record.
    QbAttribute* _stackAttribute();
    int PushAttribute();
    int PopAttribute();
    QbAttribute* GetAttribute() const { return m_attr; }
    void _shareAttribute() { m_attrShared = 1; }
    QbLightPack* _stackLight();
    int PushLight();
    int PopLight();
    QbLightPack* GetLightPack() const { return m_light; }
    void _shareLight() { m_lightShared = 1; }

    void SetTexture(QbTexture* texture) { m_texture = texture; }
    void SetTexture(QbTexture* texture, int index);
    void SetTextureSurface(QbTextureSurface* surface);
    void SetTextureUnit(QbTextureUnit* unit) { m_textureUnit = unit; }
    int _setupTexture(QbTexture* texture);
    int _setupTextureUnit(QbTextureUnit* unit);

    void SetCamera(QbCamera* camera) { m_camera = camera; }
    QbCamera* GetCamera() const { return m_camera; }
    void SetScreen(QbScreen* screen) { m_screen = screen; }
    QbScreen* GetScreen() const { return m_screen; }
    const KfMatrixQXGL* GetCameraMatrix() const { return &m_cameraMatrix; }
    void SetDistanceType(unsigned type) { m_distanceType = type; }

    // GL state caches of the draw functions.
    void _setupAttributeModel(const QbAttribute* a);
    void _setupAttributePrimitive(const QbAttribute* a);
    void _setupAttributeUlfrex(const QbAttribute* a);
    void _setupLight(QbLightPack* pack, unsigned mask);

    // Scene kernel coupling.
    int SetRykCamera();
    void SetRykDrawShadowMap(unsigned on);
    void SetRykMapShadowMap(unsigned map);
    void SetRykDrawShadowPolygonOffset(float factor, float units);
    void _setUpRykFog();
    void _setUpRykAttribute();
    void _setUpRykLight();
    void* GetRykEnv() const { return m_kernelEnv; }

    // On screen.
    int Render(unsigned clearDepth);
    // Into textures through the environment's own pbuffer, or by copying the window's frame
    // buffer when `copyMode` is set.
    int Render(QbTextureSurface* colour, QbTextureSurface* depth, QbFrameBufferMode mode, unsigned, unsigned clearDepth,
               unsigned copyMode);
    // Into textures through a shared pbuffer.
    int Render(QbTextureSurface* colour, QbTextureSurface* depth, QbFrameBufferMode mode, unsigned, unsigned clearDepth,
               QbPBuffer* pbuffer);

    int _cleanupEntry();

    // Volume declarations: a bracket of three entries around this frame's volume models.
    int UseVolumeCheapShadow(const KfColorQXGL* colour, QbTextureSurface* surface, unsigned, unsigned);
    int UseVolumeEffector(QbTextureSurface* surface, unsigned, unsigned);
    unsigned GetVolumeStatus(unsigned id) const;

    int ClearZBuffer(unsigned) { return 0; }
    int SetDof(const void*) { return 0; }
    int SetColorFilterQXGL(int, const void*) { return 0; }

    // The environment list.
    QbEnv* m_prev;
    QbEnv* m_next;

    struct List {
        void* block = nullptr;
        int capacity = 0;
        QbEnvEntry* entries = nullptr;
        QbEnvEntryWork* works = nullptr;
        KfMatrixQXGL* matrices = nullptr;
        int count = 0;
    };
    struct VolumeSlot {
        uint32_t status;
        uint32_t id;
    };

    QbTexture* m_texture;
    int m_textureIndex;
    QbTextureUnit* m_textureUnit;
    QbCamera* m_camera;
    QbScreen* m_screen;
    uint8_t m_drawControl[16];
    int m_drawControlIndex;
    KfMatrixQXGL m_cameraMatrix;
    QbAttribute m_ownAttr;
    QbAttribute* m_attr;
    int m_attrShared;
    const QbAttribute* m_lastModelState;
    const QbAttribute* m_lastModelPart;
    const QbAttribute* m_lastPrimitivePart;
    QbLightPack m_ownLight;
    QbLightPack* m_light;
    int m_lightShared;
    const QbLightPack* m_lastLight;
    unsigned m_lastLightMask;
    QbLightPack m_kernelLight;
    QbMatrixStack* m_matrixStack;
    QbEnvStackUnit<QbAttribute>* m_attrStack;
    QbEnvStackUnit<QbLightPack>* m_lightStack;
    List m_main;
    List m_kernel;
    VolumeSlot m_volumes[kQbEnvVolumeSlots];
    QbTextureSurface* m_targetColour;
    QbTextureSurface* m_targetDepth;
    unsigned m_copyMode;
    unsigned long m_pbuffer;
    void* m_pbufferContext;
    void* m_kernelEnv;
    QbAttribute m_kernelAttr;
    unsigned m_distanceType;
    unsigned m_renderedEmpty;
    unsigned m_bufferFullReported;  // "prim buffer full." once a frame

private:
    void _initEnv();
    void _initParameter();
    bool AllocList(List& list, int capacity);
    void FreeList(List& list);
    QbEnvEntry* TakeEntry(List& list, unsigned kind, unsigned sub);
    bool SkipEmpty();
    int _renderMain(unsigned clearDepth, int colourClear);
    void _setRenderTextureSurface(QbTextureSurface* colour, QbTextureSurface* depth, unsigned copyMode);
    int _makePbuffer(QbTextureSurface* colour, QbTextureSurface* depth);
    void _releasePbuffer();
    void BufferFull();
    template <class T>
    T* StackCopy(T*& current, int& shared);
    template <class T>
    int StackPushRecord(QbEnvStackUnit<T>*& stack, T*& current, int& shared, const char* over);
    template <class T>
    int StackPopRecord(QbEnvStackUnit<T>*& stack, T*& current, int& shared, const char* under);
};

extern QbEnv* _qb_env_top;
extern QbEnv* _qb_env_current;
extern QbEnv* _qb_env_render;

int _qbEnvSystemOpenLibrary();
int _qbEnvSystemCloseLibrary();
// Resets every environment's entries at the frame end, before entry work is released.
void _qbEnvSystemCleanupAll();
// The screen of the environment drawing calls record into, or null.
QbScreen* _qbEnvGetCurrentScreen();
inline int QbEnvSetDebugDrawTypeMask(unsigned) { return 0; }

// The render sort: in place, ascending by key.
void QbEnvSortEntries(QbEnvEntry* entries, int count);
