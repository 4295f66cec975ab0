// The location placement: each leaf at one of a list of authored locations (translation,
// rotation, scale), chosen by its batch index, from a counter through the random table, or at
// random (once, or again on every frame with a step).
#pragma once

#include "utility/ulfrex/momentum/ufm_list.h"
#include "utility/ulfrex/ufk_mombase.h"

struct _ufmLocation {
    float translation[3];
    float rotation[3];  // degrees
    float scale[3];
};
static_assert(sizeof(_ufmLocation) == 36, "location");

struct _ufmPlaceSelectLocationParam {
    ZvPtr32<const _ufmEntryList<_ufmLocation>> locations;
    uint32_t selection;  // 0 batch index, 1 own counter, 2 branch counter, 3 random, 4 random each frame
};
static_assert(sizeof(_ufmPlaceSelectLocationParam) == 8, "location block");

class _ufmPlaceSelectLocation : public _ufkMomBase {
public:
    _ufmPlaceSelectLocation(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    void Exec(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 62; }

    void _SetRandomParam();

    RyMatrix m_placement;
    unsigned m_chosen = 0;

private:
    const _ufmPlaceSelectLocationParam* m_pBlock;
    const _ufmEntryList<_ufmLocation>* m_pLocations;
};
