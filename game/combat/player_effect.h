// Bullet marks: where a shot struck the background, a decal oriented to the surface and the
// struck material's effect, living 3000 frames in one of the player manager's 128 slots; and
// the trace of a shot that hit nothing, flying on along the shot for 120 frames.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_pool.h"
#include "framework/task/ml_task.h"

class CTrunk;
class QbObject3D;

constexpr int kPlayerEffectKinds = 17;
constexpr int kBulletMarkSlots = 128;
constexpr float kBulletMarkLife = 3000.0f;
constexpr float kBulletTraceLife = 120.0f;

class CPlayerEffect : public MlTask {
public:
    CPlayerEffect(MlTask* parent, CPlayerEffect** slot, int kind, const KfVectorQXGL* position,
                  const KfVectorQXGL* normal);
    ~CPlayerEffect() override;
    // From a pool of two per slot (the mark in it and one that made room this frame and awaits
    // clean-up); a full pool places nothing and the `new` gives null.
    ML_POOLED_CLASS;

    void Main() override;
    void Draw() override;
    void Kill() override;
    void Post() override;
    void Vanish();
    void ReleaseTrunk();

    // The decal's place, for the check that keeps decals from piling up.
    KfVectorQXGL DecalPosition() const;

    CPlayerEffect** slot;
    int kind;
    float life;
    int hasModel = 0;
    KfMatrixQXGL matrix;
    KfMatrixQXGL modelMatrix;
    QbObject3D* model = nullptr;
    int trunkActive = 0;
    CTrunk* trunk = nullptr;
};

// Places a player effect in the first empty of the player manager's slots, or in place of the
// one with the least life left; nothing without the player manager.
CPlayerEffect* PlayerEffectPlace(int kind, const KfVectorQXGL* position, const KfVectorQXGL* normal);
