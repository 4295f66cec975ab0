// The texture pattern animation: sprite-sheet cells shown one after another, each entry with
// its own texture, surface, grid and cell, and its duration.
#pragma once

#include "utility/ulfrex/momentum/ufm_timed_list_animation.h"

struct _ufmTexturePatternEntry {
    float duration;
    uint32_t texture;
    uint32_t surface;
    int32_t columns;
    int32_t rows;  // 0: as many as the columns
    int32_t cell;
};
static_assert(sizeof(_ufmTexturePatternEntry) == 24, "texture pattern entry");

class _ufmTexturePatternAnimation : public _ufmTimedListAnimation {
public:
    _ufmTexturePatternAnimation(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    static unsigned GetId() { return 251; }

    float m_rect[4];  // u-min, v-min, u-max, v-max

protected:
    bool _SetParam() override;
    void AfterCall() override;
};
