// Helpers shared by the collision sources: small by-value vector steps and the internal tests
// (parallel vectors, the projected point-in-triangle test, segment-to-triangle distance).
#pragma once

#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_collision.h"

namespace zvcol {

// Points made by these helpers carry w = 1; nothing reads it.
inline KfVectorQXGL V(float x, float y, float z) { return {x, y, z, 1.0f}; }
inline KfVectorQXGL Sub(const KfVectorQXGL& a, const KfVectorQXGL& b) { return V(a.x - b.x, a.y - b.y, a.z - b.z); }
inline KfVectorQXGL Add(const KfVectorQXGL& a, const KfVectorQXGL& b) { return V(a.x + b.x, a.y + b.y, a.z + b.z); }
inline KfVectorQXGL Scale(const KfVectorQXGL& a, float s) { return V(a.x * s, a.y * s, a.z * s); }
// a + d * t: a point along a direction.
inline KfVectorQXGL Along(const KfVectorQXGL& a, const KfVectorQXGL& d, float t) {
    return V(a.x + d.x * t, a.y + d.y * t, a.z + d.z * t);
}
inline KfVectorQXGL Cross(const KfVectorQXGL& a, const KfVectorQXGL& b) {
    return V(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float Dot(const KfVectorQXGL& a, const KfVectorQXGL& b) { return KfInnerProduct(&a, &b); }
inline float Length(const KfVectorQXGL& a) { return KfGetVectorScalar(&a); }
inline KfVectorQXGL Unit(const KfVectorQXGL& a) {
    KfVectorQXGL u;
    KfNormalizeVector(&u, &a);
    return u;
}
inline float Abs(float x) { return x < 0.0f ? -x : x; }
inline void CopyXYZ(KfVectorQXGL* dst, const KfVectorQXGL& src) {
    dst->x = src.x;
    dst->y = src.y;
    dst->z = src.z;
}
inline ZvCollisionLine Segment(const KfVectorQXGL& a, const KfVectorQXGL& b) { return {a, Sub(b, a)}; }
inline float Component(const KfVectorQXGL& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Whether two vectors are parallel under the fixed tolerance rules.
int CheckParallel(const KfVectorQXGL& u, const KfVectorQXGL& v);
// Whether p (taken to lie in the plane) is inside the triangle, tested in the two coordinates
// left after dropping the normal's largest axis; points on an edge are inside.
int CheckPT2D(const KfVectorQXGL& p, const KfVectorQXGL* triangle);
// Distance between the segment p0-p1 and a triangle; 1 when the segment crosses its inside.
int CheckL2T(const KfVectorQXGL& p0, const KfVectorQXGL& p1, const KfVectorQXGL* triangle, float* distance);
// The crossing of a line with a plane (unit normal): 1 and the point, or 0 when parallel.
int CrossPlane(const ZvCollisionLine& line, const KfVectorQXGL& point, const KfVectorQXGL& unitNormal,
               KfVectorQXGL* crossing);

}  // namespace zvcol
