// The helpers the carrying and throwing ZN types share.
#include "game/enemies/zn/internal/zn_shared.h"

#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "qxlib/Math/qxmath.h"

namespace zn {

// The draw matrix stands on the left, so drawMatrix must already be this frame's or the node lags
// behind the body.
void NodeWorldMatrix(CEnemyBase* e, int node, KfMatrixQXGL* out) {
    KfMatrixQXGL n;
    e->CMotionUnion::GetNodeMatrix(n, node);
    qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(out), reinterpret_cast<const QXS_MATRIX*>(&e->drawMatrix),
                     reinterpret_cast<const QXS_MATRIX*>(&n));
}

KfVectorQXGL CameraPoint() {
    KfVectorQXGL c = {0.0f, 0.0f, 0.0f, 1.0f};
    CamCtrlMgr_GetCamPosition(&c);
    c.w = 1.0f;
    return c;
}

// Starts from the camera's point, which is therefore the answer when there is no player manager.
KfVectorQXGL PlayerPoint(int player, float scale) {
    KfVectorQXGL p = CameraPoint();
    if (pPlayerMgr) pPlayerMgr->GetPlayerPosition(&p, player, scale, 0);
    p.w = 1.0f;
    return p;
}

// Target 2 means the nearer player: lengths 30 and 20 give player 1, and a tie gives player 0, as
// does a target other than 1 or 2.
int ChooseTarget(int target, float length0, float length1) {
    if (target == 1) return 1;
    if (target == 2) return length1 < length0 ? 1 : 0;
    return 0;
}

bool PlayerBusy() {
    return EnemyMgr_GetNumPushDownAttack() > 0 || EnemyMgr_GetNumLynch() > 0 || EnemyMgr_GetNumCatched() > 0;
}

}  // namespace zn
