// _ufmScaleAddGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_scale_add_goal.h"

_ufmScaleAddGoal::_ufmScaleAddGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAddGoalCommand(t, b, l) {
    m_type = ZvTag("MSAG");
    Setup(Params<Param>());
}
