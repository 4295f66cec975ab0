// Collision geometry on corner boxes (eight corners) and oriented boxes (a corner and three
// edges), and the bounding boxes of every shape.
#include <cmath>

#include "framework/internal/zv_collision_internal.h"
#include "framework/zv_collision.h"

using namespace zvcol;

namespace {

constexpr float kEps = kZvCollisionEpsilon;

struct Face {
    KfVectorQXGL point;
    KfVectorQXGL normal;  // unit, pointing out of the box
};

KfVectorQXGL Centroid(const KfVectorQXGL* c) {
    KfVectorQXGL g = V(0, 0, 0);
    for (int k = 0; k < 8; ++k) g = Add(g, c[k]);
    return Scale(g, 0.125f);
}

// The plane through a, b, c with its unit normal turned away from the box's centroid. The
// corner order does not say which way c0-c3 go round, so the winding alone cannot tell out from
// in.
Face OutwardFace(const KfVectorQXGL& a, const KfVectorQXGL& b, const KfVectorQXGL& c, const KfVectorQXGL& g) {
    KfVectorQXGL n = Unit(Cross(Sub(b, a), Sub(c, a)));
    if (Dot(Sub(g, a), n) > 0.0f) n = -n;
    return {a, n};
}

const int kBBFaces[6][3] = {{0, 2, 1}, {4, 5, 6}, {0, 1, 4}, {2, 3, 6}, {0, 4, 3}, {1, 2, 5}};
const int kBoxEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Each face of the sphere test as two triangles; the plane is the first one's.
const int kBSFaces[6][2][3] = {
    {{0, 1, 2}, {0, 3, 2}}, {{4, 6, 5}, {4, 6, 7}}, {{0, 4, 1}, {1, 5, 4}},
    {{2, 6, 3}, {3, 7, 6}}, {{0, 3, 4}, {3, 4, 7}}, {{1, 5, 2}, {2, 6, 5}},
};
const int kBCTriangles[12][3] = {{0, 1, 2}, {0, 2, 3}, {0, 1, 4}, {1, 4, 5}, {0, 3, 4}, {3, 4, 7},
                                 {1, 2, 5}, {2, 5, 6}, {2, 3, 6}, {3, 6, 7}, {4, 5, 6}, {4, 6, 7}};
// The inside test of the capsule's first end: triangle, the corner pair whose difference the
// normal is turned along (to - from), and the corner the point is measured from.
struct InsideFace {
    int tri[3];
    int to, from;
    int origin;
};
const InsideFace kBCInside[6] = {
    {{0, 1, 2}, 4, 0, 0}, {{0, 1, 4}, 3, 0, 0}, {{0, 3, 4}, 1, 0, 0},
    {{1, 2, 5}, 7, 6, 6}, {{2, 3, 6}, 5, 6, 6}, {{4, 5, 6}, 2, 6, 6},
};

bool InsideCornerBox(const KfVectorQXGL& p, const Face* faces) {
    for (int f = 0; f < 6; ++f) {
        if (Dot(Sub(p, faces[f].point), faces[f].normal) > 0.0f) return false;
    }
    return true;
}

// Whether a corner or an edge midpoint of `inner` lies inside `outer`.
bool AnyPointInside(const KfVectorQXGL* inner, const KfVectorQXGL* outer) {
    const KfVectorQXGL g = Centroid(outer);
    Face faces[6];
    for (int f = 0; f < 6; ++f)
        faces[f] = OutwardFace(outer[kBBFaces[f][0]], outer[kBBFaces[f][1]], outer[kBBFaces[f][2]], g);
    for (int k = 0; k < 8; ++k) {
        if (InsideCornerBox(inner[k], faces)) return true;
    }
    for (const auto& e : kBoxEdges) {
        if (InsideCornerBox(Scale(Add(inner[e[0]], inner[e[1]]), 0.5f), faces)) return true;
    }
    return false;
}

// Unit axes, half lengths and centre of an oriented box.
struct OrientedBox {
    KfVectorQXGL axis[3];
    KfVectorQXGL half[3];  // half edges
    float extent[3];       // half lengths
    KfVectorQXGL center;
};

OrientedBox Orient(const KfVectorQXGL* box) {
    OrientedBox b;
    KfVectorQXGL sum = V(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        b.axis[i] = Unit(box[1 + i]);
        b.half[i] = Scale(box[1 + i], 0.5f);
        b.extent[i] = Length(box[1 + i]) * 0.5f;
        sum = Add(sum, box[1 + i]);
    }
    b.center = Along(box[0], sum, 0.5f);
    return b;
}

void MinMaxOf(KfVectorQXGL* max, KfVectorQXGL* min, const KfVectorQXGL* points, int count) {
    KfVectorQXGL hi = points[0], lo = points[0];
    for (int k = 1; k < count; ++k) {
        const KfVectorQXGL& p = points[k];
        hi.x = p.x > hi.x ? p.x : hi.x, lo.x = p.x < lo.x ? p.x : lo.x;
        hi.y = p.y > hi.y ? p.y : hi.y, lo.y = p.y < lo.y ? p.y : lo.y;
        hi.z = p.z > hi.z ? p.z : hi.z, lo.z = p.z < lo.z ? p.z : lo.z;
    }
    if (max) CopyXYZ(max, hi);
    if (min) CopyXYZ(min, lo);
}

}  // namespace

