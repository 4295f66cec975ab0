// The background tests: a segment, a swept sphere and the floor height, each walking every set
// in id order through three rejections (set sphere, the cells the set's cell grid puts within
// reach with their cell spheres, a box on a 2-unit grid) and the material filter before any
// triangle geometry.
#include <cfloat>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/core/game_math.h"
#include "game/stage/bg_colli_mgr.h"
#include "qxlib/Math/qxmath.h"

// Says whether a triangle of material `m` counts for the given order. Orders 1 and 11 filter alike
// here; the difference lies in the two CheckCollision tests, which skip every set but the quads
// for order 11. An order outside the list accepts all materials.
bool ColOrderTests(eColOrder order, eMATBG m) {
    switch (order) {
    case eColOrder_0: return m != 8;
    case eColOrder_1:
    case eColOrder_11: return m != 8 && m != 9 && m != 10;
    case eColOrder_2: return m != 5 && m != 8 && m != 11;
    case eColOrder_3: return true;
    case eColOrder_4: return m == 8;
    case eColOrder_5: return m == 9;
    case eColOrder_6: return m == 10;
    case eColOrder_7: return m == 9 || m == 10;
    case eColOrder_8: return m == 5;
    case eColOrder_9: return m != 8 && m != 9;
    case eColOrder_10: return m != 5 && m != 8 && m != 9 && m != 10;
    default: return true;
    }
}

namespace {

constexpr float kLineMin = 0.001f;
constexpr float kParallel = 0.0001f;
constexpr float kSnap = 0.001f;

float Abs(float v) { return v < 0.0f ? -v : v; }

// Crossings just outside the segment's ends count as its ends.
float Snap(float t) {
    // For example -0.0005 becomes 0 and 1.0005 becomes 1, while -0.002 passes unchanged and then
    // fails the caller's 0 to 1 test. Without this, a segment that ends on a triangle could miss
    // it through rounding.
    if (t > -kSnap && t < 0.0f) return 0.0f;
    if (t > 1.0f && t < 1.0f + kSnap) return 1.0f;
    return t;
}

// An axis-aligned box in whole grid steps, so the rejection of a cell or triangle costs integer
// compares only. From sorts each axis by itself, so its two points may come in any order.
struct Box {
    int32_t lo[3], hi[3];
    void From(const KfVectorQXGL& a, const KfVectorQXGL& b) {
        const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
        for (int i = 0; i < 3; ++i) {
            lo[i] = BgGridCoord(pa[i] < pb[i] ? pa[i] : pb[i]);
            hi[i] = BgGridCoord(pa[i] < pb[i] ? pb[i] : pa[i]);
        }
    }
    bool Overlaps(const int32_t* boxMin, const int32_t* boxMax) const {
        // The compares are strict, so boxes that share just one grid step overlap: hi = 5 against
        // boxMin = 5 passes on to the exact tests.
        for (int i = 0; i < 3; ++i)
            if (hi[i] < boxMin[i] || lo[i] > boxMax[i]) return false;
        return true;
    }
    bool Overlaps(const CTriData& t) const { return Overlaps(t.boxMin, t.boxMax); }
    // No triangle of a cell whose box this misses can pass: the cell is skipped unseen.
    bool Misses(const CMeshDevide& c) const { return !Overlaps(c.boxMin, c.boxMax); }
};

// The casts rely on both matrix types having the same memory layout.
void Invert(KfMatrixQXGL* inv, const KfMatrixQXGL* m) {
    qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(inv), reinterpret_cast<const QXS_MATRIX*>(m));
}

KfVectorQXGL Point(const KfMatrixQXGL* m, const KfVectorQXGL& v) {
    KfVectorQXGL out;
    KfCalcPoint(&out, m, &v);
    return out;
}

