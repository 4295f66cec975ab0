// The background colour command: the current environment's background colour word from the
// element's colour, 8 bits a component.
#pragma once

#include "utility/ulfrex/momentum/ufm_common.h"

class _ufmBackgroundColorSet : public _ufkMomBase {
public:
    _ufmBackgroundColorSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 607; }
};
