// Sends the next command of its leaf a value growing with an acceleration drawn from a range,
// added up frame by frame and clamped.
#pragma once

#include "utility/ulfrex/momentum/ufm_rate.h"

class _ufmSendParamRandomAccel : public _ufmSendBlock<_ufmSendParamRandomRateParam>,
                                 public UfmClass<_ufmSendParamRandomAccel, 706> {
public:
    _ufmSendParamRandomAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;

    float m_increment = 0.0f;
    float m_acceleration = 0.0f;
};
