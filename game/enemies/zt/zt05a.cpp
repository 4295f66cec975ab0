// The brute big zombie: its own walking, backing-off and waiting decisions by the players it
// targets, the charge and swing, the overhead blow, the grab, and its scripted starts with the
// car push and the shutter it holds up (stage article 276).
#include "game/enemies/zt/zt05a.h"

#include "game/core/frame_rate.h"
#include "game/enemies/zt/internal/zt_band.h"
#include "game/stage/article_mgr.h"

using namespace ztband;

namespace {

constexpr float kBodyRadius = 7.5f, kShadowSize = 3.0f;
constexpr int kMotionCharge = 4, kMotionSwing = 5, kMotionOverhead = 6, kMotionBack = 7, kMotionLift = 8,
              kMotionHold = 9, kMotionDrop = 10, kMotionWalk = 11, kMotionJump = 12, kMotionGrab = 13,
              kMotionGrabEnd = 14, kMotionIdle = 15, kMotionCar = 16, kMotionCarAlt = 17;
// The charge: from 26 or more at once, nearer after 24 frames; the swing once nearer than 26,
// striking at its frame 18.
constexpr float kChargeDistance = 26.0f, kChargeDelay = 24.0f, kSwingFrame = 18.0f;
constexpr float kOverheadFrame = 145.0f;
constexpr float kJumpArmourFrame = 77.0f, kBiteFrame = 64.0f;
// The swing, the overhead blow and the bite of the grab all deal this one kind, so a change here
// reaches all three.
constexpr int kDamageKind = 13;
// The shutter's article and its messages: lifting, holding, let go.
constexpr int kShutterArticleId = 276, kShutterLift = 5, kShutterHold = 4, kShutterDrop = 6;
// Holding the shutter it is no point for the camera to centre on.
constexpr float kHoldCamWeight = 0.001f;

// The article is addressed by its id on each call, so this class holds no pointer to the shutter
// that could go stale.
void TellShutter(int message) { ArticleMgr_MessageArticleFromID(kShutterArticleId, message, 0); }

}  // namespace

CZT05AAI::CZT05AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZT(parent, param, slot), attackStep(0), swingDelay(0.0f), strikeDone(0), swingStarted(0), charging(0) {
    capsule.radius = kBodyRadius;
    shadowBaseSize = kShadowSize;
    // Comes last, once the body sizes are set. A virtual call made from here resolves to this
    // class, whereas during the base constructor it would still have resolved to the base's
    // version.
    Switch_Init();
}

