// The wall crawler's two leaps: the attack, which jumps onto a point just before one player's
// view, hugs the screen, strikes and flies back, and the catch, which jumps at the camera, holds
// the player through the struggle, bites and flies back. During a flight the body turns by a
// slerp and its place follows the state timer; the wall push is off.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/enemies/zs/internal/zs01a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemies/zs/zs01a.h"
#include "game/enemy/enemy_mgr.h"

using namespace zs01a;

namespace {

// Angles count 65536 to the full turn. A flight share of 0 to 1 times the quarter turn gives a
// sine that rises to 1 and ends there; times the half turn, one that rises and comes back to 0.
constexpr int kQuarterTurn = 16384, kHalfTurn = 32768;

float AtMost(float v, float most) { return v < most ? v : most; }
float AtLeast(float v, float least) { return v > least ? v : least; }

}  // namespace

KfVectorQXGL CZS01AAI::RootStep(KfVectorQXGL& p) {
    KfVectorQXGL d = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!GetMotionDiff(&d)) return {0.0f, 0.0f, 0.0f, 1.0f};
    // The flattening comes before the rotation, so it drops the step away from the body's own
    // surface. Done afterwards it would drop world height, and a crawler on a wall could not climb
    // by its motion.
    d.y = 0.0f;
    RotateVector(&d, 0);
    p.x += d.x, p.y += d.y, p.z += d.z;
    return d;
}

// ---- the flights ----------------------------------------------------------------------------

void CZS01AAI::AimOrientation() {
    KfRotationWIN r;
    r.Init();
    KfVectorQXGL cam = zs::CameraPoint();
    TurnToVector(cam, 1, &r, 0, 0);
    KfMatrixQXGL aim, back;
    KfUnitMatrix(&aim);
    KfRotateMatrixXYZ(&aim, r.x, r.y, r.z);
    back = aim;
    zs::TransposeRotation(&back);
    // The heading from TurnToVector still needs a pitch. The line from the flight target to the
    // camera is carried into the heading's frame by the transposed, that is inverse, rotation, and
    // its slope there becomes a turn about x: a v of (0, 1, 1) gives minus an eighth of a turn.
    KfVectorQXGL v = cam - flightTarget;
    KfCalcVector(&v, &back, &v);
    KfRotateMatrixX(&aim, &aim, KfArcTan2(-v.y, v.z));
    KfMatrixToQuaternion(&slerpTo, &aim);
}

float CZS01AAI::FlightPath(float duration) {
    // The place is worked out afresh from the state timer, not from the last frame's place. t is
    // not clamped: on the last frame it can be a little over 1, and the callers end the flight on
    // that.
    const float t = stateTime / duration;
    // The lift eases in over the first kLiftShare of the flight: halfway through that share the
    // cosine is 0.707 and the lift 0.29 of kLift. It fades with the home point's weight, so at t =
    // 1 the body is still exactly on the target.
    const float lift = t < kLiftShare ? kLift * (1.0f - KfCos(int(t / kLiftShare * float(kQuarterTurn)))) : kLift;
    KfVectorQXGL p = (homePoint + upVector * lift) * (1.0f - t) + flightTarget * t;
    const float arc = kArc * KfSin(int(t * float(kHalfTurn)));
    // Under a ceiling the arc hangs down instead of rising into the surface. It is the full kArc
    // at t = 0.5 and zero at both ends.
    p.y += directionClass == 3 ? -arc : arc;
    p.w = 1.0f;
    SetBasePos(p);
    return t;
}

void CZS01AAI::ReturnPath(float t, float h) {
    // These are the outward flight's weights swapped, without the lift, so t = 1 puts the body on
    // homePoint itself. In the catch that point is still one body radius off the surface.
    KfVectorQXGL p = homePoint * t + flightTarget * (1.0f - t);
    p.y += h * KfSin(int(t * float(kHalfTurn)));
    p.w = 1.0f;
    SetBasePos(p);
}

// ---- the crouch and the landing both leaps share ---------------------------------------------

