// _ufmSendParamRandomNormal: the drawn value is sent as it is, not times the step.
#include "utility/ulfrex/momentum/ufm_send_param_random_normal.h"

_ufmSendParamRandomNormal::_ufmSendParamRandomNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmSendBlock(t, b, l) {
    m_type = ZvTag("SRNR");
}

void _ufmSendParamRandomNormal::ExecCalling1st(RyMatrix*, float) {
    if (!Begin()) return;
    _SetValueRandom();
    SetApplying();
}

void _ufmSendParamRandomNormal::ExecCallingNow(RyMatrix*, float r) {
    if (IsFailed()) return;
    if (m_p->mode == 3 && r != 0.0f && (m_work & kUfmWorkRan)) _SetValueRandom();
    m_work |= kUfmWorkRan;
}

// A random mode outside 0 to 3 leaves the value as it was.
void _ufmSendParamRandomNormal::_SetValueRandom() {
    if (m_p->mode >= 0 && m_p->mode <= 3) m_value = Drawn(m_p->min, m_p->max);
}
