// The standard zombie's attacking half (its claw is the human base's): the jump at the camera
// with the hold and the bite, the struggle limit and the player breaking free, the grabs the event scripts start (the
// surprise leap, the running grab, the grab from under a table) and the scripted runs that end
// in an attack.
#include "game/combat/player_mgr.h"
#include "game/core/game_math.h"
#include "game/director/mode_ctrl.h"
#include "game/enemies/zn/internal/zn00a_parts.h"
#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemies/zn/zn00a.h"
#include "game/enemy/enemy_mgr.h"

using namespace zn00a;
using namespace znband;

namespace {

// Late in the jump a shot no longer takes the last hit point (a blast still does).
constexpr float kJumpGuardFrame = 51.0f;
constexpr float kGrabBiteFrame = 20.0f, kGrabRecoverFrame = 90.0f;
constexpr int kGrabDamageKind = 14;
// The hold repeats while the player struggles: once after an ordinary jump, three times after
// a surprise leap, seven times in the tutorial.
constexpr int kHoldPlays = 1, kHoldPlaysSurprise = 3, kHoldPlaysTutorial = 7;
constexpr float kTableBiteFrame = 48.0f, kTableRecoverFrame = 248.0f;
constexpr int kTableDamageKind = 2;
constexpr float kTableLimit = 118.0f;
// Struggle frames added to the data row's base.
constexpr float kLimitTutorialPlus = 180.0f, kLimitJumpPlus = 60.0f;
constexpr float kSurpriseStart = 0.4f, kSurpriseLeapShare = 0.7f;
constexpr float kRunE3Reach = 15.0f;
constexpr float kDominoGuard = 90.0f;

bool Tutorial() { return GetMainMode() == kMainModeTutorial; }

void TellBothPlayers(int message) {
    if (pPlayerMgr) pPlayerMgr->SendMessage(kBothPlayers, message, 0, 0);
}

}  // namespace

int CZN00AAI::Change_CatchMode() {
    const int r = SetState(ZN00A_TSUKAMI_JUMP, STATELV_CATCH);
    if (!r) ReleaseCatch();
    return r;
}

float CZN00AAI::GetGachaLimitTime() {
    const float base = CEnemyBase::GetGachaLimitTime();
    if (Tutorial()) return base + kLimitTutorialPlus;
    if (state == ZN00A_TSUKAMI_UNDERTABLE) return kTableLimit;
    // Only a grab after a surprise leap still has the cannot-die flag when it is granted.
    if (noKill) return base;
    return base + kLimitJumpPlus;
}

void CZN00AAI::ReleaseCatchMsg() {
    if (state == ZN00A_TSUKAMI_UNDERTABLE)
        SetState(ZN00A_TSUKAMI_UNDERTABLE_SUCCESS, STATELV_DAMAGE);
    else
        SetMode(ENEMYMODE_CATCH_FAILURE);
    if (spawnId == kScriptedGrabberId) TellBothPlayers(kMsgScriptedEscape);
    ReleaseCatch();
}

// ---- the shared steps -----------------------------------------------------------------------

void CZN00AAI::GrabSequence(int follow, int bite, int biteStep, float biteFrame, int damageKind, float recoverFrame) {
    if (workStep == 1 || workStep == 2) {
        ChainGrabMotion(this, workStep == 1 ? follow : bite, workStep == 1 ? 2 : biteStep);
        return;
    }
    BiteAndLetGo(this, biteFrame, damageKind, recoverFrame, kTurnSpeed);
}


// ---- 131 the jump at the camera, 132 the hold and the bite ----------------------------------
void CZN00AAI::ZN00A_TSUKAMI_JUMP_Init() { StartMotion(kMotionJump, 1, 0.0f, 1.0f, kOwnBank); }

void CZN00AAI::ZN00A_TSUKAMI_JUMP_Exec() { JumpExec(this, ZN00A_TSUKAMI, kJumpGuardFrame, false); }

void CZN00AAI::ZN00A_TSUKAMI_JUMP_Exit() { JumpExit(this, ZN00A_TSUKAMI); }

void CZN00AAI::ZN00A_TSUKAMI_Init() {
    workStep = 1;
    StartMotion(kMotionHold, 0, 0.0f, 1.0f, kOwnBank);
    doneFlag = 0;
    hajikiType = 8;
    if (!noKill) {
        m_current.loopCount = kHoldPlays;
        noKillByPart = 1;
        noKill = 0;
    } else {
        // After a surprise leap, whose floor flags stay as they are.
        m_current.loopCount = kHoldPlaysSurprise;
    }
    if (Tutorial()) m_current.loopCount = kHoldPlaysTutorial;
}

void CZN00AAI::ZN00A_TSUKAMI_Exec() {
    GrabSequence(kMotionFollow, kMotionBite, 4, kGrabBiteFrame, kGrabDamageKind, kGrabRecoverFrame);
}

