// Renderer primitives: batches of quads, strips and line strips recorded in the Draw phase as
// one entry of the current environment, their vertices copied at once into the vertex pool and
// split into units wherever a state changes, drawn through the QX primitive functions when the
// environment renders.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"

class QbTexture;
class QbTextureSurface;
class QbTextureUnit;
class QbEnv;
struct QbAttribute;
struct QbLightPack;
struct QbEnvEntry;

typedef int KfPrimitiveType;
typedef int KfBlendMode;
typedef int KfTextureClampMode;

constexpr KfPrimitiveType kKfPrimTexture3D = 1;
constexpr KfPrimitiveType kKfPrimPolygon3D = 2;
constexpr KfPrimitiveType kKfPrimTexture2D = 3;
constexpr KfPrimitiveType kKfPrimPolygon2D = 4;
constexpr KfPrimitiveType kKfPrimLine3D = 6;
constexpr KfPrimitiveType kKfPrimLine2D = 8;
constexpr KfPrimitiveType kKfPrimShader2D = 21;
constexpr KfPrimitiveType kKfPrimNone = 22;
constexpr KfBlendMode kKfBlendDefault = 8;
constexpr int kQbPrimStages = 8;

struct QbPrimitiveShader {
    int32_t program;
    int32_t sampler;
    int32_t intCount;
    int32_t intLocation[4];
    int32_t intValue[4];
    int32_t floatCount;
    int32_t floatLocation[32];
    float floatValue[32];
};
static_assert(sizeof(QbPrimitiveShader) == 76 * 4, "76 words");
void QbPrimitiveShaderDefault(QbPrimitiveShader* s);

struct QbPrimitiveTextureState {
    QbTextureUnit* main;
    QbTextureUnit* stage[kQbPrimStages];
    int32_t stageCount;  // -1: no extra stages
};

struct QbPrimitiveEntryUnit {
    void* vertices;  // in the vertex pool, or none
    int32_t count;
    int32_t perPrimitive;
    KfBlendMode blend;
    KfMatrixQXGL matrix;
    QbPrimitiveEntryUnit* next;
    QbPrimitiveTextureState texture;
    KfPrimitiveType type;
    uint32_t translucent;
    KfTextureClampMode clamp;
    QbPrimitiveShader shader;
};

struct QbPrimitiveWork {
    uint32_t ended;
    QbPrimitiveEntryUnit* first;
    QbAttribute* attribute;
    QbLightPack* lightPack;
    QbPrimitiveTextureState texture;
    KfPrimitiveType type;
    uint32_t translucent;
    KfBlendMode blend;
    KfTextureClampMode clamp;
    QbPrimitiveShader shader;
};

int _qbPrimitiveLowOpenLibrary();
int _qbPrimitiveLowCloseLibrary();

// The batch calls: 1, or 0 on failure. Every call but Begin needs an open batch (0 and code
// 104 otherwise); Begin while a batch is open gives code 102.
int QbPrimitiveBegin();
int QbPrimitiveEnd();
int QbPrimitiveSetType(KfPrimitiveType type, unsigned translucent);
// The open batch is drawn with its screen's size from the window's corner, whatever the screen's
// display rectangle: a full-screen picture (a fade) then covers the window while that rectangle
// is moved (the interface screen's burn-in offset).
int QbPrimitiveSetWholeScreen();
int QbPrimitiveSetTexture(QbTexture* texture, int index);
int QbPrimitiveSetTextureSurface(QbTextureSurface* surface);
int QbPrimitiveSetTextureSurfaceMulti(QbTextureSurface* surface, int stage);
int QbPrimitiveSetTextureMultiNum(int count);
int QbPrimitiveSetBlendMode(KfBlendMode mode);
int QbPrimitiveSetTextureClampMode(KfTextureClampMode mode);
int QbPrimitiveSetShader(const QbPrimitiveShader* shader);
int QbPrimitiveSetTextureVertex(const KfTextureVertex* v, int count, int perPrimitive,
                                const KfMatrixQXGL* matrix = nullptr);
int QbPrimitiveSetPolygonVertex(const KfPolygonVertex* v, int count, int perPrimitive,
                                const KfMatrixQXGL* matrix = nullptr);
inline int QbPrimitiveSetTextureFilterMode(int) { return 1; }
inline int QbPrimitiveSetSprite() { return 1; }

// Vertex kinds a batch does not draw on this platform: the calls are kept for their callers,
// record nothing and return 1. The normal-vertex layouts are never read, so they stay opaque.
struct KfPolygonNormalVertex;
inline int QbPrimitiveSetParticleVertex(const KfParticleVertex*, int, int, const KfMatrixQXGL* = nullptr) { return 1; }
inline int QbPrimitiveSetVector(const KfVectorQXGL*, int, int, const KfMatrixQXGL* = nullptr) { return 1; }
inline int QbPrimitiveSetTextureNormalVertex(const KfTextureNormalVertex*, int, int, const KfMatrixQXGL* = nullptr) {
    return 1;
}
inline int QbPrimitiveSetPolygonNormalVertex(const KfPolygonNormalVertex*, int, int, const KfMatrixQXGL* = nullptr) {
    return 1;
}
// Vertex arrays handed over piecewise: Begin (count, per primitive), Store (vertices, count
// [, matrix]), End.
inline int QbPrimitiveBeginTextureVertex(int, int) { return 1; }
inline int QbPrimitiveBeginPolygonVertex(int, int) { return 1; }
inline int QbPrimitiveBeginParticleVertex(int, int) { return 1; }
inline int QbPrimitiveBeginTextureNormalVertex(int, int) { return 1; }
inline int QbPrimitiveBeginPolygonNormalVertex(int, int) { return 1; }
inline int QbPrimitiveStoreTextureVertex(const KfTextureVertex*, int, const KfMatrixQXGL* = nullptr) { return 1; }
inline int QbPrimitiveStorePolygonVertex(const KfPolygonVertex*, int, const KfMatrixQXGL* = nullptr) { return 1; }
inline int QbPrimitiveStoreParticleVertex(const KfParticleVertex*, int, const KfMatrixQXGL* = nullptr) { return 1; }
inline int QbPrimitiveStoreTextureNormalVertex(const KfTextureNormalVertex*, int, const KfMatrixQXGL* = nullptr) {
    return 1;
}
inline int QbPrimitiveStorePolygonNormalVertex(const KfPolygonNormalVertex*, int, const KfMatrixQXGL* = nullptr) {
    return 1;
}
inline int QbPrimitiveEndTextureVertex() { return 1; }
inline int QbPrimitiveEndPolygonVertex() { return 1; }
inline int QbPrimitiveEndParticleVertex() { return 1; }
inline int QbPrimitiveEndTextureNormalVertex() { return 1; }
inline int QbPrimitiveEndPolygonNormalVertex() { return 1; }
int _qbDrawPrimitive(QbEnvEntry* entry, QbEnv* env);
int _qbDrawPrimitiveWholeScreen(QbEnvEntry* entry, QbEnv* env);

// The open batch (none outside Begin ... End).
QbPrimitiveWork* _qbPrimitiveCurrentWork();
// Screen placement of a 2D vertex at pixel (sx, sy) and depth z under the QX screen and
// projection: the point that projects onto that pixel.
void QbPrimitiveScreenToView(float sx, float sy, float z, float* x, float* y);
