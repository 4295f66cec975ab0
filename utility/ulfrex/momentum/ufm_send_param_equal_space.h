// Sends the next command of its leaf a value spread evenly over the leaves of one emission.
#pragma once

#include "utility/ulfrex/momentum/ufm_value.h"

struct _ufmSendParamEqualSpaceParam {
    ZvPtr32<const _ufmEntryList<uint32_t>> ids;
    float min;
    float max;
};

class _ufmSendParamEqualSpace : public _ufmValueBase, public UfmClass<_ufmSendParamEqualSpace, 712> {
public:
    _ufmSendParamEqualSpace(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void Exec(RyMatrix* m, float step) override;

    float m_value = 0.0f;

private:
    float m_min = 0.0f, m_max = 0.0f;
};
