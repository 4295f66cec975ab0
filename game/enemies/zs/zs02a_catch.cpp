// The catching crawler's catch (a wind-up on its surface, the leap onto the screen, the hold with
// its strike at both players, the spring back to its place), its flinch and its death fall.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zs/internal/zs02a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemies/zs/zs02a.h"
#include "game/enemy/enemy_mgr.h"

using namespace zs02a;

namespace {

// Angles here count 65536 to a full turn, so kHalfTurn scaled by a t of 0 to 1 carries KfSin from
// 0 up to 1 and back to 0. At t = 0.25 the angle is 8192 and the sine about 0.71.
constexpr int kHalfTurn = 32768;
// Compared with the size of the up vector's y: below 0.2 the surface is within about 12 degrees of
// upright and counts as a wall.
constexpr float kWallUp = 0.2f;

}  // namespace

// The slerp's end: facing the camera, pitched along the line from `from` when one is given.
void CZS02AAI::FaceCamera(const KfVectorQXGL* from) {
    KfRotationWIN r;
    r.Init();
    KfVectorQXGL cam = zs::CameraPoint();
    TurnToVector(cam, 1, &r, 0, 0);
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixXYZ(&m, r.x, r.y, r.z);
    if (from) {
        // The line to the camera is brought into the turned body's own frame, where the transpose
        // undoes the rotation, so the pitch is a plain angle between depth and height. A local d
        // of (0, -1, 1) gives atan2(1, 1), an eighth of a turn about x.
        KfVectorQXGL d = cam - *from;
        KfMatrixQXGL back;
        KfUnitMatrix(&back);
        KfRotateMatrixXYZ(&back, r.x, r.y, r.z);
        zs::TransposeRotation(&back);
        KfCalcVector(&d, &back, &d);
        KfRotateMatrixX(&m, &m, KfArcTan2(-d.y, d.z));
    }
    KfMatrixToQuaternion(&slerpTo, &m);
}

// ---- 464-468 the catch ----------------------------------------------------------------------

void CZS02AAI::ZS02A_CATCH_BEGIN_Init() {
    PlayOnce(kMotionWindUp, 1);
    // The place is kept before anything moves the body: the leap starts from homePos, the return
    // steers to it and the last state sets the body down on it. slerpFrom likewise keeps the
    // surface pose that the return turns back to.
    GetBasePos(homePos);
    KfMatrixQXGL body;
    BodyMatrix(&body);
    KfMatrixToQuaternion(&slerpFrom, &body);
    FaceCamera(nullptr);
    slerpOn = 1;
    attacking = 1;
    hajikiEnable = 1;
}

void CZS02AAI::ZS02A_CATCH_BEGIN_Exec() {
    stuck = CheckStickCollision(kProbeLeap, eColOrder_2);
    if (m_endThisFrame) SetState(ZS02A_CATCH_FLYING, STATELV_NORMAL);
    RootMotion();
}

// The catch ends 12.5 before the view; on the special surface it leaps off with a splash.
void CZS02AAI::ZS02A_CATCH_BEGIN_Exit() {
    const KfVectorQXGL p = zs::CameraPoint();
    KfVectorQXGL c = p;
    CamCtrlMgr_GetCamTarget(&c);
    // The point is fixed once, as the wind-up ends. The leap and the return both use this stored
    // value, so a camera that moves in mid-flight changes the body's facing but not its path.
    catchPoint = p + zs::Unit(c - p) * kCatchAhead;
    catchPoint.w = 1.0f;
    slerpOn = 0;
    hajikiEnable = 0;
    if (Special()) {
        EffectStart(kEffectReturnSplash, 1);
        SoundMgr_SePlay(kCueSplash, 1.0f);
    }
}

void CZS02AAI::ZS02A_CATCH_FLYING_Init() {
    camWeight = kFlyCamWeight;
    PlayOnce(kMotionLeap, 0);
    slerpOn = 1;
    step = 0;
    stuck = 0;
    // The flight sets the base position itself each frame, so the wall push stays off until the
    // Exit turns it on again.
    wallPushEnabled = 0;
    jumping = 1;
    catching = 0;
}

