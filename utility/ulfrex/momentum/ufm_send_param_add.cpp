// _ufmSendParamAdd.
#include "utility/ulfrex/momentum/ufm_send_param_add.h"

// The value is recomputed from the counter each active frame, so no rounding error builds up from
// step to step.
_ufmSendParamAdd::_ufmSendParamAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmSendBlock(t, b, l) {
    m_type = ZvTag("SPAD");
    if (m_p) SetClamp(m_p->clamp, m_p->min, m_p->max);
}

void _ufmSendParamAdd::ExecCalling1st(RyMatrix*, float) {
    if (Begin()) SetApplying();
}

void _ufmSendParamAdd::ExecCallingNow(RyMatrix*, float) {
    // For example, rate 0.5 at counter 6 gives 3.
    if (!IsFailed()) m_value = m_p->rate * Counter();
}