void CZN00AAI::ZN00A_TSUKAMI_Exit() { GrabExit(this); }

// ---- 134 the surprise leap ------------------------------------------------------------------

// The second flag: the leap has been frozen; the done flag: the jump mark has been taken.
void CZN00AAI::ZN00A_SURPRISE_TSUKAMI_Init() {
    StartMotion(kMotionJump, 1, kSurpriseStart, 1.0f, kOwnBank);
    noKillByPart = noKill = 1;
    secondFlag = doneFlag = 0;
}

void CZN00AAI::ZN00A_SURPRISE_TSUKAMI_Exec() {
    // Held where it stands until the camera looks at it.
    SurpriseHold(this);
    if (GetFramePer() > kSurpriseLeapShare && !doneFlag) {
        doneFlag = 1;
        if (pEnemyMgr) pEnemyMgr->GetJumpingPermission(this, 0, 1);
    }
    // Refused, it would wait with both floor flags set and no shot could kill it: they go too.
    if (m_endThisFrame) LandJump(this, ZN00A_TSUKAMI, true);
}

// ---- 135 the running grab, 136 and 137 the runs into an attack ------------------------------

// The done flag: running (else waiting for the run delay).
void CZN00AAI::ZN00A_RUN_TSUKAMI_Init() {
    DelayedRunInit(this, &CZN00AAI::StartStandMotion, &CZN00AAI::StartRunMotion);
}

void CZN00AAI::ZN00A_RUN_TSUKAMI_Exec() { RunGrabExec(this, &CZN00AAI::StartRunMotion); }

void CZN00AAI::ZN00A_RUN_TSUKAMI_Exit() { LeaveRun(this, ZN00A_TSUKAMI_JUMP); }

void CZN00AAI::ZN00A_RUN_ATTACK_Exec() { RunAttackExec(this, &CZN00AAI::StartRunMotion); }

void CZN00AAI::ZN00A_RUN_ATTACK_E3_Init() {
    if (waitTime > 0.0f) {
        StartStandMotion();
        doneFlag = 0;
    } else {
        StartMotion(kMotionRunE3, 1, RandomStart(), 1.0f, kOwnBank);
        doneFlag = 1;
    }
    hajikiType = 3;
}

void CZN00AAI::ZN00A_RUN_ATTACK_E3_Exec() {
    TurnToPlayerForward(0, 0, kRunLead);
    if (!doneFlag && stateTime >= waitTime) {
        StartMotion(kMotionRunE3, 1, RandomStart(), 1.0f, kOwnBank);
        doneFlag = 1;
    }
    if (GetDistance() < GetAttackDist() + kRunE3Reach) SetMode(ENEMYMODE_WALK);
}

void CZN00AAI::ZN00A_RUN_ATTACK_E3_Exit() { hajikiType = 1; }

// ---- 147 the grab from under a table, 148 shaken off ----------------------------------------

void CZN00AAI::ZN00A_TSUKAMI_UNDERTABLE_Init() {
    // The event script starts the player's side of this grab; the zombie counts as grabbing.
    mode = ENEMYMODE_CATCH;
    workStep = 1;
    StartMotion(kMotionTableHold, 0, 0.0f, 1.0f, kOwnBank);
    m_current.loopCount = 1;
    hajikiType = 8;
    doneFlag = 0;
    floorTestOn = wallTestOn = 0;
    noKillByPart = noKill = 1;
    damageReaction = 0;
    TellBothPlayers(kMsgScriptedGrab);
}

void CZN00AAI::ZN00A_TSUKAMI_UNDERTABLE_Exec() {
    GrabSequence(kMotionTableFollow, kMotionTableBite, 3, kTableBiteFrame, kTableDamageKind, kTableRecoverFrame);
}

void CZN00AAI::ZN00A_TSUKAMI_UNDERTABLE_Exit() {
    noKillByPart = noKill = 0;
    ReleaseCatch();
    floorTestOn = wallTestOn = 1;
    hajikiType = 1;
}

void CZN00AAI::ZN00A_TSUKAMI_UNDERTABLE_SUCCESS_Init() {
    StartMotion(kMotionTableShaken, 1, 0.0f, 1.0f, kOwnBank);
    hajikiType = 3;
    damageReaction = 0;
    noKillByPart = 1;
    noKill = 0;
    TellBothPlayers(kMsgScriptedEscape);
}

void CZN00AAI::ZN00A_TSUKAMI_UNDERTABLE_SUCCESS_Exec() {
    if (!m_endWithinBlend) return;
    dominoFlag = 0;
    dominoCoolTime = kDominoGuard;
    SetMode(ENEMYMODE_WAIT);
}

void CZN00AAI::ZN00A_TSUKAMI_UNDERTABLE_SUCCESS_Exit() {
    damageReaction = 1;
    noKillByPart = noKill = 0;
}
