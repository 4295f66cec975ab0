// The send-param goal command with each key's duration, goal and power drawn from ranges.
#pragma once

#include "utility/ulfrex/momentum/ufm_goal.h"

class _ufmSendParamRandomGoal : public _ufmGoalCommand<UfmSendParamGoalTarget, UfmRandomKeys<_ufmScalarRandomGoalKey>>,
                                public UfmClass<_ufmSendParamRandomGoal, 711> {
public:
    _ufmSendParamRandomGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
