// _ufmScaleGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_scale_goal.h"

_ufmScaleGoal::_ufmScaleGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmGoalCommand(t, b, l) {
    m_type = ZvTag("MSGO");
    Setup(Params<Param>());
}
