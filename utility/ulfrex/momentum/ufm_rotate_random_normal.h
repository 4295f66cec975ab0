// Rotates a leaf by angles drawn from ranges in degrees, times the step.
#pragma once

#include "utility/ulfrex/momentum/ufm_constant.h"

class _ufmRotateRandomNormal : public _ufmRandomNormalVector<_ufmRotateValue, _ufmRotateRandomNormalParam>,
                               public UfmClass<_ufmRotateRandomNormal, 23> {
public:
    _ufmRotateRandomNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
