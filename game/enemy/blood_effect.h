// Enemy effects: the effect manager, parent of the effect players that stand at a matrix, and
// the blood splash a hit leaves in one of the enemy manager's 30 blood slots, playing one trunk
// of the players' shot-effect set along the shot and at least 30 from the camera.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_pool.h"
#include "framework/task/ml_task.h"

class CAvpDiamante;
class CEffectPlayer;
class CEnemyBase;
class CTrunk;
class UfkTrunk;

// Blood levels with a splash: 0 .. 14.
constexpr int kBloodLevels = 15;
// The shot-effect trunk of each blood level.
extern const int DiamanteBloodDataTable[kBloodLevels];
// A splash is kept at least this far from the camera.
constexpr float kBloodCameraClearance = 30.0f;

class CEnemyEffectMgr : public MlTask {
public:
    explicit CEnemyEffectMgr(MlTask* parent);
    ~CEnemyEffectMgr() override;

    // An effect player under this manager playing `trunk` of the enemy manager's effect set
    // `set` at `matrix`.
    CEffectPlayer* CreateEffect(int set, int trunk, KfMatrixQXGL* matrix, int flags);
    // An effect player under the enemy, given its motion controller and display model to follow
    // (of the set in slot `set`, or of `holder`); it dies with the enemy.
    CEffectPlayer* CreateCoordinateEffect(CEnemyBase* enemy, int set, int trunk, KfMatrixQXGL* matrix, int flags);
    CEffectPlayer* CreateCoordinateEffect(CEnemyBase* enemy, CAvpDiamante* holder, int trunk, KfMatrixQXGL* matrix,
                                          int flags);
};

extern CEnemyEffectMgr* pEnemyEffectMgr;
MlTask* new_EnemyEffectMgr(MlTask* parent);
// Kills every effect player under the effect manager.
void EnemyEffectMgr_CleanUpAllEffects();

class CBloodEffect : public MlTask {
public:
    // Takes the slot; level is the blood level (trunk row) of the splash. A level outside
    // 0..14 or no shot-effect set starts no trunk.
    CBloodEffect(MlTask* parent, CBloodEffect** slot, int level, const KfVectorQXGL* position,
                 const KfVectorQXGL* direction, float scale);
    ~CBloodEffect() override;
    // From a pool of two per blood slot (the splash in it and one that left it this frame and
    // awaits clean-up); a full pool makes no splash and the `new` gives null.
    ML_POOLED_CLASS;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    // Frees the slot, then Kill.
    void Vanish();

    CBloodEffect** m_ppSlot;
    KfMatrixQXGL m_Matrix;
    int m_Started;
    CTrunk* m_pTrunk;
};
