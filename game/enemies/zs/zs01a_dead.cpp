// The wall crawler's flinch and death: knocked off its surface it falls as a ballistic body that
// bounces off walls and the floor, lies and fades, and freezes in its last pose until it goes.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/enemies/zs/internal/zs01a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemies/zs/zs01a.h"
#include "game/enemy/enemy_mgr.h"

using namespace zs01a;

namespace {

// Part classes of the flinches: the legs' (5, 6) and the body's (3, 4).
constexpr int kClassLegA = 5, kClassLegB = 6, kClassChest = 3, kClassWaist = 4;

}  // namespace

// ---- 437 the flinch -------------------------------------------------------------------------

void CZS01AAI::ZS01A_DAMAGE_Init() {
    const int second = int(Kov4RandomI() & 1);
    const int c = GetNodeName(lastHitNode);
    int motion = kMotionFlinchOther;
    if (c == kClassLegA || c == kClassLegB)
        motion = kMotionFlinchLegs;
    else if (c == kClassChest || c == kClassWaist)
        motion = kMotionFlinchBody;
    PlayOnce(motion + second, 0);
    hajikiEnable = 1;
}

void CZS01AAI::ZS01A_DAMAGE_Exec() {
    if (m_endWithinBlend) SetMode(ENEMYMODE_WAIT);
}

void CZS01AAI::ZS01A_DAMAGE_Exit() { hajikiEnable = 0; }

// ---- 435 the fall ---------------------------------------------------------------------------

void CZS01AAI::ZS01A_DEAD_Init() {
    hajikiType = 0;
    stepCounter = wallBounceDone = deathVariant = 0;
    EnemyMgr_CancelDirectCatch(this);
    attacking = 0;
    attackTimer = kCoolDown;
    slerpOn = 0;
    stuck = 0;

    SurfaceAxes(&upVector, nullptr);
    KfVectorQXGL base;
    GetBasePos(base);
    base = base + upVector * kDeathLift;

    const int pick = int(Kov4RandomI() & 3);
    deathVariant = pick >= 2 ? 1 : 0;
    PlayOnce(kMotionDeathFirst + pick, 0);

    // Off the surface: from now on nothing probes along the up vector.
    fallVelocity = upVector * kDeathPush;
    upVector = {0.0f, 0.0f, 0.0f, 1.0f};
    if (directionClass == 3) {
        fallVelocity.y = kDropCeiling;
        base.y -= kCeilingDrop;
    } else {
        fallVelocity.y = directionClass == 4 ? kHopFloor : kHopOther;
    }
    base.w = 1.0f;
    SetBasePos(base);

    KfVectorQXGL cam = zs::CameraPoint();
    TurnToVector(cam, 1, nullptr, 1, 0);
    FallStart();
}

void CZS01AAI::ZS01A_DEAD_Exec() {
    static const SFallRule kFall = {kGravity, kDrift, eColOrder_0, 0, 1};
    KfVectorQXGL p;
    GetBasePos(p);
    if (stateTime > kEndFrames) SetMode(ENEMYMODE_END);
    if (FallFrame(kFall, p, wallBounceDone, stepCounter)) {
        // Down on the floor it lies, the late pose only after the long deaths' frame 30.
        const int first = deathVariant == 1 && GetFrameNo() > kLateLieFrame ? kMotionLieLate : kMotionLieFirst;
        PlayOnce(first + int(Kov4RandomI() & 1), 1);
    }
    SetBasePos(p);
}

void CZS01AAI::ZS01A_DEAD_Exit() { sphereAtBase = 1; }

// ---- 436 the end ----------------------------------------------------------------------------

void CZS01AAI::ZS01A_END_Init() { RestInit(stepCounter); }
void CZS01AAI::ZS01A_END_Exec() { RestExec(stepCounter); }
void CZS01AAI::ZS01A_END_Exit() {}
