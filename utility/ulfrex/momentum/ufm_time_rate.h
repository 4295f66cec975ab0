// The time rate: the leaf's local time rate from a value send-param commands send (id 0,
// added up); a frame without one sets rate 0, a negative value changes nothing.
#pragma once

#include "utility/ulfrex/momentum/ufm_received_value.h"

class _ufmTimeRate : public _ufmReceivedValue {
public:
    _ufmTimeRate(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmTimeRate() override;

    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 650; }
};
