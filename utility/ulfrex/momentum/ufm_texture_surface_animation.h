// The texture surface animation: (texture, surface) pairs of the leaf's textures shown one
// after another, each for the duration its entry gives.
#pragma once

#include "utility/ulfrex/momentum/ufm_timed_list_animation.h"

struct _ufmTextureSurfaceEntry {
    float duration;
    uint32_t texture;
    uint32_t surface;
};
static_assert(sizeof(_ufmTextureSurfaceEntry) == 12, "texture surface entry");

class _ufmTextureSurfaceAnimation : public _ufmTimedListAnimation {
public:
    _ufmTextureSurfaceAnimation(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    static unsigned GetId() { return 250; }

protected:
    bool _SetParam() override;
};
