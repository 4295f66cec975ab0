// The plain big zombie: its modes, its moving states on the family's shared steps, its swipe,
// jump-grab, throw and beating, and its scripted entrances.
#include "game/enemies/zt/zt01a.h"

#include "game/core/game_math.h"
#include "game/enemies/zt/internal/zt_band.h"

using namespace ztband;

namespace {

constexpr float kBodyRadius = 6.8f, kShadowSize = 3.0f;
constexpr int kMotionPetitDash = 5, kMotionDoorLeft = 6, kMotionDoorRight = 7, kMotionShutterUp = 8;
constexpr int kMotionAttack = 9, kMotionBack = 16, kMotionRun = 17, kMotionIdle = 18, kMotionIdleAlt = 19,
              kMotionWalk = 20;
constexpr float kAttackFrame = 48.0f;
constexpr int kAttackKind = 13;
// The dash's and the doors' armour ends at these frames.
constexpr float kDashArmourFrame = 405.0f, kDoorArmourFrame = 84.0f;

// The jump and the hold both read this one grab, so a change here reaches both states.
const SZtGrab kGrab = {10, {11, 12, 14}, 59.0f, 61.0f, 58.0f, ZT01A_TSUKAMI, 0, -1, false};
const SZtThrow kThrow = {{10, 11, 13}, 59.0f, 89.0f, 18, 2, 0};
const SZtLynch kLynch = {15, 120.0f, 17, 0};

}  // namespace

CZT01AAI::CZT01AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoHumanZT(parent, param, slot) {
    capsule.radius = kBodyRadius;
    shadowBaseSize = kShadowSize;
    // Called in this constructor because virtual calls made while a base is being constructed
    // would not reach this class's overrides, its state table among them.
    Switch_Init();
}

const CEnemyStateTable& CZT01AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZT01AAI Z;
        // A copy of the family's table, so states not set below keep the family's handlers. The
        // table is built once and shared by every zombie of the class.
        CEnemyStateTable t = CZakoHumanZT::StateTable();
        ENEMY_STATE_OPS(t, Z, ZT01A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZT01A_LYNCH);
        ENEMY_STATE_OPS(t, Z, ZT01A_APPROACH);
        ENEMY_STATE_OPS(t, Z, ZT01A_BACKCAMERA);
        ENEMY_STATE_OPS(t, Z, ZT01A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZT01A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZT01A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZT01A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZT01A_RUN);
        ENEMY_STATE_OPS(t, Z, ZT01A_THROW);
        // The two delayed runs share one Init and leave through the plain run's Exit, so a change
        // to ZT01A_RUN_Exit touches three states.
        t.Set<Z>(ZT01A_RUN_TSUKAMI, &Z::ZT01A_RUN_TSUKAMI_Init, &Z::ZT01A_RUN_TSUKAMI_Exec, &Z::ZT01A_RUN_Exit);
        t.Set<Z>(ZT01A_RUN_ATTACK, &Z::ZT01A_RUN_TSUKAMI_Init, &Z::ZT01A_RUN_ATTACK_Exec, &Z::ZT01A_RUN_Exit);
        ENEMY_STATE_OPS(t, Z, ZT01A_PETITDASH_DOOR);
        ENEMY_STATE_OPS(t, Z, ZT01A_NOMOVE);
        // Both doors have the same Init and Exit; their Execs differ only in how they hand over to
        // the walk.
        t.Set<Z>(ZT01A_APPEAR_DOOR_LEFT, &Z::DoorInit, &Z::ZT01A_APPEAR_DOOR_LEFT_Exec, &Z::DoorExit);
        t.Set<Z>(ZT01A_APPEAR_DOOR_RIGHT, &Z::DoorInit, &Z::ZT01A_APPEAR_DOOR_RIGHT_Exec, &Z::DoorExit);
        ENEMY_STATE_OPS(t, Z, ZT01A_MACHIBUSE);
        ENEMY_STATE_OPS(t, Z, ZT01A_SHUTTER_WAIT_UP);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZT01AAI::GetStateTable() const { return StateTable(); }

// ---- modes ----------------------------------------------------------------------------------

int CZT01AAI::Change_WaitMode() { return SetState(ZT01A_WAIT, STATELV_NORMAL); }
int CZT01AAI::Change_WalkMode() { return SetState(ZT01A_APPROACH, STATELV_NORMAL); }
int CZT01AAI::Change_RunMode() { return SetState(ZT01A_RUN, STATELV_NORMAL); }
int CZT01AAI::Change_BackMode() { return SetState(ZT01A_BACKCAMERA, STATELV_NORMAL); }
int CZT01AAI::Change_Attack_waitMode() { return SetState(ZT01A_ATTACK_WAIT, STATELV_NORMAL); }
int CZT01AAI::Change_AttackMode() { return SetState(ZT01A_ATTACK, STATELV_NORMAL); }
// The throw is claimed from the enemy manager before the state is asked for, so a refused state
// change has to give the claim back.
int CZT01AAI::Change_ThrowMode() {
    const int r = SetState(ZT01A_THROW, STATELV_CATCH);
    if (!r) EnemyMgr_ThrowingCancel(this);
    return r;
}
int CZT01AAI::Change_LynchMode() { return SetState(ZT01A_LYNCH, STATELV_NORMAL); }
// Enters the jump, not the hold. If the change is refused the catch is released here, since the
// jump's own Exit will never run for it.
int CZT01AAI::Change_CatchMode() {
    const int r = SetState(ZT01A_TSUKAMI_JUMP, STATELV_CATCH);
    if (!r) ReleaseCatch();
    return r;
}

