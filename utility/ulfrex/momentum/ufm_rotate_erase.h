// Removes rotation and scale from the leaf's working matrix, keeping its position.
#pragma once

#include "utility/ulfrex/momentum/ufm_value.h"

class _ufmRotateErase : public _ufkMomBase, public UfmClass<_ufmRotateErase, 31> {
public:
    _ufmRotateErase(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCallingNow(RyMatrix* m, float step) override;
};
