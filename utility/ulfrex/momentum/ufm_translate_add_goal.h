// Drifts a leaf along its matrix's axes with a speed that eases from key to key.
#pragma once

#include "utility/ulfrex/momentum/ufm_addgoal.h"

class _ufmTranslateAddGoal : public _ufmAddGoalCommand<UfmTranslateAddGoalTarget>,
                             public UfmClass<_ufmTranslateAddGoal, 10> {
public:
    _ufmTranslateAddGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
};
