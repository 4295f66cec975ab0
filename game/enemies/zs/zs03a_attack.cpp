// The side jumper's two attacks: the leap at a player's screen with the hug and the spring back,
// and the jump onto a side wall, the spin off it at the players and the spring back.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/effects/effect_player.h"
#include "game/enemies/zs/internal/zs03a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemies/zs/zs03a.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"

using namespace zs03a;

// ---- shared steps ---------------------------------------------------------------------------

KfVectorQXGL CZS03AAI::LeapTarget() {
    // Each call draws one of the two players afresh, so the point is worth keeping: the callers
    // store it in jumpTarget once and steer the whole leap by it.
    const KfVectorQXGL p = zs::PlayerPoint(int(KfRandomI(2)));
    KfVectorQXGL target = p;
    CamCtrlMgr_GetCamTarget(&target);
    KfVectorQXGL d = zs::Unit(target - p);
    KfVectorQXGL at = p + d * kTargetAhead;
    at.w = 1.0f;
    return at;
}

float CZS03AAI::Leap(const KfVectorQXGL& from, const KfVectorQXGL& to, float frames, float hump) {
    float t = stateTime / frames;
    // The clamp makes the last frame land exactly on `to`, with the hump back at 0, and lets
    // callers test for t >= 1. At frame 10 of 40, t is 0.25: a quarter of the way along and about
    // 0.71 of the hump up.
    if (t > 1.0f) t = 1.0f;
    KfVectorQXGL p = from * (1.0f - t) + to * t;
    p.y += hump * KfSin(int(t * float(kHalfTurn)));
    p.w = 1.0f;
    SetBasePos(p);
    return t;
}

// The step back is a frame's, not the frame step's.
float CZS03AAI::GoBack(float frames, float hump) {
    float t = stateTime / frames;
    if (t > 1.0f) t = 1.0f;
    KfVectorQXGL p, front;
    GetBasePos(p);
    UpdateFrontVector(&front);
    // Across the floor there is no goal, just a fixed step against the facing on each call, so the
    // landing place follows from the number of frames run. The height alone is interpolated, from
    // jumpTarget.y to jumpStart.y, and both must still hold this attack's values.
    p.x -= front.x * kGoBackStep;
    p.z -= front.z * kGoBackStep;
    p.y = jumpStart.y * t + jumpTarget.y * (1.0f - t) + hump * KfSin(int(t * float(kHalfTurn)));
    p.w = 1.0f;
    SetBasePos(p);
    return t;
}

void CZS03AAI::Land(float height) {
    wallTestOn = 0;
    attacking = 0;
    attackTimer = kCoolDown;
    KfVectorQXGL p;
    GetBasePos(p);
    p.y = height;
    SetBasePosQuick(p);
    SetBasePos(p);
    // The draw matrix is rebuilt after the move because the landing effect is placed by it; the
    // old one would put the effect where the body was a frame before.
    CalcDrawMatrix();
    ZakoWorld().effect(this, kEffectSet, kEffectLanding, drawMatrix, 0);
    SoundMgr_SePlay(kCueLand, 1.0f);
}

// ---- the leap at the screen -----------------------------------------------------------------

void CZS03AAI::ZS03A_ATTACK_A_BEGIN_Init() {
    Play(kMotionHugBegin, 1, 0.0f, true);
    // Stays set through the whole chain, until Land clears it and starts the cool-down.
    attacking = 1;
}

void CZS03AAI::ZS03A_ATTACK_A_BEGIN_Exec() {
    if (m_endThisFrame) SetState(ZS03A_ATTACK_A_JUMPING, STATELV_NORMAL);
}

// The crouch ends with the body lifted off its feet.
void CZS03AAI::ZS03A_ATTACK_A_BEGIN_Exit() {
    // The target is chosen at take-off, not when the crouch starts, so it follows where the camera
    // looks at that moment.
    jumpTarget = LeapTarget();
    if (lowTarget) jumpTarget.y -= kLowDrop;
    GetBasePos(jumpStart);
    jumpStart.y += kCrouchLift;
    SetBasePos(jumpStart);
}

void CZS03AAI::ZS03A_ATTACK_A_JUMPING_Init() {
    camWeight = kLeapCamWeight;
    Play(kMotionHugJump, 0, 0.0f, true);
    // Leap places the body itself, so the wall test is off for the flight and comes back on in the
    // Exit.
    wallTestOn = 0;
}

