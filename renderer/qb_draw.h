// Draw functions of render entries: model entries walk their chain of model draw records and
// pose and draw each with the QX model drawer.
#pragma once

#include <cstdint>

class QbEnv;
class QbTexture;
struct QbEnvEntry;

// The draw types of a pass's two phases: the opaque phase, which poses what it draws, then the
// translucent phase.
constexpr uint32_t kQbDrawTypeOpaque = 0x305;
constexpr uint32_t kQbDrawTypeTranslucent = 0x302;

int _qbEntryDrawModel(QbEnvEntry* entry, QbEnv* env);
// Volume models: each record's model drawn as a black footprint on the plane of its origin.
int _qbEntryDrawVolumeModel(QbEnvEntry* entry, QbEnv* env);
int _qbEntryDrawShadowVolumeModel(QbEnvEntry* entry, QbEnv* env);
int _qbEntryDrawDummyModel(QbEnvEntry* entry, QbEnv* env);
int _qbEntryDrawModelCollision(QbEnvEntry* entry, QbEnv* env);
// One object drawn as a shadow: black diffuse and ambient, no specular, untextured, equal
// depths passing (`low` gains those draw flags).
struct QXS_OBJECT;
struct QXS_MATRIX;
void _qbQxDrawObjectSV(const QXS_OBJECT* object, const QXS_MATRIX* palette, const uint32_t* status, uint32_t type,
                       uint32_t low, uint32_t high);
// The texture the next model draw binds (number -1: the whole container).
void QbDrawSetTexture(QbTexture* texture);
void QbDrawSetTextureNum(QbTexture* texture, int number);

struct KfPolygonVertex;
struct KfTextureVertex;
struct KfVectorQXGL;
struct KfParticleVertex;
struct KfMatrixQXGL;
struct KfColorQXGL;
class QbTextureUnit;
struct QbAttribute;
struct QbLightPack;
class UfkTrunk;

// Primitive entry types (list calls the even type, strip calls the odd one).
enum QbPrimitiveEntryType : int32_t {
    kQbPrimPolygon3D = 0,
    kQbPrimTexture3D = 2,
    kQbPrimParticle3D = 5,
    kQbPrimPolygon2D = 6,
    kQbPrimTexture2D = 8,
    kQbPrimLine3DVector = 10,
    kQbPrimLine3DPolygon = 12,
    kQbPrimLine3DTexture = 14,
    kQbPrimLine2DVector = 16,
    kQbPrimLine2DPolygon = 18,
    kQbPrimLine2DTexture = 20,
    kQbPrimPolyLine3D = 30,
    kQbPrimPolyLine2D = 36,
};

struct QbPrimitiveEntry {
    void* vertices;  // in the vertex pool; none when the pool was full
    uint32_t lineColor;
    float depth;
    QbAttribute* attribute;
    QbTextureUnit* textureUnit;
    QbLightPack* lightPack;
    int32_t type;
    int32_t perPrimitive;
    int32_t count;
    uint32_t translucent;
};

// Primitive recording into the current environment: 1, or 0 when an argument check fails,
// entry work or the vertex pool runs out, or the environment is full.
int QbPolygon3DDrawList(const KfPolygonVertex* v, int count, int perPrimitive, unsigned translucent);
int QbPolygon3DDrawStrip(const KfPolygonVertex* v, int count, unsigned translucent);
int QbPolygon3DDrawList(const KfTextureVertex* v, int count, int perPrimitive, unsigned translucent);
int QbPolygon3DDrawStrip(const KfTextureVertex* v, int count, unsigned translucent);
int QbParticle3DDraw(const KfParticleVertex* v, int count, unsigned translucent);
int QbPolygon2DDrawList(const KfPolygonVertex* v, int count, int perPrimitive, unsigned translucent);
int QbPolygon2DDrawStrip(const KfPolygonVertex* v, int count, unsigned translucent);
int QbPolygon2DDrawList(const KfTextureVertex* v, int count, int perPrimitive, unsigned translucent);
int QbPolygon2DDrawStrip(const KfTextureVertex* v, int count, unsigned translucent);
int QbLine3DDrawList(const KfVectorQXGL* v, int count, int perPrimitive, unsigned translucent);
int QbLine3DDrawStrip(const KfVectorQXGL* v, int count, unsigned translucent);
int QbLine3DDrawList(const KfPolygonVertex* v, int count, int perPrimitive, unsigned translucent);
int QbLine3DDrawStrip(const KfPolygonVertex* v, int count, unsigned translucent);
int QbLine3DDrawList(const KfTextureVertex* v, int count, int perPrimitive, unsigned translucent);
int QbLine3DDrawStrip(const KfTextureVertex* v, int count, unsigned translucent);
int QbLine2DDrawList(const KfVectorQXGL* v, int count, int perPrimitive, unsigned translucent);
int QbLine2DDrawStrip(const KfVectorQXGL* v, int count, unsigned translucent);
int QbLine2DDrawList(const KfPolygonVertex* v, int count, int perPrimitive, unsigned translucent);
int QbLine2DDrawStrip(const KfPolygonVertex* v, int count, unsigned translucent);
int QbLine2DDrawList(const KfTextureVertex* v, int count, int perPrimitive, unsigned translucent);
int QbLine2DDrawStrip(const KfTextureVertex* v, int count, unsigned translucent);
// Poly-lines (types 30 to 41): recorded, taking entry work, and drawing nothing.
int QbPolyLine3DDrawList(const KfVectorQXGL* v, int count, int perPrimitive, unsigned translucent);
int QbPolyLine3DDrawStrip(const KfVectorQXGL* v, int count, unsigned translucent);
int QbPolyLine3DDrawList(const KfPolygonVertex* v, int count, int perPrimitive, unsigned translucent);
int QbPolyLine3DDrawStrip(const KfPolygonVertex* v, int count, unsigned translucent);
int QbPolyLine3DDrawList(const KfTextureVertex* v, int count, int perPrimitive, unsigned translucent);
int QbPolyLine3DDrawStrip(const KfTextureVertex* v, int count, unsigned translucent);
int QbPolyLine2DDrawList(const KfVectorQXGL* v, int count, int perPrimitive, unsigned translucent);
int QbPolyLine2DDrawStrip(const KfVectorQXGL* v, int count, unsigned translucent);
int QbPolyLine2DDrawList(const KfPolygonVertex* v, int count, int perPrimitive, unsigned translucent);
int QbPolyLine2DDrawStrip(const KfPolygonVertex* v, int count, unsigned translucent);
int QbPolyLine2DDrawList(const KfTextureVertex* v, int count, int perPrimitive, unsigned translucent);
int QbPolyLine2DDrawStrip(const KfTextureVertex* v, int count, unsigned translucent);
int _drawPrimitiveEntry(QbEnvEntry* entry, QbEnv* env);

// Volumes: eight declarations a frame per environment.
int _qbVolumeSetEntryQxgl(QbEnv* env, int id, int mode, int subMode, const KfColorQXGL* colour);
int QbVolumeCalcTextureBufferSize(int* a, int* b);

// Effect trunks.
int QbUlfrexDraw(UfkTrunk* trunk, const KfMatrixQXGL* matrix, unsigned value);
int _qbDrawUlfrex(QbEnvEntry* entry, QbEnv* env);
int QbUlfrexDrawDirectTrunkInitial(UfkTrunk* trunk, const KfMatrixQXGL* matrix);
