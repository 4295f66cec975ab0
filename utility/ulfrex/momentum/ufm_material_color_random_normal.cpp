// _ufmMaterialColorRandomNormal: in mode 3 the colour stays (1, 1, 1, 1) until a frame with a step.
#include "utility/ulfrex/momentum/ufm_material_color_random_normal.h"

_ufmMaterialColorRandomNormal::_ufmMaterialColorRandomNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b,
                                                             _ufkLeafStatus* l)
    : _ufmColorBlock(t, b, l) {
    m_type = ZvTag("MCRN");
}

void _ufmMaterialColorRandomNormal::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    if (m_p->mode != 3) _SetRandomParam();
    SetApplying();
}

void _ufmMaterialColorRandomNormal::ExecCallingNow(RyMatrix*, float r) {
    if (!IsFailed() && m_p->mode == 3 && r != 0.0f) _SetRandomParam();
}

// Red, green, blue, alpha with seeds s to s + 3.
void _ufmMaterialColorRandomNormal::_SetRandomParam() {
    const unsigned s = RandomSeed(m_p->mode);
    float* c[4] = {&m_color.r, &m_color.g, &m_color.b, &m_color.a};
    for (unsigned n = 0; n < 4; ++n) *c[n] = RandomValue(m_p->mode, m_p->color[n], s + n);
}
