// _ufmTranslateRandomGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_translate_random_goal.h"

_ufmTranslateRandomGoal::_ufmTranslateRandomGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmGoalCommand(t, b, l) {
    m_type = ZvTag("MTGO");
    Setup(Params<Param>());
}
