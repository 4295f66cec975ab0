// The warping big zombie: its modes, its moving states on the family's shared steps, the
// straight hit and the lunge, the grab, the throw and the beating, and the warp entrances.
#include "game/enemies/zt/zt06a.h"

#include "game/combat/hit_msg.h"
#include "game/core/game_math.h"
#include "game/effects/effect_player.h"
#include "game/enemies/zt/internal/zt_band.h"
#include "game/enemy/blood_effect.h"

using namespace ztband;

namespace {

constexpr float kBodyRadius = 6.8f, kShadowSize = 3.0f;
constexpr int kMotionStraight = 5, kMotionLunge = 11, kMotionBack = 13, kMotionRun = 14, kMotionIdle = 15,
              kMotionWalk = 16;
constexpr float kStraightFrame = 67.0f, kLungeFrame = 48.0f;
constexpr int kDamageKind = 13;
// The lunge: backing off at a quarter again its speed until 22.5 away or 36 frames on, then in.
constexpr float kLungeBackSpeed = 1.25f, kLungeDistance = 22.5f, kLungeAfter = 36.0f;
constexpr float kLungeBackBlend = 0.8f, kLungeBlend = 0.4f;
// The warp: effect 0 of set 24, a fade over 90 frames after the spawn wait.
constexpr int kWarpSet = 24, kWarpEffect = 0;
// Serves as the length of the effect's window, the moment the warp ends and the divisor of the
// fade, so the three stay in step when it is changed.
constexpr float kWarpFrames = 90.0f;
// The best kill is on the body.
constexpr int kRegionBody = 3;

// These rows are handed to the family's shared steps. The leap and the hold read the same grab
// row, so a change made for one also reaches the other, and the row names the state of the hold.
const SZtGrab kGrab = {6, {7, 8, 10}, 59.0f, 61.0f, 58.0f, ZT06A_TSUKAMI, 1, -1, false};
const SZtThrow kThrow = {{6, 7, 9}, 150.0f, 89.0f, 18, 2, 1};
const SZtLynch kLynch = {12, 53.0f, 17, 1};

}  // namespace

CZT06AAI::CZT06AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZT(parent, param, slot), warpEffect(nullptr), warpDraw(0.0f) {
    capsule.radius = kBodyRadius;
    shadowBaseSize = kShadowSize;
    // Called after the members and body sizes are set, and from this constructor so that virtual
    // calls reach this class rather than the base.
    Switch_Init();
}

const CEnemyStateTable& CZT06AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZT06AAI Z;
        // A copy of the family's table with this class's states laid over it; states not set here
        // keep the family's handlers.
        CEnemyStateTable t = CZakoHumanZT::StateTable();
        ENEMY_STATE_OPS(t, Z, ZT06A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZT06A_LYNCH);
        t.Set<Z>(ZT06A_APPROACH, &Z::ZT06A_APPROACH_Init, &Z::ZT06A_APPROACH_Exec, &Z::MoveExit);
        t.Set<Z>(ZT06A_BACKCAMERA, &Z::ZT06A_BACKCAMERA_Init, &Z::ZT06A_BACKCAMERA_Exec, &Z::MoveExit);
        t.Set<Z>(ZT06A_ATTACK_01, &Z::ZT06A_ATTACK_01_Init, &Z::ZT06A_ATTACK_01_Exec, &Z::AttackExit);
        t.Set<Z>(ZT06A_ATTACK_02, &Z::ZT06A_ATTACK_02_Init, &Z::ZT06A_ATTACK_02_Exec, &Z::AttackExit);
        ENEMY_STATE_OPS(t, Z, ZT06A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZT06A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZT06A_TSUKAMI);
        t.Set<Z>(ZT06A_RUN, &Z::ZT06A_RUN_Init, &Z::ZT06A_RUN_Exec, &Z::RunExit);
        ENEMY_STATE_OPS(t, Z, ZT06A_THROW);
        t.Set<Z>(ZT06A_RUN_TSUKAMI, &Z::ZT06A_RUN_TSUKAMI_Init, &Z::ZT06A_RUN_TSUKAMI_Exec, &Z::RunExit);
        // The run that ends in an attack shares its Init and Exit with the run that ends in a
        // grab. Only Exec tells them apart, so a change to that Init affects both.
        t.Set<Z>(ZT06A_RUN_ATTACK, &Z::ZT06A_RUN_TSUKAMI_Init, &Z::ZT06A_RUN_ATTACK_Exec, &Z::RunExit);
        ENEMY_STATE_OPS(t, Z, ZT06A_NOMOVE);
        t.Set<Z>(ZT06A_MACHIBUSE, &Z::ZT06A_MACHIBUSE_Init, &Z::ZT06A_MACHIBUSE_Exec, &Z::MoveExit);
        ENEMY_STATE_OPS(t, Z, ZT06A_WARP);
        ENEMY_STATE_OPS(t, Z, ZT06A_WARP_APPROACH);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZT06AAI::GetStateTable() const { return StateTable(); }

