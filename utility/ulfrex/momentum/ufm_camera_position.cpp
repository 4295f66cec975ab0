// The camera position command.
#include "utility/ulfrex/momentum/ufm_camera_position.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Computes a camera point from the element's matrix and, in the position command, writes it back
// to the current camera each frame; without a camera the frame does nothing.
void UfmCameraPoint(RyVector* out, const RyMatrix* matrix, uint32_t relative, const RyVector* read) {
    if (relative)
        RykMatrixCalcPoint(out, matrix, read);
    else
        RykMatrixGetTranslate(out, matrix);
}

_ufmCameraPosition::_ufmCameraPosition(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_read{}, m_position{}, m_pBlock(Params<_ufmCameraPointParam>()) {
    m_type = ZvTag("MCMP");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmCameraPosition::ExecCallingNow(RyMatrix* matrix, float) {
    RykCamera* camera = UfmCamera();
    if (IsFailed() || !camera) return;
    // Read afresh each frame, so a relative move builds on the last result: a matrix shifting x by
    // 1 moves the camera 1 further every frame.
    camera->GetPosition(&m_read);
    UfmCameraPoint(&m_position, matrix, m_pBlock->relative, &m_read);
    camera->SetPosition(&m_position);
}
