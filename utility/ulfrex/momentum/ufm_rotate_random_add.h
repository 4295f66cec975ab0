// Spins a leaf at an angular velocity drawn from ranges, added up frame by frame.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmRotateRandomAdd : public _ufmAddVector<_ufmRotateValue, _ufmRotateRandomRateParam, true>,
                            public UfmClass<_ufmRotateRandomAdd, 24> {
public:
    _ufmRotateRandomAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