void CZS01AAI::BeginInit(int motion) {
    PlayOnce(motion, 1);
    KfMatrixQXGL body;
    BodyMatrix(&body);
    // slerpFrom keeps the attitude on the surface for the whole chain. The flights renew only
    // slerpTo, and a return that runs slerpRate down to 0 turns the body back to this attitude.
    KfMatrixToQuaternion(&slerpFrom, &body);
    KfRotationWIN r;
    r.Init();
    KfVectorQXGL cam = zs::CameraPoint();
    TurnToVector(cam, 1, &r, 0, 0);
    KfMatrixQXGL facing;
    KfUnitMatrix(&facing);
    KfRotateMatrixXYZ(&facing, r.x, r.y, r.z);
    KfMatrixToQuaternion(&slerpTo, &facing);
    attacking = 1;
    hajikiEnable = 1;
}

// The crouch's root step commits the point read before the probe.
void CZS01AAI::BeginExec(ENEMYSTATEDEF next) {
    KfVectorQXGL p;
    GetBasePos(p);
    stuck = CheckStickCollision(kProbeLeap, eColOrder_2);
    if (m_endWithinBlend) SetState(next, STATELV_NORMAL);
    RootStep(p);
    SetBasePos(p);
}

void CZS01AAI::EndInit(int motion, unsigned blend) {
    if (blend) zs::BlendTime(this, 0.5f);
    PlayOnce(motion, blend);
    // The landing no longer turns by the slerp. CopyRotations stays last, after the probe and the
    // turn, here and in every landing frame.
    slerpOn = 0;
    stuck = CheckStickCollision(kProbeCrawl, eColOrder_2);
    TurnToCamera();
    hajikiEnable = 1;
    CopyRotations();
}

void CZS01AAI::EndExec() {
    KfVectorQXGL p;
    GetBasePos(p);
    TurnToCamera();
    stuck = CheckStickCollision(kProbeCrawl, eColOrder_2);
    CopyRotations();
    if (m_endWithinBlend) SetMode(ENEMYMODE_WAIT);
    // The step goes onto the point read before the probe, as in the crouch, and is booked in
    // waitDrift as well.
    const KfVectorQXGL d = RootStep(p);
    waitDrift = waitDrift + d;
    SetBasePos(p);
}

void CZS01AAI::EndExit() {
    EnemyMgr_CancelDirectCatch(this);
    hajikiEnable = 0;
}

void CZS01AAI::GobackExit() {
    EnemyMgr_CancelDirectCatch(this);
    // Closes what earlier states opened: BeginInit set attacking, and in the attack the wall push
    // stays off from the flight through the hug until here. The cool-down therefore counts from
    // the end of the return, not from the strike.
    attacking = 0;
    attackTimer = kCoolDown;
    wallPushEnabled = 1;
}

// ---- 448-454 the attack ---------------------------------------------------------------------

void CZS01AAI::ZS01A_ATTACK_BEGIN_Init() { BeginInit(directionClass == 3 ? kMotionBeginCeiling : kMotionBegin); }
void CZS01AAI::ZS01A_ATTACK_BEGIN_Exec() { BeginExec(ZS01A_ATTACK_FLYING); }

void CZS01AAI::ZS01A_ATTACK_BEGIN_Exit() {
    hajikiEnable = 0;
    attackPlayer = int(KfRandomI(2));
    const KfVectorQXGL a = zs::PlayerPoint(attackPlayer);
    // The aim is taken as the crouch ends and then stays fixed for the flight, though
    // AimOrientation keeps following the camera. A view at (0, 10, 0) looking along +z gives the
    // target (0, 10, 12.5).
    KfVectorQXGL look = a;
    CamCtrlMgr_GetCamTarget(&look);
    flightTarget = a + zs::Unit(look - a) * kTargetAhead;
    flightTarget.w = 1.0f;
}

