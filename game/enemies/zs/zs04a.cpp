// The hovering creature: its tuning, construction and state table, the velocity model with its
// three movement modes, its matrices, the paths of its runs and their routes, the roll of the
// attack run, and its own floor and wall checks.
#include "game/enemies/zs/zs04a.h"

#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/enemies/zs/internal/zs04a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemy/enemy_mgr.h"
#include "qxlib/Math/qxmath.h"

using namespace zs04a;

// The values are positional and must follow the struct's field order: steer is 0.02, steerFast
// 0.07, heightLow 1 and heightHigh 10. A field added or moved in the struct needs the same change
// here.
const CZS04AAI::TDefaultInfo CZS04AAI::DefaultInfo = {
    1280, 2.0f, 0.02f, 0.07f, 1.0f, 0.01f, 0.1f, 1.0f, 10.0f, 20.0f, 0.1f, 0.2f, {1.0f, 2.0f, 240.0f}, 0.1f, 1.2f, 0.3f,
    0.03f, 30.0f, 75.0f, 15.0f, 15.0f, 1.0f, 20.0f, 50.0f, 12288, 0.3f, 0.5f, 10.0f, 1.0f, 0.8f, 2.0f, 1.0f, 2.0f,
    6.0f, 0.5f, 0.5f, 0.08f, 0.05f,
};
// Missing trailing values in the list above would silently become zero, so a change in the
// struct's size stops the build here instead.
static_assert(sizeof(CZS04AAI::TDefaultInfo) == 40 * 4, "forty words");
static_assert(sizeof(CZS04AAI::TWalkInfo) == 7 * 4, "seven words");

namespace {

const KfVectorQXGL kZero = {0.0f, 0.0f, 0.0f, 1.0f};

KfVectorQXGL Point(const SPoint& p) { return p.position; }

}  // namespace

// The tuning is copied into the creature, so an entrance that alters a few words changes this one
// alone and leaves DefaultInfo as it is.
CZS04AAI::CZS04AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZN(parent, param, slot), tuning(DefaultInfo), m_state(this) {
    pathProgress = waitFrames = runSpeed = attackStartTime = rollSpeed = 0.0f;
    onceFlag = subStateCode = strikeActive = fastFlag = 0;
    homePoint = velocity = prevVelocity = localWish = worldWish = kZero;
    KfUnitMatrix(&attackFrameMatrix);
    appearNext = ZS04A_APPEAR_END;
    hitBlendSlot = -1;
    // Counting starts at creation, so with a gap of 20 a hit within the first 20 units of lifeTime
    // adds no flinch.
    lastHitMotionTime = lifeTime;
    // No direction, no start and no end motion, but a valid loop, so the entry names a playable
    // motion before WalkWait_Exec picks one.
    walkEntry = {{0.0f, 0.0f, 0.0f}, -1, kMotionHover, -1, 0};
    // A creature placed without an entrance keeps to where it was placed.
    territory = basePos;
    territory.w = 1.0f;
    // With both ends equal, a wall check made before the first RunState sees a motion line of no
    // length.
    framePos = territory;
    MoveSetNormal();
    m_root3D = 1;
    Switch_Init();
}

// Built once, on the first call, from a copy of the parent class's table, so states not listed
// here keep the inherited handlers and the parent's own table is not touched.
const CEnemyStateTable& CZS04AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZS04AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZS04A_APPEAR);
        ENEMY_STATE_OPS(t, Z, ZS04A_APPEAR_ST4_BS_04_00_L);
        ENEMY_STATE_OPS(t, Z, ZS04A_APPEAR_ST4_BS_04_00_R);
        ENEMY_STATE_OPS(t, Z, ZS04A_APPEAR_ST4_SC05_00_L);
        ENEMY_STATE_OPS(t, Z, ZS04A_APPEAR_ST4_SC05_00_R);
        ENEMY_STATE_OPS(t, Z, ZS04A_APPEAR_ST4_SC05_01_A);
        ENEMY_STATE_OPS(t, Z, ZS04A_APPEAR_ST4_SC05_01_B);
        ENEMY_STATE_OPS(t, Z, ZS04A_APPEAR_ST4_SC02_00);
        ENEMY_STATE_OPS(t, Z, ZS04A_APPEAR_END);
        ENEMY_STATE_OPS(t, Z, ZS04A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZS04A_DEAD_BOMB);
        ENEMY_STATE_OPS(t, Z, ZS04A_END);
        ENEMY_STATE_OPS(t, Z, ZS04A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZS04A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZS04A_ATTACK_SEPARATE);
        ENEMY_STATE_OPS(t, Z, ZS04A_WALK);
        ENEMY_STATE_OPS(t, Z, ZS04A_FALL);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZS04AAI::GetStateTable() const { return StateTable(); }

