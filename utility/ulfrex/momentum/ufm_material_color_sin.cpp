// _ufmMaterialColorSin: at sine +1 each channel is its first value, at -1 its second.
#include "utility/ulfrex/momentum/ufm_material_color_sin.h"

// Prepares the angular speed and the four channel swings from the block in the first call, so
// later frames only evaluate them. One sine of the chosen counter serves all four channels, which
// keeps them in step with each other.
_ufmMaterialColorSin::_ufmMaterialColorSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmColorBlock(t, b, l) {
    m_type = ZvTag("MMCS");
}

void _ufmMaterialColorSin::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    m_speed = UfmAngularSpeed(m_p->period);
    for (unsigned n = 0; n < 4; ++n) m_swing[n].Set(m_p->values[n][0], m_p->values[n][1]);
    SetApplying();
}

void _ufmMaterialColorSin::ExecCallingNow(RyMatrix*, float) {
    if (IsFailed()) return;
    const float s = UfmSine(m_speed, GetGTCounter(static_cast<_GT_COUNTER>(m_p->counter)), m_p->phase);
    m_color = {m_swing[0].At(s), m_swing[1].At(s), m_swing[2].At(s), m_swing[3].At(s)};
}
