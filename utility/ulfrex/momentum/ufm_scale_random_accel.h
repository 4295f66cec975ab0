// Grows a leaf's scale with an acceleration drawn from ranges, added up frame by frame.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmScaleRandomAccel : public _ufmAccelVector<_ufmScaleValue, _ufmScaleRandomRateParam, true>,
                             public UfmClass<_ufmScaleRandomAccel, 45> {
public:
    _ufmScaleRandomAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
