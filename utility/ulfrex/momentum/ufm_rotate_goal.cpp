// _ufmRotateGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_rotate_goal.h"

_ufmRotateGoal::_ufmRotateGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmGoalCommand(t, b, l) {
    m_type = ZvTag("MRGO");
    Setup(Params<Param>());
}
