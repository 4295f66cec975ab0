// _ufmMaterialColorGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_material_color_goal.h"

_ufmMaterialColorGoal::_ufmMaterialColorGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmColorGoalCommand(t, b, l) {
    m_type = ZvTag("MMCG");
    Setup(Params<Param>());
}
