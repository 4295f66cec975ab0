// The laser-throwing creature's attacks (the strike, the throws of one blade or both, the warp
// before a player, the kick and the warp back) and its death fall.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/missile_axe.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/enemies/zs/internal/zs05a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemies/zs/zs05a.h"
#include "game/enemy/enemy_mgr.h"

using namespace zs05a;

namespace {


}  // namespace

// ---- releases -------------------------------------------------------------------------------

// At a player picked by a draw; the first six throws since the count began fly at 1.4, every
// further one 0.25 faster, up to 12.
void CZS05AAI::Release(bool left) {
    // A reference to the member itself, so the test below sees the hand as it is now. An empty
    // hand makes the call do nothing.
    CMissileLaser*& blade = left ? leftLaser : rightLaser;
    if (!blade) return;
    const int player = int(Kov4RandomI() & 1);
    KfVectorQXGL t = {0.0f, 0.0f, 0.0f, 1.0f};
    if (pPlayerMgr) pPlayerMgr->GetPlayerPosition(&t, player, kAimScale, 0);
    KfVectorQXGL at;
    blade->GetPosRot(&at, nullptr);
    // ThrowInit has already counted this throw. A count of 1 gives 0.15, raised to 1.4; a count of
    // 8 gives 1.9; a count of 49 gives 12.15, held at 12.
    float speed = float(throwCount - kSpeedFreeThrows) * kSpeedGrowth + kSpeedLeast;
    speed = speed < kSpeedLeast ? kSpeedLeast : speed > kSpeedMost ? kSpeedMost : speed;
    // Aimed from the blade's present place to the player's point at this moment, with no allowance
    // for movement.
    KfVectorQXGL v = zs::Unit(t - at) * speed;
    v.w = 1.0f;
    // Released, the blade is nobody's: it clears this hand itself.
    blade->SetFree(&v, left ? 1 : 0);
}

// ---- 509 the strike -------------------------------------------------------------------------

void CZS05AAI::ZS05A_ATTACK_Init() {
    PlayOnce(kMotionKick, 1);
    step = 0;
}

void CZS05AAI::ZS05A_ATTACK_Exec() {
    if (m_endThisFrame) SetMode(ENEMYMODE_WAIT);
    RootMotion();
    if (step == 0 && GetFrameNo() > kStrikeRelease) {
        step = 1;
        // The left blade goes if it is carried, otherwise the right one. The strike does not raise
        // throwCount.
        Release(leftLaser != nullptr);
    }
}

void CZS05AAI::ZS05A_ATTACK_Exit() {}

// ---- 510-512 the throws ---------------------------------------------------------------------

void CZS05AAI::ThrowInit(int motion) {
    PlayOnce(motion, 1);
    step = 0;
    // Counted on entry and not per blade, so a double throw counts once and both its blades fly at
    // the same speed.
    ++throwCount;
}

// One release at `first` (the left blade when `firstLeft`), and the other hand's at `second`
// when there is one; each step once, whether the blade is still there or not.
void CZS05AAI::ThrowExec(float first, bool firstLeft, float second) {
    if (m_endWithinBlend) SetMode(ENEMYMODE_WAIT);
    RootMotion();
    const float frame = GetFrameNo();
    if (step == 0 && frame >= first) {
        Release(firstLeft);
        step = 1;
    }
    // A `second` of 0 means a single throw. If one long frame passes both marks, the first release
    // has just set step to 1 and the second follows in the same frame.
    if (second > 0.0f && step == 1 && frame >= second) {
        Release(!firstLeft);
        step = 2;
    }
}

void CZS05AAI::ZS05A_ATTACK_THROW_L_Init() { ThrowInit(kMotionThrowL); }
void CZS05AAI::ZS05A_ATTACK_THROW_L_Exec() { ThrowExec(kThrowFirst, true, 0.0f); }
void CZS05AAI::ZS05A_ATTACK_THROW_L_Exit() {}
void CZS05AAI::ZS05A_ATTACK_THROW_R_Init() { ThrowInit(kMotionThrowR); }
void CZS05AAI::ZS05A_ATTACK_THROW_R_Exec() { ThrowExec(kThrowFirst, false, 0.0f); }
void CZS05AAI::ZS05A_ATTACK_THROW_R_Exit() {}
void CZS05AAI::ZS05A_ATTACK_THROW_LR_Init() { ThrowInit(kMotionThrowLR); }
// The right blade goes first, then the left.
void CZS05AAI::ZS05A_ATTACK_THROW_LR_Exec() { ThrowExec(kThrowLRFirst, false, kThrowLRSecond); }
void CZS05AAI::ZS05A_ATTACK_THROW_LR_Exit() {}

// ---- 513-515 the warp kick ------------------------------------------------------------------

// It comes back 25 before the view of a player, at the height it left.
void CZS05AAI::ZS05A_ATTACK_WARP_APPEAR_Init() {
    warpPhase = 1;
    warpTimer = 1.0f;
    const KfVectorQXGL p = zs::PlayerPoint(int(KfRandomI(2)));
    KfVectorQXGL c = p;
    CamCtrlMgr_GetCamTarget(&c);
    kickPoint = p + zs::Unit(c - p) * kKickAhead;
    GetBasePos(warpFrom);
    // Keeping the old height drops the view's pitch, so the place can be nearer than 25: with a
    // view 60 degrees downward it is 12.5 away along the ground.
    kickPoint.y = warpFrom.y;
    kickPoint.w = 1.0f;
    // Stays set through the fade and the kick; the kick's Exit clears it, and so does the death
    // fall.
    attacking = 1;
}

