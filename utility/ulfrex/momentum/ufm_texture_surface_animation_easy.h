// The easy surface run: every surface of the leaf's textures from a start texture and surface
// to an end texture and surface, one after another at a fixed number of frames a surface, once
// or in a loop.
#pragma once

#include "utility/ulfrex/momentum/ufm_timed_list_animation.h"

struct _ufmTextureSurfaceAnimationEasyParam {
    float framesPerSurface;  // at least 0.0001
    int32_t startTexture;
    int32_t startSurface;
    int32_t endTexture;
    int32_t endSurface;
    uint32_t loop;
    uint32_t startMode;  // 1: a random texture and surface first
};
static_assert(sizeof(_ufmTextureSurfaceAnimationEasyParam) == 28, "surface run block");

class _ufmTextureSurfaceAnimationEasy : public _ufkMomBase {
public:
    _ufmTextureSurfaceAnimationEasy(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 253; }

    void SetAnimationParam();
    // The current texture's essence and surface count.
    void _getTexture();
    int _getTextureCount() const { return static_cast<int>(GetLeafTextureCount()); }

    int32_t m_textureNum;
    RykEssenceBase* m_pTexture;
    int32_t m_texture;
    int32_t m_surfaceNum;
    int32_t m_surface;
    float m_remaining;

private:
    const _ufmTextureSurfaceAnimationEasyParam* m_pBlock;
};
