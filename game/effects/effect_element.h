// An effect element: one trunk of an effect data set following a matrix, as players, enemies
// and projectiles hold them. The least its users ask for; node-following elements (a motion
// controller and model given) belong to the effect player.
#pragma once

#include "framework/kf_vorn/kf_types.h"

class CAvpDiamante;
class CMotionUnion;
class CTrunk;
class QbObject3D;

class CEffectElement {
public:
    CEffectElement() = default;
    ~CEffectElement() { Exit(); }
    CEffectElement(const CEffectElement&) = delete;
    CEffectElement& operator=(const CEffectElement&) = delete;

    // 1 when trunk `trunk` of the set started; the element then follows `follow`.
    int Start(const CAvpDiamante* set, int trunk, const KfMatrixQXGL* follow, CMotionUnion* motion, QbObject3D* model,
              unsigned flags);
    // Copies the matrix into the trunk and advances it by the frame step.
    void Execute(const KfMatrixQXGL* matrix);
    void PostExecute();
    // Records the trunk's draw in the game scene, only while started, enabled and visible.
    void Draw();
    // Deletes the trunk; the element is stopped.
    void Exit();
    // Colour multiplier 1 + value on the trunk.
    void SetFade(float value);

    CTrunk* m_pTrunk = nullptr;
    int m_Started = 0;
    int m_Enable = 0;
    int m_Visible = 0;
    unsigned m_Flags = 0;
    const KfMatrixQXGL* m_pFollow = nullptr;
};
