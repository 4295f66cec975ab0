// The game's motion set: the effect kernel's motion set on model, camera and light nodes, which
// raises gChgCameraNoAspectMotion at every selection of a motion info (so the camera control
// takes the new motion for a cut) and clears it at its next frame. A motion that does not
// resolve fails it; a link of 0 frames shows the new motion at once; the phase's whole ranges
// are rounded to the nearest.
#pragma once

#include "utility/ulfrex/momentum/ufm_motion_set.h"

class _ufmCameraNoAspectMotionSet : public _ufmMotionSet {
public:
    _ufmCameraNoAspectMotionSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmCameraNoAspectMotionSet() override;

    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void _SetMotionInfo(unsigned advance) override;
    static unsigned GetId() { return 5000; }

protected:
    int64_t _PhaseTurns(float ratio) const override;

private:
    // The info's motion, of the node's kind, is bound (lights take none).
    bool MotionResolved(const _ufmMotionSetInfo* info) const;
    const _ufmMotionSetParam* m_pSetBlock;
};
