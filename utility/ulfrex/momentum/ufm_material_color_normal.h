// Puts the block's colour on the leaf's node on every frame of its window.
#pragma once

#include "utility/ulfrex/momentum/ufm_constant.h"

class _ufmMaterialColorNormal : public _ufmColorBlock<_ufmMaterialColorNormalParam>,
                                public UfmClass<_ufmMaterialColorNormal, 200> {
public:
    _ufmMaterialColorNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
};
