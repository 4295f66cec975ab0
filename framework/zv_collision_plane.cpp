// Collision geometry on planes and triangles, with the rules for degenerate triangles.
#include <cfloat>
#include <cmath>

#include "framework/internal/zv_collision_internal.h"
#include "framework/zv_collision.h"

using namespace zvcol;

namespace {

constexpr float kEps = kZvCollisionEpsilon;
constexpr float kNear = kZvCollisionNear;

struct Edges {
    float e01, e12, e20;  // squared edge lengths
};

Edges EdgeLengths(const KfVectorQXGL* t) {
    return {ZvCollisionDistanceSquared(&t[0], &t[1]), ZvCollisionDistanceSquared(&t[1], &t[2]),
            ZvCollisionDistanceSquared(&t[2], &t[0])};
}

// The longest edge as a segment; ties fall through to V2 -> V0.
ZvCollisionLine LongestEdge(const KfVectorQXGL* t, const Edges& e) {
    if (e.e01 > e.e12 && e.e01 > e.e20) return Segment(t[0], t[1]);
    if (e.e12 > e.e01 && e.e12 > e.e20) return Segment(t[1], t[2]);
    return Segment(t[2], t[0]);
}

// A sliver edge or V2 within 0.1 of the line V0-V1: the triangle is treated as its longest edge.
bool IsSliver(const KfVectorQXGL* t, const Edges& e) {
    if (e.e01 < kNear || e.e12 < kNear || e.e20 < kNear) return true;
    const ZvCollisionLine l = Segment(t[0], t[1]);
    return ZvCollisionDistanceP2L(&t[2], &l, nullptr) == 0.0f;
}

KfVectorQXGL TriangleNormal(const KfVectorQXGL* t) { return Cross(Sub(t[1], t[0]), Sub(t[2], t[0])); }

// Coplanar segment and triangle: an end inside, or a crossing of an edge.
int CoplanarSegmentTriangle(const ZvCollisionLine& s, const KfVectorQXGL* t) {
    if (CheckPT2D(s.point, t) || CheckPT2D(Add(s.point, s.vector), t)) return 1;
    for (int k = 0; k < 3; ++k) {
        const ZvCollisionLine edge = Segment(t[k], t[(k + 1) % 3]);
        if (ZvCollisionDistanceSG2SG(nullptr, nullptr, &edge, &s) < kNear) return 1;
    }
    return 0;
}

// Solves the 3x3 system whose rows are r0, r1, r2 for the right-hand side (k0, k1, k2).
KfVectorQXGL Cramer(const KfVectorQXGL& r0, const KfVectorQXGL& r1, const KfVectorQXGL& r2, float k0, float k1,
                    float k2) {
    auto det = [](float a, float b, float c, float d, float e, float f, float g, float h, float i) {
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    };
    const float d = det(r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z);
    return V(det(k0, r0.y, r0.z, k1, r1.y, r1.z, k2, r2.y, r2.z) / d,
             det(r0.x, k0, r0.z, r1.x, k1, r1.z, r2.x, k2, r2.z) / d,
             det(r0.x, r0.y, k0, r1.x, r1.y, k1, r2.x, r2.y, k2) / d);
}

}  // namespace

