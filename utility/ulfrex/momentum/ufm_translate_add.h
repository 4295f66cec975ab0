// Moves a leaf at a velocity: velocity x t on the chosen counter.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmTranslateAdd : public _ufmRateVector<_ufmTranslateValue<kUfmWorkDrawTime>, _ufmTranslateRateParam, false>,
                         public UfmClass<_ufmTranslateAdd, 1> {
public:
    _ufmTranslateAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
