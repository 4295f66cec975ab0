// The boss framework's flat functions, neutral until the boss manager is built.
#include "game/bosses/common/boss_services.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/effects/avp_diamante.h"

CBossMgr* pBossMgr = nullptr;

CBossMgr::CBossMgr(MlTask* parent)
    : MlTask(parent), m_stageType(-1), m_pController(nullptr), m_pDiamante(), m_bossStageEnd(0) {
    pBossMgr = this;
}

CBossMgr::~CBossMgr() {
    if (pBossMgr == this) pBossMgr = nullptr;
    InitDiamante();
}

void CBossMgr::GetBossStageParam(int, void*) {}

void CBossMgr::InitDiamante() {
    for (CAvpDiamante*& d : m_pDiamante) {
        delete d;
        d = nullptr;
    }
}

CAvpDiamante* BossMgr_GetDiamantePtr(int slot) {
    return pBossMgr && slot >= 0 && slot < kBossDiamanteSlots ? pBossMgr->m_pDiamante[slot] : nullptr;
}

MlTask* new_BossMgr(MlTask*) { return nullptr; }
int BossMgr_GetBossStageState() { return pBossMgr ? pBossMgr->GetBossStageState() : 0; }
void BossMgr_StartBossStage(int) {}
void BossMgr_ReqNextBlock() {}
void BossMgr_FinishBossStage() {}
void BossMgr_SetBossStageParam(int, void*) {}
int BossMgr_GetBossStage() { return pBossMgr ? pBossMgr->GetBossStage() : -1; }
void BossMgr_GetBossStageParam(int id, void* out) {
    if (pBossMgr) pBossMgr->GetBossStageParam(id, out);
}
int BossMgr_IsBossStageEnd() { return pBossMgr ? pBossMgr->IsBossStageEnd() : 1; }
void BossMgr_BossStageEnd() {
    if (pBossMgr) pBossMgr->BossStageEnd();
}
void GetElevatorMatrix(KfMatrixQXGL* m) { KfUnitMatrix(m); }
int BossMgr_CanBossCatchCancel() { return 0; }
KfVectorQXGL CST1BOSSAIMgr_GetMouthPos() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