// ---- standing, walking, backing off, running ------------------------------------------------

void CZT01AAI::ZT01A_WAIT_Init() { Loop(this, Kov4RandomI() & 1 ? kMotionIdle : kMotionIdleAlt); }
void CZT01AAI::ZT01A_WAIT_Exec() { WaitExec(this); }
// Leaving for the grab jump is the one exception to the release, as the jump still needs what was
// claimed.
void CZT01AAI::ZT01A_WAIT_Exit() { ReleaseUnless(this, ZT01A_TSUKAMI_JUMP); }

void CZT01AAI::ZT01A_APPROACH_Init() { Loop(this, kMotionWalk, kPushWalk); }
void CZT01AAI::ZT01A_APPROACH_Exec() { ApproachExec(this); }
// Each moving state sets its push kind on entry and must undo it on leaving, or the next state
// would inherit it.
void CZT01AAI::ZT01A_APPROACH_Exit() { Unpush(this); }

void CZT01AAI::ZT01A_BACKCAMERA_Init() { Loop(this, kMotionBack, kPushBack); }
void CZT01AAI::ZT01A_BACKCAMERA_Exec() { BackOffExec(this); }
void CZT01AAI::ZT01A_BACKCAMERA_Exit() { Unpush(this); }

void CZT01AAI::ZT01A_RUN_Init() { Loop(this, kMotionRun, kPushRun); }
void CZT01AAI::ZT01A_RUN_Exec() { RunExec(this); }
// Like the standing states, it names the grab jump as the exception to what it lets go of.
void CZT01AAI::ZT01A_RUN_Exit() { RunExit(this, ZT01A_TSUKAMI_JUMP); }

void CZT01AAI::ZT01A_RUN_TSUKAMI_Init() { DelayedRunInit(this, kMotionIdle, kMotionRun); }
void CZT01AAI::ZT01A_RUN_TSUKAMI_Exec() { RunGrabExec(this, kMotionRun); }
void CZT01AAI::ZT01A_RUN_ATTACK_Exec() { RunAttackExec(this, kMotionRun, true); }

void CZT01AAI::ZT01A_ATTACK_WAIT_Init() {
    ZT01A_WAIT_Init();
    // Set after the borrowed Init, so that the push kind for waiting is the one that stays.
    hajikiType = kPushWaitTurn;
}
void CZT01AAI::ZT01A_ATTACK_WAIT_Exec() { AttackWaitExec(this); }
void CZT01AAI::ZT01A_ATTACK_WAIT_Exit() { EndWait(this, ZT01A_TSUKAMI_JUMP); }

// ---- the swipe, the grab, the throw and the beating -----------------------------------------

void CZT01AAI::ZT01A_ATTACK_Init() { AttackInit(this, kMotionAttack); }
// The swipe is judged against frame 48 of its own motion, so a changed motion needs a changed
// kAttackFrame.
void CZT01AAI::ZT01A_ATTACK_Exec() { AttackExec(this, kAttackFrame, kPlayerInReach, kAttackKind); }
void CZT01AAI::ZT01A_ATTACK_Exit() { AttackExit(this); }

void CZT01AAI::ZT01A_TSUKAMI_JUMP_Init() { JumpInit(this, kGrab); }
void CZT01AAI::ZT01A_TSUKAMI_JUMP_Exec() { JumpExec(this, kGrab); }
void CZT01AAI::ZT01A_TSUKAMI_JUMP_Exit() { JumpExit(this, kGrab); }

void CZT01AAI::ZT01A_TSUKAMI_Init() { HoldInit(this, kGrab); }
void CZT01AAI::ZT01A_TSUKAMI_Exec() { HoldExec(this, kGrab); }
void CZT01AAI::ZT01A_TSUKAMI_Exit() { HoldExit(this); }

void CZT01AAI::ZT01A_THROW_Init() { ThrowInit(this, kThrow); }
void CZT01AAI::ZT01A_THROW_Exec() { ThrowExec(this, kThrow); }
void CZT01AAI::ZT01A_THROW_Exit() { ThrowExit(this); }

