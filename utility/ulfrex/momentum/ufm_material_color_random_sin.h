// Blinks the colour on the leaf's node with a period, colours and phase drawn from ranges.
#pragma once

#include "utility/ulfrex/momentum/ufm_oscillate.h"

class _ufmMaterialColorRandomSin : public _ufmColorBlock<_ufmMaterialColorRandomSinParam>,
                                   public UfmClass<_ufmMaterialColorRandomSin, 203> {
public:
    _ufmMaterialColorRandomSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;

private:
    void _SetValueRandomVector();
    void _SetResult();
    float m_speed = 0.0f;
    UfmColorSwing m_swing[4];  // with the second colour
    float m_phase = 0.0f;
};
