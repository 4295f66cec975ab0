// The rotate goal command with each key's duration, goal and power drawn from ranges.
#pragma once

#include "utility/ulfrex/momentum/ufm_goal.h"

class _ufmRotateRandomGoal : public _ufmGoalCommand<UfmRotateGoalTarget, UfmRandomKeys<_ufmVectorRandomGoalKey>>,
                             public UfmClass<_ufmRotateRandomGoal, 29> {
public:
    _ufmRotateRandomGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
