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

}  // namespace znband
