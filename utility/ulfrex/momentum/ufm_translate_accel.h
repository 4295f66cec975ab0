// Moves a leaf with an acceleration: acceleration x t^2 / 2 on the chosen counter.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmTranslateAccel : public _ufmRateVector<_ufmTranslateValue<kUfmWorkDrawTime>, _ufmTranslateRateParam, true>,
                           public UfmClass<_ufmTranslateAccel, 2> {
public:
    _ufmTranslateAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
