// The background colour command: the current environment's background colour word from the
// element's colour, 8 bits a component.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

// A colour component as the word stores it: x 255, truncated, its low 8 bits (values outside
// 0 to 1 are not clamped); 0 for a product no 64-bit integer holds.
uint8_t UfmColorByte(float component);

class _ufmBackgroundColorSet : public _ufkMomBase {
public:
    _ufmBackgroundColorSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 607; }
};
