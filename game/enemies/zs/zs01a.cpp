// The wall crawler: construction, its state table and motion requests, the appearances, the
// waiting state with its crawling in the distance band, and the per-frame wall push and shadow.
#include "game/enemies/zs/zs01a.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/enemies/zs/internal/zs01a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemy/enemy_mgr.h"

using namespace zs01a;

// Switch_Init comes last, once the drift vectors, timers and flags set here have their values.
CZS01AAI::CZS01AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoSpiderman(parent, param, slot) {
    homePoint = flightTarget = waitDrift = driftToReturn = {0.0f, 0.0f, 0.0f, 1.0f};
    settleTimer = 0.0f;
    stepCounter = wallBounceDone = deathVariant = fidget = 0;
    attackPlayer = homeUpdates = locomotion = catchWanted = 0;
    bodyRadius = kRadius;
    // Taken anew from LetsCatch with every attack granted in the waiting state and cleared when a
    // catch is granted there, so within reach a catch is followed by at least one attack before
    // the flag can allow the next.
    catchAllowed = LetsCatch();
    // While this runs down in Main_Extend, appearances stay frozen and the waiting state neither
    // crawls, fidgets nor attacks.
    appearDelay = waitTime;
    hajikiEnable = 0;
    raisedStart = (param->flag & kEnemyFlagVariant2) ? 1 : 0;
    Switch_Init();
}

