// The fan placement: the leaves of one emission spread over an arc (or a full circle) about
// one axis, pushed out from the centre by a distance, turned to face outwards or not.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmPlaceFanShapedParam {
    uint32_t axis;  // 0 X, 1 Y, 2 Z
    int32_t first;  // 65536 to a turn
    int32_t last;   // equal to the first: a full circle
    float distance;  // per unit of step
    uint32_t turn;
};
static_assert(sizeof(_ufmPlaceFanShapedParam) == 20, "fan block");

class _ufmPlaceFanShaped : public _ufkMomBase {
public:
    _ufmPlaceFanShaped(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 60; }

    // The angle of leaf k of n between the first and last angles.
    static int32_t FanAngle(int32_t first, int32_t last, unsigned k, unsigned n);

    int32_t m_angle;

private:
    const _ufmPlaceFanShapedParam* m_pBlock;
};
