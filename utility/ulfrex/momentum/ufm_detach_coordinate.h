// The detach command: at a given time the leaf stops following its parent and stays where the
// parent was then.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmDetachCoordinateParam {
    float time;
    uint32_t counter;  // _GT_COUNTER
};
static_assert(sizeof(_ufmDetachCoordinateParam) == 8, "detach block");

class _ufmDetachCoordinate : public _ufkMomBase {
public:
    _ufmDetachCoordinate(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void Exec(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 602; }

    int32_t m_detached;

private:
    const _ufmDetachCoordinateParam* m_pBlock;
};