namespace zvcol {

int CrossPlane(const ZvCollisionLine& line, const KfVectorQXGL& point, const KfVectorQXGL& unitNormal,
               KfVectorQXGL* crossing) {
    const float dn = Dot(unitNormal, line.vector);
    if (Abs(dn) < kEps) return 0;
    const float t = (Dot(unitNormal, point) - Dot(unitNormal, line.point)) / dn;
    CopyXYZ(crossing, Along(line.point, line.vector, t));
    return 1;
}

int CheckPT2D(const KfVectorQXGL& p, const KfVectorQXGL* t) {
    const KfVectorQXGL n = TriangleNormal(t);
    const float ax = Abs(n.x), ay = Abs(n.y), az = Abs(n.z);
    // Drop the normal's largest axis (ties to x, then y); u and w are the two left.
    const int drop = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
    const int iu = drop == 0 ? 1 : 0, iw = drop == 2 ? 1 : 2;
    float u[3], w[3];
    for (int k = 0; k < 3; ++k) {
        u[k] = Component(t[k], iu);
        w[k] = Component(t[k], iw);
    }
    const float gu = (u[0] + u[1] + u[2]) / 3.0f, gw = (w[0] + w[1] + w[2]) / 3.0f;
    const float pu = Component(p, iu), pw = Component(p, iw);
    // The point must lie on the centroid's side of every edge line (on the line counts).
    for (int k = 0; k < 3; ++k) {
        const int j = (k + 1) % 3;
        if (u[k] != u[j]) {
            const float slope = (w[j] - w[k]) / (u[j] - u[k]);
            const float m = w[k] - u[k] * slope;
            const float line = slope * pu + m;
            if (gw > slope * gu + m ? !(pw >= line) : !(pw <= line)) return 0;
        } else if ((pu < u[k] && gu > u[k]) || (pu > u[k] && gu < u[k])) {
            return 0;
        }
    }
    return 1;
}

int CheckL2T(const KfVectorQXGL& p0, const KfVectorQXGL& p1, const KfVectorQXGL* tri, float* distance) {
    const ZvCollisionLine s = Segment(p0, p1);
    // Edge vectors with their near-zero components cleared.
    KfVectorQXGL e[3];
    for (int k = 0; k < 3; ++k) {
        e[k] = Sub(tri[(k + 1) % 3], tri[k]);
        if (Abs(e[k].x) < kEps) e[k].x = 0.0f;
        if (Abs(e[k].y) < kEps) e[k].y = 0.0f;
        if (Abs(e[k].z) < kEps) e[k].z = 0.0f;
    }
    const KfVectorQXGL plane[2] = {tri[0], Cross(e[0], e[1])};
    const KfVectorQXGL n = Unit(plane[1]);
    const ZvCollisionLine edges[3] = {{tri[0], e[0]}, {tri[1], e[1]}, {tri[2], e[2]}};
    KfVectorQXGL foot;
    float best = FLT_MAX;
    auto planeDistanceIfInside = [&](const KfVectorQXGL& p) {
        const float d = ZvCollisionDistanceP2PL(&p, plane, &foot);
        if (CheckPT2D(foot, tri) && d < best) best = d;
    };

    KfVectorQXGL x;
    if (!CrossPlane(s, plane[0], n, &x)) {
        // Parallel to the plane (lying in it included): an end over the triangle, else the
        // nearest edge.
        float d = ZvCollisionDistanceP2PL(&p0, plane, &foot);
        if (!CheckPT2D(foot, tri)) {
            d = ZvCollisionDistanceP2PL(&p1, plane, &foot);
            if (!CheckPT2D(foot, tri)) {
                d = FLT_MAX;
                for (const auto& edge : edges) {
                    const float g = ZvCollisionDistanceSG2SG(nullptr, nullptr, &s, &edge);
                    if (g < d) d = g;
                }
            }
        }
        *distance = d;
        return 0;
    }
    const int axis = s.vector.x != 0.0f ? 0 : (s.vector.y != 0.0f ? 1 : (s.vector.z != 0.0f ? 2 : -1));
    const float t = axis < 0 ? 0.0f : (Component(x, axis) - Component(p0, axis)) / Component(s.vector, axis);
    const bool within = t >= kEps && t <= 1.0f;
    if (within && CheckPT2D(x, tri)) {
        *distance = 0.0f;
        return 1;
    }
    // The crossing when it lies inside the segment (but outside the triangle), else the ends.
    const KfVectorQXGL candidates[2] = {within ? x : p0, p1};
    for (int c = 0; c < (within ? 1 : 2); ++c) {
        for (int k = 0; k < 3; ++k) {
            KfVectorQXGL f;
            const float d = ZvCollisionDistanceP2L(&candidates[c], &edges[k], &f);
            const float along = ZvCollisionGetMediation(&f, &edges[k]);
            if (along >= 0.0f && along <= 1.0f && d < best) best = d;
            const float v = ZvCollisionDistanceP2P(&candidates[c], &tri[k]);
            if (v < best) best = v;
        }
    }
    planeDistanceIfInside(p0);
    planeDistanceIfInside(p1);
    *distance = best;
    return 0;
}

}  // namespace zvcol

float ZvCollisionDistanceL2PL(const ZvCollisionLine* line, const KfVectorQXGL* plane, KfVectorQXGL* crossing) {
    const KfVectorQXGL n = Unit(plane[1]);
    KfVectorQXGL x;
    if (CrossPlane(*line, plane[0], n, &x)) {
        if (crossing) CopyXYZ(crossing, x);
        return 0.0f;
    }
    return Abs(Dot(n, Sub(line->point, plane[0])));
}

