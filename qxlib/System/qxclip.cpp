// View-volume tests: side planes from the projection and the 3D clip rectangle, sphere and box
// tests against them and the near and far distances, and the matrix scale estimate.
#include "qxlib/System/qxclip.h"

#include <cmath>

#include "qxlib/System/qxsystem.h"

// Keeps four side planes derived from the projection and the 3D clip rectangle, and tests
// transformed spheres and boxes against them. Each body is reduced to a view-space centre plus one
// extent per test direction, so both shapes share qxsClipTest. The planes are a cache:
// qxSetClipPlane has to run again after the projection, the rectangle or the screen centre
// changes, while near and far are read afresh by each test.
QXS_CLIPPLANE qxgClipPlane[4] = {};

namespace {
// Indexes both qxgClipPlane and QxsExtent::side, so planes and extents must keep the same order.
enum { kPlaneTop = 0, kPlaneBottom = 1, kPlaneRight = 2, kPlaneLeft = 3 };

// A projection or rectangle not set up yet has zeros where the planes divide; those planes
// become degenerate instead of infinite.
inline float qxsRatio(float num, float den) {
    return den != 0.0f ? num / den : 0.0f;
}

// Unit length makes a * coord + b * z a true distance that can be compared with a radius. Callers
// pass a = 1 or -1, so the sum of squares is never zero.
inline QXS_CLIPPLANE qxsUnitPlane(float a, float b) {
    const float k = qxInvertSqrt(a * a + b * b);
    return {a * k, b * k};
}

// Half extents of the tested body along each test direction: the radius for a sphere, the
// projected box for a box.
struct QxsExtent {
    float depth;
    float side[4];  // top, bottom, right, left
};

// The view looks down -z, so visible depths run from -near to -far. With near 1, far 100 and depth
// extent 2, z = 1.5 exceeds 2 - 1 and is outside, z = 0 crosses near and gives 0x4, and z = -99 is
// below 2 - 100 and gives 0x8.
int qxsClipTest(const QXS_VECTOR& p, const QxsExtent& e) {
    const float n = qxgClip3d.nearZ;
    const float f = qxgClip3d.farZ;
    const float rz = e.depth;
    if (p.z > rz - n || p.z < -f - rz) return kQxClipOutside;
    int bits = 0;
    // The negated comparison also holds for a NaN depth, which therefore never counts as fully
    // inside.
    if (!(p.z <= -n - rz)) bits |= 0x104;
    if (p.z < rz - f) bits |= 0x208;

    const QXS_CLIPPLANE* pl = qxgClipPlane;
    if (qxgProjectionType == kQxProjectionOrtho) {
        // In the orthographic case a + b is the bound itself. Outside is positive for top and
        // right but negative for bottom and left, hence the mirrored comparisons.
        float d = p.y - pl[kPlaneTop].a - pl[kPlaneTop].b;
        float r = e.side[kPlaneTop];
        if (d > r) return kQxClipOutside;
        if (d > -r) bits |= 0x4000;
        d = p.y - pl[kPlaneBottom].a - pl[kPlaneBottom].b;
        r = e.side[kPlaneBottom];
        if (d < -r) return kQxClipOutside;
        if (d < r) bits |= 0x8000;
        d = p.x - pl[kPlaneRight].a - pl[kPlaneRight].b;
        r = e.side[kPlaneRight];
        if (d > r) return kQxClipOutside;
        if (d > -r) bits |= 0x1000;
        d = p.x - pl[kPlaneLeft].a - pl[kPlaneLeft].b;
        r = e.side[kPlaneLeft];
        if (d < -r) return kQxClipOutside;
        if (d < r) bits |= 0x2000;
    } else {
        struct Side { int plane; float coord; int bit; };
        const Side sides[4] = {{kPlaneRight, p.x, 0x1000}, {kPlaneLeft, p.x, 0x2000},
                               {kPlaneTop, p.y, 0x4000}, {kPlaneBottom, p.y, 0x8000}};
        // Perspective normals point out of the volume, so one sign rule serves all four sides.
        for (const Side& s : sides) {
            const float d = pl[s.plane].a * s.coord + pl[s.plane].b * p.z;
            const float r = e.side[s.plane];
            if (d > r) return kQxClipOutside;
            if (d > -r) bits |= s.bit;
        }
    }
    // The mask drops the side bits: a body crossing only side planes returns 0, one crossing near
    // and far returns 0xC.
    return bits == 0 ? kQxClipInside : (bits & 0x3E);
}
}  // namespace

