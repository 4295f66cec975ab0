// The inline attack decision and the helpers the ZN types with their own states share.
#include "game/enemies/zn/internal/zn_band.h"

#include "game/core/game_math.h"
#include "game/enemy/enemy_mgr.h"

namespace znband {

float RandomStart() { return Kov4RandomF() * 0.99f; }
float DashStart() { return Kov4RandomF() * 0.1f; }

bool PlayerBusy() {
    return EnemyMgr_GetNumPushDownAttack() > 0 || EnemyMgr_GetNumLynch() > 0 || EnemyMgr_GetNumCatched() > 0;
}

void InlineDecision(CZakoHumanZN* z, bool waitingTurn) {
    const float r = Kov4RandomF();
    if (r >= g_EneBase_PerThrow) {
        z->pushDownPlace = z->GetPushDownPos(z->pushDownTarget);
        if (z->pushDownPlace == 0 && EnemyMgr_GetNumPushDown() <= 0 && z->LetsThrow()) {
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

void StrikeOnce(CZakoHumanZN* z, int* done, float hit, int kind) {
    if (*done || z->GetFrameNo() < hit) return;
    EnemyMgr_SetPlayerDamage(-2, kind, z);
    z->attacking = 0;
    z->attackTimer = kAttackCoolDown;
    *done = 1;
}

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
        return;
    }
    if (z->m_endWithinBlend) {
        z->SetMode(ENEMYMODE_WAIT);
    } else if (frame >= recover) {
        FloorFlags(z, 0, 0);
        z->TurnToInvertCamera(turn, 0);
    }
}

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

void LandJump(CZakoHumanZN* z, ENEMYSTATEDEF hold, bool clearFloors) {
    if (EnemyMgr_GetCatchPermission(z)) {
        z->SetState(hold, STATELV_NORMAL);
        return;
    }
    z->ReleaseCatch();
    if (clearFloors) FloorFlags(z, 0, 0);
    z->SetMode(ENEMYMODE_WAIT);
}

void WaitTurnExec(CZakoHumanZN* z) {
    if (PlayerBusy() || z->stateTime >= kAttackWaitLimit) {
        z->SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (d < reach - kAttackSlack)
        z->SetMode(ENEMYMODE_BACK);
    else if (d < reach)
        z->SetNextMode();
}

void RunExec(CZakoHumanZN* z, float lead) {
    z->TurnToPlayerForward(0, 0, lead);
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (d < reach - kAttackSlack)
        z->SetMode(ENEMYMODE_BACK);
    else if (d < reach)
        z->SetNextMode();
}

void JumpExec(CZakoHumanZN* z, ENEMYSTATEDEF hold, float guard, bool clearFloors) {
    if (z->m_endThisFrame) {
        LandJump(z, hold, clearFloors);
        return;
    }
    if (z->GetFrameNo() > guard && !z->noKillByPart) FloorFlags(z, 1, 0);
}

void JumpExit(CZakoHumanZN* z, ENEMYSTATEDEF hold) {
    if (z->nextState != hold) z->ReleaseCatch();
    FloorFlags(z, 0, 0);
}

}  // namespace znband
