// Moves a leaf by a vector drawn from ranges, times the step.
#pragma once

#include "utility/ulfrex/momentum/ufm_constant.h"

class _ufmTranslateRandomNormal : public _ufmRandomNormalVector<_ufmTranslateValue<kUfmWorkRandomDrawTime>, _ufmTranslateRandomNormalParam>,
                                  public UfmClass<_ufmTranslateRandomNormal, 3> {
public:
    _ufmTranslateRandomNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
