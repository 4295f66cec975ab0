// _ufmSendParamRandomAccel: in mode 3 the acceleration is drawn in every frame with a step, the
// first included (so twice in the first frame).
#include "utility/ulfrex/momentum/ufm_send_param_random_accel.h"

_ufmSendParamRandomAccel::_ufmSendParamRandomAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmSendBlock(t, b, l) {
    m_type = ZvTag("SRAC");
    if (m_p) SetClamp(m_p->clamp, m_p->clampMin, m_p->clampMax);
}

void _ufmSendParamRandomAccel::ExecCalling1st(RyMatrix*, float) {
    if (!Begin()) return;
    m_acceleration = Drawn(m_p->min, m_p->max);
    const float t = Counter();
    if (m_p->counter != GT_OWN) m_value = 0.5f * t * t * m_acceleration;
    SetApplying();
}

void _ufmSendParamRandomAccel::ExecCallingNow(RyMatrix*, float r) {
    if (IsFailed()) return;
    if (m_p->mode == 3 && r != 0.0f) m_acceleration = Drawn(m_p->min, m_p->max);
    m_value += m_increment;
    m_increment = UfmGrowth(Counter(), r) * m_acceleration;
    m_work |= kUfmWorkRan;
}
