// Spins a leaf at an angular velocity in degrees a frame, added up frame by frame.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmRotateAdd : public _ufmAddVector<_ufmRotateValue, _ufmVectorRateParam, false>,
                      public UfmClass<_ufmRotateAdd, 21> {
public:
    _ufmRotateAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
