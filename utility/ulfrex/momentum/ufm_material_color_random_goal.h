// The colour goal command with each channel key's duration, goal and power drawn from ranges.
#pragma once

#include "utility/ulfrex/momentum/ufm_goal.h"

class _ufmMaterialColorRandomGoal : public _ufmColorGoalCommand<UfmRandomKeys<_ufmScalarRandomGoalKey>>,
                                    public UfmClass<_ufmMaterialColorRandomGoal, 205> {
public:
    _ufmMaterialColorRandomGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
