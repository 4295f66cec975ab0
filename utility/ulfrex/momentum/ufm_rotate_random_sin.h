// Rocks a leaf's rotation with a period, angles and phase drawn from ranges.
#pragma once

#include "utility/ulfrex/momentum/ufm_oscillate.h"

class _ufmRotateRandomSin : public _ufmRandomSinVector<_ufmRotateValue, _ufmRotateRandomSinParam>,
                            public UfmClass<_ufmRotateRandomSin, 27> {
public:
    _ufmRotateRandomSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
