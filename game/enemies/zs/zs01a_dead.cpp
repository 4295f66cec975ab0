// The wall crawler's flinch and death: knocked off its surface it falls as a ballistic body that
// bounces off walls and the floor, lies and fades, and freezes in its last pose until it goes.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zs/internal/zs01a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemies/zs/zs01a.h"
#include "game/enemy/enemy_mgr.h"

using namespace zs01a;

namespace {

constexpr float kVerticalWall = 0.1f, kOverhang = -0.5f, kSideContact = 0.8f, kFloorContact = 0.5f;
constexpr float kCeilingContact = -0.8f;
constexpr float kDeathShake = 1.0f, kDeathShakeFrames = 5.0f, kLandShake = 0.24f, kLandShakeFrames = 8.0f;
constexpr float kLieBlend = 0.2f;
// Part classes of the flinches: the legs' (5, 6) and the body's (3, 4).
constexpr int kClassLegA = 5, kClassLegB = 6, kClassChest = 3, kClassWaist = 4;

bool Hit(ZvCollisionLine* line, KfVectorQXGL* at, KfVectorQXGL* normal) {
    if (!CBgColliMgr::CheckCollision(line, 0, eColOrder_0, 0)) return false;
    *at = CBgColliMgr::GetInterPos();
    *normal = zs::Unit(CBgCollisionUtil::GetNormCollision());
    return true;
}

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

void CZS01AAI::ZS01A_DEAD_Exec() {
    const float s = FrameRateMgr_GetDiffByVcntf();
    KfVectorQXGL p;
    GetBasePos(p);
    const KfVectorQXGL q0 = prevPos;
    if (stateTime > kEndFrames) SetMode(ENEMYMODE_END);

    fallVelocity.y -= kGravity * s;
    p = p + fallVelocity * s - frontVector * (kDrift * s);

    surfaceProbe.point = {p.x, p.y - 0.5f * bodyRadius, p.z, 1.0f};
    surfaceProbe.vector = {0.0f, bodyRadius, 0.0f, 1.0f};
    GetPos(motionProbe.point);
    motionProbe.vector = p - q0;
    const float moved = KfGetVectorScalar(&motionProbe.vector);

    // The first wall it meets stops its rise or, under an overhang, its flight.
    if (sphereWallHit && !wallBounceDone) {
        SoundMgr_SePlay(zs::kCueWall, 1.0f);
        if (KfAbs(sphereWallNormal.y) < kVerticalWall) {
            wallBounceDone = 1;
            fallVelocity.y = 0.0f;
        } else if (sphereWallNormal.y < kOverhang && fallVelocity.y > 0.0f) {
            wallBounceDone = 1;
            fallVelocity = {0.0f, 0.0f, 0.0f, 1.0f};
            frontVector = {0.0f, 0.0f, 0.0f, 1.0f};
        }
    }

    KfVectorQXGL at, n;
    if (moved != 0.0f) {
        motionProbe.vector = motionProbe.vector * (bodyRadius / moved);
        ZvCollisionLine line = motionProbe;
        if (Hit(&line, &at, &n) && n.y > -kSideContact && n.y < kSideContact) {
            SoundMgr_SePlay(zs::kCueWall, 1.0f);
            p = at + n * bodyRadius;
            fallVelocity = {0.0f, 0.0f, 0.0f, 1.0f};
            frontVector = {0.0f, 0.0f, 0.0f, 1.0f};
        }
    }

    ZvCollisionLine down = surfaceProbe;
    if (Hit(&down, &at, &n)) {
        if (n.y > kFloorContact && fallVelocity.y < 0.0f) {
            p = at;
            fallVelocity = fallVelocity * kBounceKeep;
            fallVelocity.y = -fallVelocity.y;
            if (stepCounter <= 0) {
                // The first landing: it lies down and starts to fade.
                SoundMgr_SePlay(zs::kCueFloor, 1.0f);
                zs::BlendTime(this, kLieBlend);
                ++stepCounter;
                sphereAtBase = 1;
                fadeOut = 1;
                zs::PlayThud();
                zs::Shake(kLandShake, kLandShakeFrames);
                const int first = deathVariant == 1 && GetFrameNo() > kLateLieFrame ? kMotionLieLate : kMotionLieFirst;
                PlayOnce(first + int(Kov4RandomI() & 1), 1);
            }
            if (fallVelocity.y < kRestSpeed) SetMode(ENEMYMODE_END);
        } else if (n.y < kCeilingContact && fallVelocity.y > 0.0f) {
            p = {at.x, at.y + 1.0f - 2.0f * bodyRadius, at.z, 1.0f};
        }
    }
    p.w = 1.0f;
    SetBasePos(p);
}

void CZS01AAI::ZS01A_DEAD_Exit() { sphereAtBase = 1; }

// ---- 436 the end ----------------------------------------------------------------------------

void CZS01AAI::ZS01A_END_Init() {
    EnemyMgr_CancelDirectCatch(this);
    fadeOut = 1;
    zs::PlayThud();
    zs::Shake(kLandShake, kLandShakeFrames);
    stuck = CheckStickCollision(kProbeLeap, eColOrder_2);
    m_current.loopCount = 1;
    stepCounter = 0;
}

// The pose freezes where it is; a body pushed into the floor comes back up onto it.
void CZS01AAI::ZS01A_END_Exec() {
    if (m_endWithinBlend) {
        stepCounter = 1;
        m_paused = 1;
        SetFrameNo(GetFrameNo());
    }
    KfVectorQXGL base;
    GetBasePos(base);
    surfaceProbe.point = base;
    surfaceProbe.vector = {0.0f, kSinkProbe, 0.0f, 1.0f};
    ZvCollisionLine up = surfaceProbe;
    KfVectorQXGL at, n;
    if (Hit(&up, &at, &n) && n.y > kFloorContact) base = at;
    base.w = 1.0f;
    SetBasePos(base);
}

void CZS01AAI::ZS01A_END_Exit() {}