const CEnemyStateTable& CZT05AAI::StateTable() {
    // Built on the first call and shared by every zombie of this class, so nothing belonging to
    // one zombie may be stored in it.
    static const CEnemyStateTable table = [] {
        typedef CZT05AAI Z;
        // Starts as a copy of the family's table, so a state that is not set below keeps the
        // family's handlers.
        CEnemyStateTable t = CZakoHumanZT::StateTable();
        t.Set<Z>(ZT05A_WAIT, &Z::ZT05A_WAIT_Init, &Z::ZT05A_WAIT_Exec, &Z::PushExit);
        t.Set<Z>(ZT05A_APPROACH, &Z::ZT05A_APPROACH_Init, &Z::ZT05A_APPROACH_Exec, &Z::PushExit);
        t.Set<Z>(ZT05A_BACKCAMERA, &Z::ZT05A_BACKCAMERA_Init, &Z::ZT05A_BACKCAMERA_Exec, &Z::PushExit);
        t.Set<Z>(ZT05A_ATTACK_01, &Z::ZT05A_ATTACK_01_Init, &Z::ZT05A_ATTACK_01_Exec, &Z::AttackExit);
        t.Set<Z>(ZT05A_ATTACK_02, &Z::ZT05A_ATTACK_02_Init, &Z::ZT05A_ATTACK_02_Exec, &Z::AttackExit);
        t.Set<Z>(ZT05A_ATTACK_WAIT, &Z::ZT05A_ATTACK_WAIT_Init, &Z::ZT05A_ATTACK_WAIT_Exec, &Z::PushExit);
        ENEMY_STATE_OPS(t, Z, ZT05A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZT05A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZT05A_NOMOVE);
        t.Set<Z>(ZT05A_MACHIBUSE, &Z::ZT05A_MACHIBUSE_Init, &Z::ZT05A_MACHIBUSE_Exec, &Z::PushExit);
        t.Set<Z>(ZT05A_MOVECAR_01, &Z::CarInit, &Z::ZT05A_MOVECAR_Exec, &Z::PushExit);
        t.Set<Z>(ZT05A_MOVECAR_02, &Z::CarInit, &Z::ZT05A_MOVECAR_Exec, &Z::PushExit);
        ENEMY_STATE_OPS(t, Z, ZT05A_KAIRIKI_START);
        ENEMY_STATE_OPS(t, Z, ZT05A_KAIRIKI_LOOP);
        ENEMY_STATE_OPS(t, Z, ZT05A_KAIRIKI_END);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZT05AAI::GetStateTable() const { return StateTable(); }

void CZT05AAI::PushExit() { Unpush(this); }

// ---- modes ----------------------------------------------------------------------------------

int CZT05AAI::Change_WaitMode() { return SetState(ZT05A_WAIT, STATELV_NORMAL); }
int CZT05AAI::Change_WalkMode() { return SetState(ZT05A_APPROACH, STATELV_NORMAL); }
int CZT05AAI::Change_BackMode() { return SetState(ZT05A_BACKCAMERA, STATELV_NORMAL); }
int CZT05AAI::Change_Attack_waitMode() { return SetState(ZT05A_ATTACK_WAIT, STATELV_NORMAL); }
// The charge at both players, the overhead blow at one.
int CZT05AAI::Change_AttackMode() { return SetState(BothTargeted() ? ZT05A_ATTACK_01 : ZT05A_ATTACK_02, STATELV_NORMAL); }
int CZT05AAI::Change_CatchMode() {
    // The catch is already reserved when this is asked for. If the state is refused, no Exit of
    // the grab will run to give the catch back, so it is released here.
    const int r = SetState(ZT05A_TSUKAMI_JUMP, STATELV_CATCH);
    if (!r) ReleaseCatch();
    return r;
}

// ---- its decisions --------------------------------------------------------------------------

bool CZT05AAI::InFront(float d) {
    // Being far enough off excuses it from standing in the cone, but nothing excuses it from being
    // nearer than its reach less the slack. Callers answer false by backing off.
    return (Front(this) || d >= kBackOffDistance) && d >= GetAttackDist() - kAttackSlack;
}

bool CZT05AAI::TryCatch() {
    // The order matters: the jump permission is asked for only after the catch draw has succeeded.
    // A true result means the mode has been requested, and the caller must then choose no other
    // mode.
    if (!LetsCatch() || !pEnemyMgr || !pEnemyMgr->GetJumpingPermission(this, 0, 0)) return false;
    SetMode(ENEMYMODE_CATCH);
    return true;
}

void CZT05AAI::ZT05A_WAIT_Init() { Loop(this, kMotionIdle); }

void CZT05AAI::ZT05A_WAIT_Exec() {
    const int turned = TurnToInvertCamera(kTurnSpeed, 0);
    // No decision is taken until one and a half blends have passed, the turn reports a result
    // other than zero and no special mode is running. This keeps it from leaving the stance while
    // still blending into it.
    if (stateTime < 1.5f * g_MotUnion_Hokan || turned == 0 || EnemyMgr_IsNowSpecialMode()) return;
    const float d = GetDistance(), reach = GetAttackDist();
    if (!InFront(d)) {
        SetMode(ENEMYMODE_BACK);
    } else if (!BothTargeted()) {
        // With one player targeted, the reach divides the choices: inside it attacks or waits its
        // turn to attack, outside it may only walk. If no walk is granted it stays here and asks
        // again on the next call.
        if (d < reach)
            SetMode(AttackGranted(this) ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
        else if (ztband::WalkGranted(this))
            SetMode(ENEMYMODE_WALK);
    } else if (!(d < reach && TryCatch())) {
        // Both targeted, it may come from beyond its reach.
        if (AttackGranted(this))
            SetMode(ENEMYMODE_ATTACK);
        else if (ztband::WalkGranted(this))
            SetMode(ENEMYMODE_WALK);
    }
}

void CZT05AAI::ZT05A_APPROACH_Init() { Loop(this, kMotionWalk, kPushWalk); }

void CZT05AAI::ZT05A_APPROACH_Exec() {
    TurnToPlayerForward(0, 0, kWalkLead);
    const float d = GetDistance(), reach = GetAttackDist();
    if (!InFront(d)) {
        SetMode(ENEMYMODE_BACK);
        return;
    }
    // With both targeted the attack is asked for at any distance, because the charge covers the
    // ground itself. Only the grab needs it to be within reach.
    if (BothTargeted()) {
        if (d < reach && TryCatch()) return;
        if (AttackGranted(this)) {
            SetMode(ENEMYMODE_ATTACK);
            return;
        }
        // Within reach but granted neither grab nor attack, it stops instead of walking on into
        // the players.
        if (d < reach) {
            SetMode(ENEMYMODE_WAIT);
            return;
        }
    } else if (d < reach) {
        if (!TryCatch()) SetMode(AttackGranted(this) ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
        return;
    }
    // The walk has to be granted again on every call, so a grant that is withdrawn stops it in
    // mid-approach.
    if (!ztband::WalkGranted(this)) SetMode(ENEMYMODE_WAIT);
}

void CZT05AAI::ZT05A_BACKCAMERA_Init() { Loop(this, kMotionBack, kPushBack); }

void CZT05AAI::ZT05A_BACKCAMERA_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    // Two full blends must pass before it may leave, so that it does not flicker between backing
    // off and walking at the edge of the cone.
    if (stateTime < 2.0f * g_MotUnion_Hokan || !Front(this)) return;
    // One target beyond reach can only be walked to. In the other cases it tries to attack first
    // and walks if that is not granted.
    if (!BothTargeted() && GetDistance() >= GetAttackDist())
        SetMode(ENEMYMODE_WALK);
    else
        SetMode(AttackGranted(this) ? ENEMYMODE_ATTACK : ENEMYMODE_WALK);
}

void CZT05AAI::ZT05A_ATTACK_WAIT_Init() { Loop(this, kMotionIdle, kPushWaitTurn); }

void CZT05AAI::ZT05A_ATTACK_WAIT_Exec() {
    // The time limit ends a wait in which the attack is never granted, or in which the player
    // stays out of reach and neither branch below applies.
    if (PlayerBusy() || stateTime >= kAttackWaitLimit) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance(), reach = GetAttackDist();
    // Only the band from the reach less the slack up to the reach itself, the upper end excluded,
    // allows a grab or an attack. Nearer than that, or within reach but outside the cone, it backs
    // off.
    if (d >= reach - kAttackSlack && d < reach && Front(this)) {
        if (!TryCatch() && AttackGranted(this)) SetMode(ENEMYMODE_ATTACK);
    } else if (d < reach) {
        SetMode(ENEMYMODE_BACK);
    }
}

// ---- the charge and swing, the overhead blow ------------------------------------------------

void CZT05AAI::ZT05A_ATTACK_01_Init() {
    // The starting distance picks the opening. At 30 it charges at once; at 20 it first plays the
    // backing-off motion for 24 frames and then charges. Exactly 26 counts as far.
    const bool far = GetDistance() >= kChargeDistance;
    Play(this, far ? kMotionCharge : kMotionBack, 1, RandomStart());
    swingDelay = far ? 0.0f : kChargeDelay;
    charging = far ? 1 : 0;
    camWeight = kAttackCamWeight;
    strikeDone = swingStarted = 0;
    attacking = 1;
    hajikiType = kPushAttack;
}

void CZT05AAI::ZT05A_ATTACK_01_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // Counts down by elapsed frames rather than by calls, so the delay lasts equally long at
    // another frame rate. After a far start it runs below zero harmlessly, since it is read only
    // while not charging.
    swingDelay -= FrameRateMgr_GetDiffByVcntf();
    // The branches run as a sequence, one per call: delay, charge, swing, strike, end. The end of
    // the motion counts only after the strike, so the end of the charge or of the backing-off
    // motion cannot finish the attack.
    if (strikeDone && m_endWithinBlend) {
        SetMode(ENEMYMODE_WALK);
    } else if (swingStarted && !strikeDone && GetFrameNo() >= kSwingFrame) {
        // Tested with at least rather than equal, so a long frame that skips frame 18 still
        // strikes. strikeDone then keeps the damage to a single hit.
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kPlayerInReach, kDamageKind, this);
        attacking = 0;
        attackTimer = kAttackCoolDown;
        strikeDone = 1;
    } else if (charging && !swingStarted) {
        // After a near start the player is often already inside 26 when the charge begins, and the
        // swing then follows on the very next call.
        if (GetDistance() < kChargeDistance) {
            Play(this, kMotionSwing, 1);
            swingStarted = 1;
        }
    } else if (!charging && swingDelay <= 0.0f) {
        Play(this, kMotionCharge, 1, RandomStart());
        charging = 1;
        swingDelay = 0.0f;
    }
}

void CZT05AAI::ZT05A_ATTACK_02_Init() { AttackInit(this, kMotionOverhead, false); }
void CZT05AAI::ZT05A_ATTACK_02_Exec() { AttackExec(this, kOverheadFrame, kPlayerInReach, kDamageKind); }
void CZT05AAI::AttackExit() { ztband::AttackExit(this); }

// ---- the grab -------------------------------------------------------------------------------

void CZT05AAI::ZT05A_TSUKAMI_JUMP_Init() {
    Play(this, kMotionJump, 1);
    // In this state the flag means that the armour is on, so that Armour is called only once after
    // frame 77.
    strikeDone = 0;
}

void CZT05AAI::ZT05A_TSUKAMI_JUMP_Exec() {
    if (!strikeDone && GetFrameNo() > kJumpArmourFrame) {
        Armour(this);
        strikeDone = 1;
    }
    if (!m_endThisFrame) return;
    // The permission is asked for again when the leap ends, because the grab may have become
    // impossible in the meantime. A refusal gives up the reservation before going back to waiting.
    if (EnemyMgr_GetCatchPermission(this)) {
        SetState(ZT05A_TSUKAMI, STATELV_NORMAL);
    } else {
        ReleaseCatch();
        SetMode(ENEMYMODE_WAIT);
    }
}

void CZT05AAI::ZT05A_TSUKAMI_JUMP_Exit() { Unarmour(this); }

void CZT05AAI::ZT05A_TSUKAMI_Init() {
    attackStep = 0;
    Play(this, kMotionGrab, 0);
    hajikiType = kPushFixed;
    // During the hold this flag means that the bite has been dealt. It is cleared again when the
    // second motion starts, whose frames are the ones counted.
    swingStarted = 0;
    Armour(this);
}

void CZT05AAI::ZT05A_TSUKAMI_Exec() {
    if (attackStep == 0) {
        if (m_endThisFrame) {
            Play(this, kMotionGrabEnd, 0);
            swingStarted = 0;
            attackStep = 1;
        }
        return;
    }
    // Tested before the end of the motion, so the damage to both players comes first even if one
    // long frame passes both points. The catch is given back at the bite, not at the end of the
    // motion.
    if (!swingStarted && GetFrameNo() >= kBiteFrame) {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kBothPlayers, kDamageKind, this);
        ReleaseCatch();
        swingStarted = 1;
    } else if (m_endWithinBlend) {
        Unarmour(this);
        SetMode(ENEMYMODE_WAIT);
    }
}