void CZS02AAI::ZS02A_CATCH_FLYING_Exec() {
    const float t = stateTime / kFlight;
    FaceCamera(&catchPoint);
    // The turn shares the flight's t, so the body leaves in its surface pose and faces the camera
    // as it arrives. slerpOn stays set through the hold and the return, until ZS02A_CATCH_END_Init
    // clears it.
    slerpRate = t;
    KfVectorQXGL p = homePos * (1.0f - t) + catchPoint * t;
    const float arc = KfSin(int(float(kHalfTurn) * t)) * flyArc;
    // Class 3 is the upside-down surface: the hump is turned over there so that the path bends
    // down, away from the ceiling, instead of up into it.
    p.y += directionClass == 3 ? -arc : arc;
    p.w = 1.0f;
    SetBasePos(p);
    TurnToCamera(1, 0);
    rot.Init();
    postureRot = heading;
    // The motions run apart from the path: the leap motion hands over to the landing one, and that
    // one is frozen at its end by a speed of 0 until t reaches 1 and the hold begins.
    if (step == 0 && m_endThisFrame) {
        step = 1;
        PlayOnce(kMotionLanding, 0, kLandingStart);
    } else if (step == 1 && m_endThisFrame) {
        m_current.speed = 0.0f;
    }
    if (t >= 1.0f) SetState(ZS02A_CATCH_HUG, STATELV_NORMAL);
}

void CZS02AAI::ZS02A_CATCH_FLYING_Exit() {
    camWeight = 1.0f;
    m_current.speed = 0.0f;
    jumping = 0;
    catching = 0;
    wallPushEnabled = 1;
}

void CZS02AAI::ZS02A_CATCH_HUG_Init() {
    camWeight = kHoldCamWeight;
    EnemyMgr_GetCatchPermission(this);
    Play(kMotionHold, 0);
    step = 0;
}

// The strike comes 71 frames before the limit and lands as its motion passes frame 71; the
// release plays only when that motion has ended the same frame.
void CZS02AAI::ZS02A_CATCH_HUG_Exec() {
    // The lead is taken off the limit so that the strike motion has time to reach its hit. With a
    // limit of 300 and the lead of 71 it starts at 229.
    if (step == 0 && stateTime >= GetGachaLimitTime() - kHoldAttackLead) {
        PlayOnce(kMotionHoldAttack, 1);
        step = 1;
    }
    // The steps are separate ifs, so the frame that deals the damage runs on into the step 2 block
    // and leaves at step 3. That keeps the damage to one call a hold.
    if (step == 1 && GetFrameNo() > kHoldAttackFrame) {
        EnemyMgr_SetPlayerDamage(kBothPlayers, kHoldKind, this);
        step = 2;
    }
    if (step == 2) {
        if (m_endThisFrame) PlayOnce(kMotionRelease, 0);
        step = 3;
    } else if (step == 3 && m_endThisFrame) {
        SetState(ZS02A_CATCH_GOBACK, STATELV_NORMAL);
    }
    RootMotion();
}

void CZS02AAI::ZS02A_CATCH_HUG_Exit() {
    ReleaseCatch();
    camWeight = 1.0f;
}

void CZS02AAI::ZS02A_CATCH_GOBACK_Init() {
    PlayOnce(kMotionLeapBack, 0);
    wallPushEnabled = 0;
}

// Back along the curve from the catch point, whatever point the leap had reached.
void CZS02AAI::ZS02A_CATCH_GOBACK_Exec() {
    const float t = stateTime / kReturn;
    // The flight's turn run backwards: at t = 0 the body still faces the camera, at t = 1 it has
    // the pose saved in slerpFrom.
    slerpRate = 1.0f - t;
    // The curve aims a little off the surface along upVector; ZS02A_CATCH_END_Init then puts the
    // body on homePos itself.
    const KfVectorQXGL home = homePos + upVector * kHomeRise;
    KfVectorQXGL p = home * t + catchPoint * (1.0f - t);
    const float arc = KfSin(int(float(kHalfTurn) * t)) * returnArc;
    p.y += directionClass == 3 ? -arc : arc;
    p.w = 1.0f;
    SetBasePos(p);
    if (t >= 1.0f) SetState(ZS02A_CATCH_END, STATELV_NORMAL);
}

void CZS02AAI::ZS02A_CATCH_GOBACK_Exit() {
    EnemyMgr_CancelDirectCatch(this);
    attacking = 0;
    // The cool-down starts when the return ends, so the time spent in the leap and the hold does
    // not count towards it.
    attackTimer = kCoolDown;
    wallPushEnabled = 1;
    if (Special()) {
        EffectStart(kEffectReturnSplash, 0);
        SoundMgr_SePlay(kCueSplash, 1.0f);
    }
}

void CZS02AAI::ZS02A_CATCH_END_Init() {
    PlayOnce(kMotionSettle, 0, kSettleStart);
    slerpOn = 0;
    hajikiEnable = 1;
    SetBasePos(homePos);
}

