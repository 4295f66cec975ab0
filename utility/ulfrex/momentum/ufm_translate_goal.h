// Moves a leaf along its matrix's axes, or places it, through a list of goal positions.
#pragma once

#include "utility/ulfrex/momentum/ufm_goal.h"

class _ufmTranslateGoal : public _ufmGoalCommand<UfmTranslateGoalTarget, UfmPlainKeys<_ufmTranslateGoalKey>>,
                          public UfmClass<_ufmTranslateGoal, 8> {
public:
    _ufmTranslateGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
