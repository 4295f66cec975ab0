// Spins a leaf with an angular acceleration, added up frame by frame.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmRotateAccel : public _ufmAccelVector<_ufmRotateValue, _ufmVectorRateParam, false>,
                        public UfmClass<_ufmRotateAccel, 22> {
public:
    _ufmRotateAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