void CZT01AAI::ZT01A_LYNCH_Init() { LynchInit(this, kLynch); }
void CZT01AAI::ZT01A_LYNCH_Exec() { LynchExec(this, kLynch); }
// A beating left while frozen must not leave the next state's motion held.
void CZT01AAI::ZT01A_LYNCH_Exit() {
    Unpush(this);
    m_paused = 0;
}

// ---- scripted entrances ---------------------------------------------------------------------

// The second flag is "started": the dash waits on the idle while a spawn wait is pending.
void CZT01AAI::ZT01A_PETITDASH_DOOR_Init() {
    // With a waitTime of 60 it idles until stateTime reaches 60 and then dashes; with 0 it dashes
    // at once.
    const bool wait = waitTime > 0.0f;
    if (wait)
        Play(this, kMotionIdle, 0, RandomStart());
    else
        Play(this, kMotionPetitDash, 0);
    Flag(this, kFlagSecond) = wait ? 0 : 1;
    // Put on in both cases, so it is armoured during the wait as well as in the dash.
    Armour(this);
    hajikiType = kPushRun;
}

void CZT01AAI::ZT01A_PETITDASH_DOOR_Exec() {
    // The wait returns before the end test below, so the end of an idle loop is not taken for the
    // end of the dash. The frame that starts the dash returns too.
    if (!Flag(this, kFlagSecond)) {
        if (stateTime >= waitTime) {
            Play(this, kMotionPetitDash, 0);
            Flag(this, kFlagSecond) = 1;
        }
        return;
    }
    if (m_endWithinBlend)
        SetMode(ENEMYMODE_WALK);
    else if (GetFrameNo() > kDashArmourFrame)
        Unarmour(this);
}

// Also covers a dash broken off before frame 405, when the armour is still on.
void CZT01AAI::ZT01A_PETITDASH_DOOR_Exit() { EndArmoured(this); }

void CZT01AAI::ZT01A_NOMOVE_Init() { StandFast(this, kMotionIdle); }
void CZT01AAI::ZT01A_NOMOVE_Exec() { NoMoveExec(this); }
void CZT01AAI::ZT01A_NOMOVE_Exit() { EndArmoured(this); }

// The state being entered names its door; Init runs before the state changes over.
void CZT01AAI::DoorInit() {
    // Reads nextState because `state` still holds the old state here. Anything but the right door
    // gets the left door's motion.
    Play(this, nextState == ZT01A_APPEAR_DOOR_RIGHT ? kMotionDoorRight : kMotionDoorLeft, 0);
    Armour(this);
    // The wall test is off while it passes the doorway; DoorExit turns it on again.
    wallTestOn = 0;
    hajikiType = kPushFixed;
}

void CZT01AAI::DoorExec(bool toApproach) {
    // The end is tested first, so on the last frame only the handover happens and the armour is
    // left to DoorExit.
    if (m_endWithinBlend) {
        // The left door walks in without a mode change.
        if (toApproach)
            SetState(ZT01A_APPROACH, STATELV_NORMAL);
        else
            SetMode(ENEMYMODE_WALK);
    } else if (GetFrameNo() > kDoorArmourFrame) {
        Unarmour(this);
    }
}
void CZT01AAI::ZT01A_APPEAR_DOOR_LEFT_Exec() { DoorExec(true); }
void CZT01AAI::ZT01A_APPEAR_DOOR_RIGHT_Exec() { DoorExec(false); }

// Undoes everything DoorInit set, and takes the armour off again for a door left before frame 84.
void CZT01AAI::DoorExit() {
    wallTestOn = 1;
    Unarmour(this);
    Unpush(this);
}

void CZT01AAI::ZT01A_MACHIBUSE_Init() { Loop(this, kMotionIdle, kPushFixed); }
void CZT01AAI::ZT01A_MACHIBUSE_Exec() { AmbushExec(this); }
void CZT01AAI::ZT01A_MACHIBUSE_Exit() { Unpush(this); }

// Frozen at the rising motion's start while a spawn wait is pending.
void CZT01AAI::ZT01A_SHUTTER_WAIT_UP_Init() {
    // Off while it rises behind the shutter, and on again in Exit however the state is left.
    wallTestOn = 0;
    Play(this, kMotionShutterUp, 0);
    hajikiType = kPushFixed;
    // The motion is started first and then held, so the zombie shows the rising pose's first frame
    // while it waits.
    if (waitTime > 0.0f) m_paused = 1;
}

// While held, only the time is checked. The frame that releases the motion returns as well, so the
// end test first runs on the next one.
void CZT01AAI::ZT01A_SHUTTER_WAIT_UP_Exec() {
    if (m_paused) {
        if (stateTime >= waitTime) m_paused = 0;
        return;
    }
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}

void CZT01AAI::ZT01A_SHUTTER_WAIT_UP_Exit() {
    wallTestOn = 1;
    // Needed when the state is left before the wait is over; the next motion would otherwise stay
    // frozen.
    m_paused = 0;
    Unpush(this);
}
