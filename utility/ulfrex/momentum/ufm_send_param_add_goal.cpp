// _ufmSendParamAddGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_send_param_add_goal.h"

_ufmSendParamAddGoal::_ufmSendParamAddGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAddGoalCommand(t, b, l) {
    m_type = ZvTag("SPAG");
    Setup(Params<Param>());
}