// Without an enemy manager there is no permission to be had, and the creature goes on waiting.
int CZS04AAI::GetMyNextAttack() {
    return pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 1, 0) ? kNextAttack : kNextNone;
}

// The common way out of the entrance's end, the waiting and the retreat; permission is asked anew
// at each of these decisions.
void CZS04AAI::StateSetNext() { SetState(GetMyNextAttack() == kNextAttack ? ZS04A_ATTACK : ZS04A_WAIT, STATELV_NORMAL); }

// ---- the velocity model ---------------------------------------------------------------------

void CZS04AAI::RunState() {
    // Taken before the states and Move shift the body, because ColiCheckWall tests the line from
    // here to wherever the frame ends.
    framePos = basePos;
    // A wish lasts one frame. A state that wants to keep moving must ask again each time, and one
    // that asks for nothing is steered to a halt while steering is on.
    localWish = worldWish = kZero;
    CEnemyBase::RunState();
    Move();
}

// The wish is the whole offset when the target lies within the limit, so the body is not told to
// overshoot. An offset of 10 with a limit of 0.5 is scaled by 0.05; a limit of 0, as at the start
// of an attack run, asks it to stand still.
void CZS04AAI::MoveRequestNoTurn(const KfVectorQXGL& target, float limit) {
    KfVectorQXGL w = target - basePos;
    w.w = 1.0f;
    const float l = KfGetVectorScalar(&w);
    if (l > limit && l > 0.0f) w = w * (limit / l);
    // The scaling above also scales w, so it is set back to 1.
    w.w = 1.0f;
    worldWish = w;
}

// The order matters: gravity, friction and drag act first, steering then corrects the result, the
// speed is capped, and only then is the position advanced.
void CZS04AAI::Move() {
    // While the motion carries the body, the velocity keeps its last value and is not applied.
    if (moveDisabled) return;
    prevVelocity = velocity;
    KfVectorQXGL p = basePos;
    const float s = FrameRateMgr_GetDiffByVcntf();
    if (movePhysics) {
        if (floorHit) {
            // On the floor the vertical speed is dropped and friction works on what is left, so
            // the body slides to rest and does not build up falling speed.
            velocity.y = 0.0f;
            VectorNearZero(velocity, tuning.floorFriction * s);
        } else {
            velocity.y -= kGravity * s;
        }
        // Drag grows with the speed: at 0.01 a speed of 2 loses about 0.02 a frame, a speed of 0.5
        // only 0.005.
        VectorNearZero(velocity, KfGetVectorScalar(&velocity) * tuning.drag * s);
    }
    if (moveSteering) {
        // Held up against gravity: only the wish and the drag move it.
        velocity.y += kGravity * s * tuning.gravityComp;
        // The local wish is turned into world space by the body's matrix before the world wish is
        // added; adding them unturned would mix two frames.
        KfMatrixQXGL m;
        CalcMatrix(m);
        KfVectorQXGL wish;
        KfCalcVector(&wish, &m, &localWish);
        wish = wish + worldWish;
        wish.w = 1.0f;
        // The wish is approached by a bounded step, not taken over at once, which keeps a hop or a
        // shot's push visible for a while. The attack run's larger step lets the body follow its
        // curve more tightly.
        VectorNearVector(velocity, wish, (fastFlag ? tuning.steerFast : tuning.steer) * s);
    }
    // The cap comes after steering, so it also holds pushes, hops and blasts: a speed of 4 under a
    // limit of 2 is halved, its direction kept.
    const float speed = KfGetVectorScalar(&velocity);
    if (speed > tuning.speedLimit) velocity = velocity * (tuning.speedLimit / speed);
    velocity.w = 1.0f;
    // Velocity is a step per frame, so the frame factor scales it here as it scales the changes
    // above.
    p.x += velocity.x * s;
    p.y += velocity.y * s;
    p.z += velocity.z * s;
    SetBasePosQuick(p);
}

