// The motion frame set: the node's motion frame from a start frame at a fixed speed, up to an
// end frame.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmMotionFrameSetParam {
    uint32_t unused;
    float speed;  // motion frames a frame of step
    float start;
    float end;  // -1: none
};
static_assert(sizeof(_ufmMotionFrameSetParam) == 16, "motion frame block");

class _ufmMotionFrameSet : public _ufkMomBase {
public:
    _ufmMotionFrameSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void Exec(RyMatrix*, float) override {}
    static unsigned GetId() { return 502; }

private:
    const _ufmMotionFrameSetParam* m_pBlock;
};
