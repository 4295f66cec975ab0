// The screen quad: a scene node that draws the first texture of a registered list as a quad in
// normalised screen space (the node's matrix places it; the identity fills the screen), in the
// leaf's colour, optionally after copying the screen into that texture and through a registered
// shader program.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_spangle.h"
#include "utility/ulfrex/ufk_mombase.h"

struct _ufmPostEffectParam {
    int32_t key;  // of the texture list
    int32_t unused4, unused8;
    int32_t shaderKey;  // -1: none; else the program registered under it
    int32_t copy;       // non-zero: the screen into the texture first
    int32_t unused20;
    int32_t words[4];
};
static_assert(sizeof(_ufmPostEffectParam) == 40, "screen quad block");

class _ufmPostEffect;

class RykSpanglePostEffect : public RykSpangleBase {
public:
    explicit RykSpanglePostEffect(_ufmPostEffect* owner) : m_pOwner(owner) {}
    int AttachResource(RykEssenceBase*) override { return 0; }
    using RykSpangleBase::GetDistanceToCamera;
    float GetDistanceToCamera(RykCamera* camera) override;
    void ServerDraw(unsigned char pass) override;

    _ufmPostEffect* m_pOwner;
};

class _ufmPostEffect : public _ufkMomBase {
public:
    static constexpr int32_t kNoShader = -1;

    _ufmPostEffect(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmPostEffect() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    // The quad, when the node is drawn: N places it in normalised screen space.
    virtual void DrawSpangleCall(RyMatrix* node);
    static unsigned GetId() { return 810008; }

    RykSpanglePostEffect* m_pNode;
    int32_t m_key;
    int32_t m_shaderKey;
    int32_t m_copy;
    RyColorReal m_color;
    int32_t m_words[4];
    int32_t m_cleared[2];

private:
    const _ufmPostEffectParam* m_pBlock;
};
