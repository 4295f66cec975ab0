// The gun-ray scan: a shot stops at the first camera-sorted body shape it really passes
// through in front of the background, else at the background (a bullet mark by material and a
// message to the set's receiver), else it leaves its trace.
#include <cfloat>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/player_effect.h"
#include "game/stage/bg_colli_mgr.h"

namespace {

// Marks by the struck material (-1 none): floor, wall.
struct MarkRow {
    int floor, wall;
};
const MarkRow kMarkByMaterial[15] = {{2, 1},   {3, 3},   {5, 5},   {6, 6},   {7, 7},   {8, 9},   {11, 11}, {4, 4},
                                     {-1, -1}, {-1, -1}, {-1, -1}, {12, 12}, {-1, -1}, {13, 13}, {14, 14}};

int MarkKind(int material, const KfVectorQXGL& n) {
    if (material < 0 || material >= 15) return -1;
    // The absolute value sends ceilings to the floor column too. A normal of (0, -0.9, 0.44) on
    // material 0 gives mark 2, while (1, 0, 0) gives mark 1.
    const bool floor = (n.y < 0.0f ? -n.y : n.y) > 0.5f;
    return floor ? kMarkByMaterial[material].floor : kMarkByMaterial[material].wall;
}

// Whether a bounding sphere reaches the shot's infinite line: the squared distance with the
// line's unit direction taken once per shot (the walk tests every shape it passes).
struct LineProbe {
    KfVectorQXGL o, u;
    bool ok;
    explicit LineProbe(const ZvCollisionLine& l) : o(l.point), u(l.vector) {
        const float len = KfInnerProduct(&u, &u);
        ok = len > 0.0f;
        if (ok) u.Mul(1.0f / KfSqrt(len));
    }
    bool Near(const KfVectorQXGL& centre, float radius) const {
        const KfVectorQXGL to = centre - o;
        // A shot without a direction is treated as a point, which must lie inside the sphere.
        if (!ok) return KfInnerProduct(&to, &to) <= radius * radius;
        // Taking away the part along the line leaves the perpendicular offset. For a line from the
        // origin along x and a centre at (3, 4, 0), the offset is (0, 4, 0), so a radius of 4 or
        // more reaches it. The radius sign is tested separately because squaring would hide a
        // negative one.
        const KfVectorQXGL off = to - u * KfInnerProduct(&to, &u);
        return radius >= 0.0f && KfInnerProduct(&off, &off) <= radius * radius;
    }
};

bool Crosses(const ZvCollisionLine& seg, const KfVectorQXGL* tri) { return ZvCollisionCheckSG2T(&seg, tri) != 0; }

void Vec3(float* out, const KfVectorQXGL& v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }

}  // namespace

// Returns 0 when there is no camera or the background is nearer, 1 for a hit without a point, and
// 2 when point and normal are filled in. Callers must not read the two outputs unless they get 2.
int CAttackColliMgr::GetIntersection(ZvCollisionSphere s, ZvCollisionLine line, float background, KfVectorQXGL* point,
                                     KfVectorQXGL* normal) {
    KfVectorQXGL eye;
    if (!CamCtrlMgr_GetCamPosition(&eye)) return 0;
    // Solves |q + t * d| = radius for t and takes the smaller root, where the line enters the
    // sphere. From the origin along z to a sphere of radius 2 at z = 10: a = 1, b = -20, c = 96,
    // disc = 16, so t = (20 - 4) / 2 = 8.
    const KfVectorQXGL q = line.point - s.center;
    const KfVectorQXGL& d = line.vector;
    const float a = KfInnerProduct(&d, &d), b = 2.0f * KfInnerProduct(&q, &d);
    const float c = KfInnerProduct(&q, &q) - s.radius * s.radius;
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f || !(a > 0.0f)) return 1;
    const float t = (-b - KfSqrt(disc)) / (2.0f * a);
    KfVectorQXGL p = line.point + d * t;
    p.w = 1.0f;
    // The left side is a length along the shot and the right side a distance from the eye, so the
    // comparison supposes that the shot starts at the camera.
    if (background < ZvCollisionDistanceP2P(&p, &eye)) return 0;
    *point = p;
    // The normal handed back points from the entry point towards the start of the shot; it is not
    // the sphere's own surface normal.
    KfVectorQXGL back = p - line.point;
    KfNormalizeVector(&back, &back);
    *normal = -back;
    normal->w = 1.0f;
    return 2;
}

