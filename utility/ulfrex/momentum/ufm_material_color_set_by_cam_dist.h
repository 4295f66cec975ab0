// The colour by camera distance: the element's colour looked up by its distance from the
// camera.
#pragma once

#include "utility/ulfrex/momentum/ufm_color_keys.h"

struct _ufmMaterialColorSetByCamDistParam {
    uint32_t target;
    uint32_t mode;
    ZvPtr32<const _ufmColorKeyList> keys;
};
static_assert(sizeof(_ufmMaterialColorSetByCamDistParam) == 12, "colour by distance block");

class _ufmMaterialColorSetByCamDist : public _ufmCameraColor {
public:
    _ufmMaterialColorSetByCamDist(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 206; }
};