// Whether a sphere lies farther than its radius from the segment: the squared distance to the
// foot clamped to the segment, no root taken (this runs for every cell of every test).
struct Segment {
    KfVectorQXGL o, d;
    float dd;
    explicit Segment(const ZvCollisionLine& l) : o(l.point), d(l.vector), dd(KfInnerProduct(&l.vector, &l.vector)) {}
    bool Beyond(const KfVectorQXGL& centre, float radius) const {
        // A negative radius puts the sphere out of reach of every segment; squaring it below would
        // lose the sign.
        if (radius < 0.0f) return true;
        const KfVectorQXGL to = centre - o;
        // A segment without length has dd = 0, and t = 0 then measures from its start instead of
        // dividing by zero.
        float t = dd > 0.0f ? KfInnerProduct(&to, &d) / dd : 0.0f;
        t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
        // With o at the origin, d = (10, 0, 0), centre (12, 3, 0) and radius 3, t is 1.2 and is
        // clamped to 1. The offset is (2, 3, 0), and 13 > 9 means out of reach.
        const KfVectorQXGL off = to - d * t;
        return KfInnerProduct(&off, &off) > radius * radius;
    }
};

// Calls f with each cell of the set a test reaching over [xlo, xhi] x [zlo, zhi] can touch, in
// cell order, until f answers false: the cells the grid marks, or every cell without one.
template <class F>
void ForCells(const CBgColliSub* set, float xlo, float xhi, float zlo, float zhi, F&& f) {
    uint64_t bits[CBgCellGrid::kWords];
    // Mark answers false without a grid or for a range that is not finite. The bits are not filled
    // in then, so they must not be read.
    if (!set->grid.Mark(xlo, xhi, zlo, zhi, bits)) {
        for (const CMeshDevide* cell : set->cells)
            if (!f(cell)) return;
        return;
    }
    // Only the first grid.words words are written by Mark. The inner loop takes the lowest set bit
    // and clears it: word 1 with bits 1 and 3 set gives cells 65 and 67. Ascending order matches
    // the plain walk above, which matters because the tests settle equal hits by order.
    for (size_t w = 0; w < size_t(set->grid.words); ++w)
        for (uint64_t m = bits[w]; m; m &= m - 1)
            if (!f(set->cells[w * 64 + size_t(__builtin_ctzll(m))])) return;
}

float Min(float a, float b) { return a < b ? a : b; }
float Max(float a, float b) { return a < b ? b : a; }

KfVectorQXGL Direction(const KfMatrixQXGL* m, const KfVectorQXGL& v) {
    KfVectorQXGL out;
    KfCalcVector(&out, m, &v);
    return out;
}

}  // namespace

// Solves for the `t` at which point + vector * t lies on the plane. From (0, 5, 0) along (0, -10,
// 0) to a plane through (0, 1, 0) facing up, t = -4 / -10 = 0.4. `t` is not limited to the
// segment, so callers check 0 to 1 themselves. On 0, a line too nearly parallel, neither output is
// written.
int CBgCollisionUtil::CalcCrossPoint(const ZvCollisionLine* line, const KfVectorQXGL* point, const KfVectorQXGL* n,
                                     KfVectorQXGL* cross, float* t) {
    const float dn = KfInnerProduct(&line->vector, n);
    if (Abs(dn) < kParallel) return 0;
    const KfVectorQXGL to = *point - line->point;
    *t = KfInnerProduct(&to, n) / dn;
    *cross = line->point + line->vector * *t;
    cross->w = 1.0f;
    return 1;
}

// The result is not normalised; IsTriangleInside needs only the sign of its product with the plane
// normal.
void CBgCollisionUtil::GetNormalVector(KfVectorQXGL* out, const KfVectorQXGL* a, const KfVectorQXGL* p,
                                       const KfVectorQXGL* b) {
    const KfVectorQXGL u = *a - *p, v = *b - *p;
    KfOuterProduct(out, &u, &v);
}

// `p` must already lie on the triangle's plane. It forms a small triangle with each edge (0-1,
// 1-2, 2-0), and all three must face the way `n` does. A point on an edge or corner gives 0 and
// counts as inside, so neighbouring triangles leave no gap; a NaN fails the test.
int CBgCollisionUtil::IsTriangleInside(const CTriData* tri, const KfVectorQXGL* p, const KfVectorQXGL* n) {
    for (int i = 0; i < 3; ++i) {
        KfVectorQXGL c;
        GetNormalVector(&c, &tri->v[i], p, &tri->v[(i + 1) % 3]);
        if (!(KfInnerProduct(&c, n) >= 0.0f)) return 0;
    }
    return 1;
}

