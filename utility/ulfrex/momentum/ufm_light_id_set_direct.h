// The light id command: a kind the data may name that does nothing in any pass.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

class _ufmLightIDSetDirect : public _ufkMomBase {
public:
    _ufmLightIDSetDirect(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    void ExecCalling1st(RyMatrix*, float) override {}
    static unsigned GetId() { return 374; }
};