void CZS02AAI::ZS02A_CATCH_END_Exec() {
    TurnToCamera(0, 0);
    stuck = CheckStickCollision(kProbeCrawl, eColOrder_2);
    // With the slerp off the body takes its surface's rotation again, which the flight had cleared
    // with rot.Init().
    rot = surfaceRot;
    postureRot = heading;
    if (m_endWithinBlend) {
        zs::BlendTime(this, 0.5f);
        SetMode(ENEMYMODE_WAIT);
    }
    RootMotion();
}

void CZS02AAI::ZS02A_CATCH_END_Exit() { hajikiEnable = 0; }

// ---- 463 the flinch -------------------------------------------------------------------------

void CZS02AAI::ZS02A_DAMAGE_Init() {
    // The pick is 0, 1 or 2 (a random byte of 200 gives 2) and is added to the first motion's
    // number, so each set's three flinches must be numbered in a row.
    const int pick = int((Kov4RandomI() & 0xFF) % 3);
    PlayOnce((Special() ? kMotionSpecialHitFirst : kMotionHitFirst) + pick, 0);
    hajikiEnable = 1;
}

void CZS02AAI::ZS02A_DAMAGE_Exec() {
    if (m_endWithinBlend) SetMode(ENEMYMODE_WAIT);
}

void CZS02AAI::ZS02A_DAMAGE_Exit() { hajikiEnable = 0; }

// ---- 461 the fall, 462 the rest -------------------------------------------------------------

void CZS02AAI::ZS02A_DEAD_Init() {
    hajikiType = 0;
    // The surface is read first, while upVector still holds it: the lift, the wall test and the
    // heading below all need the vector that is then zeroed. Moving the clearing up would lose the
    // lift and the wall case.
    SurfaceAxes(nullptr, &frontVector);
    CheckStickDirection();
    step = landed = splashCount = 0;
    EnemyMgr_CancelDirectCatch(this);
    attackTimer = kCoolDown;
    attacking = 0;
    slerpOn = 0;
    stuck = 0;
    KfVectorQXGL base;
    GetBasePos(base);
    base = base + upVector * kDeathLift;
    base.w = 1.0f;
    SetBasePos(base);
    PlayOnce(kMotionDeathFall, 0);

    if (KfAbs(upVector.y) < kWallUp) directionClass = 1;
    const KfVectorQXGL u = upVector;
    upVector = {0.0f, 0.0f, 0.0f, 1.0f};
    if (directionClass == 4 && !nearDeath) {
        // Upright it hops and turns to the camera.
        fallVelocity.y = kHop;
        KfVectorQXGL cam = zs::CameraPoint();
        TurnToVector(cam, 1, nullptr, 1, 0);
    } else {
        // Off a wall or ceiling it faces away from its surface.
        const KfVectorQXGL q = frontVector.y >= 0.0f ? base - u : base + u;
        // d comes out as u when the front points up or level, and as -u when it points down. For u
        // = (1, 0, 0) the heading is 16384 + 32768 = 49152 in the first case and 16384 in the
        // second.
        const KfVectorQXGL d = base - q;
        heading.y = KfArcTan2(d.x, d.z) + kHalfTurn;
    }
    FallStart();
}

void CZS02AAI::ZS02A_DEAD_Exec() {
    KfVectorQXGL p;
    GetBasePos(p);
    if (stateTime > kEndFrames) SetMode(ENEMYMODE_END);
    // Off an upright or upside-down surface it slides away faster.
    const bool fast = !nearDeath && (directionClass == 4 || directionClass == 3);
    const SFallRule rule = {kGravity, fast ? kDriftOffSurface : kDrift, eColOrder_2, 0, 0};
    if (FallFrame(rule, p, landed, step)) Play(kMotionDeathLanding, 1);
    // The splash waits until the body is falling and below height 0; the counter keeps it to one a
    // death.
    if (Special() && splashCount == 0 && p.y < 0.0f && fallVelocity.y < 0.0f) {
        ++splashCount;
        EffectStart(kEffectDeathSplash, 1);
        SoundMgr_SePlay(kCueSplash, 1.0f);
    }
    SetBasePos(p);
}

void CZS02AAI::ZS02A_DEAD_Exit() { sphereAtBase = 1; }

// The rest takes over the step value the fall left behind, so nothing may reset it between the two
// states.
void CZS02AAI::ZS02A_END_Init() { RestInit(step); }
void CZS02AAI::ZS02A_END_Exec() { RestExec(step); }
void CZS02AAI::ZS02A_END_Exit() {}