const CEnemyStateTable& CZS01AAI::StateTable() {
    // Built once, on the first call, and shared by all crawlers of this type, so nothing belonging
    // to a single instance may go in.
    static const CEnemyStateTable table = [] {
        typedef CZS01AAI Z;
        // Starting from a copy of the base's table keeps its entries for states not named below.
        CEnemyStateTable t = CZakoSpiderman::StateTable();
        ENEMY_STATE_OPS(t, Z, ZS01A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZS01A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZS01A_END);
        ENEMY_STATE_OPS(t, Z, ZS01A_DAMAGE);
        ENEMY_STATE_OPS(t, Z, ZS01A_APPEAR_HOLE_A);
        ENEMY_STATE_OPS(t, Z, ZS01A_APPEAR_HOLE_B);
        ENEMY_STATE_OPS(t, Z, ZS01A_APPEAR_SHUTTER);
        ENEMY_STATE_OPS(t, Z, ZS01A_APPEAR_HALLWAY_A);
        ENEMY_STATE_OPS(t, Z, ZS01A_APPEAR_HALLWAY_B);
        ENEMY_STATE_OPS(t, Z, ZS01A_APPEAR_UP_A);
        ENEMY_STATE_OPS(t, Z, ZS01A_APPEAR_UP_B);
        ENEMY_STATE_OPS(t, Z, ZS01A_APPEAR_UP_C);
        ENEMY_STATE_OPS(t, Z, ZS01A_APPEAR_UP_D);
        ENEMY_STATE_OPS(t, Z, ZS01A_ATTACK_SOON);
        ENEMY_STATE_OPS(t, Z, ZS01A_ATTACK_BEGIN);
        ENEMY_STATE_OPS(t, Z, ZS01A_ATTACK_FLYING);
        ENEMY_STATE_OPS(t, Z, ZS01A_ATTACK_HUG);
        ENEMY_STATE_OPS(t, Z, ZS01A_ATTACK_GOBACK);
        ENEMY_STATE_OPS(t, Z, ZS01A_ATTACK_END);
        ENEMY_STATE_OPS(t, Z, ZS01A_ATTACK_GOBACK_B);
        ENEMY_STATE_OPS(t, Z, ZS01A_ATTACK_END_B);
        ENEMY_STATE_OPS(t, Z, ZS01A_CATCH_BEGIN);
        ENEMY_STATE_OPS(t, Z, ZS01A_CATCH_FLYING);
        ENEMY_STATE_OPS(t, Z, ZS01A_CATCH_HUG);
        ENEMY_STATE_OPS(t, Z, ZS01A_CATCH_GOBACK);
        ENEMY_STATE_OPS(t, Z, ZS01A_CATCH_END);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZS01AAI::GetStateTable() const { return StateTable(); }

// ---- motions --------------------------------------------------------------------------------

void CZS01AAI::Play(int motion, unsigned blend, float start, float speed) {
    ChangeMotion(motion, blend, start, speed, kBank, 1);
}

void CZS01AAI::PlayOnce(int motion, unsigned blend) {
    Play(motion, blend);
    m_current.loopCount = 1;
}

// Walls and ceilings have their own gait; a crawler on a floor (or not yet on anything) walks.
void CZS01AAI::SetWalkingMotion() {
    zs::BlendTime(this, 0.5f);
    // Direction classes 1 to 3 take the wall gait; 4, or a class not yet found, takes the floor
    // walk.
    Play(directionClass >= 1 && directionClass <= 3 ? kMotionWalkWall : kMotionWalk, 1, zs::RandomStart());
}

// Backing off has no motion of its own: the forward gaits run at negative speed, the wall gait at
// twice the rate of the floor walk.
void CZS01AAI::SetBackWalkingMotion() {
    zs::BlendTime(this, 0.5f);
    if (directionClass >= 1 && directionClass <= 3)
        Play(kMotionWalkWall, 1, zs::RandomStart(), -2.0f);
    else
        Play(kMotionWalk, 1, zs::RandomStart(), -1.0f);
}

void CZS01AAI::SetWaitingMotion() {
    zs::BlendTime(this, 0.5f);
    // Only the two sideways classes have their own waiting pose. Hanging from a ceiling (3) shares
    // the floor's pose, although it walks with the wall gait.
    const int motion = directionClass == 1 ? kMotionWaitSide1 : directionClass == 2 ? kMotionWaitSide2 : kMotionWait;
    Play(motion, 1, zs::RandomStart());
}

// No loop count is set here; the waiting state watches for the motion's end and goes back to the
// waiting pose itself.
void CZS01AAI::SetHimaMotion() { Play(Kov4RandomI() % 2 == 0 ? kMotionFidgetA : kMotionFidgetB, 1); }

// ---- appearances ----------------------------------------------------------------------------

// Held at its first frame until the appear delay has run out.
void CZS01AAI::Appear(int motion, unsigned blend) {
    PlayOnce(motion, blend);
    // Set after the motion change, because Play passes a speed of its own.
    m_current.speed = 0.0f;
    // Stays off until the state's Exit turns it on again, so any state that starts through this
    // helper needs such an Exit.
    wallPushEnabled = 0;
}

void CZS01AAI::AppearHeld(int motion) {
    Play(motion, 0, raisedStart ? kRaisedStart : 0.0f);
    m_current.loopCount = 1;
    m_current.speed = 0.0f;
    wallPushEnabled = 0;
    camWeight = kAppearCamWeight;
}

// Out of a hole or from below the body keeps its place: the motion alone lifts it out.
void CZS01AAI::AppearHeldExec(bool keepBase) {
    if (appearDelay <= 0.0f) m_current.speed = 1.0f;
    if (keepBase) SetBasePos(basePos);
    // The rises play to their very last frame and freeze there, while the hole, shutter and
    // hallway appearances leave as soon as the end is within the blend.
    if (m_endThisFrame) {
        m_current.speed = 0.0f;
        SetMode(ENEMYMODE_WAIT);
    }
}

void CZS01AAI::ZS01A_APPEAR_HOLE_A_Init() {
    Appear(kMotionHoleA, 0);
    // Holds only for the time in the hole; the Exit clears both flags.
    noKillByPart = 1;
    noKill = 0;
}

void CZS01AAI::ZS01A_APPEAR_HOLE_A_Exec() {
    if (appearDelay <= 0.0f) m_current.speed = 1.0f;
    SetBasePos(basePos);
    if (m_endWithinBlend) SetMode(ENEMYMODE_WAIT);
}

void CZS01AAI::ZS01A_APPEAR_HOLE_A_Exit() {
    wallPushEnabled = 1;
    noKillByPart = noKill = 0;
}

void CZS01AAI::ZS01A_APPEAR_HOLE_B_Init() {
    Appear(kMotionHoleB, 0);
    noKillByPart = 1;
    noKill = 0;
}
// Both holes share one Exec and Exit, so a change to A's changes B as well.
void CZS01AAI::ZS01A_APPEAR_HOLE_B_Exec() { ZS01A_APPEAR_HOLE_A_Exec(); }
void CZS01AAI::ZS01A_APPEAR_HOLE_B_Exit() { ZS01A_APPEAR_HOLE_A_Exit(); }

void CZS01AAI::ZS01A_APPEAR_SHUTTER_Init() { Appear(kMotionShutter, 0); }

// Also serves both hallway appearances. Unlike the holes it does not write the base position back
// each frame.
void CZS01AAI::ZS01A_APPEAR_SHUTTER_Exec() {
    if (appearDelay <= 0.0f) m_current.speed = 1.0f;
    if (m_endWithinBlend) SetMode(ENEMYMODE_WAIT);
}

void CZS01AAI::ZS01A_APPEAR_SHUTTER_Exit() { wallPushEnabled = 1; }

void CZS01AAI::ZS01A_APPEAR_HALLWAY_A_Init() { Appear(kMotionHallwayA, 0); }
void CZS01AAI::ZS01A_APPEAR_HALLWAY_A_Exec() { ZS01A_APPEAR_SHUTTER_Exec(); }
void CZS01AAI::ZS01A_APPEAR_HALLWAY_A_Exit() { wallPushEnabled = 1; }
void CZS01AAI::ZS01A_APPEAR_HALLWAY_B_Init() { Appear(kMotionHallwayB, 0); }
void CZS01AAI::ZS01A_APPEAR_HALLWAY_B_Exec() { ZS01A_APPEAR_SHUTTER_Exec(); }
void CZS01AAI::ZS01A_APPEAR_HALLWAY_B_Exit() { wallPushEnabled = 1; }

void CZS01AAI::ZS01A_APPEAR_UP_A_Init() { AppearHeld(kMotionUpA); }
void CZS01AAI::ZS01A_APPEAR_UP_A_Exec() { AppearHeldExec(true); }
// Shared by all four rises; undoes the camera weight and the wall push setting made by AppearHeld.
void CZS01AAI::ZS01A_APPEAR_UP_A_Exit() {
    camWeight = 1.0f;
    wallPushEnabled = 1;
}
void CZS01AAI::ZS01A_APPEAR_UP_B_Init() { AppearHeld(kMotionUpB); }
void CZS01AAI::ZS01A_APPEAR_UP_B_Exec() { AppearHeldExec(true); }
void CZS01AAI::ZS01A_APPEAR_UP_B_Exit() { ZS01A_APPEAR_UP_A_Exit(); }
void CZS01AAI::ZS01A_APPEAR_UP_C_Init() { AppearHeld(kMotionUpC); }
void CZS01AAI::ZS01A_APPEAR_UP_C_Exec() { AppearHeldExec(true); }
void CZS01AAI::ZS01A_APPEAR_UP_C_Exit() { ZS01A_APPEAR_UP_A_Exit(); }
void CZS01AAI::ZS01A_APPEAR_UP_D_Init() { AppearHeld(kMotionUpD); }
// The last rise lets the motion carry the body once it is out.
void CZS01AAI::ZS01A_APPEAR_UP_D_Exec() { AppearHeldExec(GetFrameNo() < kUpDHoldFrames); }
void CZS01AAI::ZS01A_APPEAR_UP_D_Exit() { ZS01A_APPEAR_UP_A_Exit(); }

void CZS01AAI::ZS01A_ATTACK_SOON_Init() { Play(kMotionWait, 1, zs::RandomStart()); }

void CZS01AAI::ZS01A_ATTACK_SOON_Exec() {
    // The request outlives this state: waiting then stands still and asks for catch permission
    // each frame until it is granted, without trying a plain attack meanwhile.
    catchWanted = 1;
    SetMode(ENEMYMODE_WAIT);
}

void CZS01AAI::ZS01A_ATTACK_SOON_Exit() {}

// ---- waiting and crawling -------------------------------------------------------------------

void CZS01AAI::TurnToCamera() {
    // A local copy is needed, since TurnToVector leaves its target in the surface frame. The null
    // rotation makes it turn the heading.
    KfVectorQXGL cam = zs::CameraPoint();
    TurnToVector(cam, 0, nullptr, 0, 0);
}

void CZS01AAI::CopyRotations() {
    // BodyMatrix combines these two, so a turn of the heading shows on the body only after this
    // copy.
    rot = surfaceRot;
    postureRot = heading;
}

void CZS01AAI::ZS01A_WAIT_Init() {
    // The probe below runs along the up vector, so the axes must be found first.
    SurfaceAxes(&upVector, &frontVector);
    stuck = CheckStickCollision(kProbeCrawl, eColOrder_2);
    TurnToCamera();
    // Must precede SetWaitingMotion, which picks its pose by the direction class.
    CheckStickDirection();
    hajikiEnable = 1;
    SetWaitingMotion();
    fidget = 0;
    locomotion = kWaiting;
    exShadowOn = 1;
}

void CZS01AAI::ZS01A_WAIT_Exec() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    stuck = CheckStickCollision(kProbeCrawl, eColOrder_2);
    TurnToCamera();
    // Taken again after the turn, so that the direction class follows the new heading.
    SurfaceAxes(nullptr, &frontVector);
    CheckStickDirection();

    // p collects the frame's whole movement (root step, pull to the surface, drift return) and is
    // written back once at the end.
    KfVectorQXGL p;
    GetBasePos(p);
    const KfVectorQXGL d = RootStep(p);

    const bool engaged = Engaged();
    const float distance = GetDistance();
    const bool free = appearDelay <= 0.0f && !catchWanted && pEnemyMgr;
    bool forward = false, backward = false;
    // Before it is engaged the crawler advances at any distance and without probing. Once engaged
    // it advances only beyond the far limit, backs off only inside the near one, and stands still
    // between them or when another crawler's territory blocks the way.
    if ((!engaged || distance > kBandFar) && free) forward = !engaged || !ProbeBlocked(true);
    if (!forward && distance < kBandNear && free) backward = !engaged || !ProbeBlocked(false);

    if (forward) {
        if (locomotion != kWalking) {
            SetWalkingMotion();
            locomotion = kWalking;
        }
        // Presses the base against the surface, opposite to the up vector, so the next frame's
        // probe still finds it; scaled by the frame step to pull equally at any frame rate.
        if (stuck) p = p - upVector * (step * kPullForward);
    } else if (backward) {
        if (locomotion != kBackingOff) {
            SetBackWalkingMotion();
            locomotion = kBackingOff;
        }
        if (stuck) p = p - upVector * (step * kPullBackward);
    } else {
        // Restarts the pose only when coming from a walk or when a fidget has run out; otherwise
        // the current motion plays on.
        if (!(locomotion == kWaiting && (!fidget || !m_endWithinBlend))) {
            if (!fidget) settleTimer = kSettleFrames;
            SetWaitingMotion();
            locomotion = kWaiting;
            fidget = 0;
        }
        // Root steps made while the pose settles are not counted as drift.
        if (settleTimer <= 0.0f) waitDrift = waitDrift + d;
        if (KfGetVectorScalar(&waitDrift) > kDriftLimit) {
            // Drift is handed over in whole portions once it passes the limit, so small swaying of
            // the pose is not fought every frame.
            driftToReturn = driftToReturn + waitDrift;
            waitDrift = {0.0f, 0.0f, 0.0f, 1.0f};
        }
        if (!fidget) {
            // On average once in 320 frames, whatever the frame step.
            const uint32_t n = Kov4RandomI();
            // A frame step of 2 gives a period of 160 calls, which again span 320 frames. A step
            // larger than the whole span would give 0, hence the test before the modulo.
            const int period = int(kFidgetFrames / step);
            if (period > 0 && n % uint32_t(period) == 0 && appearDelay <= 0.0f) {
                fidget = 1;
                SetHimaMotion();
            }
        }
    }

    if (KfGetVectorScalar(&driftToReturn) > kDriftReturnLeast) {
        // Gives back a share of what remains, so the return slows as it nears its end: with a
        // share of 0.1 and a step of 1, a drift of 10 shrinks to 9, then 8.1. It goes on while
        // walking too, and a remainder below the least length is kept for later.
        const KfVectorQXGL s = driftToReturn * (step * kDriftReturnShare);
        p = p - s;
        driftToReturn = driftToReturn - s;
    }
    if (settleTimer > 0.0f) settleTimer = settleTimer - step > 0.0f ? settleTimer - step : 0.0f;

    // A wanted catch takes this branch even when permission is refused, which keeps the attack
    // branch closed until the catch happens.
    if (catchWanted && appearDelay <= 0.0f) {
        if (pEnemyMgr && pEnemyMgr->GetDirectCatchPermission(this, kCatchKind, 0)) {
            catchWanted = 0;
            SetMode(ENEMYMODE_CATCH);
        }
    } else if (distance < kAttackReach && appearDelay <= 0.0f && pEnemyMgr) {
        // When the catch is not allowed or not permitted, the same frame still tries for a plain
        // attack.
        if (catchAllowed && pEnemyMgr->GetDirectCatchPermission(this, kCatchKind, 0)) {
            SetMode(ENEMYMODE_CATCH);
            catchAllowed = 0;
        } else if (pEnemyMgr->GetAttackPermission(this, 1, 0)) {
            SetMode(ENEMYMODE_ATTACK);
            catchAllowed = LetsCatch();
        }
    }

    // This and the position write also run on a frame that has just requested another mode, so its
    // movement is not lost.
    CopyRotations();
    p.w = 1.0f;
    SetBasePos(p);
    // Other crawlers test this point in ProbeBlocked, so it has to follow the base.
    SetTerritory(p);
}

void CZS01AAI::ZS01A_WAIT_Exit() {
    hajikiEnable = 0;
    exShadowOn = 0;
}

// ---- every frame ----------------------------------------------------------------------------

void CZS01AAI::Main_Extend() {
    CheckBGCollision();
    // May end slightly below zero, which is why the delay is tested with <= 0 everywhere.
    if (appearDelay > 0.0f) appearDelay -= FrameRateMgr_GetDiffByVcntf();
    // Only walls and ceilings get this extra shadow; a crawler standing on a floor (4) or off any
    // surface does not.
    if (stuck && directionClass != 4) {
        exShadowOn = 1;
        GetBasePos(exShadowPos);
        exShadowPos = exShadowPos + upVector * kWallShadowLift;
        exShadowPos.w = 1.0f;
        // The surface rotation alone, with the second one reset, lays the shadow flat on the
        // surface whatever the heading.
        exShadowRot[0] = surfaceRot;
        exShadowRot[1].Init();
    } else {
        exShadowOn = 0;
    }
}

// Hugging the screen and rising up, the body's middle is what the camera and the strikes aim at.
void CZS01AAI::GetCenterPos(KfVectorQXGL& out) {
    switch (state) {
    case ZS01A_APPEAR_UP_A:
    case ZS01A_APPEAR_UP_B:
    case ZS01A_APPEAR_UP_C:
    case ZS01A_APPEAR_UP_D:
    case ZS01A_ATTACK_HUG:
    case ZS01A_CATCH_HUG:
        GetNodePos(out, kNodeMiddle);
        // The lift is along world y, not the surface's up vector: a root height of 90 raises the
        // point by 30.
        out.y += rootHeight / 3.0f;
        return;
    default: GetBasePos(out); return;
    }
}
