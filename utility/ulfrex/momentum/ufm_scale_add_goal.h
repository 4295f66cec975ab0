// Grows a leaf's scale at a rate that eases from key to key.
#pragma once

#include "utility/ulfrex/momentum/ufm_addgoal.h"

class _ufmScaleAddGoal : public _ufmAddGoalCommand<UfmScaleAddGoalTarget>, public UfmClass<_ufmScaleAddGoal, 50> {
public:
    _ufmScaleAddGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