int CAttackColliMgr::ScanATKTYPE_LINE(size_t at) {
    // Taken by value, so the request stays usable even if a receiver changes the list while
    // handling its message.
    const CAttackRequest req = m_Request[at];
    if (!req.m_pLine) return 1;
    const bool fictitious = req.m_Type == ATKTYPE_FICTITIOUS;
    const ZvCollisionLine shot = *req.m_pLine;
    const float length = m_fShotLength;

    // The background first, over the shot's length.
    KfVectorQXGL dir = shot.vector;
    KfNormalizeVector(&dir, &dir);
    ZvCollisionLine bgLine = {shot.point, dir * length};
    const int bgHit = CBgColliMgr::CheckCollision(&bgLine, 1, eColOrder_1, 1);
    // FLT_MAX for a miss lets every body point pass the distance test in GetIntersection.
    const float B = bgHit ? length * CBgColliMgr::sLineIntersection : FLT_MAX;
    // The background check leaves its results in static members. They are copied before any
    // receiver runs, because another check would overwrite them.
    const int material = CBgColliMgr::sMaterialBG;
    const KfVectorQXGL bgPoint = CBgColliMgr::GetInterPos(), bgNorm = CBgColliMgr::GetNorm();
    CColliHitMsg* bgReceiver = bgHit ? CBgColliMgr::spColliHitMsg : nullptr;

    // Then the bodies from the camera outward; the first whose shape the ray passes decides.
    const ZvCollisionLine seg = {shot.point, shot.vector * length};
    const LineProbe probe(shot);
    auto Near = [&probe](const KfVectorQXGL& centre, float radius) { return probe.Near(centre, radius); };
    CCharaCollision* body = nullptr;
    const tagHitShape* entry = nullptr;
    int got = 0;  // 1 without a point, 2 with
    KfVectorQXGL point{}, normal{};
    for (const CZvFloat32Distance& d : m_DMSList) {
        CCharaCollision* b = d.body;
        if (!b || b->m_Disable || b->m_NoShot || (fictitious && d.simple)) continue;
        const tagHitShape* e = d.entry;
        // -1 moves on to the next shape. 0 ends the scan without a body, which leaves the shot to
        // the background; 1 and 2 end it with this body.
        int result = -1;  // -1 not this entry
        switch (e->kind) {
        case kHitShapeRect: {
            const tagRect* r = e->Rect();
            // The rectangle is tested as two triangles, each behind its own cheap sphere test. A
            // hit gives no point, so the message goes out with noPoint set.
            if ((Near(r->cull[0].center, r->cull[0].radius) && Crosses(seg, r->tri0)) ||
                (Near(r->cull[1].center, r->cull[1].radius) && Crosses(seg, r->tri1)))
                result = 1;
            break;
        }
        case kHitShapeTri:
        case kHitShapeTriBody: {
            const tagTri* t = e->Tri();
            if (Near(t->centre, t->radius) && Crosses(seg, t->v)) result = 1;
            break;
        }
        case kHitShapeSphere: {
            const ZvCollisionSphere* s = e->Sphere();
            if (Near(s->center, s->radius)) result = GetIntersection(*s, shot, B, &point, &normal);
            break;
        }
        case kHitShapeCapsule: {
            const tagCapsule* c = e->Capsule();
            if (!Near(c->centre, c->radius)) break;
            KfVectorQXGL onAxis;
            // The point of the capsule's axis nearest to the shot becomes the centre of a sphere
            // with the capsule's radius, so the sphere test can supply the hit point.
            if (ZvCollisionDistanceSG2SG(nullptr, &onAxis, &seg, &c->line) > c->capsule.radius) break;
            const ZvCollisionSphere s = {onAxis, c->capsule.radius};
            result = GetIntersection(s, seg, B, &point, &normal);
            break;
        }
        default: break;
        }
        if (result < 0) continue;
        // The nearest body in the shot's path decides, even when the background stands before it.
        if (result > 0) {
            body = b;
            entry = e;
            got = result;
        }
        break;
    }

    if (body) {
        HitMsgParam msg{};
        msg.kind = fictitious ? kHitMsgFictitious : kHitMsgDamage;
        msg.player = req.m_Player;
        Vec3(msg.dir, shot.vector);
        msg.part = entry->node;
        msg.hitSe = entry->HitSe();
        if (got == 2) {
            Vec3(msg.pos, point);
            // Shapes with node -1 or -2 send a zero normal, left by the initialiser, though their
            // point is filled in.
            if (entry->node != -1 && entry->node != -2) Vec3(msg.norm, normal);
        }
        msg.noPoint = got == 2 ? 0 : 1;
        body->ColliHitMsg(&msg);
        return 1;
    }
    // A fictitious shot that meets no body ends here, leaving no mark, trace or background
    // message.
    if (fictitious) return 1;
    if (bgHit) {
        const int mark = MarkKind(material, bgNorm);
        if (mark >= 0) PlayerEffectPlace(mark, &bgPoint, &bgNorm);
        // The receiver is told whether or not the material takes a mark.
        if (bgReceiver) {
            HitMsgParam msg{};
            msg.kind = kHitMsgDamage;
            msg.player = req.m_Player;
            Vec3(msg.dir, shot.vector);
            Vec3(msg.pos, bgPoint);
            Vec3(msg.norm, bgNorm);
            bgReceiver->ColliHitMsg(&msg);
        }
        return 1;
    }
    PlayerEffectPlace(0, &shot.point, &shot.vector);
    return 1;
}
