// Moves a leaf at a velocity drawn from ranges, added up frame by frame.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmTranslateRandomAdd : public _ufmAddVector<_ufmTranslateValue<kUfmWorkRandomDrawTime>, _ufmTranslateRandomRateParam, true>,
                               public UfmClass<_ufmTranslateRandomAdd, 4> {
public:
    _ufmTranslateRandomAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
