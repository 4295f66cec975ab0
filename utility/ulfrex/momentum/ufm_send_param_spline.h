// Sends the next command of its leaf a value that follows a Kochanek-Bartels spline.
#pragma once

#include "utility/ulfrex/momentum/ufm_spline.h"

struct _ufmSendParamSplineParam {
    ZvPtr32<const _ufmEntryList<uint32_t>> ids;
    ZvPtr32<const _ufmEntryList<_ufmSendParamSplineKey>> keys;  // at least 2
    uint32_t counter;
};

class _ufmSendParamSpline : public _ufmValueBase, public UfmClass<_ufmSendParamSpline, 710> {
public:
    _ufmSendParamSpline(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;
    void Exec(RyMatrix* m, float step) override;

    float m_value = 0.0f;
    RykInterpolationKBSpline m_spline;

private:
    const _ufmEntryList<_ufmSendParamSplineKey>* m_pKeys = nullptr;
    _GT_COUNTER m_counterKind = GT_OWN;
};
