// Rocks a leaf's rotation between two angles along a sine.
#pragma once

#include "utility/ulfrex/momentum/ufm_oscillate.h"

class _ufmRotateSin : public _ufmSinVector<_ufmRotateValue, _ufmVectorSinParam>, public UfmClass<_ufmRotateSin, 26> {
public:
    _ufmRotateSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
