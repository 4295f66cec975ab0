// Sends the next command of its leaf a value that travels through a list of goals.
#pragma once

#include "utility/ulfrex/momentum/ufm_goal.h"

class _ufmSendParamGoal : public _ufmGoalCommand<UfmSendParamGoalTarget, UfmPlainKeys<_ufmScalarGoalKey>>,
                          public UfmClass<_ufmSendParamGoal, 708> {
public:
    _ufmSendParamGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
