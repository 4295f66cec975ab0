// Blends a colour into the leaf's node whose four channels each travel through a list of goals.
#pragma once

#include "utility/ulfrex/momentum/ufm_goal.h"

class _ufmMaterialColorGoal : public _ufmColorGoalCommand<UfmPlainKeys<_ufmScalarGoalKey>>,
                              public UfmClass<_ufmMaterialColorGoal, 204> {
public:
    _ufmMaterialColorGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ControlCallback(int kind, int value) override { ChannelControl(kind, value); }
};
