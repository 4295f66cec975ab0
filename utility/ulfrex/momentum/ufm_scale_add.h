// Grows a leaf's scale at a rate: 1 + rate x t on the chosen counter.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmScaleAdd : public _ufmRateVector<_ufmScaleValue, _ufmVectorRateParam, false>,
                     public UfmClass<_ufmScaleAdd, 41> {
public:
    _ufmScaleAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
