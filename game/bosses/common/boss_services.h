// What the game frame calls of the boss framework: its flat functions, neutral while the boss
// manager is not built (no boss stage runs).
#pragma once

struct KfMatrixQXGL;
class MlTask;

MlTask* new_BossMgr(MlTask* parent);
// The running boss-stage block's id, 0 when no boss stage runs.
int BossMgr_GetBossStageState();
void BossMgr_StartBossStage(int stage);
void BossMgr_ReqNextBlock();
void BossMgr_FinishBossStage();
void BossMgr_SetBossStageParam(int id, void* param);
int BossMgr_IsBossStageEnd();
// The boss stage's elevator matrix while the elevator exists, else the unit matrix.
void GetElevatorMatrix(KfMatrixQXGL* m);
