// The translate goal command with each key's duration, goal and power drawn from ranges.
#pragma once

#include "utility/ulfrex/momentum/ufm_goal.h"

class _ufmTranslateRandomGoal : public _ufmGoalCommand<UfmTranslateGoalTarget, UfmRandomKeys<_ufmTranslateRandomGoalKey>>,
                                public UfmClass<_ufmTranslateRandomGoal, 11> {
public:
    _ufmTranslateRandomGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
