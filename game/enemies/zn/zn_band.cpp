// The inline attack decision and the helpers the ZN types with their own states share.
#include "game/enemies/zn/internal/zn_band.h"

#include "game/core/game_math.h"
#include "game/enemy/enemy_mgr.h"

namespace znband {

float RandomStart() { return Kov4RandomF() * 0.99f; }
float DashStart() { return Kov4RandomF() * 0.1f; }

// One random draw splits the choice: at or above g_EneBase_PerThrow the push-down is considered,
// below it the throw, so with 0.3 a draw of 0.5 skips the throw. Whatever falls through goes on to
// the catch, then to the attack. With waitingTurn set, a refused attack leaves the mode as it is.
void InlineDecision(CZakoHumanZN* z, bool waitingTurn) {
    const float r = Kov4RandomF();
    if (r >= g_EneBase_PerThrow) {
        z->pushDownPlace = z->GetPushDownPos(z->pushDownTarget);
        if (z->pushDownPlace == 0 && EnemyMgr_GetNumPushDown() <= 0 && z->LetsThrow()) {
            // A refused permission still ends the decision, so neither a catch nor an attack is
            // tried in its place on this call.
            if (EnemyMgr_GetPushDownPermission(z, 0)) z->SetMode(ENEMYMODE_PUSHDOWN);
            return;
        }
        if (EnemyMgr_GetNumPushDownAttack() <= 0 && EnemyMgr_GetNumPushDown() > 0) {
            z->SetMode(ENEMYMODE_PUSHDOWN_WALK);
            return;
        }
    } else {
        if (waitingTurn && !z->IsFrontCamera(kFrontCone, 0)) {
            z->SetMode(ENEMYMODE_BACK);
            return;
        }
        if (z->LetsThrow() && pEnemyMgr && pEnemyMgr->GetThrowingPermission(z, 0)) {
            z->SetMode(ENEMYMODE_THROW);
            return;
        }
    }
    if (z->LetsCatch() && pEnemyMgr && pEnemyMgr->GetJumpingPermission(z, 0, 0)) {
        z->SetMode(ENEMYMODE_CATCH);
        return;
    }
    if (pEnemyMgr && pEnemyMgr->GetAttackPermission(z, 0, 0))
        z->SetMode(ENEMYMODE_ATTACK);
    else if (!waitingTurn)
        z->SetMode(ENEMYMODE_ATTACK_WAIT);
}

// Turns on each call, then answers whether the zombie may decide: the turn done, no special mode,
// and 1.5 blends spent in the state (12 frames if g_MotUnion_Hokan is 8). A push-down it can join
// comes first and gives false, even when a negative place keeps the mode unchanged.
bool WaitSettled(CZakoHumanZN* z) {
    const int turned = z->TurnToInvertCamera(kTurnSpeed, 0);
    if (EnemyMgr_GetNumPushDownAttack() <= 0 && EnemyMgr_GetNumPushDown() > 0 && z->CanThrowChara() &&
        z->IsInScreen(1.0f)) {
        z->pushDownPlace = z->GetPushDownPos(z->pushDownTarget);
        if (z->pushDownPlace >= 0) z->SetMode(ENEMYMODE_PUSHDOWN_WALK);
        return false;
    }
    return !(z->stateTime < 1.5f * g_MotUnion_Hokan || turned != 1 || EnemyMgr_IsNowSpecialMode());
}

// True whenever a push-down is under way, also when its attack has already begun and no mode was
// set here.
bool JoinPushDown(CZakoHumanZN* z) {
    if (EnemyMgr_GetNumPushDown() <= 0) return false;
    z->pushDownPlace = z->GetPushDownPos(z->pushDownTarget);
    if (z->pushDownPlace < 0)
        z->SetMode(ENEMYMODE_WAIT);
    else if (EnemyMgr_GetNumPushDownAttack() <= 0)
        z->SetMode(ENEMYMODE_PUSHDOWN_WALK);
    return true;
}

void BackOffExec(CZakoHumanZN* z) {
    z->TurnToInvertCamera(kTurnSpeed, 0);
    if (PlayerBusy()) {
        z->SetMode(ENEMYMODE_WAIT);
        return;
    }
    // Two blend lengths must pass and the zombie must be in the camera's front cone before it
    // stops backing off.
    if (z->stateTime < 2.0f * g_MotUnion_Hokan || !z->IsFrontCamera(kFrontCone, 0)) return;
    if (z->GetDistance() < z->GetAttackDist() && pEnemyMgr && pEnemyMgr->GetAttackPermission(z, 0, 0))
        z->SetMode(ENEMYMODE_ATTACK);
    else
        z->SetMode(ENEMYMODE_WALK);
}

void AmbushExec(CZakoHumanZN* z) {
    if (!z->IsFrontCamera(kAmbushCone, 0)) return;
    z->SetMode(pEnemyMgr && pEnemyMgr->GetAttackPermission(z, 0, 0) ? ENEMYMODE_ATTACK : ENEMYMODE_WAIT);
}

// The caller owns the done flag and must clear it on entry, as ZN11X_ATTACK_Init does. The test is
// "at or past" the hit frame, so with a hit at 61 a step from 60.4 to 61.9 still strikes, once.
void StrikeOnce(CZakoHumanZN* z, int* done, float hit, int kind) {
    if (*done || z->GetFrameNo() < hit) return;
    EnemyMgr_SetPlayerDamage(-2, kind, z);
    z->attacking = 0;
    z->attackTimer = kAttackCoolDown;
    *done = 1;
}

// Sets the cool-down again even if StrikeOnce never struck, so an attack broken off early also has
// to wait.
void EndAttack(CZakoHumanZN* z) {
    z->camWeight = 1.0f;
    z->attacking = 0;
    z->attackTimer = kAttackCoolDown;
    z->hajikiType = 1;
}

void BiteAndLetGo(CZakoHumanZN* z, float bite, int kind, float recover, int turn) {
    const float frame = z->GetFrameNo();
    if (!z->doneFlag && frame >= bite) {
        EnemyMgr_SetPlayerDamage(2, kind, z);
        z->ReleaseCatch();
        z->doneFlag = 1;
        // Leaving here puts the end and recovery tests off to the next call, after the catch has
        // been let go.
        return;
    }
    if (z->m_endWithinBlend) {
        z->SetMode(ENEMYMODE_WAIT);
    } else if (frame >= recover) {
        FloorFlags(z, 0, 0);
        z->TurnToInvertCamera(turn, 0);
    }
}

// Freezes the motion once the state has run for some time, then gives true on a single call, when
// the camera faces the zombie. Later calls find m_paused cleared and give false.
bool SurpriseHold(CZakoHumanZN* z) {
    if (!z->secondFlag) {
        if (z->stateTime > 0.0f) {
            z->m_paused = 1;
            z->SetFrameNo(z->GetFrameNo());
            z->secondFlag = 1;
        }
        return false;
    }
    if (!z->m_paused || !z->IsFrontCamera(kAmbushCone, 0)) return false;
    z->m_paused = 0;
    return true;
}

// The hold is entered only if the catch is granted at the landing; otherwise the reservation is
// given back before waiting.
void LandJump(CZakoHumanZN* z, ENEMYSTATEDEF hold, bool clearFloors) {
    if (EnemyMgr_GetCatchPermission(z)) {
        z->SetState(hold, STATELV_NORMAL);
        return;
    }
    z->ReleaseCatch();
    if (clearFloors) FloorFlags(z, 0, 0);
    z->SetMode(ENEMYMODE_WAIT);
}

bool WalkAllowed(CZakoHumanZN* z) { return pEnemyMgr && pEnemyMgr->GetWalkPermission(z, WALKPERMISSION_FRONT, 1.0f); }

bool MustBackOff(CZakoHumanZN* z, float d, float reach) {
    return (!z->IsFrontCamera(kFrontCone, 0) && !(d >= kBackOffDistance)) || d < reach - kAttackSlack;
}

// Runs as the state is left, with nextState already set. The catch is kept only on the way into
// the jump, which still needs it.
void LeaveWalk(CZakoHumanZN* z, ENEMYSTATEDEF jump) {
    z->hajikiType = 1;
    if (z->nextState != jump) z->ReleaseCatch();
}

void LeaveRun(CZakoHumanZN* z, ENEMYSTATEDEF jump) {
    z->hajikiType = 1;
    z->m_current.speed = 0.0f;
    if (z->nextState != jump) z->ReleaseCatch();
}

// Walls are not tested during the dash, so DashExit has to run to turn the test back on.
void DashInit(CZakoHumanZN* z, int bank) {
    z->ChangeMotion(kMotionPetitDash, 1, DashStart(), 1.0f, bank, 0);
    FloorFlags(z, 1, 0);
    z->wallTestOn = 0;
    z->hajikiType = 3;
}

void DashExec(CZakoHumanZN* z) {
    if (z->m_endWithinBlend) z->SetMode(ENEMYMODE_WALK);
}

void DashExit(CZakoHumanZN* z) {
    FloorFlags(z, 0, 0);
    z->hajikiType = 1;
    z->wallTestOn = 1;
}

// Clears doneFlag, without which BiteAndLetGo would skip its bite on a second hold.
void HoldInit(CZakoHumanZN* z, int motion) {
    z->workStep = 1;
    z->ChangeMotion(motion, 0, 0.0f, 1.0f, -1, 0);
    z->hajikiType = 8;
    z->doneFlag = 0;
    FloorFlags(z, 1, 0);
}

// Does nothing until the current motion ends; workStep then moves to next, so the caller's step
// changes together with the motion.
void ChainGrabMotion(CZakoHumanZN* z, int motion, int next) {
    if (!z->m_endThisFrame) return;
    z->ChangeMotion(motion, 0, 0.0f, 1.0f, -1, 0);
    z->m_current.loopCount = 1;
    z->workStep = next;
}

void GrabExit(CZakoHumanZN* z) {
    FloorFlags(z, 0, 0);
    z->ReleaseCatch();
    z->hajikiType = 1;
}

void JumpExec(CZakoHumanZN* z, ENEMYSTATEDEF hold, float guard, bool clearFloors) {
    if (z->m_endThisFrame) {
        LandJump(z, hold, clearFloors);
        return;
    }
    // The floor flags go on only past the guard frame, and not while noKillByPart is set.
    if (z->GetFrameNo() > guard && !z->noKillByPart) FloorFlags(z, 1, 0);
}

// LandJump's move into the hold keeps the catch, and GrabExit then releases it; leaving for
// anything else releases it here.
void JumpExit(CZakoHumanZN* z, ENEMYSTATEDEF hold) {
    if (z->nextState != hold) z->ReleaseCatch();
    FloorFlags(z, 0, 0);
}

}  // namespace znband