void CZT05AAI::ZT05A_TSUKAMI_Exit() {
    // The hold can be broken off before frame 64, so the armour and the catch are given up here as
    // well. After a full grab this repeats what Exec has already done.
    Unarmour(this);
    ReleaseCatch();
    Unpush(this);
}

// ---- scripted starts ------------------------------------------------------------------------

void CZT05AAI::ZT05A_NOMOVE_Init() { StandFast(this, kMotionIdle); }
void CZT05AAI::ZT05A_NOMOVE_Exec() { NoMoveExec(this); }
void CZT05AAI::ZT05A_NOMOVE_Exit() {
    Unarmour(this);
    Unpush(this);
}

void CZT05AAI::ZT05A_MACHIBUSE_Init() { Loop(this, kMotionIdle, kPushFixed); }
void CZT05AAI::ZT05A_MACHIBUSE_Exec() { AmbushExec(this); }

// Init runs before the state changes over: the pending state names the push.
void CZT05AAI::CarInit() {
    Play(this, nextState == ZT05A_MOVECAR_02 ? kMotionCarAlt : kMotionCar, 0);
    hajikiType = kPushFixed;
}

void CZT05AAI::ZT05A_MOVECAR_Exec() { if (m_endWithinBlend) SetMode(ENEMYMODE_WALK); }

