// Swings a leaf's position between two values along a sine.
#pragma once

#include "utility/ulfrex/momentum/ufm_oscillate.h"

class _ufmTranslateSin : public _ufmSinVector<_ufmTranslateValue<kUfmWorkDrawTime>, _ufmTranslateSinParam>,
                         public UfmClass<_ufmTranslateSin, 6> {
public:
    _ufmTranslateSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
