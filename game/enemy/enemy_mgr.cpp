// The enemy manager's flat functions, neutral until the manager exists.
#include "game/enemy/enemy_mgr.h"

float EnemyMgr_GetThrowingEnemyFrameNo() { return 0.0f; }
float EnemyMgr_GetDistanceNearestZako(unsigned) { return kEnemyNoDistance; }
int EnemyMgr_GetLynchEnemyCenter(KfVectorQXGL*) { return 0; }
int EnemyMgr_GetPushDownAttackEnemyCenter(KfVectorQXGL*) { return 0; }
int EnemyMgr_GetPushDownFirstEnemyPosition(KfVectorQXGL*) { return 0; }
int EnemyMgr_GetNumAttack() { return -1; }
int EnemyMgr_GetNumJump() { return -1; }
int EnemyMgr_GetNumCatched() { return -1; }
int EnemyMgr_GetNumPushDown() { return -1; }
int EnemyMgr_GetNumPushDownAttack() { return -1; }
int EnemyMgr_GetNumLynch() { return 0; }
int EnemyMgr_IsThrowing() { return 0; }
int EnemyMgr_IsCatchEnd() { return 0; }
void EnemyMgr_PushDownEnd(int) {}
void EnemyMgr_ReleaseCatched() {}
int EnemyMgr_SetUpMissile(CMissile*) { return -1; }
int EnemyMgr_ReleaseMissile(int) { return 0; }
int EnemyMgr_GetNumMissileCnt() { return -1; }
int EnemyMgr_KillMissileAll() { return 0; }
void EnemyMgr_BeforeShutterMoveEnable() {}
void EnemyMgr_BeforeShutterMoveDisable() {}
void EnemyMgr_BeforeShutterAllVanish() {}
void EnemyMgr_OpenedShutterAllVanish() {}
int EnemyMgr_CancelDirectCatch(CEnemyBase*) { return 0; }
int EnemyMgr_ThrowingCancel(CEnemyBase*) { return 0; }
int EnemyMgr_IsBeforeShutterMoveOK() { return 1; }
int EnemyMgr_IsAttackLock() { return 0; }
void EnemyMgr_SetEnemyTextureLODBias(unsigned) {}
