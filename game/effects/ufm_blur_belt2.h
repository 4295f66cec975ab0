// The game's blur belt: the library's belt with its texture laid along edge B by length, so the
// texture keeps its world size however long the belt grows.
#pragma once

#include "utility/ulfrex/momentum/ufm_blur_belt.h"

struct _ufmBlurBelt2Param {
    _ufmBlurBeltParam belt;
    float textureLength;  // world length of edge B a unit of u; 0: u is the length
};
static_assert(sizeof(_ufmBlurBelt2Param) == 152, "blur belt 2 block");

class _ufmBlurBelt2 : public _ufmBlurBelt {
public:
    _ufmBlurBelt2(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    void ExecCalling1st(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 5031; }

    float m_textureLength = 1.0f;

protected:
    void _LayOut() override;
};
