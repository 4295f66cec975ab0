// What the players, the camera and the projectiles ask of the enemy manager: its flat
// functions, neutral while the manager is not built (counts -1, the lynch count 0, no nearest
// enemy, no projectile slot).
#pragma once

struct KfVectorQXGL;
class CEnemyBase;
class CMissile;

constexpr float kEnemyNoDistance = 100000000.0f;

float EnemyMgr_GetThrowingEnemyFrameNo();
float EnemyMgr_GetDistanceNearestZako(unsigned withBoss);
int EnemyMgr_GetLynchEnemyCenter(KfVectorQXGL* out);
int EnemyMgr_GetPushDownAttackEnemyCenter(KfVectorQXGL* out);
int EnemyMgr_GetPushDownFirstEnemyPosition(KfVectorQXGL* out);
int EnemyMgr_GetNumAttack();
int EnemyMgr_GetNumJump();
int EnemyMgr_GetNumCatched();
int EnemyMgr_GetNumPushDown();
int EnemyMgr_GetNumPushDownAttack();
int EnemyMgr_GetNumLynch();
int EnemyMgr_IsThrowing();
int EnemyMgr_IsCatchEnd();
void EnemyMgr_PushDownEnd(int failed);
void EnemyMgr_ReleaseCatched();
int EnemyMgr_SetUpMissile(CMissile* missile);
int EnemyMgr_ReleaseMissile(int slot);
int EnemyMgr_GetNumMissileCnt();
int EnemyMgr_KillMissileAll();
void EnemyMgr_BeforeShutterMoveEnable();
void EnemyMgr_BeforeShutterMoveDisable();
void EnemyMgr_BeforeShutterAllVanish();
void EnemyMgr_OpenedShutterAllVanish();
int EnemyMgr_CancelDirectCatch(CEnemyBase* enemy);
int EnemyMgr_ThrowingCancel(CEnemyBase* enemy);
int EnemyMgr_IsBeforeShutterMoveOK();
int EnemyMgr_IsAttackLock();
// The enemy texture level-of-detail bias around a figure's draw: 1 on, 0 off.
void EnemyMgr_SetEnemyTextureLODBias(unsigned on);