void CZS03AAI::ZS03A_ATTACK_A_JUMPING_Exec() {
    if (Leap(jumpStart, jumpTarget, kHugLeap, jumpHeight) >= 1.0f) SetState(ZS03A_ATTACK_A_HUG, STATELV_NORMAL);
}

void CZS03AAI::ZS03A_ATTACK_A_JUMPING_Exit() { wallTestOn = 1; }

void CZS03AAI::ZS03A_ATTACK_A_HUG_Init() {
    Play(kMotionHug, 0, kHugStart, true);
    camWeight = kHugCamWeight;
    // The approach keeps its clang number in this same counter. Without the reset a value left
    // there could pass for a strike already made, and the hug would do no damage.
    stateCounter = 0;
}

// One strike a hug, however long it clings.
void CZS03AAI::ZS03A_ATTACK_A_HUG_Exec() {
    if (stateTime >= kHugStrikeAt && stateCounter == 0) {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kReach, kHugKind, this);
        ++stateCounter;
    }
    if (m_endThisFrame) SetState(ZS03A_ATTACK_A_GOBACK, STATELV_NORMAL);
}

void CZS03AAI::ZS03A_ATTACK_A_HUG_Exit() {}

void CZS03AAI::ZS03A_ATTACK_A_GOBACK_Init() {
    Play(kMotionHugBack, 0, 0.0f, true);
    wallTestOn = 0;
}

void CZS03AAI::ZS03A_ATTACK_A_GOBACK_Exec() {
    if (GoBack(kHugBack, goBackHeight) >= 1.0f) SetState(ZS03A_ATTACK_A_END, STATELV_NORMAL);
}

void CZS03AAI::ZS03A_ATTACK_A_GOBACK_Exit() {
    wallTestOn = 1;
    camWeight = 1.0f;
}

void CZS03AAI::ZS03A_ATTACK_A_END_Init() {
    Play(kMotionHugEnd, 0, kHugEndStart, true);
    // Takes off the kCrouchLift that the crouch's Exit added to jumpStart, so the body comes down
    // at the height it left from.
    Land(jumpStart.y - kCrouchLift);
}

void CZS03AAI::ZS03A_ATTACK_A_END_Exec() {
    // Goes to backing off, not to waiting; that state passes on to the wait by itself once the
    // player is standOff away.
    if (m_endThisFrame) SetMode(ENEMYMODE_BACK);
}

void CZS03AAI::ZS03A_ATTACK_A_END_Exit() { wallTestOn = 1; }

// ---- the spin off a side wall ---------------------------------------------------------------

// A spin asked for with no wall found (a script's request by number) is the leap at the screen.
void CZS03AAI::ZS03A_SPINNING_BEGIN_Init() {
    attacking = 1;
    // Chosen once for the whole chain: the motions, the wall point, the effect and the damage kind
    // all go by this value. With 0, the Init, Exec and Exit of this state each hand over to the
    // leap's crouch, and the three must keep agreeing.
    spinSide = IsCanSideJump();
    if (!spinSide) {
        ZS03A_ATTACK_A_BEGIN_Init();
        return;
    }
    Play(SpinMotion(kSpinBegin), 1, KfRandom(1.0f), true);
}

void CZS03AAI::ZS03A_SPINNING_BEGIN_Exec() {
    if (!spinSide) {
        ZS03A_ATTACK_A_BEGIN_Exec();
        return;
    }
    if (m_endThisFrame) SetState(ZS03A_SPINNING_JUMPING, STATELV_NORMAL);
}

void CZS03AAI::ZS03A_SPINNING_BEGIN_Exit() {
    const TSIDECOLIINFO* wall = GetSideJumpInfo();
    if (!wall) {
        ZS03A_ATTACK_A_BEGIN_Exit();
        return;
    }
    // The point is moved off the wall by the capsule's radius so that the body rests against it
    // and does not sink in. With a unit normal of (1, 0, 0), a radius of 30 and a hit at x = -200
    // the goal is x = -170.
    jumpTarget = wall->hitPos + wall->hitNormal * capsule.radius;
    jumpTarget.w = 1.0f;
}

void CZS03AAI::ZS03A_SPINNING_JUMPING_Init() {
    Play(SpinMotion(kSpinJump), 0, kSpinJumpStart, true);
    GetBasePos(jumpStart);
    jumpStart.y += kCrouchLift;
    // Stays off for the rest of the chain, wall and spin included, until ZS03A_SPINNING_END_Exit.
    wallTestOn = 0;
}

