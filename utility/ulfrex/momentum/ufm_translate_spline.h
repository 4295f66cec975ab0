// Moves a leaf along a Kochanek-Bartels spline through position keys, by the translation types.
#pragma once

#include "utility/ulfrex/momentum/ufm_spline.h"
#include "utility/ulfrex/ufk_interpolation.h"

struct _ufmTranslateSplineParam {
    ZvPtr32<const _ufmEntryList<_ufmTranslateSplineKey>> keys;  // at least 2
    uint32_t counter;
    int32_t coordinate;  // -1 own axes, 0 set in world axes, 1 add in world axes, 2-6 translation types
    int32_t drawArgument;
};

class _ufmTranslateSpline : public _ufmValueBase, public UfmClass<_ufmTranslateSpline, 9> {
public:
    _ufmTranslateSpline(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void ExecCallingNow(RyMatrix* m, float step) override;
    void Exec(RyMatrix* m, float step) override;
    void Draw(RyMatrix* m, float step) override;

    _ufkInterpolationKBSpline m_spline;
    RyVector m_position;
    RyMatrix m_debugMatrix;
    _TRANS_VEC_TYPE m_transType;

private:
    const _ufmEntryList<_ufmTranslateSplineKey>* m_pKeys = nullptr;
    _GT_COUNTER m_counterKind = GT_OWN;
    int32_t m_drawArgument = 0;
};
