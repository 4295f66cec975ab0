// Sends the next command of its leaf a value growing at a rate drawn from a range, added up
// frame by frame and clamped.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmSendParamRandomAdd : public _ufmSendBlock<_ufmSendParamRandomRateParam>,
                               public UfmClass<_ufmSendParamRandomAdd, 705> {
public:
    _ufmSendParamRandomAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;

    float m_velocity = 0.0f;
};
