// The UV offset that follows the camera: its yaw drives U and its pitch V, each through a
// list of angle ranges with a rate of texture widths a degree.
#pragma once

#include "utility/ulfrex/momentum/ufm_list.h"
#include "utility/ulfrex/ufk_mombase.h"

struct _ufmUvRange {
    float lower, upper;  // degrees
    float rate;          // texture widths (heights) a degree
};
static_assert(sizeof(_ufmUvRange) == 12, "UV range");

struct _ufmUvScrollByCameraDirectionParam {
    float vector[3];  // copied when the window opens, read nowhere else
    uint32_t set;
    ZvPtr32<const _ufmEntryList<_ufmUvRange>> u;  // by the yaw
    ZvPtr32<const _ufmEntryList<_ufmUvRange>> v;  // by the pitch
};
static_assert(sizeof(_ufmUvScrollByCameraDirectionParam) == 24, "UV by camera block");

class _ufmUvScrollByCameraDirection : public _ufkMomBase {
public:
    _ufmUvScrollByCameraDirection(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    void Exec(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 300; }

    // The offset of an angle in degrees through a range list.
    static float Offset(float degrees, const _ufmEntryList<_ufmUvRange>& ranges);

    float m_u, m_v;
    RyVector m_vector;

private:
    const _ufmUvScrollByCameraDirectionParam* m_pBlock;
    const _ufmEntryList<_ufmUvRange>* m_pU;
    const _ufmEntryList<_ufmUvRange>* m_pV;
};