void qxSetClipPlane() {
    const float* P = qxgProjectionMatrix.m;
    const float cx = qxgScreen.centerX;
    const float cy = qxgScreen.centerY;
    const QXS_CLIP& c = qxgClip3d;
    QXS_CLIPPLANE* pl = qxgClipPlane;
    if (qxgProjectionType == kQxProjectionOrtho) {
        const float oy = -qxsRatio(P[13], P[5]);
        const float ox = -qxsRatio(P[12], P[0]);
        pl[kPlaneTop] = {qxsRatio(qxsRatio(c.top, -cy), P[5]), oy};
        pl[kPlaneBottom] = {-qxsRatio(qxsRatio(c.bottom, cy), P[5]), oy};
        // The right bound comes from the left edge and the left from the right edge: the two
        // coincide with the screen edges for a rectangle centred on the screen.
        pl[kPlaneRight] = {qxsRatio(qxsRatio(c.left, -cx), P[0]), ox};
        pl[kPlaneLeft] = {-qxsRatio(qxsRatio(c.right, cx), P[0]), ox};
        return;
    }
    // A point is within the top plane while y + b * z <= 0 before scaling. With P[5] = 2 and the
    // rectangle's top at the screen edge, b is 0.5, so at z = -10 the bound is y = 5.
    pl[kPlaneTop] = qxsUnitPlane(1.0f, qxsRatio(qxsRatio(c.top, -cy), P[5]));
    pl[kPlaneBottom] = qxsUnitPlane(-1.0f, qxsRatio(qxsRatio(c.bottom, cy), P[5]));
    pl[kPlaneRight] = qxsUnitPlane(1.0f, qxsRatio(qxsRatio(c.right, cx), P[0]));
    pl[kPlaneLeft] = qxsUnitPlane(-1.0f, qxsRatio(qxsRatio(c.left, -cx), P[0]));
}

// The 3D rectangle is relative to the screen centre, so qxgScreen must be set first: with centerX
// 320, a left edge of 0 becomes -320.
void qxSetClipScreenCoordinates(const float* rect) {
    qxgClip2d.left = rect[0];
    qxgClip2d.top = rect[1];
    qxgClip2d.right = rect[2];
    qxgClip2d.bottom = rect[3];
    qxgClip3d.left = rect[0] - qxgScreen.centerX;
    qxgClip3d.top = rect[1] - qxgScreen.centerY;
    qxgClip3d.right = rect[2] - qxgScreen.centerX;
    qxgClip3d.bottom = rect[3] - qxgScreen.centerY;
    qxSetClipPlane();
}

// No plane rebuild is needed, as the side planes do not depend on near or far.
void qxSetClipZ(float nearZ, float farZ) {
    qxgClip2d.nearZ = nearZ;
    qxgClip2d.farZ = farZ;
    qxgClip3d.nearZ = nearZ;
    qxgClip3d.farZ = farZ;
}

