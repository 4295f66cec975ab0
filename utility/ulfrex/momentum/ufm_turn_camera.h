// The turn-camera command: the element turned towards the camera (a billboard) by the
// shortest turn of its +Z axis, standing upright on the screen, or about one of its own axes
// only, then pulled towards the camera by a distance.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

class RykCamera;

struct _ufmTurnCameraParam {
    uint32_t mode;  // 0 rotate only, 1 same up vector, else one axis
    float approach;
    uint32_t axis;  // 0 X, 1 Y, else Z
};
static_assert(sizeof(_ufmTurnCameraParam) == 12, "turn camera block");

class _ufmTurnCamera : public _ufkMomBase {
public:
    _ufmTurnCamera(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCallingNow(RyMatrix* matrix, float step) override;
    // Turns the element again, for a caller whose camera moved after the exec pass.
    virtual void RefreshDependCamera(RyMatrix* matrix) { ExecCallingNow(matrix, 0.0f); }
    static unsigned GetId() { return 150; }

    // The shortest turn from unit vector a onto unit vector b: false (and a unit matrix) for
    // opposite directions.
    static bool _rotationArc(RyMatrix* out, const RyVector* a, const RyVector* b);

private:
    void _turnRotateOnly(RyMatrix* matrix, const RyVector* p, const RyVector* c);
    void _turnSameUpVec(RyMatrix* matrix, RykCamera* camera, const RyVector* p, const RyVector* c);
    void _turnFixAxis(RyMatrix* matrix, const RyVector* p, const RyVector* c);
    void _debugDrawLine(const RyVector*, const RyVector*) const {}
    void _debugDrawMatrix(const RyMatrix*) const {}

    const _ufmTurnCameraParam* m_pBlock;
};
