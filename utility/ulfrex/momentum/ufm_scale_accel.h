// Grows a leaf's scale with an acceleration: 1 + acceleration x t^2 / 2.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmScaleAccel : public _ufmRateVector<_ufmScaleValue, _ufmVectorRateParam, true>,
                       public UfmClass<_ufmScaleAccel, 42> {
public:
    _ufmScaleAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
