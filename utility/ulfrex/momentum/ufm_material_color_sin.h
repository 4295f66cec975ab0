// Blinks the colour on the leaf's node between two colours along a sine.
#pragma once

#include "utility/ulfrex/momentum/ufm_oscillate.h"

class _ufmMaterialColorSin : public _ufmColorBlock<_ufmMaterialColorSinParam>,
                             public UfmClass<_ufmMaterialColorSin, 201> {
public:
    _ufmMaterialColorSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;

private:
    float m_speed = 0.0f;
    UfmColorSwing m_swing[4];
};
