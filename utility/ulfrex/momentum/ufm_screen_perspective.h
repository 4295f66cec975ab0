// The screen perspective command: the camera's perspective angle from degrees sent by
// send-param commands (id 0, added up).
#pragma once

#include "utility/ulfrex/momentum/ufm_received_value.h"

class _ufmScreenPerspective : public _ufmReceivedValue {
public:
    _ufmScreenPerspective(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 550; }
};
