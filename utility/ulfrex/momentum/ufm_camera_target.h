// The camera target command (see the camera position command).
#pragma once

#include "utility/ulfrex/momentum/ufm_camera_position.h"

class _ufmCameraTarget : public _ufkMomBase {
public:
    _ufmCameraTarget(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 451; }

    RyVector m_target;

private:
    const _ufmCameraPointParam* m_pBlock;
};
