// Simulated points and springs, and the rider's side of the carrier protocol.
#include "game/stage/mount_obj.h"

#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_heap.h"
#include "game/stage/article_mgr.h"

namespace {

// Provides the point-and-spring steps for simulated carriers and the calls by which a rider stays
// on a carrier. A simulation initialises its points first, makes the springs from them, then in
// each step moves the points, fixes the springs and settles. A rider keeps its position in the
// carrier's frame: getting on converts it from world axes, and each ride call adds the rider's own
// move and converts back. Both conversions into that frame share one 3x3 inverse.
constexpr float kSpringShare = 0.2f;
constexpr float kDamping = 0.99f;

float Length(const KfVectorQXGL& v) { return KfSqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The matrix's 3x3 part inverted (columns are the images of the axes); false when singular.
bool Inverse3(const KfMatrixQXGL& m, float inv[3][3]) {
    float a[3][3];
    for (unsigned j = 0; j < 3; ++j) {
        // With w at 0 the translation stays out, and sending the axes through the matrix avoids
        // any reliance on its storage layout.
        KfVectorQXGL axis = {j == 0 ? 1.0f : 0.0f, j == 1 ? 1.0f : 0.0f, j == 2 ? 1.0f : 0.0f, 0.0f}, col;
        KfCalcVector(&col, &m, &axis);
        a[0][j] = col.x, a[1][j] = col.y, a[2][j] = col.z;
    }
    const float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                      a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // The limit is on the determinant, which goes with the cube of a uniform scale: 0.001 gives
    // 1e-9 and passes, while scales below 0.0001 are refused. On refusal `inv` is not written.
    if (std::fabs(det) < 1e-12f) return false;
    const float r = 1.0f / det;
    inv[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * r;
    inv[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * r;
    inv[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * r;
    inv[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * r;
    inv[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * r;
    inv[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * r;
    inv[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * r;
    inv[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * r;
    inv[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * r;
    return true;
}

// The result has w = 1 even when `v` is a direction.
KfVectorQXGL Apply3(const float inv[3][3], const KfVectorQXGL& v) {
    return {inv[0][0] * v.x + inv[0][1] * v.y + inv[0][2] * v.z, inv[1][0] * v.x + inv[1][1] * v.y + inv[1][2] * v.z,
            inv[2][0] * v.x + inv[2][1] * v.y + inv[2][2] * v.z, 1.0f};
}

}  // namespace

// ---- simulated points ---------------------------------------------------------------------------

void ControlPointsInit(ControlPointType* points, const KfVectorQXGL* initial, int count, const KfMatrixQXGL& m) {
    for (int i = 0; i < count; ++i) {
        KfCalcPoint(&points[i].pos, &m, &initial[i]);
        points[i].pos.w = 1.0f;
        points[i].prev = points[i].pos;
        points[i].vel = points[i].spare = {0, 0, 0, 1};
    }
}

int ControlSpringsMake(SControlSpring** table, const ControlPointType* points, const int (*bind)[2]) {
    int count = 0;
    while (bind[count][0] != -1) ++count;
    *table = static_cast<SControlSpring*>(ZvHeapAlloc(unsigned(count) * sizeof(SControlSpring), 0));
    // A count of 0 with a null table lets callers loop over the springs without a further test.
    if (!*table) return 0;
    for (int i = 0; i < count; ++i) {
        SControlSpring& s = (*table)[i];
        s.a = bind[i][0];
        s.b = bind[i][1];
        // Uses the points as they stand now, so ControlPointsInit has to come first.
        s.rest = s.rest2 = Length(points[s.a].pos - points[s.b].pos);
    }
    return count;
}

void ControlSpringsFree(SControlSpring** table) {
    if (*table) ZvHeapFree(*table, 0);
    *table = nullptr;
}

void ControlSpringFix(ControlPointType* points, const SControlSpring& spring) {
    KfVectorQXGL& a = points[spring.a].pos;
    KfVectorQXGL& b = points[spring.b].pos;
    KfVectorQXGL d = b - a;
    const float length = Length(d);
    // Coincident points give no direction; `d` stays zero and the pair is left where it is,
    // without a division by zero.
    if (length > 0.0f) d.Mul(1.0f / length);
    // For length 12 and rest 10 the shift is 0.4 at each end, leaving 11.2. A spring that is too
    // short gets a negative shift, which pushes the ends apart.
    const KfVectorQXGL shift = d * ((length - spring.rest) * kSpringShare);
    b.Sub(&shift);
    a.Add(&shift);
}

void ControlPointsSettle(ControlPointType* points, int count) {
    for (int i = 0; i < count; ++i) {
        ControlPointType& p = points[i];
        // Must follow the spring fixes, so that their corrections count as travel, and must read
        // `prev` before it is replaced.
        p.vel = (p.pos - p.prev) * kDamping;
        p.vel.w = 1.0f;
        p.prev = p.pos;
    }
}

void ControlAxesMatrix(KfMatrixQXGL* m, KfVectorQXGL x, KfVectorQXGL y, KfVectorQXGL z, const KfVectorQXGL& at) {
    // The axes are only normalised, not made perpendicular; that is up to the caller.
    x.w = y.w = z.w = 0.0f;
    KfNormalizeVector(&x, &x);
    KfNormalizeVector(&y, &y);
    KfNormalizeVector(&z, &z);
    KfVectorQXGL t = at;
    t.w = 1.0f;
    KfUnitMatrix(m);
    KfSetMatrixTranslation(m, &t);
    KfSetMatrixRotationRow(m, 0, &x);
    KfSetMatrixRotationRow(m, 1, &y);
    KfSetMatrixRotationRow(m, 2, &z);
}

KfVectorQXGL MountLocalPoint(const KfMatrixQXGL& m, const KfVectorQXGL& world) {
    float inv[3][3];
    KfVectorQXGL t;
    KfGetMatrixTranslation(&t, &m);
    // The translation comes off before the inverse: with an unturned, unscaled carrier at (10, 0,
    // 0), world (12, 3, 0) becomes local (2, 3, 0).
    return Inverse3(m, inv) ? Apply3(inv, world - t) : world;
}

// ---- the rider ----------------------------------------------------------------------------------

int MountRider_GetOn(SMountRider* r, int id, int mount, const KfVectorQXGL& world, int offOnArrival) {
    CMountObj* carrier = ArticleMgr_GetMountObject(id);
    // The rider is untouched when this fails. One already riding should get off first, since its
    // old id is overwritten and RideOff would no longer reach that carrier.
    if (!carrier) return 0;
    r->id = id;
    r->mountNo = carrier->GetMountNo(mount);
    carrier->RideOn();
    r->local = MountLocalPoint(carrier->GetMountMatrix(r->mountNo), world);
    r->local.w = 1.0f;
    r->riding = 1;
    r->reached = 0;
    r->afterEnd = 0.0f;
    r->offOnArrival = offOnArrival;
    return 1;
}

int MountRider_Ride(SMountRider* r, const KfVectorQXGL& move, KfVectorQXGL* world, float step) {
    if (!r->riding) return 0;
    CMountObj* carrier = ArticleMgr_GetMountObject(r->id);
    if (!carrier) {
        // There is no carrier left to tell, so only the flag is cleared; `world` is not written.
        r->riding = 0;
        return 0;
    }
    const KfMatrixQXGL m = carrier->GetMountMatrix(r->mountNo);
    float inv[3][3];
    if (Inverse3(m, inv)) {
        // A move is a direction, so no translation is subtracted. On a carrier scaled by 2, a
        // world move of 1 becomes 0.5 locally. With no inverse the move is dropped, but the rider
        // is still carried along.
        const KfVectorQXGL local = Apply3(inv, move);
        r->local.Add(&local);
    }
    r->local.w = 1.0f;
    KfCalcPoint(world, &m, &r->local);
    world->w = 1.0f;
    // Tested before arrival: on an ended carrier the rider stays on, time adds up in afterEnd, and
    // get-off-on-arrival no longer applies.
    if (carrier->IsEnd()) {
        r->afterEnd += step;
        return 1;
    }
    if (carrier->IsReach(r->mountNo)) {
        r->reached = 1;
        if (r->offOnArrival) {
            // `world` already holds this frame's position, although the result is 0.
            MountRider_GetOff(r);
            return 0;
        }
    }
    return 1;
}

void MountRider_GetOff(SMountRider* r) {
    // RideOff is sent only while riding, so repeated calls lower the carrier's count once.
    if (CMountObj* carrier = r->riding ? ArticleMgr_GetMountObject(r->id) : nullptr) carrier->RideOff();
    r->riding = 0;
}
