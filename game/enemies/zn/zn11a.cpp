// The driver zombie: construction, the mode handlers, the movement states with the attack
// decision of the human base, the closing-in attack, the jump and grab with its bite, the
// scripted leaps, runs, dash, holds and ambush, and the two poses at the wheel.
#include "game/enemies/zn/zn11a.h"

#include <initializer_list>

#include "game/core/game_math.h"
#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemy/enemy_mgr.h"

using namespace znband;

namespace {

constexpr int kOwnBank = -1;
constexpr int kMotionDriver05 = 4, kMotionDriver06 = 5, kMotionSwing = 6, kMotionRun = 8, kMotionJump = 9;
constexpr int kMotionHold = 10, kMotionFollow = 11, kMotionBite = 12;
constexpr int kMotionStand = 13, kMotionWalk = 14;

// The attack closes in on its run cycle and swings from nearer than 16.5; the blow comes at
// frame 77 of whichever motion plays.
constexpr float kSwingDistance = 16.5f;
constexpr float kBlowFrame = 77.0f;
constexpr int kBlowKind = 14;
constexpr float kJumpGuardFrame = 50.0f;
constexpr float kBiteFrame = 20.0f, kRecoverFrame = 90.0f;
constexpr int kBiteKind = 14;
constexpr float kSurpriseStart = 0.4f, kSurpriseLeapShare = 0.7f;

}  // namespace

CZN11AAI::CZN11AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoHumanZN(parent, param, slot) {
    Switch_Init();
}

const CEnemyStateTable& CZN11AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZN11AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZN11A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN11A_APPROACH);
        t.Set<Z>(ZN11A_BACKCAMERA, &Z::ZN11A_BACKCAMERA_Init, &Z::BackOffExec, &Z::ZN11A_BACKCAMERA_Exit);
        ENEMY_STATE_OPS(t, Z, ZN11A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN11A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN11A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZN11A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN11A_RUN);
        ENEMY_STATE_OPS(t, Z, ZN11A_SURPRISE_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN11A_RUN_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN11A_RUN_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN11A_PETITDASH);
        // Holding still runs and ends as the human base's.
        t.Set<Z>(ZN11A_NOMOVE, &Z::ZN11A_NOMOVE_Init, &Z::ZXALL_NOMOVE_Exec, &Z::ZXALL_NOMOVE_Exit);
        t.Set<Z>(ZN11A_MACHIBUSE, &Z::ZN11A_MACHIBUSE_Init, &Z::AmbushExec, &Z::ZN11A_MACHIBUSE_Exit);
        for (int s : {ZN11A_DRIVER_05, ZN11A_DRIVER_06}) t.Set<Z>(s, &Z::Driver_Init, &Z::Driver_Exec, &Z::Driver_Exit);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN11AAI::GetStateTable() const { return StateTable(); }

// ---- modes ----------------------------------------------------------------------------------

int CZN11AAI::Change_WaitMode() { return SetState(ZN11A_WAIT, STATELV_NORMAL); }
int CZN11AAI::Change_WalkMode() { return SetState(ZN11A_APPROACH, STATELV_NORMAL); }
int CZN11AAI::Change_RunMode() { return SetState(ZN11A_RUN, STATELV_NORMAL); }
int CZN11AAI::Change_BackMode() { return SetState(ZN11A_BACKCAMERA, STATELV_NORMAL); }
int CZN11AAI::Change_Attack_waitMode() { return SetState(ZN11A_ATTACK_WAIT, STATELV_NORMAL); }
int CZN11AAI::Change_AttackMode() { return SetState(ZN11A_ATTACK, STATELV_NORMAL); }
int CZN11AAI::Change_CatchMode() {
    const int r = SetState(ZN11A_TSUKAMI_JUMP, STATELV_CATCH);
    if (!r) ReleaseCatch();
    return r;
}

// ---- helpers --------------------------------------------------------------------------------

void CZN11AAI::StartStand() { StartMotion(kMotionStand, 1, RandomStart(), 1.0f, kOwnBank); }

void CZN11AAI::StartRun() {
    const bool own = Kov4RandomI() % 4 != 0;
    StartMotion(own ? kMotionRun : kMotionRunAlt, 1, RandomStart(), 1.0f, own ? kOwnBank : kSharedBank);
}

void CZN11AAI::ReleaseUnlessJumping() {
    if (nextState != ZN11A_TSUKAMI_JUMP) ReleaseCatch();
}

// ---- 285 standing, 286 walking in, 287 backing off ------------------------------------------

void CZN11AAI::ZN11A_WAIT_Init() { StartStand(); }

void CZN11AAI::ZN11A_WAIT_Exec() {
    WaitExec(this, false);
}

void CZN11AAI::ZN11A_APPROACH_Init() {
    StartMotion(kMotionWalk, 1, RandomStart(), 1.0f, kOwnBank);
    hajikiType = 2;
}

void CZN11AAI::ZN11A_APPROACH_Exec() {
    ApproachExec(this);
}

void CZN11AAI::ZN11A_APPROACH_Exit() { LeaveWalk(this, ZN11A_TSUKAMI_JUMP); }

void CZN11AAI::ZN11A_BACKCAMERA_Init() {
    StartMotion(kMotionWalk, 1, RandomStart(), -1.0f, kOwnBank);
    hajikiType = 5;
}

