// _ufmSendParamGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_send_param_goal.h"

_ufmSendParamGoal::_ufmSendParamGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmGoalCommand(t, b, l) {
    m_type = ZvTag("SPGL");
    Setup(Params<Param>());
}
