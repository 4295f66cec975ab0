// _ufmTranslateGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_translate_goal.h"

_ufmTranslateGoal::_ufmTranslateGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmGoalCommand(t, b, l) {
    m_type = ZvTag("MTGO");
    Setup(Params<Param>());
}
