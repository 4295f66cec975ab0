// The texture list animation: the leaf's textures shown one after another, each for the
// duration its entry gives.
#pragma once

#include "utility/ulfrex/momentum/ufm_timed_list_animation.h"

struct _ufmTextureListEntry {
    float duration;
    uint32_t texture;
};
static_assert(sizeof(_ufmTextureListEntry) == 8, "texture list entry");

class _ufmTextureListAnimation : public _ufmTimedListAnimation {
public:
    _ufmTextureListAnimation(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    static unsigned GetId() { return 255; }

protected:
    bool _SetParam() override;
};
