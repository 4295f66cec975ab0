// Primitive shapes: circles and rings, boxes, ellipsoids and capsules tessellated into entry
// work and recorded through the primitive entry calls as lines, poly-lines or polygons in the
// current environment. Angles are binary (65,536 to a turn). Every call returns 1 when every
// piece was recorded, else 0; the last argument is the translucent flag.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"

struct QbCircleData {
    float outerX, outerY;
    uint32_t outerColor;  // 0xAARRGGBB
    float innerX, innerY;
    uint32_t innerColor;
    int32_t divisions;
};

struct QbSolidData {
    KfVectorQXGL first, second;
    uint32_t color;
};

struct QbSphereData {
    KfVectorQXGL radii;
    uint32_t color;
    int32_t stacks;  // divisions from pole to pole
    int32_t slices;
};

struct QbCapsuleData {
    KfVectorQXGL a, b;
    KfVectorQXGL radii;
    uint32_t color;
    int32_t stacks;
    int32_t slices;
};

// Line and poly-line shapes: the data forms draw in their colour (set as the current
// attribute's line colour for the call), the plain forms in the attribute's line colour.
int QbLine3DDrawCircle(const QbCircleData* data, unsigned translucent);
int QbLine3DDrawCircle(const KfVectorQXGL* radii, int divisions, unsigned translucent);
int QbPolyLine3DDrawCircle(const QbCircleData* data, unsigned translucent);
int QbPolyLine3DDrawCircle(const KfVectorQXGL* radii, int divisions, unsigned translucent);
int QbLine3DDrawSolid(const QbSolidData* data, unsigned translucent);
int QbLine3DDrawSolid(const KfVectorQXGL* first, const KfVectorQXGL* second, unsigned translucent);
int QbPolyLine3DDrawSolid(const QbSolidData* data, unsigned translucent);
int QbPolyLine3DDrawSolid(const KfVectorQXGL* first, const KfVectorQXGL* second, unsigned translucent);
int QbLine3DDrawSphere(const QbSphereData* data, unsigned translucent);
int QbLine3DDrawSphere(const KfVectorQXGL* radii, int stacks, int slices, unsigned translucent);
int QbPolyLine3DDrawSphere(const QbSphereData* data, unsigned translucent);
int QbPolyLine3DDrawSphere(const KfVectorQXGL* radii, int stacks, int slices, unsigned translucent);
int QbLine3DDrawCapsule(const QbCapsuleData* data, unsigned translucent);
int QbLine3DDrawCapsule(const KfVectorQXGL* a, const KfVectorQXGL* b, const KfVectorQXGL* radii, int stacks,
                        int slices, unsigned translucent);

// Polygon shapes: the colour goes into every vertex (the plain forms take the attribute's line
// colour, the filled circle's both colours explicitly).
int QbPolygon3DDrawCircle(const QbCircleData* data, unsigned translucent);
int QbPolygon3DDrawCircle(float outerX, float outerY, uint32_t outerColor, float innerX, float innerY,
                          uint32_t innerColor, int divisions, unsigned translucent);
int QbPolygon3DDrawCircle(const KfPolygonVertex* outer, const KfPolygonVertex* inner, int divisions,
                          unsigned translucent);
int QbPolygon3DDrawSolid(const QbSolidData* data, unsigned translucent);
int QbPolygon3DDrawSolid(const KfVectorQXGL* first, const KfVectorQXGL* second, unsigned translucent);
int QbPolygon3DDrawSphere(const QbSphereData* data, unsigned translucent);
int QbPolygon3DDrawSphere(const KfVectorQXGL* radii, int stacks, int slices, unsigned translucent);
int QbPolygon3DDrawCapsule(const QbCapsuleData* data, unsigned translucent);
int QbPolygon3DDrawCapsule(const KfVectorQXGL* a, const KfVectorQXGL* b, const KfVectorQXGL* radii, int stacks,
                           int slices, unsigned translucent);
