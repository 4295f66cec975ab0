// The game's two screen-texture quads on the screen texture's code: one rectangle anchored in
// screen percentages with a size in pixels, and four keyed vertices in percent of a reference
// size (the screen, or the game's resolution row).
#pragma once

#include <cstdint>

#include "utility/ulfrex/momentum/ufm_tex_screen.h"

// The anchored rectangle's key: anchors in percent, a size in pixels scaled in percent, colours
// alpha, red, green, blue (0 to 255).
struct _ufmTexScreen2Key {
    float anchorStart[2];
    int32_t size[2];
    float scale[2];
    float anchorEnd[2];
    int32_t positionFrames[2];
    float color[2][4];
    int32_t colorFrames[2];
};
static_assert(sizeof(_ufmTexScreen2Key) == 80, "anchored key");

struct _ufmTexScreen2Param {
    _ufmTexScreenHead h;
    uint32_t key;  // a key chain
    int32_t colorSource;
};
static_assert(sizeof(_ufmTexScreen2Param) == 64, "anchored block");

class _ufmTexScreen_2 : public _ufmTexScreen {
public:
    _ufmTexScreen_2(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    void ExecCalling1st(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 5021; }

private:
    const _ufmTexScreen2Param* m_pBlock2;
    const _ufmTexScreen2Key* m_pKey;
};

class _ufmTexScreenP : public _ufmTexScreen {
public:
    using _ufmTexScreen::_ufmTexScreen;
    void ExecCalling1st(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 5022; }
};
