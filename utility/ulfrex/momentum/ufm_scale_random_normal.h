// Scales a leaf by factors drawn from ranges (one for all axes with the uniform flag), times the step.
#pragma once

#include "utility/ulfrex/momentum/ufm_constant.h"

class _ufmScaleRandomNormal : public _ufmRandomNormalVector<_ufmScaleValue, _ufmScaleRandomNormalParam>,
                              public UfmClass<_ufmScaleRandomNormal, 43> {
public:
    _ufmScaleRandomNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