// The shutter: lifted (5), held while zombies are counted before it (4), let go (6), and let go
// too when its holder dies holding it. Meanwhile the camera does not centre on the holder.
void CZT05AAI::StartLifting() {
    Play(this, kMotionLift, 1);
    m_current.loopCount = 1;
    strikeDone = 1;
    TellShutter(kShutterLift);
}

void CZT05AAI::HoldExit() {
    // When the lift passes on to the hold, hp is above zero and the shutter hears nothing. The
    // camera weight and the wall test restored here are then overridden again by the next Init,
    // which therefore has to run after this.
    if (hp <= 0.0f) TellShutter(kShutterDrop);
    camWeight = 1.0f;
    wallTestOn = 1;
    Unpush(this);
}

// The third word ("strikeDone") is "lifting has begun".
void CZT05AAI::ZT05A_KAIRIKI_START_Init() {
    // With a waitTime of 60 it stands idle and begins lifting on the first call at which stateTime
    // is 60 or more. With none it lifts at once.
    if (waitTime > 0.0f) {
        Loop(this, kMotionIdle);
        strikeDone = 0;
    } else {
        StartLifting();
    }
    hajikiType = kPushFixed;
    noKillByPart = noKill = 1;
    wallTestOn = 0;
    camWeight = kHoldCamWeight;
}

