// _ufmRotateRandomGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_rotate_random_goal.h"

_ufmRotateRandomGoal::_ufmRotateRandomGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmGoalCommand(t, b, l) {
    m_type = ZvTag("MRGO");
    Setup(Params<Param>());
}
