// Moves a leaf with an acceleration drawn from ranges, added up frame by frame.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmTranslateRandomAccel : public _ufmAccelVector<_ufmTranslateValue<kUfmWorkRandomDrawTime>, _ufmTranslateRandomRateParam, true>,
                                 public UfmClass<_ufmTranslateRandomAccel, 5> {
public:
    _ufmTranslateRandomAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
