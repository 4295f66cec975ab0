// The boss framework's flat functions, neutral until the boss manager is built.
#include "game/bosses/common/boss_services.h"

#include "framework/kf_vorn/kf_matrix.h"

MlTask* new_BossMgr(MlTask*) { return nullptr; }
int BossMgr_GetBossStageState() { return 0; }
void BossMgr_StartBossStage(int) {}
void BossMgr_ReqNextBlock() {}
void BossMgr_FinishBossStage() {}
void BossMgr_SetBossStageParam(int, void*) {}
int BossMgr_IsBossStageEnd() { return 1; }
void GetElevatorMatrix(KfMatrixQXGL* m) { KfUnitMatrix(m); }
int BossMgr_CanBossCatchCancel() { return 0; }
KfVectorQXGL CST1BOSSAIMgr_GetMouthPos() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
