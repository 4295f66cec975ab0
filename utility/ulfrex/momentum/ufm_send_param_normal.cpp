// _ufmSendParamNormal.
#include "utility/ulfrex/momentum/ufm_send_param_normal.h"

// Copies the block's value once in the first frame; the inherited Exec then sends that copy while
// the command applies.
_ufmSendParamNormal::_ufmSendParamNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmSendBlock(t, b, l) {
    m_type = ZvTag("SPNR");
}

void _ufmSendParamNormal::ExecCalling1st(RyMatrix*, float) {
    if (!Begin()) return;
    m_value = m_p->value;
    SetApplying();
}
