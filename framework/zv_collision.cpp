// Collision geometry on points, lines and segments, spheres and capsules.
#include "framework/zv_collision.h"

#include <cmath>

#include "framework/internal/zv_collision_internal.h"

using namespace zvcol;

namespace {

constexpr float kEps = kZvCollisionEpsilon;
constexpr float kNear = kZvCollisionNear;
const KfVectorQXGL kUp = {0.0f, 1.0f, 0.0f, 1.0f};

// Centre-to-centre direction for the touching positions; straight up when the points meet.
KfVectorQXGL TouchDirection(const KfVectorQXGL& from, const KfVectorQXGL& to) {
    if (from.x == to.x && from.y == to.y && from.z == to.z) return kUp;
    return Unit(Sub(from, to));
}

// The point of a segment at a parameter clamped to [0, 1] (NaN counts as below).
KfVectorQXGL ClampOnSegment(const ZvCollisionLine& s, float t) {
    if (!(t >= 0.0f)) return s.point;
    if (t > 1.0f) return Add(s.point, s.vector);
    return Along(s.point, s.vector, t);
}

// The foot of p on a segment's line, clamped to the segment.
KfVectorQXGL ClampFoot(const KfVectorQXGL& p, const ZvCollisionLine& s) {
    KfVectorQXGL f = s.point;
    ZvCollisionDistanceP2L(&p, &s, &f);
    return ClampOnSegment(s, ZvCollisionGetMediation(&f, &s));
}

// The sphere-capsule test; on a hit, t is the segment parameter of the point that decided.
int SphereCapsule(const ZvCollisionSphere* s, const ZvCollisionCapsule* c, const ZvCollisionLine& seg, float* t) {
    const float r = s->radius + c->radius;
    KfVectorQXGL f = seg.point;
    if (ZvCollisionDistanceP2L(&s->center, &seg, &f) > r) return 0;
    *t = ZvCollisionGetMediation(&f, &seg);
    if (*t >= 0.0f && *t <= 1.0f) return 1;
    if (*t > 1.0f) {
        *t = 1.0f;
        return ZvCollisionDistanceP2P(&s->center, &c->end) <= r;
    }
    *t = 0.0f;
    return ZvCollisionDistanceP2P(&s->center, &c->start) <= r;
}

}  // namespace

namespace zvcol {

int CheckParallel(const KfVectorQXGL& u, const KfVectorQXGL& v) {
    const float uc[3] = {u.x, u.y, u.z};
    const float vc[3] = {v.x, v.y, v.z};
    // A tiny component against one that is not exactly zero cannot be parallel.
    for (int k = 0; k < 3; ++k) {
        if ((Abs(uc[k]) < kEps && vc[k] != 0.0f) || (uc[k] != 0.0f && Abs(vc[k]) < kEps)) return 0;
    }
    float r[3];
    int empty = 0;
    for (int k = 0; k < 3; ++k) {
        if (Abs(uc[k]) >= kEps || Abs(vc[k]) >= kEps) {
            r[k] = uc[k] / vc[k];
        } else {
            r[k] = 0.0f;
            ++empty;
        }
    }
    const bool xy = Abs(r[0] - r[1]) < kEps, yz = Abs(r[1] - r[2]) < kEps, zx = Abs(r[2] - r[0]) < kEps;
    return empty >= 2 || (xy && yz) || (empty == 1 && (xy || yz || zx));
}

}  // namespace zvcol

int ZvCollisionCheckSS(const ZvCollisionSphere* a, const ZvCollisionSphere* b) {
    return ZvCollisionDistanceP2P(&a->center, &b->center) <= a->radius + b->radius;
}

int ZvCollisionCheckSSTV(const ZvCollisionSphere* a, const ZvCollisionSphere* b, KfVectorQXGL* out) {
    if (!ZvCollisionCheckSS(a, b)) return 0;
    if (out) CopyXYZ(out, Along(b->center, TouchDirection(a->center, b->center), a->radius + b->radius));
    return 1;
}

int ZvCollisionCheckSC(const ZvCollisionSphere* s, const ZvCollisionCapsule* c) {
    float t;
    return SphereCapsule(s, c, Segment(c->start, c->end), &t);
}