// Belongs to a hit only after a test has returned 1 and until the next test runs, because
// candidates that are later rejected write this static too.
KfVectorQXGL CBgCollisionUtil::GetNormCollision() { return CBgColliMgr::sColNorm; }

// Finds a contact point on the way between the centre and `e`, then probes from it along the
// normal for one radius and asks whether the foot lies in the triangle. `t` is therefore a
// fraction of the radius, not of the way. The shared result statics change even when the answer is
// 0, which is why the sweep keeps its own copies.
int CBgCollisionUtil::CheckTriSphere(const ZvCollisionSphere* sphere, const KfVectorQXGL* e, const CTriData* tri,
                                     float* t, unsigned bothSides, unsigned frontOnly) {
    const KfVectorQXGL& c = sphere->center;
    const KfVectorQXGL& n = tri->normal;
    const KfVectorQXGL& v0 = tri->v[0];
    const float r = sphere->radius;
    ZvCollisionLine seg;
    ZvCollisionGetSegment(&seg, &c, e);
    float t1 = 0.0f;
    const int crossed = CalcCrossPoint(&seg, &v0, &n, &CBgColliMgr::sPosInter, &t1);
    KfVectorQXGL contact;
    if (crossed && t1 >= 0.0f && t1 <= 1.0f) {
        contact = CBgColliMgr::sPosInter;
    } else {
        // With no crossing between the two points, the one with the smaller plane distance stands
        // in, the centre on a tie.
        const float dc = GetDistancePoint2Plane(&c, &v0, &n), de = GetDistancePoint2Plane(e, &v0, &n);
        contact = dc <= de ? c : *e;
    }
    // Along the plane there is no crossing: the contact candidate stands for it.
    const KfVectorQXGL p1 = crossed ? CBgColliMgr::sPosInter : contact;
    // Steps back from the crossing towards `e` by one radius, which gives the centre of a sphere
    // whose surface reaches the crossing point.
    KfVectorQXGL toward = p1 - *e;
    KfNormalizeVector(&toward, &toward);
    CBgColliMgr::sPosInterSphere = p1 - toward * r;
    CBgColliMgr::sPosInterSphere.w = 1.0f;
    CBgColliMgr::sColNorm = n;

    ZvCollisionLine probe = {contact, n * r};
    const KfVectorQXGL toPlane = v0 - contact;
    // With a unit normal, radius 0.5 and a contact for which this product is 0.3, the probe gives
    // t2 = 0.6. For a product of -0.3 the unturned probe gives -0.6 and is rejected; with
    // `bothSides` it is turned round and gives 0.6 again.
    if (bothSides && KfInnerProduct(&toPlane, &n) < 0.0f) probe.vector = -(n * r);
    float t2 = 0.0f;
    // Replaces the first crossing in sPosInter with the foot of the probe, so `p1` and `contact`
    // had to be copied before this call. The inside test below works on the foot.
    if (!CalcCrossPoint(&probe, &v0, &n, &CBgColliMgr::sPosInter, &t2)) return 0;
    t2 = Snap(t2);
    if (!(t2 >= 0.0f && t2 <= 1.0f)) return 0;
    const KfVectorQXGL toRef = v0 - *e;
    // A positive product means that `e` lies on the side the normal points away from.
    if (frontOnly && KfInnerProduct(&toRef, &n) > 0.0f) return 0;
    *t = t2;
    return IsTriangleInside(tri, &CBgColliMgr::sPosInter, &n);
}

