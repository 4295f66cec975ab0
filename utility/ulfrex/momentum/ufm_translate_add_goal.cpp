// _ufmTranslateAddGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_translate_add_goal.h"

_ufmTranslateAddGoal::_ufmTranslateAddGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAddGoalCommand(t, b, l) {
    m_type = ZvTag("MTAG");
    Setup(Params<Param>());
}