// ---- modes and hits -------------------------------------------------------------------------

int CZT06AAI::Change_WaitMode() { return SetState(ZT06A_WAIT, STATELV_NORMAL); }
int CZT06AAI::Change_WalkMode() { return SetState(ZT06A_APPROACH, STATELV_NORMAL); }
int CZT06AAI::Change_RunMode() { return SetState(ZT06A_RUN, STATELV_NORMAL); }
int CZT06AAI::Change_BackMode() { return SetState(ZT06A_BACKCAMERA, STATELV_NORMAL); }
int CZT06AAI::Change_Attack_waitMode() { return SetState(ZT06A_ATTACK_WAIT, STATELV_NORMAL); }
int CZT06AAI::Change_AttackMode() {
    // The lowest bit of the random number decides: an odd one such as 7 gives the straight hit, an
    // even one such as 4 the lunge.
    return SetState(Kov4RandomI() & 1 ? ZT06A_ATTACK_01 : ZT06A_ATTACK_02, STATELV_NORMAL);
}
int CZT06AAI::Change_ThrowMode() {
    const int r = SetState(ZT06A_THROW, STATELV_CATCH);
    // A refused throw never reaches its Exit, so the throw is cancelled here. The grab below does
    // the same with its catch.
    if (!r) EnemyMgr_ThrowingCancel(this);
    return r;
}
int CZT06AAI::Change_LynchMode() { return SetState(ZT06A_LYNCH, STATELV_NORMAL); }
int CZT06AAI::Change_CatchMode() {
    const int r = SetState(ZT06A_TSUKAMI_JUMP, STATELV_CATCH);
    if (!r) ReleaseCatch();
    return r;
}

void CZT06AAI::ColliHitMsg(HitMsgParam* hit) {
    // During the warp, damage goes directly to SetDamage and bypasses the family's reaction to
    // hits. Other messages, and hits in any other state, take the usual way.
    if (state == ZT06A_WARP && hit->kind == kHitMsgDamage) {
        SetDamage(hit, 1.0f);
        return;
    }
    CZakoHumanZT::ColliHitMsg(hit);
}

int CZT06AAI::GetFinishDmgType(int region) {
    // The body gives 2, the blast region 0 and every other region 1.
    if (region == kRegionBody) return 2;
    return region == kZakoRegionBlast ? 0 : 1;
}

// ---- standing, walking, backing off, running: the plain big zombie's steps ------------------

void CZT06AAI::MoveExit() { EndWalk(this); }

void CZT06AAI::ZT06A_WAIT_Init() { Loop(this, kMotionIdle); }
void CZT06AAI::ZT06A_WAIT_Exec() { WaitExec(this); }
void CZT06AAI::ZT06A_WAIT_Exit() { ReleaseUnless(this, ZT06A_TSUKAMI_JUMP); }

void CZT06AAI::ZT06A_APPROACH_Init() { Loop(this, kMotionWalk, kPushWalk); }
void CZT06AAI::ZT06A_APPROACH_Exec() { ApproachExec(this); }

void CZT06AAI::ZT06A_BACKCAMERA_Init() { Loop(this, kMotionBack, kPushBack); }
void CZT06AAI::ZT06A_BACKCAMERA_Exec() { BackOffExec(this); }

