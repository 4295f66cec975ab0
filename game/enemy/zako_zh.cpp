// The ZH family base: the direct grab as the next attack and the four-probe wall check.
#include "game/enemy/zako_zh.h"

#include "framework/kf_vorn/kf_vector.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/stage/bg_colli_mgr.h"

CZakoHumanZH::CZakoHumanZH(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoHuman(parent, param, slot) {
    enemyKind = 5;
}

// Codes: 3 grab, 4 attack, 5 none.
int CZakoHumanZH::GetMyNextAttack() {
    if (LetsCatch() && pEnemyMgr && pEnemyMgr->GetDirectCatchPermission(this, 0, 0)) return 3;
    if (pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0)) return 4;
    return 5;
}

int CZakoHumanZH::ColiCheckWall() {
    static const int kNodes[4] = {kHumanNodeHead, 25, 36, 3};
    // Stored in tenths.
    static const float kRadii[4] = {16 * 0.1f, 20 * 0.1f, 20 * 0.1f, 22 * 0.1f};
    if (!IsBgColiEnable() || riding) return 0;
    if (!ProbeWalls(kNodes, kRadii, 4)) return 0;
    KfVectorQXGL n;
    float push;
    const int result = TakeWallNormal(&n, &push);
    // Ground-like normals never move the zombie.
    if (n.y >= 0.5f) return result;
    basePos.x += push * n.x;
    if (n.y < 0.0f && wallHit) basePos.y += push * n.y;
    basePos.z += push * n.z;
    return result;
}