// The matrix holds a rotation without scale, so its transpose undoes the turn. The hovering
// sub-states compare the result with their table of directions.
void CZS04AAI::GetLocalVel(KfVectorQXGL* out) {
    KfMatrixQXGL m;
    CalcMatrix(m);
    zs::TransposeRotation(&m);
    KfCalcVector(out, &m, &velocity);
}

// ---- matrices and nodes ---------------------------------------------------------------------

void CZS04AAI::CalcMatrix(KfMatrixQXGL& out) {
    // The collision and the draw matrix both come from here, so the hit shape and the drawn body
    // agree as long as position and rotation do not change between the two calls.
    KfVectorQXGL pos;
    GetPos(pos);
    KfUnitMatrix(&out);
    KfSetMatrixTranslation(&out, &pos);
    KfRotateMatrixZXY(&out, &out, rot.x, rot.y, rot.z);
}

int CZS04AAI::CalcCollisionMatrix() {
    CalcMatrix(colliMatrix);
    return 1;
}

int CZS04AAI::CalcDrawMatrix() {
    CalcMatrix(drawMatrix);
    return 1;
}

void CZS04AAI::GetCenterPos(KfVectorQXGL& out) { GetNodePos(out, kCenterNode); }

// The axis is flattened onto the ground and its x and z give the heading: (0, 0, 1) gives 0, (1,
// 0, 0) a quarter turn. AppearExit calls this so that the next state goes on facing the way the
// entrance motion left the body.
void CZS04AAI::SyncHipRotY() {
    KfMatrixQXGL m;
    GetNodeMatrix(m, kHeadingNode);
    const KfVectorQXGL up = {0.0f, 1.0f, 0.0f, 1.0f};
    KfVectorQXGL axis;
    KfCalcVector(&axis, &m, &up);
    rot.y = KfArcTan2(axis.x, axis.z);
}

// The clearance follows the motion now playing, so a change of motion can by itself make the floor
// check lift the body.
float CZS04AAI::GetBodyHeight() {
    for (int m : kLowMotions)
        if (m_motionNo == m) return tuning.heightLow;
    return tuning.heightHigh;
}

// ---- paths ----------------------------------------------------------------------------------

KfVectorQXGL CZS04AAI::PathPoint(float d) const {
    // The route lies in points 1 to count; points 0 and count + 1 serve as outer neighbours for
    // the spline. Holding count to kMovePoints - 2 keeps that last neighbour inside the array.
    const int count = movePath.count < kMovePoints - 2 ? movePath.count : kMovePoints - 2;
    const SPoint* p = movePath.points;
    // Progress at or before the start gives the first point; an emptied path falls through to the
    // last line when progress is beyond it.
    if (d <= p[1].parameter) return Point(p[1]);
    for (int i = 2; i <= count; ++i) {
        if (!(p[i].parameter > d)) continue;
        const float g = p[i - 1].parameter, f = p[i].parameter;
        // Two points almost on top of each other would make the division below blow up, so the
        // earlier one is returned as it is.
        if (!(f - g >= 0.001f)) return Point(p[i - 1]);
        KfVectorQXGL out;
        // The curve passes through the points themselves. Between parameters 4 and 6, a progress
        // of 5 gives a ratio of 0.5.
        VectorInterpolateCatmullRom(out, p[i - 2].position, p[i - 1].position, p[i].position, p[i + 1].position,
                                    (d - g) / (f - g));
        return out;
    }
    return Point(p[count > 0 ? count : 1]);
}

