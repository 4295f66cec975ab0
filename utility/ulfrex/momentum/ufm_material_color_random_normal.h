// Puts a colour drawn from ranges on the leaf's node (random mode 3: drawn on every frame with a
// step, from the first).
#pragma once

#include "utility/ulfrex/momentum/ufm_constant.h"

class _ufmMaterialColorRandomNormal : public _ufmColorBlock<_ufmMaterialColorRandomNormalParam>,
                                      public UfmClass<_ufmMaterialColorRandomNormal, 202> {
public:
    _ufmMaterialColorRandomNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;

private:
    void _SetRandomParam();
};