int ZvCollisionCheckBB(const KfVectorQXGL* a, const KfVectorQXGL* b) {
    return AnyPointInside(b, a) || AnyPointInside(a, b);
}

int ZvCollisionCheckBS(const KfVectorQXGL* box, const ZvCollisionSphere* s) {
    const float r = s->radius;
    for (int k = 0; k < 8; ++k) {
        if (ZvCollisionDistanceP2P(&box[k], &s->center) <= r) return 1;
    }
    const KfVectorQXGL g = Centroid(box);
    float recorded[3] = {0.0f, 0.0f, 0.0f};
    int count = 0, behind = 0;
    for (const auto& face : kBSFaces) {
        const KfVectorQXGL t1[3] = {box[face[0][0]], box[face[0][1]], box[face[0][2]]};
        const KfVectorQXGL t2[3] = {box[face[1][0]], box[face[1][1]], box[face[1][2]]};
        const Face f = OutwardFace(t1[0], t1[1], t1[2], g);
        if (Dot(Sub(s->center, f.point), f.normal) < 0.0f) {
            if (++behind == 6) return 1;  // inside the box
            continue;
        }
        const KfVectorQXGL plane[2] = {f.point, f.normal};
        KfVectorQXGL foot;
        const float d = ZvCollisionDistanceP2PL(&s->center, plane, &foot);
        if (count < 3) recorded[count++] = d;
        if (d > r) return 0;
        if (CheckPT2D(foot, t1) || CheckPT2D(foot, t2)) return 1;
    }
    // Beyond an edge or a corner: the distance combines the faces in front.
    return r * r >= recorded[0] * recorded[0] + recorded[1] * recorded[1] + recorded[2] * recorded[2];
}

int ZvCollisionCheckBC(const KfVectorQXGL* box, const ZvCollisionCapsule* c) {
    if (ZvCollisionDistanceP2P(&c->start, &c->end) < kEps) {
        const ZvCollisionSphere s = {c->start, c->radius};
        return ZvCollisionCheckBS(box, &s);
    }
    for (const auto& t : kBCTriangles) {
        const KfVectorQXGL tri[3] = {box[t[0]], box[t[1]], box[t[2]]};
        float d;
        CheckL2T(c->start, c->end, tri, &d);
        if (d <= c->radius) return 1;
    }
    // No face is near: the capsule touches only when it lies inside.
    for (const auto& f : kBCInside) {
        KfVectorQXGL n = Cross(Sub(box[f.tri[1]], box[f.tri[0]]), Sub(box[f.tri[2]], box[f.tri[0]]));
        if (Dot(n, Sub(box[f.to], box[f.from])) < 0.0f) n = -n;
        if (Dot(Sub(c->start, box[f.origin]), n) < 0.0f) return 0;
    }
    return 1;
}

