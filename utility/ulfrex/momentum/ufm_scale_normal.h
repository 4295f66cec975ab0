// Scales a leaf by factors given in the block, times the step.
#pragma once

#include "utility/ulfrex/momentum/ufm_constant.h"

class _ufmScaleNormal : public _ufmNormalVector<_ufmScaleValue>, public UfmClass<_ufmScaleNormal, 40> {
public:
    _ufmScaleNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
