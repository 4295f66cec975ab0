// _ufmScaleRandomGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_scale_random_goal.h"

_ufmScaleRandomGoal::_ufmScaleRandomGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmGoalCommand(t, b, l) {
    m_type = ZvTag("MSGO");
    Setup(Params<Param>());
}