// Its hips reach the wall point: the motion's root height comes off the arc.
void CZS03AAI::ZS03A_SPINNING_JUMPING_Exec() {
    float t = stateTime / kSpinJumpFrames;
    if (t > 1.0f) t = 1.0f;
    KfVectorQXGL p = jumpStart * (1.0f - t) + jumpTarget * t;
    p.y = p.y - rootHeight + kSpinJumpArc * KfSin(int(t * float(kHalfTurn)));
    p.w = 1.0f;
    SetBasePos(p);
    if (t >= 1.0f) SetState(ZS03A_SPINNING_WALLLANDING, STATELV_NORMAL);
}

// Undoes the Init's lift, leaving jumpStart.y at the height of the floor it jumped from; the
// return builds on that.
void CZS03AAI::ZS03A_SPINNING_JUMPING_Exit() { jumpStart.y -= kCrouchLift; }

void CZS03AAI::ZS03A_SPINNING_WALLLANDING_Init() {
    Play(SpinMotion(kSpinLand), 0, kWallLandStart, true);
    // The base moves to the full wall point; the root height taken off during the jump no longer
    // applies.
    SetBasePos(jumpTarget);
}

void CZS03AAI::ZS03A_SPINNING_WALLLANDING_Exec() {
    if (m_endThisFrame) SetState(ZS03A_SPINNING_SPIN, STATELV_NORMAL);
}

void CZS03AAI::ZS03A_SPINNING_WALLLANDING_Exit() {
    GetBasePos(spinStart);
    // jumpTarget changes its meaning here, from the wall point to the point before a player.
    // spinStart therefore keeps the wall position first, as the start of the spin's path.
    jumpTarget = LeapTarget();
}

// The effect is the probed side's, whichever way the model plays it.
void CZS03AAI::ZS03A_SPINNING_SPIN_Init() {
    Play(SpinMotion(kSpinSpin), 0, 0.0f, true);
    if (pEnemyEffectMgr)
        pEnemyEffectMgr->CreateCoordinateEffect(this, kEffectSet, spinSide == 1 ? kEffectSpin1 : kEffectSpin2, &drawMatrix,
                                                0);
    nextSpinSound = 0.0f;
}

void CZS03AAI::ZS03A_SPINNING_SPIN_Exec() {
    const float t = Leap(spinStart, jumpTarget, kSpinFrames, kSpinArc);
    if (stateTime > nextSpinSound) {
        // The mark moves on by a fixed interval and not from the current time, so late frames do
        // not stretch the rhythm. With an interval of 10 the sound comes on the first frames past
        // 0, 10 and 20.
        nextSpinSound += kSpinSoundEvery;
        SoundMgr_SePlay(kCueSpin, 1.0f);
    }
    if (t >= 1.0f) {
        // Damage falls on the arrival frame, and the change of state right after it keeps it to
        // one strike a spin.
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kReach, spinSide == 1 ? kSpinKind1 : kSpinKind2, this);
        SetState(ZS03A_SPINNING_GOBACK, STATELV_NORMAL);
    }
}

void CZS03AAI::ZS03A_SPINNING_SPIN_Exit() {}

void CZS03AAI::ZS03A_SPINNING_GOBACK_Init() {
    // GoBack reads jumpStart.y as the height to end at, so the lift raises the end of the return's
    // arc.
    jumpStart.y += kSpinBackLift;
    Play(SpinMotion(kSpinBack), 0, 0.0f, true);
}

void CZS03AAI::ZS03A_SPINNING_GOBACK_Exec() {
    if (GoBack(kSpinBackFrames, kSpinArc) >= 1.0f) SetState(ZS03A_SPINNING_END, STATELV_NORMAL);
}

void CZS03AAI::ZS03A_SPINNING_GOBACK_Exit() { camWeight = 1.0f; }

void CZS03AAI::ZS03A_SPINNING_END_Init() {
    Play(kMotionSpinEnd, 0, kSpinEndStart, true);
    jumpStart.y -= kSpinBackLift;
    Land(jumpStart.y - kSpinBackLift + kSpinLandRaise);
}

void CZS03AAI::ZS03A_SPINNING_END_Exec() {
    if (!m_endThisFrame) return;
    // Set before the mode changes, because the next state's Init starts its motion with a blend.
    // ZS03A_WAIT_Init later puts the common blend length back.
    SetHokanFrame(kSpinEndBlend);
    SetMode(ENEMYMODE_BACK);
}

void CZS03AAI::ZS03A_SPINNING_END_Exit() { wallTestOn = 1; }
