// Keeps a leaf inside a box in front of the camera by wrapping its offset from the box's centre.
#pragma once

#include "utility/ulfrex/momentum/ufm_value.h"

struct _ufmTranslateWrapParam {
    int32_t width[3];  // along x, y, z; 0 or less: that axis is not wrapped
    int32_t distance;  // of the box centre in front of the camera
};

class _ufmTranslateWrap : public _ufkMomBase, public UfmClass<_ufmTranslateWrap, 810001> {
public:
    _ufmTranslateWrap(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix*, float) override {}
    void ExecCallingNow(RyMatrix* m, float step) override;
    void ExecCallingAfter(RyMatrix*, float) override {}

private:
    void _debugDrawBox(RyVector*, RyVector*) {}
    const _ufmTranslateWrapParam* m_pWrap;
};
