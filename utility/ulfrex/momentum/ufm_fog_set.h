// The fog command: the scene fog's switch, colour and range in every draw pass of its window.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmFogSetParam {
    uint32_t on;
    float start, end;
    float color[3];
};
static_assert(sizeof(_ufmFogSetParam) == 24, "fog block");

class _ufmFogSet : public _ufkMomBase {
public:
    _ufmFogSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 401; }

private:
    const _ufmFogSetParam* m_pBlock;
};
