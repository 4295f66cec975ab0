// The UV set.
#include "utility/ulfrex/momentum/ufm_uv_set.h"

#include "utility/ulfrex/momentum/ufm_common.h"

// Writes the values summed in m_values to a node's UV. Values must arrive after the clear and
// before ExecCallingNow to count in that frame.
_ufmUvSet::_ufmUvSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_values{}, m_pBlock(Params<_ufmUvSetParam>()) {
    m_type = ZvTag("MUVS");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmUvSet::ExecCallingNow(RyMatrix*, float) {
    if (IsFailed()) return;
    const float* v = m_values;
    if (m_pBlock->form == 0)
        UfmNode(this)->SetUV(m_pBlock->set, v[0], v[1]);
    else
        UfmNode(this)->SetUV(m_pBlock->set, v[0], v[1], v[2], v[3]);
}

void _ufmUvSet::SetExternControlParam(unsigned id, float value) {
    // Other ids are dropped, which keeps the write inside the array.
    if (id < 4) m_values[id] += value;
}

void _ufmUvSet::ClearExternControlParam() {
    for (float& v : m_values) v = 0.0f;
}