int ZvCollisionCheckSCTV(const ZvCollisionSphere* s, const ZvCollisionCapsule* c, KfVectorQXGL* out) {
    const ZvCollisionLine seg = Segment(c->start, c->end);
    float t;
    if (!SphereCapsule(s, c, seg, &t)) return 0;
    if (out) {
        const KfVectorQXGL n = Along(c->start, seg.vector, t);
        CopyXYZ(out, Along(n, TouchDirection(s->center, n), s->radius + c->radius));
    }
    return 1;
}

int ZvCollisionCheckCC(const ZvCollisionCapsule* a, const ZvCollisionCapsule* b) {
    const ZvCollisionLine sa = Segment(a->start, a->end), sb = Segment(b->start, b->end);
    return ZvCollisionDistanceSG2SG(nullptr, nullptr, &sa, &sb) <= a->radius + b->radius;
}

int ZvCollisionGetRefVectorCC(KfVectorQXGL* out, const ZvCollisionCapsule* a, const ZvCollisionCapsule* b) {
    const ZvCollisionLine sa = Segment(a->start, a->end), sb = Segment(b->start, b->end);
    KfVectorQXGL p, q;
    const float depth = a->radius + b->radius - ZvCollisionDistanceSG2SG(&p, &q, &sa, &sb);
    if (!(depth >= 0.0f)) {
        out->x = out->y = out->z = 0.0f;
        return 0;
    }
    // Touching segments (p = q) give the zero vector, still reported as an overlap.
    CopyXYZ(out, Scale(Unit(Sub(p, q)), depth));
    return 1;
}

float ZvCollisionDistanceP2P(const KfVectorQXGL* a, const KfVectorQXGL* b) { return Length(Sub(*a, *b)); }

float ZvCollisionDistanceSquared(const KfVectorQXGL* a, const KfVectorQXGL* b) {
    const double x = a->x - b->x, y = a->y - b->y, z = a->z - b->z;
    return static_cast<float>(x * x + y * y + z * z);
}

void ZvCollisionGetSegment(ZvCollisionLine* out, const KfVectorQXGL* a, const KfVectorQXGL* b) {
    CopyXYZ(&out->point, *a);
    CopyXYZ(&out->vector, Sub(*b, *a));
}

float ZvCollisionGetMediation(const KfVectorQXGL* p, const ZvCollisionLine* line) {
    const KfVectorQXGL& v = line->vector;
    const float ax = Abs(v.x), ay = Abs(v.y), az = Abs(v.z);
    // Ties go to x over y and z, and to y over z. A zero vector gives NaN.
    const int axis = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
    return (Component(*p, axis) - Component(line->point, axis)) / Component(v, axis);
}

float ZvCollisionDistanceP2L(const KfVectorQXGL* p, const ZvCollisionLine* line, KfVectorQXGL* foot) {
    const KfVectorQXGL d = Sub(*p, line->point);
    const KfVectorQXGL u = Unit(line->vector);
    const float t = Dot(d, u);
    const float e = Dot(d, d) - t * t;
    if (foot) CopyXYZ(foot, Along(line->point, u, t));
    return e > kNear ? std::sqrt(e) : 0.0f;
}

float ZvCollisionDistanceP2SG(KfVectorQXGL* nearest, const KfVectorQXGL* p, const ZvCollisionLine* segment) {
    KfVectorQXGL f = segment->point;
    ZvCollisionDistanceP2L(p, segment, &f);
    const float t = ZvCollisionGetMediation(&f, segment);
    if (!(t >= 0.0f)) f = segment->point;
    else if (t > 1.0f) f = Add(segment->point, segment->vector);
    if (nearest) *nearest = f;
    return ZvCollisionDistanceP2P(p, &f);
}

int ZvCollisionCheckP2SG(const KfVectorQXGL* p, const ZvCollisionLine* segment) {
    const KfVectorQXGL& a = segment->point;
    if (p->x == a.x && p->y == a.y && p->z == a.z) return 1;
    if (!CheckParallel(Sub(*p, a), segment->vector)) return 0;
    const float t = ZvCollisionGetMediation(p, segment);
    return t >= 0.0f && t <= 1.0f;
}

