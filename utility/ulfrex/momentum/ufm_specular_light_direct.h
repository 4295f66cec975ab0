// The specular light: a light record of the current environment for the frame whose
// direction is the element's position, in the block's colour or the element's.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmSpecularLightDirectParam {
    uint32_t unused;
    uint32_t source;  // 0 the block's colour, else the element's
    float color[3];
};
static_assert(sizeof(_ufmSpecularLightDirectParam) == 20, "specular light block");

class _ufmSpecularLightDirect : public _ufkMomBase {
public:
    _ufmSpecularLightDirect(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix*, float) override {}
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 373; }

private:
    const _ufmSpecularLightDirectParam* m_pBlock;
};
