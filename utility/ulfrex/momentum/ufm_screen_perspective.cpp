// The screen perspective command.
#include "utility/ulfrex/momentum/ufm_screen_perspective.h"

#include "scene/kernel/ryk_camera.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Overwrites the camera's perspective angle in each active frame with the received sum, and flags
// the camera as changed.
_ufmScreenPerspective::_ufmScreenPerspective(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmReceivedValue(t, b, l) {
    m_type = ZvTag("MSCP");
}

void _ufmScreenPerspective::ExecCallingNow(RyMatrix*, float) {
    RykCamera* camera = UfmCamera();
    if (IsFailed() || !camera) return;
    // With nothing sent the sum is 0, and the angle is still overwritten.
    camera->m_perspective = UfmDegreesToAngle(m_received);
    camera->m_changed = 1;
}
