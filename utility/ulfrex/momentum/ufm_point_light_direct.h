// The point light: a light record of the current environment at the element for the frame,
// in the element's colour, with intensity and ranges from the block unless send-param
// commands send them (ids 0 to 2, each replacing its value for the frame).
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmPointLightDirectParam {
    uint32_t unused;
    float value[3];  // intensity, first range, second range
};
static_assert(sizeof(_ufmPointLightDirectParam) == 16, "point light block");

class _ufmPointLightDirect : public _ufkMomBase {
public:
    _ufmPointLightDirect(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix*, float) override {}
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void SetExternControlParam(unsigned id, float value) override;
    void ClearExternControlParam() override;
    static unsigned GetId() { return 370; }

    float m_received[3];  // -1: none this frame

private:
    const _ufmPointLightDirectParam* m_pBlock;
};
