// Grows a leaf's scale at a rate drawn from ranges, added up frame by frame.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmScaleRandomAdd : public _ufmAddVector<_ufmScaleValue, _ufmScaleRandomRateParam, true>,
                           public UfmClass<_ufmScaleRandomAdd, 44> {
public:
    _ufmScaleRandomAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
