// The boss manager: the game manager's task that runs the boss part of a stage. It owns at most
// one boss-stage controller (a child task) and five effect data sets the boss, its effect plays
// and the controller share; the event script starts, advances and finishes boss stages through
// its flat functions, which bosses, players, effects and the elevator ask too. The boss itself
// lives in the enemy manager's boss slot.
#pragma once

#include "game/core/upper_links.h"

#include "framework/task/ml_task.h"

struct KfMatrixQXGL;
struct KfVectorQXGL;
class CAvpDiamante;
class CBossStageBase;

constexpr int kBossDiamanteSlots = 5;
// The loop id every answer gives without a controller.
constexpr int kBossLoopIdFirst = 320, kBossLoopIdSecond = 321;
// Holders taken out of their slots in one frame, kept until the frame has ended.
constexpr int kBossRetiredHolders = 32;

// Stage types of StartBossStage (the event script passes its stage number).
enum {
    kBossStageSt1 = 0,
    kBossStageSt2 = 1,
    kBossStageSt3 = 2,
    kBossStageSt4 = 3,
    kBossStageSt5 = 4,
    kBossStageSt6 = 5,
    kBossStageSt2Again = 6,
};

class CBossMgr : public MlTask {
public:
    explicit CBossMgr(MlTask* parent);
    // Clears the pointer first, then kills the controller and frees every holder.
    ~CBossMgr() override;

    // Frees the holders the last frame took out of their slots: its clean-up has run, so no
    // play or trunk of that frame still reads them.
    void Pre() override;

    // Kills the running controller, stores the type and creates the type's controller (none
    // for an unknown type).
    void StartBossStage(int type);
    // Kills the running controller; the type stays.
    void FinishBossStage();
    // 0 without a controller.
    int IsBossStageEnd() const;
    int GetBossStageState() const;
    int GetCurrentLoopID() const;
    void BossStageEnd();
    void ReqNextBlock();
    void BossAttackEnd();
    void BossAttackCancel();
    void BossCatchCancel();
    int CanBossAttackCancel();
    int CanBossCatchCancel();
    // Nothing without a controller: `out` is left as it is.
    void GetBossStageParam(int id, void* out);
    void SetBossStageParam(int id, void* in);
    // The stage type last started; -1 before the first.
    int GetBossStage() const { return m_stageType; }
    // Slot 0..4 gets a new holder loaded from (bank, data entry) and (bank, resource entry);
    // other slots are refused with one line. The holder it replaces is freed after the frame.
    void SetDiamante(int slot, int bank, int dataEntry, int resourceEntry);
    // Empties every slot; the holders are freed after the frame.
    void InitDiamante();
    // A controller's destructor: forgets it, and empties the slots unless a newer controller
    // has taken its place (the slots then hold the newer one's data).
    void ControllerGone(CBossStageBase* controller);

    int m_stageType;
    CBossStageBase* m_pController;                // a child task; null when none runs
    CAvpDiamante* m_pDiamante[kBossDiamanteSlots];  // owned
    CAvpDiamante* m_pRetired[kBossRetiredHolders];  // owned; freed in the next Pre
    int m_retiredCount;

private:
    // Takes the holder out of its slot (nulled) into the retired list.
    void Retire(CAvpDiamante*& holder);
    void FreeRetired();
};

extern CBossMgr* pBossMgr;

// The holder of slot 0 to 4, null when empty, for any other slot or without a manager.
CAvpDiamante* BossMgr_GetDiamantePtr(int slot);

MlTask* new_BossMgr(MlTask* parent);
void BossMgr_StartBossStage(int type);
void BossMgr_FinishBossStage();
// The running controller's end flag; 0 without a manager or a controller.
int BossMgr_IsBossStageEnd();
int BossMgr_GetCurrentLoopID();
void BossMgr_BossStageEnd();
void BossMgr_ReqNextBlock();
void BossMgr_BossAttackEnd();
void BossMgr_BossAttackCancel();
void BossMgr_BossCatchCancel();
int BossMgr_CanBossAttackCancel();
// Whether the running boss lets the player struggle out of its catch now; 0 without a boss.
int BossMgr_CanBossCatchCancel();
// The running controller's parameter `id` into `out`; nothing without a manager or controller.
void BossMgr_GetBossStageParam(int id, void* out);
void BossMgr_SetBossStageParam(int id, void* in);
// The stage type last started, -1 without a manager.
int BossMgr_GetBossStage();
void BossMgr_InitDiamante();

// The stage-1 boss's mouth; (0, 0, 0, 1) without the boss.
KfVectorQXGL CST1BOSSAIMgr_GetMouthPos();
