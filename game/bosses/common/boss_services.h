// What the game frame calls of the boss framework: its flat functions, neutral while the boss
// manager is not built (no boss stage runs).
#pragma once

struct KfMatrixQXGL;
struct KfVectorQXGL;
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
// Whether the running boss lets the player struggle out of its catch now; 0 without a boss.
int BossMgr_CanBossCatchCancel();
// The stage-1 boss's mouth; (0, 0, 0, 1) without the boss.
KfVectorQXGL CST1BOSSAIMgr_GetMouthPos();
