// The camera target command.
#include "utility/ulfrex/momentum/ufm_camera_target.h"

#include "scene/kernel/ryk_camera.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Reads the current camera's target each frame, passes it through UfmCameraPoint and writes the
// result back.
_ufmCameraTarget::_ufmCameraTarget(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_target{}, m_pBlock(Params<_ufmCameraPointParam>()) {
    m_type = ZvTag("MCMT");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmCameraTarget::ExecCallingNow(RyMatrix* matrix, float) {
    RykCamera* camera = UfmCamera();
    if (IsFailed() || !camera) return;
    RyVector read;
    // In relative mode this is last frame's result, so the matrix's effect accumulates from frame
    // to frame.
    camera->GetTarget(&read);
    UfmCameraPoint(&m_target, matrix, m_pBlock->relative, &read);
    camera->SetTarget(&m_target);
}
