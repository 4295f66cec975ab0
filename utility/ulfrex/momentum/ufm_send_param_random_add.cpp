// _ufmSendParamRandomAdd (the tag of the scale RandomAdd command too).
#include "utility/ulfrex/momentum/ufm_send_param_random_add.h"

// Draws a rate, starts the value at rate times counter and then adds rate times step; the
// inherited Exec clamps only what is sent, so the stored sum can run past the limits.
_ufmSendParamRandomAdd::_ufmSendParamRandomAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmSendBlock(t, b, l) {
    m_type = ZvTag("SRAD");
    if (m_p) SetClamp(m_p->clamp, m_p->clampMin, m_p->clampMax);
}

void _ufmSendParamRandomAdd::ExecCalling1st(RyMatrix*, float) {
    if (!Begin()) return;
    m_velocity = Drawn(m_p->min, m_p->max);
    m_value = m_velocity * Counter();
    SetApplying();
}

void _ufmSendParamRandomAdd::ExecCallingNow(RyMatrix*, float r) {
    if (IsFailed()) return;
    // The first pass only sets the mark, since ExecCalling1st already covered the time up to the
    // counter.
    if (m_work & kUfmWorkRan) {
        if (m_p->mode == 3 && r != 0.0f) m_velocity = Drawn(m_p->min, m_p->max);
        m_value += m_velocity * r;
    }
    m_work |= kUfmWorkRan;
}