void CZT06AAI::ZT06A_ATTACK_WAIT_Init() { Loop(this, kMotionIdle, kPushWaitTurn); }
void CZT06AAI::ZT06A_ATTACK_WAIT_Exec() { AttackWaitExec(this); }
void CZT06AAI::ZT06A_ATTACK_WAIT_Exit() { EndWait(this, ZT06A_TSUKAMI_JUMP); }

void CZT06AAI::ZT06A_RUN_Init() { Loop(this, kMotionRun, kPushRun); }
void CZT06AAI::ZT06A_RUN_Exec() { RunExec(this); }
void CZT06AAI::RunExit() { ztband::RunExit(this, ZT06A_TSUKAMI_JUMP); }

void CZT06AAI::ZT06A_RUN_TSUKAMI_Init() { DelayedRunInit(this, kMotionIdle, kMotionRun); }
void CZT06AAI::ZT06A_RUN_TSUKAMI_Exec() { RunGrabExec(this, kMotionRun); }
void CZT06AAI::ZT06A_RUN_ATTACK_Exec() { RunAttackExec(this, kMotionRun, false); }

void CZT06AAI::ZT06A_NOMOVE_Init() { StandFast(this, kMotionIdle); }
void CZT06AAI::ZT06A_NOMOVE_Exec() { NoMoveExec(this); }
void CZT06AAI::ZT06A_NOMOVE_Exit() { EndArmoured(this); }

void CZT06AAI::ZT06A_MACHIBUSE_Init() { Loop(this, kMotionIdle, kPushFixed); }
void CZT06AAI::ZT06A_MACHIBUSE_Exec() { AmbushExec(this); }

// ---- the straight hit and the lunge ---------------------------------------------------------

void CZT06AAI::ZT06A_ATTACK_01_Init() { AttackInit(this, kMotionStraight, false); }
void CZT06AAI::ZT06A_ATTACK_01_Exec() { AttackExec(this, kStraightFrame, kPlayerInReach, kDamageKind, false); }
// The qualified name is required: inside the class, plain AttackExit finds this member, which
// takes no arguments. RunExit above is written the same way.
void CZT06AAI::AttackExit() { ztband::AttackExit(this); }

// It backs off first, then lunges in: the second flag is "lunging".
void CZT06AAI::ZT06A_ATTACK_02_Init() {
    // Set up by hand instead of through AttackInit because the backing-off motion needs its own
    // speed and a random start. The camera weight, attack mark and push therefore have to be set
    // here too.
    ChangeMotion(kMotionBack, 1, RandomStart(), kLungeBackSpeed, kOwnBank, 0);
    SetHokanFrame(kLungeBackBlend * g_MotUnion_Hokan);
    camWeight = kAttackCamWeight;
    attacking = 1;
    Flag(this, kFlagFirst) = Flag(this, kFlagSecond) = 0;
    hajikiType = kPushAttack;
}

void CZT06AAI::ZT06A_ATTACK_02_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    if (!Flag(this, kFlagSecond)) {
        // Whichever comes first starts the lunge. From 24 away it lunges on the first call;
        // cornered at 15 and unable to gain ground, it lunges once stateTime has passed 36.
        if (GetDistance() > kLungeDistance || stateTime > kLungeAfter) {
            SetHokanFrame(kLungeBlend * g_MotUnion_Hokan);
            Play(this, kMotionLunge, 1);
            Flag(this, kFlagSecond) = 1;
        }
        // The shared attack step must not run while it backs off, since it would measure the
        // strike frame, 48, against the wrong motion.
        return;
    }
    AttackExec(this, kLungeFrame, kPlayerInReach, kDamageKind, false);
}

// ---- the grab, the throw and the beating ----------------------------------------------------

void CZT06AAI::ZT06A_TSUKAMI_JUMP_Init() { JumpInit(this, kGrab); }
void CZT06AAI::ZT06A_TSUKAMI_JUMP_Exec() { JumpExec(this, kGrab); }
void CZT06AAI::ZT06A_TSUKAMI_JUMP_Exit() { JumpExit(this, kGrab); }
void CZT06AAI::ZT06A_TSUKAMI_Init() { HoldInit(this, kGrab); }
void CZT06AAI::ZT06A_TSUKAMI_Exec() { HoldExec(this, kGrab); }
void CZT06AAI::ZT06A_TSUKAMI_Exit() { HoldExit(this); }

