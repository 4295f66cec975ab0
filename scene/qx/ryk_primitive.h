// Immediate GL primitives of the scene kernel: polygon strips, particles, 2D quads and lines on
// top of the QX primitive state, with a small process-wide batch state (type, texture, blend,
// attributes) that is sent again only after it changed. Model drawing changes GL state behind
// this layer: its drawers call RykPopCurrentTexParameter, and the next begin re-applies the
// batch.
#pragma once

#include <cstdint>

#include "qxlib/DrawPrim/qxprim.h"
#include "scene/kernel/ryk_types.h"

class RykEssenceBase;

// Batch types.
constexpr uint8_t kRykPrimType3D = 0;
constexpr uint8_t kRykPrimType3DParticle = 1;
constexpr uint8_t kRykPrimType2DTexture = 2;
constexpr uint8_t kRykPrimType2D = 6;
constexpr uint8_t kRykPrimTypeNone = 10;

// Batch attribute flags (the spangle attribute bits).
constexpr uint32_t kRykPrimNoAlphaWrite = 0x4;
constexpr uint32_t kRykPrimNoDepthWrite = 0x10;
constexpr uint32_t kRykPrimNoDepthTest = 0x40;

// Colours: red in bits 24-31, then green, blue, alpha in bits 0-7.
struct _rykPrimitivePolygon {
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(_rykPrimitivePolygon) == 24, "polygon vertex");

struct _rykPrimitiveParticle {
    float x, y, z;  // centre
    uint32_t color;
    float width, height;
    float uL, vT, uR, vB;
    int32_t angle;
    uint32_t unused;
};
static_assert(sizeof(_rykPrimitiveParticle) == 48, "particle");

using _rykPrimitivePoint = QXS_PRIM3D;

extern uint8_t g_PrimitiveType;
extern int g_bCurrentChanged;
extern uint32_t g_CurrentPrimAttr;
extern int32_t g_CurrentFogSwitch;
extern RykEssenceBase* g_pCurrentTexture;
extern int g_nCurrentTextureNo;
extern int g_nCurrentBlendType;
extern int g_bObjectiveDraw;

void RykPrimitiveSetType(unsigned char type);
void RykPrimitiveBegin(unsigned attr);
void RykPrimitiveEnd();
void RykPrimitiveCleanup();
void RykPrimitiveSetUpBlendMode(unsigned mode);
void RykPrimitiveSetUpTexture(RykEssenceBase* texture, unsigned number, int, int);
// Something else drew: the next begin re-applies the batch.
void RykPopCurrentTexParameter();
void PopCurrentTexParam();
void RykPrimitiveSetUpAlphaMaskMode(unsigned mask);

// A null matrix is the identity. 3D draws (not lines) draw nothing while the current
// environment draws a shadow map; nothing draws without a current environment.
void RykPrimitiveDrawPolygonStrip(const _rykPrimitivePolygon* p, int count, const RyMatrix* matrix);
void RykPrimitiveDrawPolygonStrip(const _rykPrimitivePolygon* p, int count, int perStrip, const RyMatrix* matrix);
void RykPrimitiveDrawParticle(const _rykPrimitiveParticle* p, int count, const RyMatrix* matrix);
void RykPrimitiveDrawTexturePolygonStrip2D(const _rykPrimitivePolygon* p, int count, const RyMatrix* matrix);
// count / perStrip quads of four records each, and never more than the records hold.
void RykPrimitiveDrawTexturePolygonStrip2D(const _rykPrimitivePolygon* p, int count, int perStrip,
                                           const RyMatrix* matrix);
void RykPrimitiveDrawPolygonStrip2D(const _rykPrimitivePolygon* p, int count, const RyMatrix* matrix);
void RykPrimitiveDrawLineStrip(const _rykPrimitivePoint* p, const float* color, int count, const RyMatrix* matrix);

// The view-space point at z = -1 that the current projection puts on screen pixel (x, y).
void RykPrimitiveScreenToView(float x, float y, float* vx, float* vy);
