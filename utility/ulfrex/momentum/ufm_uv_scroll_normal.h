// The UV scroll: a UV offset moving at a constant speed, on one of the counters, wrapped into
// one texture width and height.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmUvScrollNormalParam {
    float uSpeed;  // texture widths per frame
    float vSpeed;
    uint32_t set;
    uint32_t counter;  // _GT_COUNTER
};
static_assert(sizeof(_ufmUvScrollNormalParam) == 16, "UV scroll block");

class _ufmUvScrollNormal : public _ufkMomBase {
public:
    _ufmUvScrollNormal(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    void Exec(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 301; }

    float m_u, m_v;

private:
    const _ufmUvScrollNormalParam* m_pBlock;
};
