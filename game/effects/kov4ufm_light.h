// The game's light commands: a parallel light of light scene 4 set from the effect node, or a
// forced-light scene node that lights the models drawn after it with light scene 2; the
// ambient colour of light scene 4 and of the current scene environment; and four light kinds
// that are registered yet make no object, so that a leaf listing one does nothing.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_spangle.h"
#include "utility/ulfrex/ufk_mombase.h"

// A scene node drawn by the sort manager beside the models at its place: it loads light scene
// 2's ambient and first parallel light into QX light 0 for what is drawn after it.
class RykSpangleForceLight : public RykSpangleBase {
public:
    static constexpr int32_t kOpaque = 4, kTranslucent = 8;

    RykSpangleForceLight();

    int AttachResource(RykEssenceBase*) override { return 0; }
    using RykSpangleBase::GetDistanceToCamera;
    // A hair nearer than the models at its place in the opaque pass (drawn front to back), a hair
    // farther in the translucent one (back to front): either way it sorts just before them.
    float GetDistanceToCamera(RykCamera* camera) override;
    float GetZDistanceToCamera(RykCamera* camera) override;
    void ServerExec() override {}
    void ServerDraw(unsigned char pass) override;

    // The pass word, mirrored in the render class.
    void SetPass(int32_t pass);

    int32_t m_pass;
};

struct _kov4ufmParallelLightDirectParam {
    int32_t mode;  // 0 to 3: a light slot of scene 4; 98 and up: the forced-light node (99 translucent)
    float unused;
};
static_assert(sizeof(_kov4ufmParallelLightDirectParam) == 8, "parallel light block");

class _kov4ufmParallelLightDirect : public _ufkMomBase {
public:
    static constexpr int32_t kForceLightMode = 98, kTranslucentMode = 99;

    _kov4ufmParallelLightDirect(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_kov4ufmParallelLightDirect() override;

    void ExecCalling1st(RyMatrix*, float) override {}
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    // Kept, and read by nothing.
    void SetExternControlParam(unsigned index, float value) override;
    void ClearExternControlParam() override { m_extern = -1.0f; }
    static unsigned GetId() { return 371; }

    float m_extern;
    RykSpangleForceLight* m_pNode;  // owned; made on the first frame that needs it

private:
    const _kov4ufmParallelLightDirectParam* m_pBlock;
};

struct _kov4ufmAmbientLightDirectParam {
    int32_t source;  // non-zero: the leaf node's colour; 0: the colour below with alpha 0
    float color[3];
};
static_assert(sizeof(_kov4ufmAmbientLightDirectParam) == 16, "ambient light block");

class _kov4ufmAmbientLightDirect : public _ufkMomBase {
public:
    _kov4ufmAmbientLightDirect(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    // Eases light scene 4's ambient to the colour over 60 frames, once.
    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 372; }

private:
    // The colour of this frame into the current environment; false when there is none to take.
    bool SetEnvAmbient(RyColorReal* color) const;
    const _kov4ufmAmbientLightDirectParam* m_pBlock;
};

// Registered under their kinds with a factory that makes nothing.
template <unsigned Kind>
class _kov4LightNoObject {
public:
    static _ufkMomBase* SetUp(_ufkTrunkStatus*, _ufkBranchStatus*, _ufkLeafStatus*) { return nullptr; }
    static unsigned GetId() { return Kind; }
};
using _kov4lightset = _kov4LightNoObject<350>;
using _kov4lightvector = _kov4LightNoObject<351>;
using _kov4lightcolor = _kov4LightNoObject<352>;
using _kov4lightrange = _kov4LightNoObject<353>;
