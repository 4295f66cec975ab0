// Sends the next command of its leaf acceleration x t^2 / 2 on the chosen counter, clamped.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmSendParamAccel : public _ufmSendBlock<_ufmSendParamRateParam>, public UfmClass<_ufmSendParamAccel, 702> {
public:
    _ufmSendParamAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;
};
