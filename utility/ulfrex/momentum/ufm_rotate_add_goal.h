// Spins a leaf with an angular speed (degrees a frame) that eases from key to key.
#pragma once

#include "utility/ulfrex/momentum/ufm_addgoal.h"

class _ufmRotateAddGoal : public _ufmAddGoalCommand<UfmRotateAddGoalTarget>, public UfmClass<_ufmRotateAddGoal, 30> {
public:
    _ufmRotateAddGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
