// _ufmMaterialColorNormal.
#include "utility/ulfrex/momentum/ufm_material_color_normal.h"

// Copies the block's four colour values once, on the first call, before the command is marked as
// applying; a failed command does neither.
_ufmMaterialColorNormal::_ufmMaterialColorNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmColorBlock(t, b, l) {
    m_type = ZvTag("MMCN");
}

void _ufmMaterialColorNormal::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    m_color = {m_p->color[0], m_p->color[1], m_p->color[2], m_p->color[3]};
    SetApplying();
}