void CZT06AAI::ZT06A_THROW_Init() { ThrowInit(this, kThrow); }
void CZT06AAI::ZT06A_THROW_Exec() { ThrowExec(this, kThrow); }
void CZT06AAI::ZT06A_THROW_Exit() { ThrowExit(this); }

void CZT06AAI::ZT06A_LYNCH_Init() { LynchInit(this, kLynch); }
void CZT06AAI::ZT06A_LYNCH_Exec() { LynchExec(this, kLynch); }
// A beating left while frozen must not leave the next state's motion held.
void CZT06AAI::ZT06A_LYNCH_Exit() {
    Unpush(this);
    m_paused = 0;
}

// ---- the warp -------------------------------------------------------------------------------

bool CZT06AAI::WarpFade() {
    // For a waitTime of 30, warpDraw is -1 at time 30, -0.5 at 75 and nears 0 towards 120, where
    // the walk begins. Before the wait is over it keeps the -1 set by Init.
    const float t = stateTime, w = waitTime;
    if (t >= w + kWarpFrames) {
        SetMode(ENEMYMODE_WALK);
        // Returns without writing drawAlpha, so the 0 that the state's Exit puts there is not
        // overwritten by an old fade value.
        return true;
    }
    if (t >= w) warpDraw = (t - kWarpFrames - w) / kWarpFrames;
    drawAlpha = warpDraw;
    return false;
}

// Frozen on its stance and unseen until its wait has passed, then shown in the effect.
void CZT06AAI::ZT06A_WARP_Init() {
    // A speed of zero holds the stance still; Exec sets it to 1 when the zombie appears.
    ChangeMotion(kMotionIdle, 0, 0.0f, 0.0f, kOwnBank, 0);
    hajikiType = kPushFixed;
    warpEffect = nullptr;
    // Here the second flag means that the effect has been started, not that it lunges.
    Flag(this, kFlagSecond) = 0;
    warpDraw = drawAlpha = -1.0f;
    Armour(this);
    hidden = 1;
}

void CZT06AAI::ZT06A_WARP_Exec() {
    // With a waitTime of 30 this window runs from 30 up to but not including 120. Should one long
    // frame jump right over it, no effect is made and Exit still makes the zombie visible.
    if (stateTime >= waitTime && stateTime < waitTime + kWarpFrames) {
        hidden = 0;
        if (!Flag(this, kFlagSecond)) {
            CEffectPlayer* e = pEnemyEffectMgr ? pEnemyEffectMgr->CreateEffect(kWarpSet, kWarpEffect, &drawMatrix, 0) : nullptr;
            // The effect receives the address of the member, not a copy of the pointer, so it can
            // clear it when it ends. That is what makes the test in Exit meaningful.
            if (e) e->SetHandle(&warpEffect);
            m_current.speed = 1.0f;
            // Set even when no effect could be created, so creation is tried once and not on every
            // frame of the window.
            Flag(this, kFlagSecond) = 1;
        }
    }
    // Comes after the window, so on the frame it is revealed the fade value is already written.
    WarpFade();
}

// An effect that ended first has cleared its handle.
void CZT06AAI::ZT06A_WARP_Exit() {
    if (warpEffect) warpEffect->Kill();
    warpEffect = nullptr;
    // The state can also be left in the middle of the fade, so the draw values and the hidden mark
    // are put back here and not left to the end of WarpFade.
    warpDraw = drawAlpha = 0.0f;
    hidden = 0;
    Unarmour(this);
    Unpush(this);
}

void CZT06AAI::ZT06A_WARP_APPROACH_Init() {
    Loop(this, kMotionWalk, kPushFixed);
    // It walks while fading in with no wall test, so Exit has to switch the test on again however
    // the state ends.
    wallTestOn = 0;
    Armour(this);
    warpDraw = drawAlpha = -1.0f;
}

// Uses the same timing as the standing warp, waitTime included, but creates no effect and never
// sets the hidden mark: before the fade only the draw value of -1 applies.
void CZT06AAI::ZT06A_WARP_APPROACH_Exec() { WarpFade(); }

void CZT06AAI::ZT06A_WARP_APPROACH_Exit() {
    warpDraw = drawAlpha = 0.0f;
    EndArmoured(this);
    wallTestOn = 1;
}
