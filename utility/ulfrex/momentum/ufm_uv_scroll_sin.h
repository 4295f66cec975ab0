// The UV swing: a UV offset of set 0 swinging on a sine between two bounds in U and two in V,
// on one of the counters.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmUvScrollSinParam {
    float period;  // frames of one full swing
    float u1, u2;
    float v1, v2;
    float phase;  // degrees
    uint32_t counter;  // _GT_COUNTER
};
static_assert(sizeof(_ufmUvScrollSinParam) == 28, "UV swing block");

class _ufmUvScrollSin : public _ufkMomBase {
public:
    _ufmUvScrollSin(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    void Exec(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 302; }

    float m_u, m_v;
    float m_speed;  // degrees a frame
    float m_uCentre, m_vCentre;
    float m_uAmplitude, m_vAmplitude;

private:
    const _ufmUvScrollSinParam* m_pBlock;
};
