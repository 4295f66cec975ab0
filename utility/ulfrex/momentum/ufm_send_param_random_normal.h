// Sends the next command of its leaf a value drawn from a range (random mode 3: drawn again on
// every later frame with a step).
#pragma once

#include "utility/ulfrex/momentum/ufm_constant.h"

class _ufmSendParamRandomNormal : public _ufmSendBlock<_ufmSendParamRandomNormalParam>,
                                  public UfmClass<_ufmSendParamRandomNormal, 704> {
public:
    _ufmSendParamRandomNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;

private:
    void _SetValueRandom();
};