// The exits of the attack and the retreat set count to 0, and the length is then 0 as well.
float CZS04AAI::PathLength() const {
    const int count = movePath.count < kMovePoints - 2 ? movePath.count : kMovePoints - 2;
    return count > 0 ? movePath.points[count].parameter : 0.0f;
}

// The points are changed in place, so this must run once for each freshly filled path; a second
// call would transform them again. The spare neighbours are carried along too, or the curve would
// bend at its ends.
void CZS04AAI::PlacePath(const KfMatrixQXGL& m) {
    SPoint* p = movePath.points;
    for (int i = 0; i < kMovePoints; ++i) {
        KfVectorQXGL w;
        KfCalcPoint(&w, &m, &p[i].position);
        w.w = 1.0f;
        p[i].position = w;
    }
    p[0].parameter = p[1].parameter = 0.0f;
    const int count = movePath.count < kMovePoints - 2 ? movePath.count : kMovePoints - 2;
    // Parameters are summed straight distances between points, not lengths along the curve: gaps
    // of 3 and 4 give 0, 3 and 7. Progress is therefore measured in world units.
    for (int i = 2; i <= count; ++i) {
        KfVectorQXGL d = p[i].position - p[i - 1].position;
        d.w = 0.0f;
        p[i].parameter = p[i - 1].parameter + KfGetVectorScalar(&d);
    }
    p[count + 1].parameter = p[count].parameter;
}

// Fills the path in unit space with zero parameters; PlacePath must follow before PathPoint or
// PathLength is of use. With routeX at 15, an x of 0.5 becomes 7.5 to the side.
void CZS04AAI::AttackRootSelect(SMovePoint& path) {
    struct Route {
        const float (*points)[3];
        int count;
    };
    static const float attackRoot_Rot[kRoutePoints][3] = {{0.2f, 0.5f, 0.0f},  {0.5f, 1.0f, 0.2f},  {1.0f, 0.0f, 0.4f},
                                                          {0.0f, -0.5f, 0.6f}, {-1.0f, 0.0f, 0.8f}, {0.0f, 0.5f, 1.0f},
                                                          {0.0f, 0.0f, 1.0f},  {0.0f, -0.3f, 1.0f}};
    static const float attackRoot_Two[kRoutePoints][3] = {{0.2f, 0.5f, 0.0f},  {1.0f, 1.0f, 0.2f},  {0.0f, 0.5f, 0.4f},
                                                          {-1.0f, 0.0f, 0.6f}, {0.0f, -0.5f, 0.8f}, {-0.2f, -0.2f, 1.0f},
                                                          {0.0f, 0.0f, 1.0f},  {0.0f, -0.3f, 1.0f}};
    static const Route kRoutes[2] = {{attackRoot_Rot, kRoutePoints}, {attackRoot_Two, kRoutePoints}};
    const Route& r = kRoutes[Kov4RandomI() & 1];
    for (int i = 0; i < r.count; ++i) {
        path.points[i + 1].parameter = 0.0f;
        path.points[i + 1].position = {r.points[i][0], r.points[i][1], r.points[i][2], 1.0f};
    }
    path.count = r.count;
    // The ends are doubled as neighbours for the spline, which reads one point before and one
    // after the stretch it is on.
    path.points[0] = path.points[1];
    path.points[r.count + 1] = path.points[r.count];
    // A second draw mirrors the route sideways half the time, so the two tables yield four
    // different runs.
    if ((Kov4RandomI() & 1) == 0)
        for (SPoint& p : path.points) p.position.x = -p.position.x;
}

