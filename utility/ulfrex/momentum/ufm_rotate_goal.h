// Rotates a leaf through a list of goal rotations given in degrees (no turn the shorter way).
#pragma once

#include "utility/ulfrex/momentum/ufm_goal.h"

class _ufmRotateGoal : public _ufmGoalCommand<UfmRotateGoalTarget, UfmPlainKeys<_ufmVectorGoalKey>>,
                       public UfmClass<_ufmRotateGoal, 28> {
public:
    _ufmRotateGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