void CZS01AAI::ZS01A_ATTACK_FLYING_Init() {
    camWeight = kFlyCamWeight;
    Play(directionClass == 3 ? kMotionFlyCeiling : kMotionFly, 1);
    zs::BlendTime(this, 0.25f);
    stepCounter = 0;
    m_current.loopCount = 1;
    slerpOn = 1;
    KfVectorQXGL base;
    GetBasePos(base);
    const KfVectorQXGL away = base - homePoint;
    // The first leap records its home; later ones replace it only when the body has moved more
    // than kHomeRenew away and the count allows. Otherwise the flight starts from the old point,
    // wherever the crouch took place.
    if (homeUpdates == 0 || (KfGetVectorScalar(&away) > kHomeRenew && homeUpdates < kHomeUpdatesMost)) {
        homePoint = base;
        ++homeUpdates;
    }
    stuck = 0;
    wallPushEnabled = 0;
}

void CZS01AAI::ZS01A_ATTACK_FLYING_Exec() {
    AimOrientation();
    const float t = stateTime / kAttackFlight;
    // From a floor or wall the turn is complete after a third of the flight; from a ceiling it
    // takes the whole flight, 0.71 at t = 0.5. The limit is needed because t can pass 1.
    slerpRate = directionClass == 3 ? AtMost(KfSin(int(t * float(kQuarterTurn))), 1.0f) : AtMost(3.0f * t, 1.0f);
    FlightPath(kAttackFlight);
    // Under a ceiling the hug starts in the air.
    if (directionClass == 3 && stateTime >= kCeilingHugAt && stepCounter == 0) {
        stepCounter = 1;
        PlayOnce(kMotionHug, 1);
    }
    if (t >= 1.0f) SetState(ZS01A_ATTACK_HUG, STATELV_NORMAL);
}

void CZS01AAI::ZS01A_ATTACK_FLYING_Exit() {
    camWeight = 1.0f;
    // Covers a ceiling flight that is left before the hug began in the air. The hug's Init relies
    // on this and starts no motion for a ceiling.
    if (directionClass == 3 && stepCounter == 0) PlayOnce(kMotionHug, 1);
}

void CZS01AAI::ZS01A_ATTACK_HUG_Init() {
    camWeight = kHugCamWeight;
    KfVectorQXGL cam = zs::CameraPoint();
    TurnToVector(cam, 1, nullptr, 0, 0);
    if (directionClass != 3) Play(kMotionHug, 1);
    m_current.loopCount = 1;
    // In the flight this marked the ceiling hug as started; from here it marks the strike as
    // dealt, so it must go back to 0.
    stepCounter = 0;
}

// The strike lands on the player aimed at while that one can be hurt, else on the other.
void CZS01AAI::ZS01A_ATTACK_HUG_Exec() {
    KfVectorQXGL p;
    GetBasePos(p);
    if (GetFrameNo() >= kStrikeFrame && stepCounter == 0) {
        // With player 1 aimed at but only player 0 open to damage, both tests fail and the preset
        // 0 is right. When neither can be hurt, the call also goes to player 0.
        int victim = 0;
        if (attackPlayer == 0 && PlMgr_CanDamagePlayer(0))
            victim = 0;
        else if (PlMgr_CanDamagePlayer(1))
            victim = 1;
        EnemyMgr_SetPlayerDamage(victim, kStrikeKind, this);
        ++stepCounter;
    }
    if (m_endThisFrame) {
        m_current.speed = 0.0f;
        SetState(ZS01A_ATTACK_GOBACK, STATELV_NORMAL);
    }
    RootStep(p);
    SetBasePos(p);
}

void CZS01AAI::ZS01A_ATTACK_HUG_Exit() {
    ReleaseCatch();
    camWeight = 1.0f;
}

void CZS01AAI::ZS01A_ATTACK_GOBACK_Init() {
    zs::BlendTime(this, 0.5f);
    PlayOnce(directionClass == 3 ? kMotionGobackCeiling : kMotionGoback, 1);
    wallPushEnabled = 0;
}

void CZS01AAI::ZS01A_ATTACK_GOBACK_Exec() {
    const float t = stateTime / kAttackReturn;
    // The flight's turn undone: from a floor or wall the body has its old attitude back after a
    // quarter of the return, from a ceiling only at the end.
    slerpRate = directionClass == 3 ? AtLeast(1.0f - KfSin(int(t * float(kQuarterTurn))), 0.0f) : AtLeast(1.0f - 4.0f * t, 0.0f);
    ReturnPath(t, directionClass == 3 ? kReturnArcCeiling : kReturnArc);
    if (t >= 1.0f) SetState(ZS01A_ATTACK_END, STATELV_NORMAL);
}

