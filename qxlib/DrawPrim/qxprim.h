// Immediate primitives: triangles, strips, lines and points in screen pixels (2D) or in a
// given model-view space (3D). A begin call sets all the GL state a batch needs (shading,
// tests, blending, fog, texture unit 0, the primitive shader); the end call puts the depth
// state back for whatever draws next.
#pragma once

#include <cstdint>

#include "qxlib/Math/qxmath.h"

struct QXS_TEXLIST;

// Blend modes of qxgDrawPrimBlend when a batch asks for blending; any other value is normal.
constexpr int32_t kQxPrimBlendAdd = 0;       // source alpha, one; add
constexpr int32_t kQxPrimBlendNormal = 1;    // source alpha, one minus source alpha; add
constexpr int32_t kQxPrimBlendSubtract = 2;  // source alpha, one; reverse subtract

// Vertex formats. Colours are RGBA8 words read as 0xRRGGBBAA.
constexpr int kQxPrim2DPosition = 0;
constexpr int kQxPrim2DColor = 1;
constexpr int kQxPrim2DColorTexture = 2;
constexpr int kQxPrim3DPosition = 0;  // and any value above 4
constexpr int kQxPrim3DNormal = 1;
constexpr int kQxPrim3DColor = 2;
constexpr int kQxPrim3DNormalTexture = 3;
constexpr int kQxPrim3DColorTexture = 4;

struct QXS_PRIM2D { float x, y; };
struct QXS_PRIM2D_C { float x, y; uint32_t color; };
struct QXS_PRIM2D_CT { float x, y; uint32_t color; float u, v; };
struct QXS_PRIM3D { float x, y, z; };
struct QXS_PRIM3D_N { float x, y, z; float nx, ny, nz; };
struct QXS_PRIM3D_C { float x, y, z; uint32_t color; };
struct QXS_PRIM3D_NT { float x, y, z; float nx, ny, nz; float u, v; };
struct QXS_PRIM3D_CT { float x, y, z; uint32_t color; float u, v; };
static_assert(sizeof(QXS_PRIM2D) == 8 && sizeof(QXS_PRIM2D_C) == 12 && sizeof(QXS_PRIM2D_CT) == 20, "2D vertices");
static_assert(sizeof(QXS_PRIM3D) == 12 && sizeof(QXS_PRIM3D_N) == 24 && sizeof(QXS_PRIM3D_C) == 16 &&
                  sizeof(QXS_PRIM3D_NT) == 32 && sizeof(QXS_PRIM3D_CT) == 24,
              "3D vertices");

// Lighting kinds of 3D batches.
constexpr int kQxPrimUnlit = 0;
constexpr int kQxPrimLitDiffuse = 1;  // ambient and diffuse from the primitive material
constexpr int kQxPrimLitFull = 2;     // specular, shininess and emission as well

// Culling of qxBeginDrawPrimitive3D.
constexpr int kQxPrimCullNone = 0;
constexpr int kQxPrimCullBack = 1;
constexpr int kQxPrimCullFront = 2;

extern int32_t qxgDrawPrimBlend;      // kQxPrimBlendNormal at start
extern int32_t qxgDrawPrimTexture;    // texturing on
extern uint32_t qxgDrawPrimTexName;   // GL texture name
extern int32_t qxgDrawPrimTexBlend;   // texture environment mode (GL_MODULATE)
extern int32_t qxgDrawPrimTexCoord;   // 1: sphere-map coordinates for lit 3D primitives
extern int32_t qxgDrawPrimTexSWarp;   // GL_REPEAT or GL_CLAMP_TO_EDGE
extern int32_t qxgDrawPrimTexTWarp;
extern QXS_MATRIX qxsPrim3DMatrix;    // model-view of the next 3D begin
extern const float qxgColorWhite[4];  // (1, 1, 1, 1), for batches drawn in their own colours

void qxSetPrimitiveBlend(int32_t mode);
// Uses the list entry's GL texture; none, a negative index or one past the list turns
// texturing off.
void qxSetPrimitiveTexNum(const QXS_TEXLIST* list, int index);
// environment 1 replaces, anything else modulates; a wrap of 1 clamps to the edge, else repeats.
void qxSetPrimitiveTexState(int32_t environment, int32_t coordinates, int32_t wrapS, int32_t wrapT);
void qxPutPrimitiveTexParameter();
void qxPutPrimitiveNoTexture();

void qxSetPrimitive2DAlphaFuncGL(uint32_t func, float reference);
void qxSetPrimitive2DDepthFuncGL(uint32_t func);
void qxSetPrimitive2DDepthMaskGL(int32_t mask);
void qxSetPrimitive3DAlphaFuncGL(uint32_t func, float reference);
void qxSetPrimitive3DDepthFuncGL(uint32_t func);
void qxSetPrimitive3DDepthMaskGL(int32_t mask);
// diffuse RGBA, ambient RGB (alpha 1), specular (s, s, s, 1).
void qxSetPrimitive3DMaterial(const float* diffuse, const float* ambient, float specular);
void qxSetPrimitive3DMaterialGL(const float* diffuse, const float* ambient, const float* specular, float shininess,
                                const float* emission);
void qxSetPrimitive3DMatrix(const QXS_MATRIX* matrix);     // loaded at the next 3D begin
void qxChangePrimitive3DMatrix(const QXS_MATRIX* matrix);  // loaded now

// ---- 2D: pixel positions (y down) placed at view depth `depth` ----------------------------
// A batch is drawn only when -far <= depth <= -near of the 2D clip record.
void qxBeginDrawPrimitive2D(int format, int blend);
void qxBeginDrawPrimitive2DCore(int format, int blend);
void qxDrawPrimitive2D(int strip, const void* vertices, int count, float depth);
void qxDrawPrimitive2DCore(uint32_t mode, const void* vertices, int count, float depth);
void qxEndDrawPrimitive2D();
void qxEndDrawPrimitive2DCore();
void qxBeginDrawPrimitiveLine2D(const float* color, int blend);
void qxDrawPrimitiveLine2D(int strip, const void* vertices, int count, float depth);
void qxEndDrawPrimitiveLine2D();
void qxBeginDrawPrimitivePoint2D(int format, const float* color, int blend);
void qxDrawPrimitivePoint2D(const void* vertices, int count, float depth);
void qxEndDrawPrimitivePoint2D();

// ---- 3D: positions in the primitive model-view space ---------------------------------------
void qxBeginDrawPrimitive3D(int format, int blend, int lighting, int culling);
void qxBeginDrawPrimitive3DCore(int format, int blend, int lighting);
void qxDrawPrimitive3D(int strip, const void* vertices, int count);
void qxDrawPrimitive3DCore(uint32_t mode, const void* vertices, int count);
void qxEndDrawPrimitive3D();
void qxEndDrawPrimitive3DCore();
void qxBeginDrawPrimitiveLine3D(const float* color, int blend);
void qxDrawPrimitiveLine3D(int strip, const void* vertices, int count);
void qxEndDrawPrimitiveLine3D();
// coloured 1: vertices carry colours (format 2), else positions only.
void qxBeginDrawPrimitivePoint3D(int coloured, const float* color, int blend);
void qxDrawPrimitivePoint3D(const void* vertices, int count);
void qxEndDrawPrimitivePoint3D();