float ZvCollisionDistanceP2PL(const KfVectorQXGL* p, const KfVectorQXGL* plane, KfVectorQXGL* foot) {
    const KfVectorQXGL n = Unit(plane[1]);
    const float d = Abs(Dot(n, Sub(*p, plane[0])));
    if (foot) {
        // The distance is unsigned: step towards the plane on whichever side p lies.
        const KfVectorQXGL q = Along(*p, n, d);
        CopyXYZ(foot, Abs(Dot(Sub(q, plane[0]), plane[1])) >= kEps ? Along(*p, n, -d) : q);
    }
    return d;
}

float ZvCollisionDistancePL2PL(const KfVectorQXGL* plane1, const KfVectorQXGL* plane2, ZvCollisionLine* out) {
    const KfVectorQXGL& a = plane1[1];
    const KfVectorQXGL& b = plane2[1];
    if (CheckParallel(a, b)) {
        if (out) {
            out->point.x = out->point.y = out->point.z = 0.0f;
            out->vector.x = out->vector.y = out->vector.z = 0.0f;
        }
        return Abs(Dot(Unit(b), Sub(plane1[0], plane2[0])));
    }
    if (!out) return 0.0f;
    const KfVectorQXGL v = Cross(a, b);
    CopyXYZ(&out->vector, v);
    CopyXYZ(&out->point, Cramer(a, b, v, Dot(a, plane1[0]), Dot(b, plane2[0]), 0.0f));
    return 0.0f;
}

int ZvCollisionIsParallelL2PL(const ZvCollisionLine* line, const KfVectorQXGL* plane) {
    return Abs(Dot(line->vector, plane[1])) < kEps;
}

int ZvCollisionIsParallelPL2PL(const KfVectorQXGL* plane1, const KfVectorQXGL* plane2) {
    return CheckParallel(plane1[1], plane2[1]);
}

void ZvCollisionGetPlaneNormal(KfVectorQXGL* out, const KfVectorQXGL* triangle) {
    CopyXYZ(out, TriangleNormal(triangle));
}

KfVectorQXGL* ZvCollisionGetPlaneNormal2(KfVectorQXGL* out, const KfVectorQXGL* a, const KfVectorQXGL* b,
                                         const KfVectorQXGL* c) {
    CopyXYZ(out, Cross(Sub(*b, *a), Sub(*c, *a)));
    return out;
}

int ZvCollisionCheckPT(const KfVectorQXGL* p, const KfVectorQXGL* t) {
    const Edges e = EdgeLengths(t);
    if (e.e01 < kEps && e.e12 < kEps) return ZvCollisionDistanceP2P(p, &t[0]) < kNear;
    if (IsSliver(t, e)) {
        const ZvCollisionLine edge = LongestEdge(t, e);
        return ZvCollisionCheckP2SG(p, &edge);
    }
    // The point must lie exactly in the plane.
    if (Abs(Dot(Unit(TriangleNormal(t)), Sub(*p, t[0]))) > 0.0f) return 0;
    return CheckPT2D(*p, t);
}

int ZvCollisionCheckSG2T(const ZvCollisionLine* s, const KfVectorQXGL* t) {
    const Edges e = EdgeLengths(t);
    if (e.e01 < kNear && e.e12 < kNear) return ZvCollisionCheckP2SG(&t[0], s);
    if (IsSliver(t, e)) {
        const ZvCollisionLine edge = LongestEdge(t, e);
        return ZvCollisionDistanceSG2SG(nullptr, nullptr, &edge, s) < kNear;
    }
    const KfVectorQXGL n = Unit(TriangleNormal(t));
    KfVectorQXGL x;
    if (!CrossPlane(*s, t[0], n, &x)) {
        // Parallel: off the plane misses; lying in it is tested in the plane.
        if (Abs(Dot(n, Sub(s->point, t[0]))) > 0.0f) return 0;
        return CoplanarSegmentTriangle(*s, t);
    }
    const float along = ZvCollisionGetMediation(&x, s);
    if (along > 1.0f || along < 0.0f) return 0;
    return CheckPT2D(x, t);
}
