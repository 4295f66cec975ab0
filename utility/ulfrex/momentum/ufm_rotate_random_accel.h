// Spins a leaf with an angular acceleration drawn from ranges, added up frame by frame.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmRotateRandomAccel : public _ufmAccelVector<_ufmRotateValue, _ufmRotateRandomRateParam, true>,
                              public UfmClass<_ufmRotateRandomAccel, 25> {
public:
    _ufmRotateRandomAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