void CZT05AAI::ZT05A_KAIRIKI_START_Exec() {
    // Until lifting has begun, the end of the idle motion is not looked at, so it cannot be
    // mistaken for the end of the lift.
    if (!strikeDone) {
        if (stateTime >= waitTime) StartLifting();
    } else if (m_endThisFrame) {
        SetState(ZT05A_KAIRIKI_LOOP, STATELV_NORMAL);
    }
}

void CZT05AAI::ZT05A_KAIRIKI_START_Exit() {
    HoldExit();
    Unarmour(this);
}

void CZT05AAI::ZT05A_KAIRIKI_LOOP_Init() {
    Play(this, kMotionHold, 0);
    TellShutter(kShutterHold);
    hajikiType = kPushFixed;
    wallTestOn = 0;
    camWeight = kHoldCamWeight;
}

void CZT05AAI::ZT05A_KAIRIKI_LOOP_Exec() {
    // Checked from the first call on, so if nobody is left before the shutter the hold ends
    // straight away.
    if (EnemyMgr_NumZakoCntBeforeShutter() < 1) SetState(ZT05A_KAIRIKI_END, STATELV_NORMAL);
}

void CZT05AAI::ZT05A_KAIRIKI_LOOP_Exit() { HoldExit(); }

void CZT05AAI::ZT05A_KAIRIKI_END_Init() {
    Play(this, kMotionDrop, 1);
    TellShutter(kShutterDrop);
    hajikiType = kPushFixed;
    wallTestOn = 0;
    camWeight = kHoldCamWeight;
}

// Let go, it waits behind the shutter as the others did.
void CZT05AAI::ZT05A_KAIRIKI_END_Exec() {
    if (!m_endWithinBlend) return;
    behindShutter = 1;
    SetMode(ENEMYMODE_WAIT);
}

void CZT05AAI::ZT05A_KAIRIKI_END_Exit() {
    // Unlike the two states before it, this one does not use HoldExit: its Init has already told
    // the shutter to drop, so dying here needs no second message.
    camWeight = 1.0f;
    wallTestOn = 1;
    Unpush(this);
}
