// Rotates a leaf by angles given in degrees, times the step.
#pragma once

#include "utility/ulfrex/momentum/ufm_constant.h"

class _ufmRotateNormal : public _ufmNormalVector<_ufmRotateValue>, public UfmClass<_ufmRotateNormal, 20> {
public:
    _ufmRotateNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