// Finds the hit nearest to the line's start over all sets and leaves position, normal, material,
// receiver and fraction in the statics. They describe a hit only when the result is 1.
int CBgColliMgr::CheckCollision(ZvCollisionLine* line, unsigned flip, eColOrder order, unsigned frontOnly) {
    const KfVectorQXGL& d = line->vector;
    if (Abs(d.x) < kLineMin && Abs(d.y) < kLineMin && Abs(d.z) < kLineMin) return 0;
    if (ms_pList.empty()) return 0;
    float best = FLT_MAX;
    KfVectorQXGL keptPos{}, keptNorm{};
    int keptMaterial = 0;
    for (const auto& e : ms_pList) {
        const int id = e.first;
        const CBgColliSub* set = e.second;
        const bool quad = IsQuadId(id);
        if (order == eColOrder_11 && !quad) continue;
        ZvCollisionLine seg = *line;
        // The triangles of a moving set stay in the set's own space, so the line is brought there
        // instead of moving every triangle. `t` is a fraction of the line in either space, so hits
        // of different sets can be compared directly.
        if (set->moving) {
            KfMatrixQXGL inv;
            Invert(&inv, &set->matrix);
            seg.point = Point(&inv, line->point);
            seg.vector = Direction(&inv, line->vector);
        }
        Box box;
        box.From(seg.point, seg.point + seg.vector);
        const Segment cull(seg);
        // Quad sets skip the set sphere; their cells still go through the tests below.
        if (!quad && cull.Beyond(set->centre, set->radius)) continue;
        const KfVectorQXGL end = seg.point + seg.vector;
        ForCells(set, Min(seg.point.x, end.x), Max(seg.point.x, end.x), Min(seg.point.z, end.z),
                 Max(seg.point.z, end.z), [&](const CMeshDevide* cell) {
            // Returning true moves on to the next cell. A cell marked `always` skips only the
            // sphere test, not the box test.
            if (box.Misses(*cell) || (!cell->always && cull.Beyond(cell->centre, cell->radius))) return true;
            for (const CTriData& tri : cell->tris) {
                if (!box.Overlaps(tri) || !ColOrderTests(order, tri.material)) continue;
                sColNorm = tri.normal;
                float t = 0.0f;
                if (!CBgCollisionUtil::CalcCrossPoint(&seg, &tri.v[0], &tri.normal, &sPosInter, &t)) continue;
                t = Snap(t);
                if (!(t >= 0.0f && t <= 1.0f)) continue;
                sLineIntersection = t;
                if (!CBgCollisionUtil::IsTriangleInside(&tri, &sPosInter, &tri.normal)) continue;
                const float dn = KfInnerProduct(&seg.vector, &tri.normal);
                if (frontOnly && dn > 0.0f) continue;
                // Turns the normal against the line. It must happen before the move to world space
                // below, because `dn` was measured in the set's space.
                if (flip && dn > 0.0f) sColNorm = -sColNorm;
                // Strict, so of two hits at the same fraction the one met first stays.
                if (!(t < best)) continue;
                best = t;
                keptPos = sPosInter;
                keptNorm = sColNorm;
                // Only a hit that is kept is taken back to world space, which saves the work for
                // the others.
                if (set->moving) {
                    keptPos = Point(&set->matrix, keptPos);
                    keptNorm = Direction(&set->matrix, keptNorm);
                }
                // Needs no kept copy like the rest: it is written only here, when a nearer hit
                // replaces the last one.
                spColliHitMsg = set->receiver;
                keptMaterial = tri.material;
            }
            return true;
        });
    }
    if (best == FLT_MAX) return 0;
    // Candidates tested after the best hit have overwritten these statics, so the kept values are
    // put back.
    sLineIntersection = best;
    sColNorm = keptNorm;
    sPosInter = keptPos;
    sMaterialBG = keptMaterial;
    return 1;
}

