// The colour by camera distance.
#include "utility/ulfrex/momentum/ufm_material_color_set_by_cam_dist.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Looks the colour up on each frame by the distance between the position taken from the element's
// matrix and the camera's position. A missing block fails the command at construction, while a
// missing camera only skips that frame's look-up.
_ufmMaterialColorSetByCamDist::_ufmMaterialColorSetByCamDist(_ufkTrunkStatus* t, _ufkBranchStatus* b,
                                                             _ufkLeafStatus* l)
    : _ufmCameraColor(t, b, l) {
    const _ufmMaterialColorSetByCamDistParam* p = Params<_ufmMaterialColorSetByCamDistParam>();
    if (p)
        SetKeys(p->target, p->mode, p->keys);
    else
        m_state |= kUfkFlagFailed;
}

void _ufmMaterialColorSetByCamDist::ExecCallingNow(RyMatrix* matrix, float) {
    RykCamera* camera = UfmCamera();
    if (IsFailed() || !camera) return;
    RyVector p;
    UfmPosition(&p, matrix);
    LookUp(RykCollisionDistanceP2P(&p, &camera->m_position));
}
