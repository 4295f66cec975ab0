// The line placement: the leaves of one emission evenly from a start point to an end point.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmPlaceLineShapedParam {
    float start[3];
    float end[3];
};
static_assert(sizeof(_ufmPlaceLineShapedParam) == 24, "line block");

class _ufmPlaceLineShaped : public _ufkMomBase {
public:
    _ufmPlaceLineShaped(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 61; }

    RyVector m_position;

private:
    const _ufmPlaceLineShapedParam* m_pBlock;
};
