// The scale goal command with each key's duration, goal and power drawn from ranges.
#pragma once

#include "utility/ulfrex/momentum/ufm_goal.h"

class _ufmScaleRandomGoal : public _ufmGoalCommand<UfmScaleGoalTarget, UfmRandomKeys<_ufmVectorRandomGoalKey>>,
                            public UfmClass<_ufmScaleRandomGoal, 49> {
public:
    _ufmScaleRandomGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
