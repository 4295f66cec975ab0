// An effect player: a task carrying one effect element (its base, so that the element's state
// is the player's) on a set of the enemy manager or a given holder, at a base matrix and,
// given a motion controller and a model, on the model's nodes. It runs the trunk (exec and
// post-exec) in its MainOut, draws it into the game scene and kills itself once the element
// has exited. An owner may keep it through a handle that the player clears when it dies.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_pool.h"
#include "framework/task/ml_task.h"
#include "game/effects/effect_element.h"

class CAvpDiamante;
class CMotionUnion;
class QbObject3D;

class CEffectPlayer : public MlTask, public CEffectElement {
public:
    // On the enemy manager's effect set `set`, following nothing.
    CEffectPlayer(MlTask* parent, int set, int trunk, KfMatrixQXGL* matrix, int flags);
    // On that set, following the model through the controller.
    CEffectPlayer(MlTask* parent, int set, int trunk, KfMatrixQXGL* matrix, CMotionUnion* controller,
                  QbObject3D* model, int flags);
    CEffectPlayer(MlTask* parent, CAvpDiamante* holder, int trunk, KfMatrixQXGL* matrix, CMotionUnion* controller,
                  QbObject3D* model, int flags);
    ~CEffectPlayer() override;
    // From a pool; past it from the heap, as many as the enemies ask for.
    ML_POOLED_CLASS;

    void Main() override {}
    // Nothing while paused. A player following a model takes its parent enemy's draw matrix.
    void MainOut() override;
    void Draw() override;
    void Kill() override;

    // `*handle` holds this player until it is killed or deleted, when the player clears it; an
    // owner that goes first hands null.
    void SetHandle(CEffectPlayer** handle);

private:
    void ClearHandle();
    CEffectPlayer** m_ppHandle = nullptr;
};
