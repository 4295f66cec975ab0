// The wall-crawling base: its surface frame, probe and turning, the wall push of its body
// sphere, its orientation, matrices and capsule, its drawing with the ground and wall shadows,
// and the naming and counting of its hit parts.
#include "game/enemies/zs/zako_spiderman.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/env_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"

namespace {

constexpr int kShadowBank = 60, kWallShadowBank = 227;
constexpr int kLaserType = 29;
constexpr float kShadowSize = 1.6f, kLaserShadowSize = 1.5f;
constexpr float kBodyRadius = 4.0f;
constexpr float kShadowLift = 0.03f;
constexpr float kProbeLift = 4.0f;
// Angles count 65536 to the full turn, so the turn step of 512 is about 2.8 degrees.
constexpr int kQuarterTurn = 16384, kHalfTurn = 32768, kFullTurn = 65536;
constexpr float kNearTarget = 2.0f;
constexpr int kTurnStep = 512;
// A contact whose normal leans less than this off the surface plane is a wall across it.
constexpr float kWallLean = 0.25f;
constexpr float kSphereShrink = 0.3f;
constexpr float kPushMin = 1.6f, kFallPushMin = 5.0f;
// Which part classes the 39 node slots give (8: the rest).
constexpr int kSlotClass[kZakoSkeletonNodes] = {
    8, 8, 8, 4, 8, 5, 5, 8, 8, 8, 8, 8, 6, 6, 8, 8, 8, 8, 4, 4,
    3, 8, 8, 8, 1, 1, 8, 1, 8, 0, 8, 0, 8, 8, 8, 2, 2, 8, 2,
};
constexpr int kClassHead = 0, kClassNoNode = 7, kClassOther = 8;
constexpr int kBloodKillHead = 11, kBloodKill = 9;
constexpr int kShadowNodes[4] = {8, 15, 27, 38};
constexpr int kCatchKind = 4;
// Another crawler blocks within these shares of the two radii of the probe point, which lies
// these many radii ahead or behind.
constexpr float kProbeAhead = 2.5f, kProbeBehind = 2.0f, kBlockAhead = 1.5f, kBlockBehind = 1.0f;
constexpr int kHajikiCrawler = 2, kCrawlerKind = 6;
// The type's next attack by GetMyNextAttack's numbering.
constexpr int kNextCatch = 3, kNextAttack = 4, kNextNone = 5;
constexpr float kDeathShake = 1.0f, kDeathShakeFrames = 5.0f;

bool IsZero(const KfVectorQXGL& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

KfVectorQXGL Scaled(const KfVectorQXGL& v, float s) { return {v.x * s, v.y * s, v.z * s, 1.0f}; }

}  // namespace

CZakoSpiderman::CZakoSpiderman(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoBase(parent, param, slot) {
    // These two values are what ProbeBlocked tests before it casts another enemy to this class, so
    // they must stay equal to kCrawlerKind and kHajikiCrawler.
    enemyKind = 6;
    hajikiClass = 2;
    shadowBaseSize = typeId == kLaserType ? kLaserShadowSize : kShadowSize;
    shadowModel = DataMgr_DuplicateObject3D(kShadowBank, typeId == kLaserType ? 1 : 0);
    exShadowModel = DataMgr_DuplicateObject3D(kWallShadowBank, 0);
    // With surfaceFixed at 0, the first surface contact also sets the orientation, not just the
    // position.
    catchAllowed = surfaceFixed = stuck = specialSurface = 0;
    sideVector = {0.0f, 0.0f, 0.0f, 1.0f};
    upVector = {0.0f, 1.0f, 0.0f, 1.0f};
    stickNormal = upVector;
    frontVector = {0.0f, 0.0f, 1.0f, 1.0f};
    fallVelocity = sideVector;
    surfaceRot = rot;
    heading.Init();
    territory = sideVector;
    directionClass = 0;
    postureRot.Init();
    slerpOn = 0;
    slerpFrom = slerpTo = {0.0f, 0.0f, 0.0f, 1.0f};
    slerpRate = 0.0f;
    wallPushEnabled = 1;
    sphereAtBase = 0;
    bodySphere = {};
    sphereWallHit = 0;
    sphereWallNormal = sideVector;
    surfaceProbe = motionProbe = {};
    lastHitNode = -1;
    bodyRadius = kBodyRadius;
}

// Both shadows are the crawler's own copies.
CZakoSpiderman::~CZakoSpiderman() {
    if (shadowModel) shadowModel->Destroy();
    if (exShadowModel) exShadowModel->Destroy();
    shadowModel = exShadowModel = nullptr;
}

// ---- frames ---------------------------------------------------------------------------------

void CZakoSpiderman::BodyMatrix(KfMatrixQXGL* out) const {
    KfUnitMatrix(out);
    // While slerpOn is set, the blended quaternion replaces both rotations, and rot and postureRot
    // have no effect on the body.
    if (slerpOn) {
        KfQuaternionQXGL q;
        KfGetQuaternionSlerp(&q, &slerpFrom, &slerpTo, slerpRate);
        KfQuaternionToMatrix(out, &q);
        return;
    }
    KfRotateMatrixXYZ(out, rot.x, rot.y, rot.z);
    KfRotateMatrixXYZ(out, postureRot.x, postureRot.y, postureRot.z);
}

// The heading is applied inside the surface's frame, so its y turn spins the crawler about the
// surface normal. Either output may be null.
void CZakoSpiderman::SurfaceAxes(KfVectorQXGL* up, KfVectorQXGL* front) const {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixXYZ(&m, surfaceRot.x, surfaceRot.y, surfaceRot.z);
    KfRotateMatrixXYZ(&m, heading.x, heading.y, heading.z);
    const KfVectorQXGL y = {0.0f, 1.0f, 0.0f, 1.0f}, z = {0.0f, 0.0f, 1.0f, 1.0f};
    if (up) KfCalcVector(up, &m, &y);
    if (front) KfCalcVector(front, &m, &z);
}

// Without inverse the vector goes from the body's frame to the world's, with it the other way.
// Transposing serves as the inverse only because BodyMatrix holds a pure rotation.
void CZakoSpiderman::RotateVector(KfVectorQXGL* v, unsigned inverse) {
    KfMatrixQXGL m;
    BodyMatrix(&m);
    if (inverse) zs::TransposeRotation(&m);
    KfCalcVector(v, &m, v);
}

// Rotates without moving the origin, so two points must both pass through here before they are
// compared. Afterwards y is the height along the surface's up.
void CZakoSpiderman::CalcStickBasedPos(KfVectorQXGL& v) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixXYZ(&m, surfaceRot.x, surfaceRot.y, surfaceRot.z);
    zs::TransposeRotation(&m);
    KfCalcVector(&v, &m, &v);
}

// ---- the surface ----------------------------------------------------------------------------

int CZakoSpiderman::CheckStickCollision(float depth, eColOrder) {
    // A zero upVector would give a probe of no length, so it counts as no contact.
    if (!Engaged() || IsZero(upVector)) return 0;
    KfVectorQXGL base;
    GetBasePos(base);
    surfaceProbe.point = base + Scaled(upVector, kProbeLift);
    surfaceProbe.point.w = 1.0f;
    // The line starts 4 above the base point and ends depth below it: with the depth of 6 from
    // RestInit it is 10 long. Starting above lets it find a surface the base has sunk into.
    surfaceProbe.vector = Scaled(upVector, -(kProbeLift + depth));
    ZvCollisionLine line = surfaceProbe;
    // specialSurface alone picks the collision order here.
    if (!CBgColliMgr::CheckCollision(&line, 0, specialSurface ? eColOrder_8 : eColOrder_2, 0)) return 0;
    KfVectorQXGL at = CBgColliMgr::GetInterPos();
    at.w = 1.0f;
    SetBasePosQuick(at);
    // Once the surface is fixed, a contact only snaps the base point onto it. The normal and the
    // rotation are taken again only after surfaceFixed has been cleared.
    if (surfaceFixed) return 1;
    surfaceFixed = 1;
    stickNormal = CBgCollisionUtil::GetNormCollision();
    // On level ground the reversed normal points straight down and gives no direction to face, so
    // surfaceRot.y keeps its value and only the tilts are cleared.
    if (stickNormal.x == 0.0f && stickNormal.z == 0.0f && stickNormal.y > 0.0f) {
        surfaceRot.x = surfaceRot.z = 0;
    } else {
        KfVectorQXGL away = {-stickNormal.x, -stickNormal.y, -stickNormal.z, 1.0f};
        VectorToRotate(away, surfaceRot);
        // The rotation aims the z axis into the surface; a quarter turn back about x brings the y
        // axis onto the normal instead.
        surfaceRot.x -= kQuarterTurn;
    }
    SurfaceAxes(&upVector, nullptr);
    return 1;
}

// Classes 1 and 2 mean the side axis leans more than 30 degrees up or down, as when crawling level
// along a wall. Otherwise upVector decides: a floor with front (0, 0, 1) has a level side axis and
// an up of 1, so 4; a ceiling gives 3.
void CZakoSpiderman::CheckStickDirection() {
    KfOuterProduct(&sideVector, &frontVector, &stickNormal);
    if (sideVector.y > 0.5f)
        directionClass = 1;
    else if (sideVector.y < -0.5f)
        directionClass = 2;
    else
        directionClass = upVector.y > 0.0f ? 4 : 3;
}

// Gives 1 once the angle faces the target and 0 while it is still turning or did not turn. Unless
// local is set, target is rotated in place into the surface's frame, so the caller's vector is
// changed and must not be used as a world point afterwards.
int CZakoSpiderman::TurnToVector(KfVectorQXGL& target, unsigned local, KfRotationWIN* r, unsigned force,
                                 unsigned limited) {
    if (!force && !Engaged()) return 0;
    KfRotationWIN& turned = r ? *r : heading;
    KfVectorQXGL p;
    GetBasePos(p);
    if (!local) {
        CalcStickBasedPos(p);
        CalcStickBasedPos(target);
    }
    KfVectorQXGL d = p - target;
    d.y = 0.0f;
    // Within 2 units along the surface the direction would swing wildly with small moves, so the
    // heading is left alone.
    if (!local && KfGetVectorScalar(&d) <= kNearTarget) return 0;
    // The difference points from the target to the crawler, and the half turn reverses it.
    const int a = KfArcTan2(d.x, d.z) + kHalfTurn;
    if (!limited) {
        turned.y = a;
        return 1;
    }
    // The second remainder brings a negative difference into 0 to 65535: a goal of 100 from 600
    // gives -500, then 65036, which is within one step of a full turn and snaps.
    const int diff = ((a - turned.y) % kFullTurn + kFullTurn) % kFullTurn;
    if (diff <= kTurnStep || diff >= kFullTurn - kTurnStep) {
        turned.y = a;
        return 1;
    }
    // Turns the shorter way, by a fixed step per call whatever the frame rate. A quarter turn
    // reaches its goal on the 32nd call.
    turned.y += diff <= kHalfTurn ? kTurnStep : -kTurnStep;
    turned.y = (turned.y % kFullTurn + kFullTurn) % kFullTurn;
    return 0;
}

int CZakoSpiderman::CheckBGCollision() {
    if (!wallPushEnabled) return 0;
    KfVectorQXGL from = prevPos, to;
    GetBasePos(to);
    // The sphere normally sits one radius above the surface. After the first landing sphereAtBase
    // centres it on the base point, as the body then lies down.
    if (!sphereAtBase) {
        from = from + Scaled(upVector, bodyRadius);
        to = to + Scaled(upVector, bodyRadius);
    }
    from.w = to.w = 1.0f;
    bodySphere.center = to;
    // Slightly smaller than its height over the surface, 3.7 against 4, so the surface the crawler
    // stands on does not count as a contact.
    bodySphere.radius = bodyRadius - kSphereShrink;
    ZvCollisionSphere sphere = bodySphere;
    KfVectorQXGL nearest;
    if (!CBgColliMgr::CheckCollision(&sphere, &from, 1, &nearest, eColOrder_2, 0)) return 0;
    const KfVectorQXGL reported = CBgCollisionUtil::GetNormCollision();
    KfVectorQXGL n = reported;
    if (IsZero(n)) return 0;
    KfNormalizeVector(&n, &n);
    CalcStickBasedPos(n);
    // In the surface's frame y tells how far the normal leans along the up axis. From a quarter
    // upwards the contact is ground or ceiling rather than a wall, and it must not push the body.
    if (!(n.y > -kWallLean && n.y < kWallLean)) {
        sphereWallHit = 0;
        return 0;
    }
    // Dropping y before turning back to the world keeps the push along the surface, so it cannot
    // lift the crawler off.
    n.y = 0.0f;
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixXYZ(&m, surfaceRot.x, surfaceRot.y, surfaceRot.z);
    KfCalcVector(&n, &m, &n);
    if (IsZero(n)) return 0;
    KfNormalizeVector(&n, &n);
    const float step = FrameRateMgr_GetDiffByVcntf();
    float push;
    if (mode == ENEMYMODE_DEAD || mode == ENEMYMODE_END) {
        const float least = step * kFallPushMin;
        // A falling body is pushed only while its velocity runs into the wall; one already moving
        // away gets a push of 0 but still records the contact below.
        push = KfInnerProduct(&fallVelocity, &n) >= 0.0f ? 0.0f : (moveLength > least ? moveLength : least);
    } else {
        const float least = step * kPushMin;
        // The push is at least as long as this frame's move: at a frame step of 1, a move of 2
        // pushes 2 and a move of 0.5 pushes 1.6.
        push = moveLength > least ? moveLength : least;
    }
    KfVectorQXGL base;
    GetBasePos(base);
    base = base + Scaled(n, push);
    base.w = 1.0f;
    SetBasePos(base);
    sphereWallHit = 1;
    // Keeps the normal as the collision gave it, not the flattened one, for the fall to use.
    sphereWallNormal = reported;
    return 1;
}

// ---- other crawlers and the head ------------------------------------------------------------

bool CZakoSpiderman::ProbeBlocked(bool forward) {
    if (!pEnemyMgr) return false;
    KfMatrixQXGL toSurface;
    KfUnitMatrix(&toSurface);
    KfRotateMatrixXYZ(&toSurface, surfaceRot.x, surfaceRot.y, surfaceRot.z);
    zs::TransposeRotation(&toSurface);
    KfVectorQXGL q;
    GetBasePos(q);
    // With radii of 4 the point lies 10 ahead and another crawler blocks within 12 of it; behind,
    // both distances are 8.
    q = q + frontVector * (bodyRadius * (forward ? kProbeAhead : -kProbeBehind));
    KfCalcVector(&q, &toSurface, &q);
    const float share = forward ? kBlockAhead : kBlockBehind;
    for (CEnemyBase* e : pEnemyMgr->m_pZako) {
        // The class and kind tests must stay ahead of the cast below, which is valid only for
        // crawlers. Dead ones never block.
        if (!e || e == this || !(e->hp > 0.0f) || e->hajikiClass != kHajikiCrawler || e->enemyKind != kCrawlerKind)
            continue;
        const CZakoSpiderman* other = static_cast<const CZakoSpiderman*>(e);
        KfVectorQXGL t;
        // The distance is measured to the other's territory point, not to its current position.
        KfCalcVector(&t, &toSurface, &other->territory);
        const float dx = t.x - q.x, dy = t.y - q.y, dz = t.z - q.z;
        const float limit = share * (other->bodyRadius + bodyRadius);
        if (dx * dx + dy * dy + dz * dz < limit * limit) return true;
    }
    return false;
}

// The look direction is taken into the body's frame first, so the angles are right on walls and
// ceilings too. A weight of 1 turns the head all the way, 0 not at all.
void CZakoSpiderman::TurnHead(KfMatrixQXGL* m, const KfVectorQXGL& eye, const KfVectorQXGL& look, float weight) {
    KfVectorQXGL v = look - eye;
    RotateVector(&v, 1);
    KfRotateMatrixY(m, m, int(float(KfArcTan2(v.x, v.z)) * weight));
    KfRotateMatrixZ(m, m, int(float(KfArcTan2(v.y, v.z)) * weight));
}

// ---- the death fall and the rest ------------------------------------------------------------

int CZakoSpiderman::FallFrame(const SFallRule& rule, KfVectorQXGL& p, int& wallDone, int& landings) {
    const zs::SFallRule r = {rule.gravity, rule.drift, rule.order, rule.anyWallStops, rule.ceilingOnlyRising, 0};
    // The body holds pointers to this crawler's own velocity and probes and to the caller's
    // counters, so the shared fall changes them directly.
    zs::SFallBody body = {&fallVelocity, &frontVector, &surfaceProbe, &motionProbe, bodyRadius, {},
                          Scaled(upVector, bodyRadius), prevPos, sphereWallHit, sphereWallNormal, &wallDone, &landings};
    // Fills the sphere's centre, left empty above; it has to be set before the fall runs, since
    // the motion probe starts there.
    GetPos(body.from);
    const int first = zs::FallFrame(this, r, body, p);
    if (first) sphereAtBase = 1;
    return first;
}

// The surface tilt is dropped and the heading moves into postureRot, so the body keeps its facing
// while falling upright. surfaceRot must be cleared before SurfaceAxes, because frontVector then
// serves as the fall's drift direction. upVector is left as it was on the surface.
void CZakoSpiderman::FallStart() {
    surfaceRot.Init();
    rot.Init();
    postureRot = heading;
    SurfaceAxes(nullptr, &frontVector);
    sphereAtBase = 0;
    m_current.loopCount = 1;
    zs::Shake(kDeathShake, kDeathShakeFrames);
    SetDeadEffect();
    sphereWallHit = 0;
}

void CZakoSpiderman::RestInit(int& step) {
    zs::RestStart(this, step);
    // Looks up to 6 under the base point for a floor to lie on and keeps the result in stuck.
    stuck = CheckStickCollision(6.0f, eColOrder_2);
}

void CZakoSpiderman::RestExec(int& step) { zs::RestFrame(this, &surfaceProbe, step); }

// ---- placement and matrices -----------------------------------------------------------------

void CZakoSpiderman::GetPos(KfVectorQXGL& out) {
    GetBasePos(out);
    // The position is the body's centre: on a ceiling, where up points down, it lies below the
    // base point.
    out = out + Scaled(upVector, bodyRadius);
    out.w = 1.0f;
}

// The inverse of GetPos. Both basePos and reqPos are written, so the two agree after the jump.
void CZakoSpiderman::SetPosQuick(KfVectorQXGL& pos) {
    KfVectorQXGL base = pos - Scaled(upVector, bodyRadius);
    base.w = 1.0f;
    basePos = base;
    reqPos = base;
}

int CZakoSpiderman::CalcCollisionMatrix() {
    BodyMatrix(&colliMatrix);
    KfSetMatrixTranslation(&colliMatrix, &basePos);
    return 1;
}

int CZakoSpiderman::CalcDrawMatrix() {
    BodyMatrix(&drawMatrix);
    KfSetMatrixTranslation(&drawMatrix, &basePos);
    return 1;
}

// The enemy base's capsule from the head to the hips, its height carried by the body.
void CZakoSpiderman::SetCapsule() {
    // The height is measured along the body's own y and then rotated, so on a wall the capsule is
    // carried sideways, away from the wall.
    KfVectorQXGL lift = {0.0f, rootHeight, 0.0f, 1.0f};
    RotateVector(&lift, 0);
    SetCapsuleLifted(lift);
}

// ---- drawing --------------------------------------------------------------------------------

void CZakoSpiderman::Draw() {
    SetPartVisibility();
    if (!DrawCheck()) return;
    DrawBefore();
    DrawObjDisp(1);
    DrawAfter();
    // The shadow cast is cleared once the body is drawn and before its two shadow models are.
    if (QbEnv* e = EnvMgr_SetEnv(DrawEnvNo())) ShadowMgr_ClearShadowCast(e);
    DrawShadow();
    DrawExShadow();
}

// Under the middle of the four feet, on the floor.
void CZakoSpiderman::CalcShadowMatrix() {
    KfVectorQXGL c = {0.0f, 0.0f, 0.0f, 1.0f};
    for (const int node : kShadowNodes) {
        KfVectorQXGL p;
        GetNodePos(p, node);
        c.x += p.x, c.y += p.y, c.z += p.z;
    }
    c = Scaled(c, 0.25f);
    // The average height of the feet is replaced by the floor's, raised a little so that the
    // shadow does not flicker against it.
    c.y = GetFloorHeight(0) + kShadowLift;
    KfUnitMatrix(&shadowMatrix);
    KfSetMatrixTranslation(&shadowMatrix, &c);
    for (unsigned i = 0; i < 12; ++i)
        if (i % 4 != 3) shadowMatrix[i] *= shadowSize;
    KfRotateMatrixXYZ(&shadowMatrix, rot.x, rot.y, rot.z);
}

// ---- hits -----------------------------------------------------------------------------------

int CZakoSpiderman::GetNodeName(int node) {
    int slot = -1;
    if (node >= 0)
        for (int s = 0; s < kZakoSkeletonNodes; ++s)
            if (nodeIndex[s] == node) slot = s;
    // Only -1 means a hit without a node; a node found in no slot counts as the rest.
    if (slot < 0) return node == -1 ? kClassNoNode : kClassOther;
    return kSlotClass[slot];
}

int CZakoSpiderman::GetBloodLevel(int node) {
    if (!killedByHit) return bloodLevel;
    return GetNodeName(node) == kClassHead ? kBloodKillHead : kBloodKill;
}

// 2 for the head, 0 for a hit without a node, 1 for everything else.
int CZakoSpiderman::GetFinishDmgType(int partClass) {
    if (partClass == kClassHead) return 2;
    return partClass == kClassNoNode ? 0 : 1;
}

void CZakoSpiderman::ColliHitMsg(HitMsgParam* hit) {
    // The base handles the hit first, so the mode test at the end sees whatever mode that left.
    CZakoBase::ColliHitMsg(hit);
    if (hit->kind != kHitMsgDamage) return;
    const int node = hit->part;
    lastHitNode = node;
    if (partsRow && partsRow->damageParts && partDamage) {
        // A node outside the table takes the same path as a hit without one, wearing each part
        // with a chance of one in three.
        if (node >= 0 && node < partsRow->damagePartsCount) {
            const int part = partsRow->damageParts[node];
            if (part >= 0 && part < partCount) ++partDamage[part];
        } else {
            // A hit without a node (a blast) wears each part by chance.
            for (int p = 0; p < partCount; ++p)
                if (Kov4RandomI() % 3 == 0) ++partDamage[p];
        }
    }
    // Only a crawler that has waited for at least 5 flinches here, so a hit in another mode does
    // not break it off through this line.
    if (mode == ENEMYMODE_WAIT && stateTime >= 5.0f) SetMode(ENEMYMODE_DAMAGE);
}

int CZakoSpiderman::GetMyNextAttack() {
    if (!pEnemyMgr) return kNextNone;
    // The catch is asked for first, and the attack permission is requested only when the catch is
    // not wanted or is refused.
    if (LetsCatch() && pEnemyMgr->GetDirectCatchPermission(this, kCatchKind, 0)) return kNextCatch;
    if (pEnemyMgr->GetAttackPermission(this, 0, 0)) return kNextAttack;
    return kNextNone;
}