float ZvCollisionDistanceSG2SG(KfVectorQXGL* nearest1, KfVectorQXGL* nearest2, const ZvCollisionLine* s1,
                               const ZvCollisionLine* s2) {
    const KfVectorQXGL a = s1->point, d1 = s1->vector;
    // Walk the second segment from its other end when it points against the first: the same
    // set of points, and the cases below assume both run the same way.
    ZvCollisionLine t2 = *s2;
    if (Dot(d1, t2.vector) < 0.0f) {
        t2.point = Add(t2.point, t2.vector);
        t2.vector = -t2.vector;
    }
    const KfVectorQXGL b = t2.point, d2 = t2.vector;
    const KfVectorQXGL c = Sub(a, b);
    const float aa = Dot(d1, d1), bb = Dot(d1, d2), cc = Dot(d2, d2), e = Dot(c, d2), dd = Dot(c, d1);
    KfVectorQXGL l = a, m = b;
    if (aa < kEps && cc < kEps) {
        // Two points.
    } else if (aa < kEps) {
        ZvCollisionDistanceP2SG(&m, &a, &t2);
    } else if (cc < kEps) {
        ZvCollisionDistanceP2SG(&l, &b, s1);
    } else if (CheckParallel(d1, d2) || Abs(aa * cc - bb * bb) < kEps) {
        const float u = Dot(Sub(b, a), d1) / aa;
        const float t = e / cc;
        if (u >= 0.0f && u <= 1.0f) {
            l = Along(a, d1, u);
        } else if (t >= 0.0f && t <= 1.0f) {
            m = Along(b, d2, t);
        } else if (u < 0.0f) {
            m = Add(b, d2);
        } else {
            l = Add(a, d1);
        }
    } else {
        const float den = aa * cc - bb * bb;
        const float s = (e * bb - cc * dd) / den;
        float mu = (e * aa - dd * bb) / den;
        if (s < 0.0f || s > 1.0f) {
            l = s < 0.0f ? a : Add(a, d1);
            ZvCollisionDistanceP2L(&l, &t2, &m);
            mu = ZvCollisionGetMediation(&m, &t2);
        } else {
            l = Along(a, d1, s);
        }
        if (mu < 0.0f) {
            m = b;
            l = ClampFoot(m, *s1);
        } else if (mu > 1.0f) {
            m = Add(b, d2);
            l = ClampFoot(m, *s1);
        } else {
            m = Along(b, d2, mu);
        }
    }
    if (nearest1) *nearest1 = l;
    if (nearest2) *nearest2 = m;
    return ZvCollisionDistanceP2P(&l, &m);
}

float ZvCollisionDistanceL2L(const ZvCollisionLine* l1, const ZvCollisionLine* l2, KfVectorQXGL* nearest1,
                             KfVectorQXGL* nearest2) {
    const KfVectorQXGL u1 = Unit(l1->vector), u2 = Unit(l2->vector);
    const float k = Dot(u1, u2);
    const float den = Abs(1.0f - k * k);
    if (den >= kEps) {
        const float b = Dot(Sub(l2->point, l1->point), u1);
        const float c = Dot(Sub(l1->point, l2->point), u2);
        const KfVectorQXGL c1 = Along(l1->point, u1, (k * c + b) / den);
        const KfVectorQXGL c2 = Along(l2->point, u2, (k * b + c) / den);
        if (nearest1) CopyXYZ(nearest1, c1);
        if (nearest2) CopyXYZ(nearest2, c2);
        return ZvCollisionDistanceP2P(&c1, &c2);
    }
    // Parallel: the distance of l1's point from l2, nearest points left alone.
    const KfVectorQXGL x = Sub(l1->point, l2->point);
    const float t = Dot(x, u2);
    const float e = Dot(x, x) - t * t;
    return e > kNear ? std::sqrt(e) : 0.0f;
}

int ZvCollisionIsParallelL2L(const ZvCollisionLine* l1, const ZvCollisionLine* l2) {
    return CheckParallel(l1->vector, l2->vector);
}
