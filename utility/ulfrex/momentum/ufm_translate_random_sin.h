// Swings a leaf's position with a period, values and phase drawn from ranges.
#pragma once

#include "utility/ulfrex/momentum/ufm_oscillate.h"

class _ufmTranslateRandomSin : public _ufmRandomSinVector<_ufmTranslateValue<kUfmWorkRandomDrawTime>, _ufmTranslateRandomSinParam>,
                               public UfmClass<_ufmTranslateRandomSin, 7> {
public:
    _ufmTranslateRandomSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
