// The boss manager, its stage table and its flat functions.
#include "game/bosses/common/boss_services.h"

#include <new>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_error.h"
#include "game/bosses/common/boss_stage_base.h"
#include "game/bosses/common/boss_stage_st1a.h"
#include "game/bosses/common/boss_stage_st2.h"
#include "game/bosses/common/boss_stage_st3.h"
#include "game/bosses/stage4to6/boss_stage_st4to6.h"
#include "game/core/game_math.h"
#include "game/effects/avp_diamante.h"

// Routes boss-stage calls through one manager to the stage controller it currently runs. The flat
// functions forward to this pointer and the manager forwards to m_pController; with either one
// missing, requests do nothing to a controller and questions get a fixed answer. Starting a stage
// kills the old controller before the new one is made. Effect data holders normally leave their
// slots through a retired list that the next Pre frees, so a frame can go on reading a holder
// replaced during it.
CBossMgr* pBossMgr = nullptr;

namespace {

CBossStageBase* NewController(int type, MlTask* parent) {
    // A null result can mean an unlisted type or no memory; StartBossStage rules out the first
    // with Known, so its message speaks of memory alone.
    switch (type) {
    case kBossStageSt1: return new (std::nothrow) CBossStage_St1a(parent);
    case kBossStageSt2:
    case kBossStageSt2Again: return new (std::nothrow) CBossStage_St2(parent);
    case kBossStageSt3: return new (std::nothrow) CBossStage_St3(parent);
    case kBossStageSt4: return new (std::nothrow) CBossStage_St4(parent);
    case kBossStageSt5: return new (std::nothrow) CBossStage_St5(parent);
    case kBossStageSt6: return BossStage6_Create(parent);
    default: return nullptr;
    }
}

bool Known(int type) { return type >= kBossStageSt1 && type <= kBossStageSt2Again; }

}  // namespace

CBossMgr::CBossMgr(MlTask* parent)
    : MlTask(parent), m_stageType(-1), m_pController(nullptr), m_pDiamante(), m_pRetired(), m_retiredCount(0) {
    pBossMgr = this;
}

CBossMgr::~CBossMgr() {
    // The flat functions go inert first: the controller's and the holders' ends ask them.
    if (pBossMgr == this) pBossMgr = nullptr;
    // With the pointer cleared, the controller's destructor skips ControllerGone and leaves the
    // slots to the loop below.
    if (m_pController) m_pController->Kill();
    m_pController = nullptr;
    // Deleted outright rather than retired, because no later Pre of this manager would come to
    // free them.
    for (CAvpDiamante*& d : m_pDiamante) {
        delete d;
        d = nullptr;
    }
    FreeRetired();
}

void CBossMgr::Pre() { FreeRetired(); }

void CBossMgr::StartBossStage(int type) {
    if (m_pController) m_pController->Kill();
    m_pController = nullptr;
    // Stored before the check, so GetBossStage reports an unknown type too: type 9 leaves 9 here
    // and no controller.
    m_stageType = type;
    if (!Known(type)) return;
    m_pController = NewController(type, this);
    if (!m_pController) ZvErrorPrint("[CBossMgr::StartBossStage] no memory for the controller of boss stage %d", type);
}

void CBossMgr::FinishBossStage() {
    if (m_pController) m_pController->Kill();
    m_pController = nullptr;
}

int CBossMgr::IsBossStageEnd() const { return m_pController ? m_pController->m_bEnd : 0; }

int CBossMgr::GetBossStageState() const { return m_pController ? m_pController->GetBossStageState() : 0; }

int CBossMgr::GetCurrentLoopID() const { return m_pController ? m_pController->GetCurrentLoopID() : kBossLoopIdFirst; }

void CBossMgr::BossStageEnd() {
    if (!m_pController) return;
    // Ends the stage at once and drops a pending m_bEndReq, which otherwise waits for the
    // controller's next unpaused Post.
    m_pController->m_bEnd = 1;
    m_pController->m_bEndReq = 0;
}

void CBossMgr::ReqNextBlock() {
    if (m_pController) m_pController->m_bNextBlockReq = 1;
}

void CBossMgr::BossAttackEnd() {
    if (m_pController) m_pController->BossAttackEnd();
}

void CBossMgr::BossAttackCancel() {
    if (m_pController) m_pController->BossAttackCancel();
}

void CBossMgr::BossCatchCancel() {
    if (m_pController) m_pController->BossCatchCancel();
}

int CBossMgr::CanBossAttackCancel() { return m_pController ? m_pController->CanBossAttackCancel() : 0; }

int CBossMgr::CanBossCatchCancel() { return m_pController ? m_pController->CanBossCatchCancel() : 0; }

void CBossMgr::GetBossStageParam(int id, void* out) {
    if (m_pController) m_pController->GetBossStageParam(id, out);
}

void CBossMgr::SetBossStageParam(int id, void* in) {
    if (m_pController) m_pController->SetBossStageParam(id, in);
}

