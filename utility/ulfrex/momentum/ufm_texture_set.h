// The texture-set command: one texture of the leaf's list and one of its surfaces, chosen
// once (at random up to a largest number if the data asks) and handed to the node each frame.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmTextureSetParam {
    uint32_t texture;  // or the largest one when random
    uint32_t randomTexture;
    uint32_t surface;
    uint32_t randomSurface;
};
static_assert(sizeof(_ufmTextureSetParam) == 16, "texture set block");

class _ufmTextureSet : public _ufkMomBase {
public:
    _ufmTextureSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ControlCallback(int texture, int surface) override;
    static unsigned GetId() { return 256; }

    void _GetTexture();
    void _SetTexture();
    int _GetTextureCount() const { return static_cast<int>(GetLeafTextureCount()); }

    RykEssenceBase* m_pTexture;
    int32_t m_textureNum;
    int32_t m_surfaceNum;
    int32_t m_texture;
    int32_t m_surface;

private:
    const _ufmTextureSetParam* m_pBlock;
};