// Upper bound on how far the matrix stretches a unit vector: the largest squared column length
// plus twice the largest column dot product. Scales 1, 2, 3 without shear give sqrt(9) = 3; shear
// adds to the bound, so the scaled sphere still encloses the body.
float qxEstimateMatrixScaling(const QXS_MATRIX* m) {
    const QXS_VECTOR* c0 = reinterpret_cast<const QXS_VECTOR*>(&m->m[0]);
    const QXS_VECTOR* c1 = reinterpret_cast<const QXS_VECTOR*>(&m->m[4]);
    const QXS_VECTOR* c2 = reinterpret_cast<const QXS_VECTOR*>(&m->m[8]);
    const float s = std::fmax(qxLengthSqVector(c0), std::fmax(qxLengthSqVector(c1), qxLengthSqVector(c2)));
    const float d = std::fmax(std::fabs(qxDotProductVector(c0, c1)),
                              std::fmax(std::fabs(qxDotProductVector(c0, c2)), std::fabs(qxDotProductVector(c1, c2))));
    return qxSqrt(s + 2.0f * d);
}

int qxCalcClipCore(const float* center, float radius, const QXS_MATRIX* m) {
    QXS_VECTOR p;
    qxTransformVector(&p, m, reinterpret_cast<const QXS_VECTOR*>(center));
    const QxsExtent e = {radius, {radius, radius, radius, radius}};
    return qxsClipTest(p, e);
}

// A zero radius skips the test and returns 0, so such a body is never reported outside.
int qxCalcClip(const float* center, float radius, const QXS_MATRIX* m) {
    if (radius == 0.0f) return 0;
    return qxCalcClipCore(center, radius * qxEstimateMatrixScaling(m), m);
}

// scale must cover the matrix's largest stretch, or a visible body can be reported outside.
int qxCalcClipUniformScale(const float* center, float radius, const QXS_MATRIX* m, float scale) {
    if (radius == 0.0f) return 0;
    return qxCalcClipCore(center, radius * scale, m);
}

// The extent along a direction is the sum of the absolute projections of the three half axes. The
// matrix columns already carry the scale, so no estimate is needed: half sizes of 1 turned 45
// degrees about z reach 0.707 + 0.707 = 1.414 in x.
int qxCalcClipBox(const float* center, float halfX, float halfY, float halfZ, const QXS_MATRIX* m) {
    QXS_VECTOR p;
    qxTransformVector(&p, m, reinterpret_cast<const QXS_VECTOR*>(center));
    const float h[3] = {halfX, halfY, halfZ};
    QXS_VECTOR col[3];
    for (int i = 0; i < 3; ++i) col[i] = {m->m[i * 4] * h[i], m->m[i * 4 + 1] * h[i], m->m[i * 4 + 2] * h[i]};

    QxsExtent e = {};
    for (const QXS_VECTOR& c : col) e.depth += std::fabs(c.z);
    const QXS_CLIPPLANE* pl = qxgClipPlane;
    if (qxgProjectionType == kQxProjectionOrtho) {
        float ex = 0.0f, ey = 0.0f;
        for (const QXS_VECTOR& c : col) {
            ex += std::fabs(c.x);
            ey += std::fabs(c.y);
        }
        e.side[kPlaneTop] = e.side[kPlaneBottom] = ey;
        e.side[kPlaneRight] = e.side[kPlaneLeft] = ex;
    } else {
        for (const QXS_VECTOR& c : col) {
            e.side[kPlaneTop] += std::fabs(pl[kPlaneTop].a * c.y + pl[kPlaneTop].b * c.z);
            e.side[kPlaneBottom] += std::fabs(pl[kPlaneBottom].a * c.y + pl[kPlaneBottom].b * c.z);
            e.side[kPlaneRight] += std::fabs(pl[kPlaneRight].a * c.x + pl[kPlaneRight].b * c.z);
            e.side[kPlaneLeft] += std::fabs(pl[kPlaneLeft].a * c.x + pl[kPlaneLeft].b * c.z);
        }
    }
    return qxsClipTest(p, e);
}

int qxCalcClipBoxNode(const QXS_NODE* node, const QXS_MATRIX* m) {
    return qxCalcClipBox(&node->boundCenter.x, node->box[0], node->box[1], node->box[2], m);
}
