// Sends the next command of its leaf a value that swings between two values along a sine.
#pragma once

#include "utility/ulfrex/momentum/ufm_oscillate.h"

class _ufmSendParamSin : public _ufmSendBlock<_ufmSendParamSinParam>, public UfmClass<_ufmSendParamSin, 703> {
public:
    _ufmSendParamSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;

private:
    float m_speed = 0.0f;
    UfmSwing m_swing;
};