void CBossMgr::SetDiamante(int slot, int bank, int dataEntry, int resourceEntry) {
    if (slot < 0 || slot >= kBossDiamanteSlots) {
        ZvErrorPrint("[CBossMgr::SetDiamante] no effect data slot %d (0 to %d)", slot, kBossDiamanteSlots - 1);
        return;
    }
    // The slot is emptied first, so a failed allocation leaves it null and not pointing at a
    // holder about to be freed.
    Retire(m_pDiamante[slot]);
    m_pDiamante[slot] = new (std::nothrow) CAvpDiamante(0);
    if (!m_pDiamante[slot]) {
        ZvErrorPrint("[CBossMgr::SetDiamante] no memory for effect data slot %d", slot);
        return;
    }
    // A load that fails leaves the holder empty: the plays on it show nothing.
    m_pDiamante[slot]->Load(bank, dataEntry, resourceEntry);
}

void CBossMgr::InitDiamante() {
    for (CAvpDiamante*& d : m_pDiamante) Retire(d);
}

void CBossMgr::ControllerGone(CBossStageBase* controller) {
    // If the old controller's destructor runs after StartBossStage has stored a new one, the
    // pointers differ and both the new pointer and the slots are kept.
    if (m_pController == controller) m_pController = nullptr;
    // A newer controller has loaded its own data into the slots by now.
    if (!m_pController) InitDiamante();
}

void CBossMgr::Retire(CAvpDiamante*& holder) {
    if (!holder) return;
    // Empty slots take no entry, so clearing the five slots costs at most five: six full clears
    // use 30 of the 32 places, and a seventh overflows by three, which are deleted at once.
    if (m_retiredCount < kBossRetiredHolders) {
        m_pRetired[m_retiredCount++] = holder;
    } else {
        ZvErrorPrint("[CBossMgr] more than %d effect data sets replaced in one frame: one is freed at once",
                     kBossRetiredHolders);
        delete holder;
    }
    // Nulling through the reference empties the caller's slot, so the same holder cannot be
    // retired from it twice.
    holder = nullptr;
}

void CBossMgr::FreeRetired() {
    for (int i = 0; i < m_retiredCount; ++i) {
        delete m_pRetired[i];
        m_pRetired[i] = nullptr;
    }
    m_retiredCount = 0;
}

MlTask* new_BossMgr(MlTask* parent) { return new CBossMgr(parent); }

void BossMgr_StartBossStage(int type) {
    if (pBossMgr) pBossMgr->StartBossStage(type);
}
void BossMgr_FinishBossStage() {
    if (pBossMgr) pBossMgr->FinishBossStage();
}
int BossMgr_IsBossStageEnd() { return pBossMgr ? pBossMgr->IsBossStageEnd() : 0; }
int BossMgr_GetBossStageState() { return pBossMgr ? pBossMgr->GetBossStageState() : 0; }
// Without a manager the answer is 320, the same as from a manager without a controller, so a
// caller cannot tell the two apart.
int BossMgr_GetCurrentLoopID() { return pBossMgr ? pBossMgr->GetCurrentLoopID() : kBossLoopIdFirst; }
void BossMgr_BossStageEnd() {
    if (pBossMgr) pBossMgr->BossStageEnd();
}
void BossMgr_ReqNextBlock() {
    if (pBossMgr) pBossMgr->ReqNextBlock();
}
void BossMgr_BossAttackEnd() {
    if (pBossMgr) pBossMgr->BossAttackEnd();
}
void BossMgr_BossAttackCancel() {
    if (pBossMgr) pBossMgr->BossAttackCancel();
}
void BossMgr_BossCatchCancel() {
    if (pBossMgr) pBossMgr->BossCatchCancel();
}
int BossMgr_CanBossAttackCancel() { return pBossMgr ? pBossMgr->CanBossAttackCancel() : 0; }
int BossMgr_CanBossCatchCancel() { return pBossMgr ? pBossMgr->CanBossCatchCancel() : 0; }
void BossMgr_GetBossStageParam(int id, void* out) {
    if (pBossMgr) pBossMgr->GetBossStageParam(id, out);
}
void BossMgr_SetBossStageParam(int id, void* in) {
    if (pBossMgr) pBossMgr->SetBossStageParam(id, in);
}
int BossMgr_GetBossStage() { return pBossMgr ? pBossMgr->GetBossStage() : -1; }
void BossMgr_InitDiamante() {
    if (pBossMgr) pBossMgr->InitDiamante();
}
CAvpDiamante* BossMgr_GetDiamantePtr(int slot) {
    // A slot out of range gives null without a message, unlike SetDiamante.
    return pBossMgr && slot >= 0 && slot < kBossDiamanteSlots ? pBossMgr->m_pDiamante[slot] : nullptr;
}

void GetElevatorMatrix(KfMatrixQXGL* m) {
    if (!m) return;
    // The unit matrix goes in first, so the caller gets a usable matrix even with no elevator or
    // no stage-2 controller.
    KfUnitMatrix(m);
    if (!IsElevatorExist()) return;
    if (CBossStage_St2* c = BossMgr_GetSt2Stage()) *m = c->m_mElevator;
}
