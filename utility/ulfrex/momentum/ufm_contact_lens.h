// The camera contact lens: pins its leaf to the current environment's camera by rewriting, each
// frame of its window, the matrix the leaf hands its commands: a distance along the view line or
// towards a point, an offset from the camera with its height clamped, or a billboard facing it.
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmCameraContactLensParam {
    int32_t mode;  // 0 view line, 1 towards V, 2 camera + V, 3 facing billboard; others nothing
    float distance;
    float v[3];
    float lower, upper;  // the height in mode 2
};
static_assert(sizeof(_ufmCameraContactLensParam) == 28, "contact lens block");

class _ufmCameraContactLens : public _ufkMomBase {
public:
    _ufmCameraContactLens(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 612; }

    void _execMode1(RyMatrix* matrix);
    void _execMode2();
    void _execMode3();
    void _execMode4(RyMatrix* matrix);
    // The shortest-arc rotation turning unit vector `from` into `to`; 0 (identity) when the two
    // point almost opposite ways.
    static int _RotationArc(RyMatrix* out, const RyVector* from, const RyVector* to);

    RyVector m_position;
    RyMatrix m_rotation;

private:
    // R turning +Z into D, or a half turn about Y when D points almost along -Z.
    void TurnTo(const RyVector& d);
    const _ufmCameraContactLensParam* m_pBlock;
};
