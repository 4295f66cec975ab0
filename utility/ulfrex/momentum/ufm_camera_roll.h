// The camera roll: the camera's roll from degrees sent by send-param commands, added to its own
// roll when relative.
#pragma once

#include "utility/ulfrex/momentum/ufm_received_value.h"

struct _ufmCameraRollParam {
    uint32_t relative;
};
static_assert(sizeof(_ufmCameraRollParam) == 4, "camera roll block");

class _ufmCameraRoll : public _ufmReceivedValue {
public:
    _ufmCameraRoll(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 452; }

private:
    const _ufmCameraRollParam* m_pBlock;
};