// The roll follows how far the body is off the route's middle: state (roll, roll speed) on a
// spring with the tuning's constants.
void CZS04AAI::AttackCalcRotZ() {
    // The matrix is the inverse of the scaled route, so local.x is in route widths: with routeX
    // 15, a body 7.5 aside reads 0.5 and the target roll is 0.5 * 12288 = 6144.
    KfVectorQXGL local;
    KfCalcPoint(&local, &attackFrameMatrix, &basePos);
    const float target = local.x * float(tuning.rollPerOffset), roll = float(rot.z);
    // The spring works from two positions, so the previous roll is rebuilt from the stored speed.
    // ZS04A_ATTACK_Init zeroes that speed, and the spring starts at rest.
    const KfVectorQXGL previous = {roll - rollSpeed, 0.0f, 0.0f, 1.0f}, current = {roll, 0.0f, 0.0f, 1.0f},
                       goal = {target, 0.0f, 0.0f, 1.0f};
    KfVectorQXGL out;
    VectorInterpolateSpringDamper(out, previous, current, goal, tuning.rollSpring, tuning.rollDamper, tuning.rollLeast);
    // Taken before the roll is cut to a whole number, so the speed keeps its fraction.
    rollSpeed = out.x - roll;
    rot.z = int(out.x);
}

// ---- background checks ----------------------------------------------------------------------

int CZS04AAI::ColiCheckFloor() {
    if (!floorTestOn || riding) return 0;
    ZvCollisionLine down = {basePos, {0.0f, kFloorProbe, 0.0f, 1.0f}};
    if (!CBgColliMgr::CheckCollision(&down, 1, eColOrder_2, 0)) return 0;
    const float floor = CBgColliMgr::GetInterPos().y, h = GetBodyHeight();
    // The body is only ever lifted here, not pulled down. With the floor at 3 and a clearance of
    // 10, a height of 12 becomes 13 and a height of 14 stays.
    if (!(basePos.y < floor + h)) return 0;
    KfVectorQXGL p = basePos;
    p.y = floor + h;
    SetBasePosQuick(p);
    return 1;
}

// A move through a wall is turned back along the wall's normal, and no clearance probes run; else
// the body keeps each probe's length from what the probes meet.
int CZS04AAI::ColiCheckWall() {
    if (!IsBgColiEnable() || riding) return 0;
    // The line covers the frame's whole movement, so a wall crossed in a single step is still
    // found when the body already stands behind it.
    ZvCollisionLine line = {framePos, basePos - framePos};
    if (CBgColliMgr::CheckCollision(&line, 0, eColOrder_2, 1)) {
        wallNormal = CBgColliMgr::GetNorm();
        KfVectorQXGL back;
        VectorBackNormal(back, framePos, basePos, CBgColliMgr::GetInterPos(), zs::Unit(wallNormal));
        basePos.x = back.x, basePos.y = back.y, basePos.z = back.z;
        return 1;
    }
    // The probes lie along the world's axes and do not turn with the body. None points down, since
    // the floor check keeps that distance.
    static const KfVectorQXGL defaultCollision[5] = {
        {10.0f, 0.0f, 0.0f, 1.0f}, {-10.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 10.0f, 1.0f}, {0.0f, 0.0f, -10.0f, 1.0f},
        {0.0f, 4.5f, 0.0f, 1.0f}};
    // The short set lets a falling body come to rest close to a wall instead of being held 10 away
    // from it.
    static const KfVectorQXGL deadCollision[5] = {{1.0f, 0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f},
                                                  {0.0f, 0.0f, -1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
    const bool dead = state == ZS04A_DEAD || state == ZS04A_DEAD_BOMB;
    int any = 0;
    // Each probe starts from where the one before left the body, so the later one wins in a narrow
    // place. Between walls at x 0 and 16, a body at 8 is first moved to 6 by the +x probe, then to
    // 10 by the -x probe; wallNormal is that of the last hit.
    for (const KfVectorQXGL& ray : dead ? deadCollision : defaultCollision) {
        ZvCollisionLine probe = {basePos, ray};
        if (!CBgColliMgr::CheckCollision(&probe, 0, eColOrder_2, 1)) continue;
        wallNormal = CBgColliMgr::GetNorm();
        const KfVectorQXGL hit = CBgColliMgr::GetInterPos();
        basePos.x = hit.x - ray.x, basePos.y = hit.y - ray.y, basePos.z = hit.z - ray.z;
        any = 1;
    }
    return any;
}
