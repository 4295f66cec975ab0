// Sends the next command of its leaf a total that grows at a rate easing from key to key.
#pragma once

#include "utility/ulfrex/momentum/ufm_addgoal.h"

class _ufmSendParamAddGoal : public _ufmAddGoalCommand<UfmSendParamAddGoalTarget>,
                             public UfmClass<_ufmSendParamAddGoal, 709> {
public:
    _ufmSendParamAddGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
