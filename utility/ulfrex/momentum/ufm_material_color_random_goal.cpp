// _ufmMaterialColorRandomGoal: its tag and parameter block.
#include "utility/ulfrex/momentum/ufm_material_color_random_goal.h"

// Hands its parameter block to the shared goal command's Setup at construction and adds no
// per-frame step of its own.
_ufmMaterialColorRandomGoal::_ufmMaterialColorRandomGoal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmColorGoalCommand(t, b, l) {
    m_type = ZvTag("MCRG");
    Setup(Params<Param>());
}
