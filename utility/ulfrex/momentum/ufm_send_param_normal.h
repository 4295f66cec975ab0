// Sends the next command of its leaf the block's value on every frame of its window.
#pragma once

#include "utility/ulfrex/momentum/ufm_constant.h"

class _ufmSendParamNormal : public _ufmSendBlock<_ufmSendParamNormalParam>, public UfmClass<_ufmSendParamNormal, 700> {
public:
    _ufmSendParamNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
};