void CZS01AAI::ZS01A_ATTACK_GOBACK_Exit() { GobackExit(); }

void CZS01AAI::ZS01A_ATTACK_END_Init() { EndInit(directionClass == 3 ? kMotionEndCeiling : kMotionEnd, 1); }
void CZS01AAI::ZS01A_ATTACK_END_Exec() { EndExec(); }
void CZS01AAI::ZS01A_ATTACK_END_Exit() { EndExit(); }

void CZS01AAI::ZS01A_ATTACK_GOBACK_B_Init() {
    zs::BlendTime(this, 0.5f);
    PlayOnce(kMotionGobackB, 1);
    wallPushEnabled = 0;
}

// The state timer itself is the return's t: the body is home from the second frame on.
void CZS01AAI::ZS01A_ATTACK_GOBACK_B_Exec() {
    const float t = stateTime;
    ReturnPath(t, kReturnArc);
    if (t >= 1.0f) SetState(ZS01A_ATTACK_END_B, STATELV_NORMAL);
}

void CZS01AAI::ZS01A_ATTACK_GOBACK_B_Exit() { GobackExit(); }
void CZS01AAI::ZS01A_ATTACK_END_B_Init() { EndInit(kMotionEndB, 0); }
void CZS01AAI::ZS01A_ATTACK_END_B_Exec() { EndExec(); }
void CZS01AAI::ZS01A_ATTACK_END_B_Exit() { EndExit(); }

// ---- 455-459 the catch ----------------------------------------------------------------------

void CZS01AAI::ZS01A_CATCH_BEGIN_Init() {
    BeginInit(kMotionCatchBegin);
    GetBasePos(homePoint);
    // The catch flies from and returns to a point one body radius off the surface. The landing's
    // Exit takes the same radius off again, so the two must stay a pair.
    homePoint = homePoint + upVector * bodyRadius;
    homePoint.w = 1.0f;
    slerpOn = 1;
}

void CZS01AAI::ZS01A_CATCH_BEGIN_Exec() { BeginExec(ZS01A_CATCH_FLYING); }

// The catch ends 12.5 before the camera at its height.
void CZS01AAI::ZS01A_CATCH_BEGIN_Exit() {
    const KfVectorQXGL c = zs::CameraPoint();
    flightTarget = c + zs::Unit(homePoint - c) * kTargetAhead;
    // Height is overwritten after the step towards home, so the full 12.5 holds only for a home
    // level with the camera. A home 30 away and 40 up gives a step of 7.5 across and 10 up, of
    // which the 7.5 remains.
    flightTarget.y = c.y;
    flightTarget.w = 1.0f;
    hajikiEnable = 0;
    noKillByPart = noKill = 0;
}

void CZS01AAI::ZS01A_CATCH_FLYING_Init() {
    camWeight = kFlyCamWeight;
    Play(kMotionCatchFly, 1);
    slerpOn = 1;
    stepCounter = 0;
    stuck = 0;
    wallPushEnabled = 0;
    noKillByPart = 1;
    noKill = 0;
}

void CZS01AAI::ZS01A_CATCH_FLYING_Exec() {
    AimOrientation();
    const float t = stateTime / kCatchFlight;
    slerpRate = t;
    FlightPath(kCatchFlight);
    KfVectorQXGL cam = zs::CameraPoint();
    TurnToVector(cam, 1, nullptr, 0, 0);
    // The surface's tilt is cleared and the heading alone kept, so the rotations already face the
    // camera when the hug switches the slerp off.
    rot.Init();
    postureRot = heading;
    if (stepCounter == 0 && stateTime > kHoldFlyAfter) {
        stepCounter = 1;
        Play(kMotionHoldFly, 1, 0.0f, kHoldFlySpeed);
    }
    // The hold motion can run out before the flight does; it then stands still until t reaches 1.
    // The step is tested because the end count matters only for this second motion.
    if (stepCounter == 1 && m_endCount > 0) m_current.speed = 0.0f;
    if (t >= 1.0f) SetState(ZS01A_CATCH_HUG, STATELV_NORMAL);
}

