// _ufmSendParamAccel.
#include "utility/ulfrex/momentum/ufm_send_param_accel.h"

// ExecCalling1st starts applying only if Begin succeeds; each active frame then recomputes the
// value without accumulating.
_ufmSendParamAccel::_ufmSendParamAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmSendBlock(t, b, l) {
    m_type = ZvTag("SPAC");
    if (m_p) SetClamp(m_p->clamp, m_p->min, m_p->max);
}

void _ufmSendParamAccel::ExecCalling1st(RyMatrix*, float) {
    if (Begin()) SetApplying();
}

void _ufmSendParamAccel::ExecCallingNow(RyMatrix*, float) {
    if (IsFailed()) return;
    const float t = Counter();
    // For example, t = 4 and rate 0.5 give 4.
    m_value = t * t * 0.5f * m_p->rate;
}