// ---- 288 closing in and swinging, 289 waiting for the turn, 292 running ---------------------

// The done flag: the blow has landed; the second flag: the swing has started.
void CZN11AAI::ZN11A_ATTACK_Init() {
    StartMotion(kMotionRun, 1, RandomStart(), 1.0f, kOwnBank);
    camWeight = 2.0f;
    doneFlag = secondFlag = 0;
    attacking = 1;
    hajikiType = 6;
}

void CZN11AAI::ZN11A_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // A blow landed from the closing-in loop still leaves the swing to start once near.
    if (doneFlag && m_endWithinBlend) {
        SetMode(ENEMYMODE_WALK);
    } else if (!doneFlag && GetFrameNo() >= kBlowFrame) {
        StrikeOnce(this, &doneFlag, kBlowFrame, kBlowKind);
    } else if (!secondFlag && GetDistance() < kSwingDistance) {
        StartMotion(kMotionSwing, 1, 0.0f, 1.0f, kOwnBank);
        secondFlag = 1;
    }
}

void CZN11AAI::ZN11A_ATTACK_Exit() {
    EndAttack(this);
}

void CZN11AAI::ZN11A_ATTACK_WAIT_Init() {
    StartStand();
    hajikiType = 4;
}

void CZN11AAI::ZN11A_ATTACK_WAIT_Exit() { LeaveWalk(this, ZN11A_TSUKAMI_JUMP); }

void CZN11AAI::ZN11A_RUN_Init() {
    StartRun();
    hajikiType = 3;
}

void CZN11AAI::ZN11A_RUN_Exit() { LeaveRun(this, ZN11A_TSUKAMI_JUMP); }

// ---- 290 the jump at the camera, 291 the hold and the bite ----------------------------------

void CZN11AAI::ZN11A_TSUKAMI_JUMP_Init() { StartMotion(kMotionJump, 1, 0.0f, 1.0f, kOwnBank); }

void CZN11AAI::ZN11A_TSUKAMI_JUMP_Exec() {
    JumpExec(this, ZN11A_TSUKAMI, kJumpGuardFrame, true);
}

void CZN11AAI::ZN11A_TSUKAMI_Init() { HoldInit(this, kMotionHold); }

void CZN11AAI::ZN11A_TSUKAMI_Exec() {
    if (workStep == 1 || workStep == 2) {
        ChainGrabMotion(this, workStep == 1 ? kMotionFollow : kMotionBite, workStep + 1);
        return;
    }
    BiteAndLetGo(this, kBiteFrame, kBiteKind, kRecoverFrame, kTurnSpeed);
}

void CZN11AAI::ZN11A_TSUKAMI_Exit() { GrabExit(this); }

// ---- 293 the surprise leap, 294 the running grab, 295 the run into an attack ----------------

// The second flag: the leap has been frozen; the done flag: the jump mark has been taken.
void CZN11AAI::ZN11A_SURPRISE_TSUKAMI_Init() {
    StartMotion(kMotionJump, 1, kSurpriseStart, 1.0f, kOwnBank);
    FloorFlags(this, 1, 1);
    secondFlag = doneFlag = 0;
}

void CZN11AAI::ZN11A_SURPRISE_TSUKAMI_Exec() {
    SurpriseHold(this);
    if (GetFramePer() > kSurpriseLeapShare && !doneFlag) {
        doneFlag = 1;
        if (pEnemyMgr) pEnemyMgr->GetJumpingPermission(this, 0, 1);
    }
    if (m_endThisFrame) LandJump(this, ZN11A_TSUKAMI, true);
}

// The done flag: running (else waiting for the run delay).
void CZN11AAI::ZN11A_RUN_TSUKAMI_Init() { DelayedRunInit(this, &CZN11AAI::StartStand, &CZN11AAI::StartRun); }

void CZN11AAI::ZN11A_RUN_TSUKAMI_Exec() {
    RunGrabExec(this, &CZN11AAI::StartRun);
}

void CZN11AAI::ZN11A_RUN_ATTACK_Exec() {
    RunAttackExec(this, &CZN11AAI::StartRun);
}

// ---- 296 the short dash, 297 holding still, 298 the ambush, 299 and 300 at the wheel -------

void CZN11AAI::ZN11A_PETITDASH_Init() { DashInit(this, kDashBank); }

void CZN11AAI::ZN11A_NOMOVE_Init() {
    StartStand();
    FloorFlags(this, 1, 0);
    hajikiType = 8;
}

void CZN11AAI::ZN11A_MACHIBUSE_Init() {
    StartStand();
    hajikiType = 8;
}

// At the wheel the pose holds until another request moves it on; the second pose cannot die.
void CZN11AAI::Driver_Init() {
    const bool second = nextState == ZN11A_DRIVER_06;
    StartMotion(second ? kMotionDriver06 : kMotionDriver05, 0, 0.0f, 1.0f, kOwnBank);
    FloorFlags(this, 1, second ? 1 : 0);
    floorTestOn = wallTestOn = 0;
    hajikiType = 8;
}

void CZN11AAI::Driver_Exit() {
    FloorFlags(this, 0, 0);
    hajikiType = 1;
    floorTestOn = wallTestOn = 1;
}
