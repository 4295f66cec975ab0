// _ufmRotateAddGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_rotate_add_goal.h"

_ufmRotateAddGoal::_ufmRotateAddGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAddGoalCommand(t, b, l) {
    m_type = ZvTag("MSAG");
    Setup(Params<Param>());
}