int ZvCollisionCheckB2S(const KfVectorQXGL* box, const ZvCollisionSphere* s) {
    const OrientedBox b = Orient(box);
    const KfVectorQXGL d = Sub(s->center, b.center);
    float sq = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float p = Dot(d, b.axis[i]), h = b.extent[i];
        if (p < -h) sq += (p + h) * (p + h);
        else if (p > h) sq += (p - h) * (p - h);
    }
    return std::sqrt(sq) <= s->radius;
}

int ZvCollisionCheckB2C(const KfVectorQXGL* box, const ZvCollisionCapsule* c) {
    const OrientedBox b = Orient(box);
    const KfVectorQXGL mid = Scale(Add(c->start, c->end), 0.5f);
    const KfVectorQXGL half = Scale(Sub(c->end, c->start), 0.5f);
    const KfVectorQXGL t = Sub(mid, b.center);
    const float r = c->radius;
    for (int i = 0; i < 3; ++i) {
        if (Abs(Dot(b.axis[i], t)) > b.extent[i] + r + Abs(Dot(b.axis[i], half))) return 0;
    }
    // The axis from the box centre to its foot on the capsule's line.
    const ZvCollisionLine line = {c->start, half};
    KfVectorQXGL foot = c->start;
    ZvCollisionDistanceP2L(&b.center, &line, &foot);
    const KfVectorQXGL n = Unit(Sub(foot, b.center));
    const float reach = Abs(Dot(b.half[0], n)) + Abs(Dot(b.half[1], n)) + Abs(Dot(b.half[2], n)) + r;
    return !(Abs(Dot(n, t)) > reach);
}

int ZvCollisionCheckB2B2(const KfVectorQXGL* a, const KfVectorQXGL* b) {
    const OrientedBox A = Orient(a), B = Orient(b);
    const KfVectorQXGL t = Sub(B.center, A.center);
    auto minOf = [](const float* e) { return std::fmin(e[0], std::fmin(e[1], e[2])); };
    if (Length(t) <= minOf(A.extent) + minOf(B.extent)) return 1;
    KfVectorQXGL axes[15];
    for (int i = 0; i < 3; ++i) {
        axes[i] = A.axis[i];
        axes[3 + i] = B.axis[i];
        for (int j = 0; j < 3; ++j) axes[6 + 3 * i + j] = Unit(Cross(A.axis[i], B.axis[j]));
    }
    for (const auto& l : axes) {
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i)
            reach += Abs(Dot(A.axis[i], l)) * A.extent[i] + Abs(Dot(B.axis[i], l)) * B.extent[i];
        if (Abs(Dot(t, l)) > reach) return 0;
    }
    return 1;
}

void ZvCollisionGetBoxMinMax(KfVectorQXGL* max, KfVectorQXGL* min, const KfVectorQXGL* box) {
    MinMaxOf(max, min, box, 8);
}

void ZvCollisionGetSphereMinMax(KfVectorQXGL* max, KfVectorQXGL* min, const ZvCollisionSphere* s) {
    const float r = s->radius;
    if (max) CopyXYZ(max, Add(s->center, V(r, r, r)));
    if (min) CopyXYZ(min, Sub(s->center, V(r, r, r)));
}

void ZvCollisionGetCapsuleMinMax(KfVectorQXGL* max, KfVectorQXGL* min, const ZvCollisionCapsule* c) {
    const KfVectorQXGL ends[2] = {c->start, c->end};
    MinMaxOf(max, min, ends, 2);
    const float r = c->radius;
    CopyXYZ(max, Add(*max, V(r, r, r)));
    CopyXYZ(min, Sub(*min, V(r, r, r)));
}

void ZvCollisionGetBox2MinMax(KfVectorQXGL* max, KfVectorQXGL* min, const KfVectorQXGL* box) {
    const KfVectorQXGL &o = box[0], &e1 = box[1], &e2 = box[2], &e3 = box[3];
    const KfVectorQXGL corners[8] = {o,
                                     Add(o, e1),
                                     Add(o, e2),
                                     Add(o, e3),
                                     Add(Add(o, e1), e2),
                                     Add(Add(o, e2), e3),
                                     Add(Add(o, e3), e1),
                                     Add(Add(Add(o, e1), e2), e3)};
    MinMaxOf(max, min, corners, 8);
}
