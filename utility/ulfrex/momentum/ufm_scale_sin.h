// Pulses a leaf's scale between two factors along a sine.
#pragma once

#include "utility/ulfrex/momentum/ufm_oscillate.h"

class _ufmScaleSin : public _ufmSinVector<_ufmScaleValue, _ufmVectorSinParam>, public UfmClass<_ufmScaleSin, 46> {
public:
    _ufmScaleSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
