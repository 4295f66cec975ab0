// _ufmSendParamSin (it carries the tag of the send-param Add command); sent unclamped.
#include "utility/ulfrex/momentum/ufm_send_param_sin.h"

_ufmSendParamSin::_ufmSendParamSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmSendBlock(t, b, l) {
    m_type = ZvTag("SPAD");
}

void _ufmSendParamSin::ExecCalling1st(RyMatrix*, float) {
    if (!Begin()) return;
    m_speed = UfmAngularSpeed(m_p->period);
    m_swing.Set(m_p->values[0], m_p->values[1]);
    SetApplying();
}

void _ufmSendParamSin::ExecCallingNow(RyMatrix*, float) {
    if (!IsFailed()) m_value = m_swing.At(UfmSine(m_speed, Counter(), m_p->phase));
}
