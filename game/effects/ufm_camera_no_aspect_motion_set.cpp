// The game's motion set.
#include "game/effects/ufm_camera_no_aspect_motion_set.h"

#include <cmath>

#include "game/camera/cam_ctrl_mgr.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/ryk_qx_essence.h"
#include "utility/ulfrex/ufk_util.h"

// Runs the kernel's motion set with a check around each selection. _SetMotionInfo raises
// gChgCameraNoAspectMotion when it advances, picks the index, and lets the base apply the motion
// only if it resolves. ExecCallingNow lowers the flag before the base runs its frame, and the
// destructor lowers it as well. The flag is global, so all instances share it.
_ufmCameraNoAspectMotionSet::_ufmCameraNoAspectMotionSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmMotionSet(t, b, l), m_pSetBlock(Params<_ufmMotionSetParam>()) {}

_ufmCameraNoAspectMotionSet::~_ufmCameraNoAspectMotionSet() { gChgCameraNoAspectMotion = 0; }

bool _ufmCameraNoAspectMotionSet::MotionResolved(const _ufmMotionSetInfo* info) const {
    switch (m_pLeafStatus->nodeKind) {
        case kRykSpangleLight:
            return true;
        case kRykSpangleQXObject:
        case kRykSpangleCamera: {
            // The count is compared unsigned, so a negative index is beyond it too.
            if (info->motion >= LeafMotionCount()) return false;
            const RykEssenceBase* motion = LeafMotion(info->motion);
            const uint32_t type = m_pLeafStatus->nodeKind == static_cast<int32_t>(kRykSpangleCamera)
                                      ? kRykTypeCameraMotion
                                      : kRykTypeMotion;
            return motion && motion->m_type == type;
        }
        default:
            return false;
    }
}

void _ufmCameraNoAspectMotionSet::_SetMotionInfo(unsigned advance) {
    if (IsFailed()) return;
    if (advance) {
        gChgCameraNoAspectMotion = 1;
        if (!_NextIndex(m_pSetBlock->selection, m_pSetBlock->pick)) return;
    }
    if (!MotionResolved(static_cast<const _ufmMotionSetInfo*>(Info(m_index)))) {
        m_state |= kUfkFlagFailed;
        return;
    }
    // The index has already been picked above, so 0 asks the base for no second advance.
    _ufmMotionSet::_SetMotionInfo(0);
    if (m_pSetBlock->linkLength == 0.0f) m_work &= ~kUfmMotionLinking;
}

void _ufmCameraNoAspectMotionSet::ExecCallingNow(RyMatrix* matrix, float step) {
    if (IsFailed()) return;
    // Cleared before the base runs: a selection made during that frame raises the flag again, and
    // clearing it afterwards would lose that.
    gChgCameraNoAspectMotion = 0;
    _ufmMotionSet::ExecCallingNow(matrix, step);
}

int64_t _ufmCameraNoAspectMotionSet::_PhaseTurns(float ratio) const { return _ufkFloatToInt(std::nearbyint(ratio)); }
