// _ufmSendParamRandomGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_send_param_random_goal.h"

_ufmSendParamRandomGoal::_ufmSendParamRandomGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmGoalCommand(t, b, l) {
    m_type = ZvTag("SPRG");
    Setup(Params<Param>());
}
