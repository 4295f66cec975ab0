// The colour by camera direction: the element's colour looked up by the angle between the
// camera's viewing direction and a direction of the data.
#pragma once

#include "utility/ulfrex/momentum/ufm_color_keys.h"

struct _ufmMaterialColorSetByCamDireParam {
    float direction[3];
    uint32_t target;
    uint32_t mode;
    ZvPtr32<const _ufmColorKeyList> keys;  // at least one key
};
static_assert(sizeof(_ufmMaterialColorSetByCamDireParam) == 24, "colour by direction block");

class _ufmMaterialColorSetByCamDire : public _ufmCameraColor {
public:
    _ufmMaterialColorSetByCamDire(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 207; }

    // The angle from r to d in units of 65536 a turn, signed by the side (the sign of Y of r x d).
    static int _Vector2Angle(const RyVector* d, const RyVector* r);

    RyVector m_direction;

private:
    const _ufmMaterialColorSetByCamDireParam* m_pBlock;
};
