// An effect player: a task that plays one trunk of an effect data set at a base matrix, runs it
// (exec and post-exec) in its MainOut, draws it into the game scene and kills itself once the
// trunk has ended. Option flags: 0x1 ground (base height 0.05), 0x2 light scene 2 instead of 4,
// 0x4 fade out over 60 frames. Players that follow a model keep the controller and model they
// were given; the following itself comes with the effect elements.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"

class CAvpDiamante;
class CMotionUnion;
class CTrunk;
class QbObject3D;

constexpr int kEffectGround = 0x1, kEffectLightScene2 = 0x2, kEffectFadeOut = 0x4;

class CEffectPlayer : public MlTask {
public:
    // On the enemy manager's effect set `set`.
    CEffectPlayer(MlTask* parent, int set, int trunk, KfMatrixQXGL* matrix, int flags);
    CEffectPlayer(MlTask* parent, int set, int trunk, KfMatrixQXGL* matrix, CMotionUnion* controller,
                  QbObject3D* model, int flags);
    CEffectPlayer(MlTask* parent, CAvpDiamante* holder, int trunk, KfMatrixQXGL* matrix, CMotionUnion* controller,
                  QbObject3D* model, int flags);
    ~CEffectPlayer() override;

    void MainOut() override;
    void Draw() override;
    void Kill() override;

    // 1 when started; 0 (and nothing plays) without a holder, its data or a trunk that starts.
    int Start(CAvpDiamante* holder, int trunk, KfMatrixQXGL* matrix, CMotionUnion* controller, QbObject3D* model,
              int flags);
    void Exit();

    CTrunk* m_pTrunk;
    KfMatrixQXGL m_Matrix;
    CMotionUnion* m_pController;
    QbObject3D* m_pModel;
    int m_Started;
    int m_Trunk;
    int m_Flags;
    float m_FadeTime;
};
