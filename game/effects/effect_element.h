// An effect element: one trunk of a loaded effect data holder that a character, projectile or
// effect player carries. It plays at a base matrix and, given a motion controller and a model,
// on the model's nodes (a coordinate object over the controller's current node matrices), with
// option flags for ground placement, light scene, a 60-frame fade-out and the draw attribute.
#pragma once

#include "framework/kf_vorn/kf_types.h"

class CAvpDiamante;
class CMotionUnion;
class CTrunk;
class QbObject3D;
class RykCordinateObject;

// Option flags of Start.
constexpr int kEffectGround = 0x1;        // the base matrix's height becomes 0.05
constexpr int kEffectLightScene2 = 0x2;   // drawn with light scene 2 instead of 4
constexpr int kEffectFadeOut = 0x4;       // the colour falls from 1 to 0 over 60 frames
constexpr int kEffectAttribute128 = 0x8;  // drawn in sort group 128
constexpr int kEffectNoFollow = 0x10;     // a given model's nodes are not followed
constexpr float kEffectFadeFrames = 60.0f;

class CEffectElement {
public:
    CEffectElement() { Init(); }
    ~CEffectElement() { Exit(); }
    CEffectElement(const CEffectElement&) = delete;
    CEffectElement& operator=(const CEffectElement&) = delete;

    // Active, visible, at the identity, nothing started.
    void Init();
    // Starts trunk `trunk` of the holder at `matrix` (the identity when null). 1 when started or
    // already started (a second call changes nothing); 0, the element exited, when the holder
    // has no data, the follow object cannot be made or the kernel refuses the trunk.
    int Start(const CAvpDiamante* holder, int trunk, const KfMatrixQXGL* matrix, CMotionUnion* motion,
              QbObject3D* model, int flags);
    // Follows the nodes, takes `matrix` (when given) as the base, fades, advances the trunk by
    // the frame step; exits once the trunk has ended. Nothing while inactive.
    void Execute(const KfMatrixQXGL* matrix);
    void PostExecute();
    // Records the trunk's draw in the game scene while started, active and visible.
    void Draw();
    // Deletes the trunk and the follow object; the element is no longer started.
    void Exit();
    // Colour multiplier 1 + value on every component, while active.
    void SetFade(float value);

    int m_TrunkNo;
    int m_Flags;
    int m_Enable;   // active: while 0 nothing runs, draws or fades
    int m_Visible;  // while 0 nothing is drawn
    int m_LightScene2;
    int m_NoFollow;
    int m_FollowModel;  // started with a motion controller and a model
    CMotionUnion* m_pMotion;
    RykCordinateObject* m_pCoordinate;  // owned
    QbObject3D* m_pModel;
    int m_Started;
    CTrunk* m_pTrunk;  // owned
    KfMatrixQXGL m_Matrix;  // the base matrix
    int m_FadeOut;
    float m_FadeTime;  // frames, at most 60
    int m_Attribute128;

private:
    // The fade-out's next step on the trunk's colour multiplier.
    void Fade(float step);
};
