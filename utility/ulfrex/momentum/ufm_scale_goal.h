// Scales a leaf through a list of goal factors.
#pragma once

#include "utility/ulfrex/momentum/ufm_goal.h"

class _ufmScaleGoal : public _ufmGoalCommand<UfmScaleGoalTarget, UfmPlainKeys<_ufmVectorGoalKey>>,
                      public UfmClass<_ufmScaleGoal, 48> {
public:
    _ufmScaleGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
