// The effect player.
#include "game/effects/effect_player.h"

#include "game/core/pause_mgr.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"

// Sparks, dust and dead effects of a screenful of enemies, and the players that ride on them.
ML_POOLED_DEFINE(CEffectPlayer, 256, true)

CEffectPlayer::CEffectPlayer(MlTask* parent, int set, int trunk, KfMatrixQXGL* matrix, int flags)
    : CEffectPlayer(parent, EnemyMgr_GetDiamante(set), trunk, matrix, nullptr, nullptr, flags) {}

CEffectPlayer::CEffectPlayer(MlTask* parent, int set, int trunk, KfMatrixQXGL* matrix, CMotionUnion* controller,
                             QbObject3D* model, int flags)
    : CEffectPlayer(parent, EnemyMgr_GetDiamante(set), trunk, matrix, controller, model, flags) {}

CEffectPlayer::CEffectPlayer(MlTask* parent, CAvpDiamante* holder, int trunk, KfMatrixQXGL* matrix,
                             CMotionUnion* controller, QbObject3D* model, int flags)
    : MlTask(parent) {
    Start(holder, trunk, matrix, controller, model, flags);
}

CEffectPlayer::~CEffectPlayer() { ClearHandle(); }

void CEffectPlayer::SetHandle(CEffectPlayer** handle) {
    m_ppHandle = handle;
    if (handle) *handle = this;
}

void CEffectPlayer::ClearHandle() {
    if (m_ppHandle && *m_ppHandle == this) *m_ppHandle = nullptr;
    m_ppHandle = nullptr;
}

void CEffectPlayer::MainOut() {
    if (g_CPauseMgr.IsPause()) return;
    // Following a model, the base is the enemy's draw matrix; otherwise Execute keeps its own.
    const KfMatrixQXGL* base = nullptr;
    if (m_FollowModel)
        if (CEnemyBase* enemy = dynamic_cast<CEnemyBase*>(m_parent)) base = &enemy->drawMatrix;
    Execute(base);
    if (!m_Started) {
        Kill();
        return;
    }
    PostExecute();
}

void CEffectPlayer::Draw() { CEffectElement::Draw(); }

void CEffectPlayer::Kill() {
    Exit();
    ClearHandle();
    MlTask::Kill();
}