void CZS05AAI::ZS05A_ATTACK_WARP_APPEAR_Exec() {
    KfVectorQXGL p;
    GetBasePos(p);
    const int event = WarpStep();
    if (event == 1) {
        // Changed without a blend at the moment it is faded out, together with the jump to
        // kickPoint, so neither change shows.
        Play(kMotionWait, 0, zs::RandomStart());
        p = kickPoint;
    } else if (event == 2) {
        warpPhase = 0;
        exShadowOn = 1;
        warpTimer = 0.0f;
        SetState(ZS05A_ATTACK_WARP_KICK, STATELV_NORMAL);
    }
    RootMotion(&p);
}

void CZS05AAI::ZS05A_ATTACK_WARP_APPEAR_Exit() {}

void CZS05AAI::ZS05A_ATTACK_WARP_KICK_Init() {
    camWeight = kKickCamWeight;
    PlayOnce(kMotionKick, 1);
    step = 0;
}

void CZS05AAI::ZS05A_ATTACK_WARP_KICK_Exec() {
    TurnToCamera(0, 0);
    // The blow is timed by stateTime and step limits it to one, however long the motion goes on.
    if (step == 0 && stateTime >= kKickAt) {
        EnemyMgr_SetPlayerDamage(kKickPlayer, kKickKind, this);
        step = 1;
    }
    if (m_endWithinBlend) SetState(ZS05A_ATTACK_WARP_BACK, STATELV_NORMAL);
    RootMotion();
}

void CZS05AAI::ZS05A_ATTACK_WARP_KICK_Exit() {
    camWeight = 1.0f;
    attacking = 0;
    attackTimer = kCoolDown;
}

void CZS05AAI::ZS05A_ATTACK_WARP_BACK_Init() {
    warpPhase = 1;
    warpTimer = 1.0f;
    SetWaitingMotion();
}

void CZS05AAI::ZS05A_ATTACK_WARP_BACK_Exec() {
    KfVectorQXGL p;
    GetBasePos(p);
    const int event = WarpStep();
    if (event == 1) {
        // The new place comes from the search around the warp points, not from warpFrom. If the
        // search finds none, it fades in again where it kicked.
        Warp(p);
    } else if (event == 2) {
        warpPhase = 0;
        exShadowOn = 1;
        warpTimer = 0.0f;
        SetMode(ENEMYMODE_WAIT);
    }
    RootMotion(&p);
}

void CZS05AAI::ZS05A_ATTACK_WARP_BACK_Exit() {}

// ---- 518 (never entered: DAMAGE is refused) -------------------------------------------------

void CZS05AAI::ZS05A_DAMAGE_Init() {}
void CZS05AAI::ZS05A_DAMAGE_Exec() { SetMode(ENEMYMODE_WAIT); }
void CZS05AAI::ZS05A_DAMAGE_Exit() {}

// ---- 516 the fall, 517 the rest -------------------------------------------------------------

void CZS05AAI::ZS05A_DEAD_Init() {
    hajikiType = 0;
    // One draw picks both the fall and the landing motion, so the two belong together.
    deathVariant = int(KfRandomI(2));
    step = landed = 0;
    EnemyMgr_CancelDirectCatch(this);
    attackTimer = kCoolDown;
    attacking = 0;
    slerpOn = 0;
    stuck = 0;
    SurfaceAxes(&upVector, nullptr);
    KfVectorQXGL base;
    GetBasePos(base);
    base = base + upVector * kDeathLift;
    PlayOnce(kMotionDeathFall[deathVariant], 0, kDeathBank);
    // Taken from the surface's up before that is cleared. The branches below replace y, so off a
    // wall with up (1, 0, 0) the sideways kDeathPush remains and carries it clear.
    fallVelocity = upVector * kDeathPush;
    // With up at zero GetCenterPos adds no rise, and the centre coincides with the base point
    // while it falls.
    upVector = {0.0f, 0.0f, 0.0f, 1.0f};
    if (directionClass == 3) {
        fallVelocity.y = kDropCeiling;
        base.y -= kCeilingDrop;
    } else if (directionClass == 4) {
        base.y += kFloorRise;
        fallVelocity.y = kHopFloor;
    } else {
        fallVelocity.y = kHopOther;
    }
    base.w = 1.0f;
    SetBasePos(base);
    TurnToCamera(1, 1);
    FallStart();
}

void CZS05AAI::ZS05A_DEAD_Exec() {
    static const SFallRule kFall = {kGravity, kDrift, eColOrder_2, 1, 1};
    KfVectorQXGL p;
    GetBasePos(p);
    // The end comes by time alone, whether or not it has landed.
    if (stateTime > kEndFrames) SetMode(ENEMYMODE_END);
    if (FallFrame(kFall, p, landed, step)) Play(kMotionDeathLanding[deathVariant], 0, 0.0f, kDeathBank);
    SetBasePos(p);
}

void CZS05AAI::ZS05A_DEAD_Exit() { sphereAtBase = 1; }

// step still holds what the fall left in it, since nothing resets it between DEAD and END.
void CZS05AAI::ZS05A_END_Init() { RestInit(step); }
void CZS05AAI::ZS05A_END_Exec() { RestExec(step); }
void CZS05AAI::ZS05A_END_Exit() {}
