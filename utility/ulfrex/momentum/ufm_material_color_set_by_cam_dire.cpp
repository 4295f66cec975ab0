// The colour by camera direction.
#include "utility/ulfrex/momentum/ufm_material_color_set_by_cam_dire.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Turns the angle between the camera's view and a direction of the block into a key look-up on
// each frame. The direction is made a unit vector once, in the first call, because the angle step
// reads the inner product as a cosine. Without a camera the frame makes no look-up.
_ufmMaterialColorSetByCamDire::_ufmMaterialColorSetByCamDire(_ufkTrunkStatus* t, _ufkBranchStatus* b,
                                                             _ufkLeafStatus* l)
    : _ufmCameraColor(t, b, l), m_direction{}, m_pBlock(Params<_ufmMaterialColorSetByCamDireParam>()) {
    if (m_pBlock)
        SetKeys(m_pBlock->target, m_pBlock->mode, m_pBlock->keys);
    // An empty key list fails the command just as a missing block or list does.
    if (!m_pBlock || !m_pKeys || !m_pKeys->num) m_state |= kUfkFlagFailed;
}

int _ufmMaterialColorSetByCamDire::_Vector2Angle(const RyVector* d, const RyVector* r) {
    RyVector w;
    RykVectorOuterProduct(&w, r, d);
    float p = RykVectorInnerProduct(r, d);
    // Leaves before the division below, whose divisor is 0 at exactly 1 and the root of a negative
    // number beyond it.
    if (p >= 1.0f) return 0;
    // Rounding can carry the product of two unit vectors just past -1.
    if (p < -1.0f) p = -1.0f;
    // The arc cosine by way of the arc tangent: p = 0 gives 0 + 16383, about a quarter turn, and p
    // = 0.5 gives about -5461 + 16383 = 10922, a sixth of a turn.
    const int a = RykArcTan(-p / RykSqrt(1.0f - p * p)) + 16383;
    return w.y < 0.0f ? -a : a;
}

void _ufmMaterialColorSetByCamDire::ExecCalling1st(RyMatrix* matrix, float step) {
    if (IsFailed()) return;
    m_direction = {m_pBlock->direction[0], m_pBlock->direction[1], m_pBlock->direction[2], 0.0f};
    m_direction.Unit();
    _ufmCameraColor::ExecCalling1st(matrix, step);
}

void _ufmMaterialColorSetByCamDire::ExecCallingNow(RyMatrix*, float) {
    RykCamera* camera = UfmCamera();
    if (IsFailed() || !camera) return;
    RyVector view;
    RykVectorSub(&view, &camera->m_target, &camera->m_position);
    view.Unit();
    const int64_t a = _Vector2Angle(&view, &m_direction);
    // The sign is dropped, so a view 10 degrees to either side of the direction reads the same
    // place in the keys.
    LookUp(static_cast<float>(a < 0 ? -a : a) * kUfmAngleToDegree);
}
