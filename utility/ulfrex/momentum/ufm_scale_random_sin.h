// Pulses a leaf's scale with a period, factors and phase drawn from ranges.
#pragma once

#include "utility/ulfrex/momentum/ufm_oscillate.h"

class _ufmScaleRandomSin : public _ufmRandomSinVector<_ufmScaleValue, _ufmScaleRandomSinParam>,
                           public UfmClass<_ufmScaleRandomSin, 47> {
public:
    _ufmScaleRandomSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
