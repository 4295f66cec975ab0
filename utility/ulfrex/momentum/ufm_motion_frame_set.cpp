// The motion frame set.
#include "utility/ulfrex/momentum/ufm_motion_frame_set.h"

#include "utility/ulfrex/momentum/ufm_common.h"

_ufmMotionFrameSet::_ufmMotionFrameSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pBlock(Params<_ufmMotionFrameSetParam>()) {
    m_type = ZvTag("MBMT");
    // Without its block the command is marked failed, and both exec calls return before they read
    // it.
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmMotionFrameSet::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    UfmNode(this)->SetMotionFrame(m_pBlock->start);
    m_state |= kUfkMomApplying;
}

void _ufmMotionFrameSet::ExecCallingNow(RyMatrix*, float step) {
    if (IsFailed()) return;
    RykSpangleBase* node = UfmNode(this);
    // The test uses the frame before the step, so the last step may pass the end: at speed 2, step
    // 1 and end 10, frame 9 becomes 11 and then stays.
    const float f = node->GetMotionFrame(0);
    // At or beyond the end frame the motion stays.
    if (m_pBlock->end == -1.0f || f < m_pBlock->end) node->SetMotionFrame(m_pBlock->speed * step + f);
}
