// The camera roll command.
#include "utility/ulfrex/momentum/ufm_camera_roll.h"

#include "scene/kernel/ryk_camera.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Sets the current camera's roll each frame from the received degrees, and does nothing without a
// camera or parameter block.
_ufmCameraRoll::_ufmCameraRoll(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmReceivedValue(t, b, l), m_pBlock(Params<_ufmCameraRollParam>()) {
    m_type = ZvTag("MCRL");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmCameraRoll::ExecCallingNow(RyMatrix*, float) {
    RykCamera* camera = UfmCamera();
    if (IsFailed() || !camera) return;
    // The relative base already holds earlier additions: 10 degrees held for 3 frames turns the
    // camera by 30.
    const int base = m_pBlock->relative ? camera->GetRoll() : 0;
    // Angles wrap as the turn they are.
    camera->SetRoll(static_cast<int>(static_cast<uint32_t>(base) + static_cast<uint32_t>(UfmDegreesToAngle(m_received))));
}
