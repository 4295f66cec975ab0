// Sends the next command of its leaf a swinging value whose period, values and phase are drawn.
#pragma once

#include "utility/ulfrex/momentum/ufm_oscillate.h"

class _ufmSendParamRandomSin : public _ufmSendBlock<_ufmSendParamRandomSinParam>,
                               public UfmClass<_ufmSendParamRandomSin, 707> {
public:
    _ufmSendParamRandomSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;

private:
    void _SetValueRandom();
    void _SetResult();
    float m_speed = 0.0f;
    UfmSwing m_swing;
    float m_phase = 0.0f;
};