void CZS01AAI::ZS01A_CATCH_FLYING_Exit() {
    camWeight = 1.0f;
    m_current.speed = 0.0f;
    noKillByPart = noKill = 0;
    wallPushEnabled = 1;
}

void CZS01AAI::ZS01A_CATCH_HUG_Init() {
    camWeight = kHugCamWeight;
    EnemyMgr_GetCatchPermission(this);
    slerpOn = 0;
    Play(kMotionHold, 1);
    stepCounter = 0;
}

// The bite comes 58 frames before the struggle's limit.
void CZS01AAI::ZS01A_CATCH_HUG_Exec() {
    KfVectorQXGL p;
    GetBasePos(p);
    // Steps: 0 holds, 1 bites, 2 has dealt the damage. Only step 2 looks at the motion's end, so
    // the hold cannot start the return. With a limit of 300 the bite begins at 242.
    if (stepCounter == 0) {
        if (stateTime >= GetGachaLimitTime() - kBiteLead) {
            PlayOnce(kMotionBite, 1);
            stepCounter = 1;
        }
    } else if (stepCounter == 1) {
        if (GetFrameNo() > kBiteFrame) {
            EnemyMgr_SetPlayerDamage(kBothPlayers, kBiteKind, this);
            stepCounter = 2;
        }
    } else if (m_endWithinBlend) {
        SetState(ZS01A_CATCH_GOBACK, STATELV_NORMAL);
    }
    RootStep(p);
    SetBasePos(p);
}

void CZS01AAI::ZS01A_CATCH_HUG_Exit() {
    ReleaseCatch();
    camWeight = 1.0f;
}

// The catch flight played backwards.
void CZS01AAI::ZS01A_CATCH_GOBACK_Init() {
    zs::BlendTime(this, 0.25f);
    Play(kMotionCatchFly, 1, 1.0f, kGobackSpeed);
    // The hug had switched the slerp off; both its ends are still those of the flight, so running
    // the rate from 1 to 0 retraces the turn.
    slerpOn = 1;
    wallPushEnabled = 0;
}

void CZS01AAI::ZS01A_CATCH_GOBACK_Exec() {
    const float t = stateTime / kCatchReturn;
    slerpRate = 1.0f - t;
    ReturnPath(t, directionClass == 3 ? -kCatchArc : kCatchArc);
    if (t >= 1.0f) SetState(ZS01A_CATCH_END, STATELV_NORMAL);
}

void CZS01AAI::ZS01A_CATCH_GOBACK_Exit() { GobackExit(); }

void CZS01AAI::ZS01A_CATCH_END_Init() {
    zs::BlendTime(this, 0.3f);
    PlayOnce(kMotionCatchEnd, 1);
    slerpOn = 0;
    hajikiEnable = 1;
    // The return's Exit has just allowed the wall push again; it stays off while the body sinks
    // and comes back in this state's Exit.
    wallPushEnabled = 0;
}

// It sinks one body radius back onto its surface over the first frames.
void CZS01AAI::ZS01A_CATCH_END_Exec() {
    if (stateTime / kCatchSink <= 1.0f) {
        KfVectorQXGL base;
        GetBasePos(base);
        // Each frame takes its share of the radius by elapsed time, so kCatchSink frames add up to
        // one radius at any frame rate.
        base = base - upVector * (bodyRadius / kCatchSink * FrameRateMgr_GetDiffByVcntf());
        SetBasePos(base);
    }
    TurnToCamera();
    CopyRotations();
    if (m_endWithinBlend) SetMode(ENEMYMODE_WAIT);
}

void CZS01AAI::ZS01A_CATCH_END_Exit() {
    // homePoint becomes the surface point again, and the body is set exactly on it, whatever the
    // summed steps of the sinking came to.
    homePoint = homePoint - upVector * bodyRadius;
    SetBasePos(homePoint);
    hajikiEnable = 0;
    wallPushEnabled = 1;
}
