// The equal-space sender: the value is fixed for the leaf's life in its first frame, from its
// place in its emission; the middle of the range for an emission of one leaf (or none).
#include "utility/ulfrex/momentum/ufm_send_param_equal_space.h"

_ufmSendParamEqualSpace::_ufmSendParamEqualSpace(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmValueBase(t, b, l) {
    m_type = ZvTag("SPES");
    SetSendParam();
    const _ufmSendParamEqualSpaceParam* p = Params<_ufmSendParamEqualSpaceParam>();
    m_pIds = p ? UfmCheckKeys(m_pData->Span(), p->ids) : nullptr;
    if (!m_pIds) {
        Fail();
        return;
    }
    m_min = p->min;
    m_max = p->max;
}

void _ufmSendParamEqualSpace::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed() || !FindTarget()) return;
    const uint16_t n = m_pLeafStatus->batchCount, i = m_pLeafStatus->batchIndex;
    m_value = n <= 1 ? m_min + (m_max - m_min) * 0.5f
                     : m_min + static_cast<float>(i) * (m_max - m_min) / static_cast<float>(n - 1);
    SetApplying();
}

void _ufmSendParamEqualSpace::Exec(RyMatrix*, float step) {
    if (Applying()) Send(m_value * step);
}