// Tests the sphere against the way between its centre and `ref`. `nearest` acts as a switch: null
// ends at the first hit, anything else searches all sets for the smallest `t`. The hit itself is
// returned through the statics.
int CBgColliMgr::CheckCollision(ZvCollisionSphere* sphere, KfVectorQXGL* ref, unsigned bothSides,
                                KfVectorQXGL* nearest, eColOrder order, unsigned frontOnly) {
    if (ms_pList.empty()) return 0;
    float best = FLT_MAX;
    bool found = false;
    KfVectorQXGL keptPos{}, keptSphere{}, keptNorm{};
    int keptMaterial = 0;
    const float r = sphere->radius;
    for (const auto& e : ms_pList) {
        const int id = e.first;
        const CBgColliSub* set = e.second;
        const bool quad = IsQuadId(id);
        if (order == eColOrder_11 && !quad) continue;
        // Copies, so that one set's transform does not carry over to the next. The radius goes
        // along unchanged, which presumes a set matrix that keeps lengths.
        ZvCollisionSphere s = *sphere;
        KfVectorQXGL from = *ref;
        if (set->moving) {
            KfMatrixQXGL inv;
            Invert(&inv, &set->matrix);
            s.center = Point(&inv, sphere->center);
            from = Point(&inv, *ref);
        }
        const ZvCollisionCapsule sweep = {s.center, from, r};
        KfVectorQXGL hi, lo;
        ZvCollisionGetCapsuleMinMax(&hi, &lo, &sweep);
        Box box;
        box.From(lo, hi);
        // Culled by the end point nearer to the sphere's centre, not by the whole sweep
        // (squared distances: no root for every cell).
        auto Beyond = [&](const KfVectorQXGL& centre, float radius) {
            // With a sphere radius of 1, a cell radius of 4 and the nearer end 6 away, 36 > 25
            // rejects the cell. A negative sum is caught first, since its square would look like a
            // real reach.
            const float reach = r + radius;
            if (reach < 0.0f) return true;
            const float a = ZvCollisionDistanceSquared(&centre, &s.center), b = ZvCollisionDistanceSquared(&centre, &from);
            return (a < b ? a : b) > reach * reach;
        };
        if (!quad && Beyond(set->centre, set->radius)) continue;
        // A negative radius would turn the range handed to the grid inside out.
        const float rr = r > 0.0f ? r : 0.0f;
        bool first = false;  // without `nearest` the first hit ends the test
        ForCells(set, Min(s.center.x, from.x) - rr, Max(s.center.x, from.x) + rr, Min(s.center.z, from.z) - rr,
                 Max(s.center.z, from.z) + rr, [&](const CMeshDevide* cell) {
            if (box.Misses(*cell) || (!cell->always && Beyond(cell->centre, cell->radius))) return true;
            for (const CTriData& tri : cell->tris) {
                if (!box.Overlaps(tri) || !ColOrderTests(order, tri.material)) continue;
                float t = 0.0f;
                if (!CBgCollisionUtil::CheckTriSphere(&s, &from, &tri, &t, bothSides, frontOnly)) continue;
                // CheckTriSphere wrote its results in the set's space. They are converted before
                // either way out below, because the first-hit exit leaves them in the statics as
                // they are.
                if (set->moving) {
                    sPosInter = Point(&set->matrix, sPosInter);
                    sPosInterSphere = Point(&set->matrix, sPosInterSphere);
                    sColNorm = Direction(&set->matrix, sColNorm);
                }
                if (!nearest) {
                    spColliHitMsg = set->receiver;
                    sMaterialBG = tri.material;
                    first = true;
                    // Ends the cell walk only; `first` carries the hit out of the lambda, so that
                    // the loop over the sets ends as well.
                    return false;
                }
                // Unlike the line test, a tie goes to the later triangle. Ties are common, as a
                // way that crosses the plane itself gives a `t` of about 0.
                if (!(t <= best)) continue;
                best = t;
                found = true;
                spColliHitMsg = set->receiver;
                keptNorm = sColNorm;
                keptPos = sPosInter;
                keptSphere = sPosInterSphere;
                keptMaterial = tri.material;
            }
            return true;
        });
        if (first) return 1;
    }
    if (!found) return 0;
    sColNorm = keptNorm;
    sPosInter = keptPos;
    sPosInterSphere = keptSphere;
    sMaterialBG = keptMaterial;
    return 1;
}

// Looks for a floor up to 100 units below the position: from y = 12, a floor at y = 2 is hit at
// 0.1 and gives 2. The height is written on a miss too, so it has a meaning only when the result
// is 1.
int CBgColliMgr::GetHeight(float* height, const KfVectorQXGL* position, eColOrder order) {
    ZvCollisionLine down = {*position, {0.0f, -100.0f, 0.0f, 0.0f}};
    // The flip makes the stored normal face up against the falling line, and triangles are
    // accepted from both sides.
    const int hit = CheckCollision(&down, 1, order, 0);
    *height = sPosInter.y;
    return hit;
}
