// The UV set: the node's UV offset or rectangle from values that send-param commands in front
// of it send in the frame (ids 0 to 3, added up).
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmUvSetParam {
    uint32_t form;  // 0 an offset (two values), else a rectangle (four)
    uint32_t set;
};
static_assert(sizeof(_ufmUvSetParam) == 8, "UV set block");

class _ufmUvSet : public _ufkMomBase {
public:
    _ufmUvSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void SetExternControlParam(unsigned id, float value) override;
    void ClearExternControlParam() override;
    static unsigned GetId() { return 303; }

    float m_values[4];

private:
    const _ufmUvSetParam* m_pBlock;
};
