// What the game frame and the stage world use of the boss framework: the manager's pointer
// (null outside boss stages) with the five effect data slots the bosses and the arena's
// breakable parts share, and its flat functions, neutral while no boss-stage controller is
// built (no boss stage runs, and the game makes no manager yet).
#pragma once

#include "game/core/upper_links.h"

#include "framework/task/ml_task.h"

struct KfMatrixQXGL;
struct KfVectorQXGL;
class CAvpDiamante;
class CBossStageBase;

constexpr int kBossDiamanteSlots = 5;

class CBossMgr : public MlTask {
public:
    explicit CBossMgr(MlTask* parent);
    // Clears the pointer first, then frees the five slots.
    ~CBossMgr() override;

    // Nothing without a controller: `out` is left as it is.
    void GetBossStageParam(int id, void* out);
    int GetBossStageState() const { return 0; }
    // The stage type last started; -1 before the first.
    int GetBossStage() const { return m_stageType; }
    // The running boss stage's end flag: 0 until it flags its end.
    int IsBossStageEnd() const { return m_bossStageEnd; }
    void BossStageEnd() { m_bossStageEnd = 1; }
    // Deletes every non-empty effect data slot.
    void InitDiamante();

    int m_stageType;
    CBossStageBase* m_pController;
    CAvpDiamante* m_pDiamante[kBossDiamanteSlots];  // owned
    int m_bossStageEnd;
};

extern CBossMgr* pBossMgr;

// The holder of slot 0 to 4, null when empty or without a manager.
CAvpDiamante* BossMgr_GetDiamantePtr(int slot);

MlTask* new_BossMgr(MlTask* parent);
void BossMgr_StartBossStage(int stage);
void BossMgr_ReqNextBlock();
void BossMgr_FinishBossStage();
void BossMgr_SetBossStageParam(int id, void* param);
// The stage type last started, -1 without a manager.
int BossMgr_GetBossStage();
// The running controller's parameter `id` into `out`; nothing without a manager or controller.
void BossMgr_GetBossStageParam(int id, void* out);
// The manager's end flag; 1 without a manager, so that waits on the end pass outside boss stages.
int BossMgr_IsBossStageEnd();
void BossMgr_BossStageEnd();
// Whether the running boss lets the player struggle out of its catch now; 0 without a boss.
int BossMgr_CanBossCatchCancel();

// The stage-1 boss's mouth; (0, 0, 0, 1) without the boss.
KfVectorQXGL CST1BOSSAIMgr_GetMouthPos();
