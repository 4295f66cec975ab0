// The camera position and camera target commands: the camera's position (or target point)
// at the element, or carried along by the element's matrix every frame.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmCameraPointParam {
    uint32_t relative;  // non-zero: the point is carried through the element's matrix
};
static_assert(sizeof(_ufmCameraPointParam) == 4, "camera point block");

// A camera point as the two commands move it: `read` carried through the element's matrix
// when relative, else the element's position.
void UfmCameraPoint(RyVector* out, const RyMatrix* matrix, uint32_t relative, const RyVector* read);

class _ufmCameraPosition : public _ufkMomBase {
public:
    _ufmCameraPosition(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 450; }

    RyVector m_read;
    RyVector m_position;

private:
    const _ufmCameraPointParam* m_pBlock;
};
