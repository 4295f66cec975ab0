// Sends the next command of its leaf rate x t on the chosen counter, through its clamp.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmSendParamAdd : public _ufmSendBlock<_ufmSendParamRateParam>, public UfmClass<_ufmSendParamAdd, 701> {
public:
    _ufmSendParamAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;
};
