// The UV scroll.
#include "utility/ulfrex/momentum/ufm_uv_scroll_normal.h"

#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Scrolls a node's UV at a constant speed: the window's frames work out the offset, and Exec adds
// it to the node while the applying mark is set.
_ufmUvScrollNormal::_ufmUvScrollNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_u(0.0f), m_v(0.0f), m_pBlock(Params<_ufmUvScrollNormalParam>()) {
    m_type = ZvTag("MUVN");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmUvScrollNormal::ExecCalling1st(RyMatrix*, float) {
    if (!IsFailed()) m_state |= kUfkMomApplying;
}

void _ufmUvScrollNormal::ExecCallingNow(RyMatrix*, float) {
    if (IsFailed()) return;
    // The offset comes afresh from the counter and nothing adds up between frames: speed 0.25 at
    // counter 5 gives 1.25, wrapped to 0.25.
    const float t = GetGTCounter(static_cast<_GT_COUNTER>(m_pBlock->counter));
    // The remainder keeps the dividend's sign: a negative speed scrolls through (-1, 0].
    m_u = RykMod(m_pBlock->uSpeed * t, 1.0f);
    m_v = RykMod(m_pBlock->vSpeed * t, 1.0f);
}

void _ufmUvScrollNormal::ExecCallingAfter(RyMatrix*, float) {
    if (!_isKeepAffection()) m_state &= ~kUfkMomApplying;
}

void _ufmUvScrollNormal::Exec(RyMatrix*, float) {
    if (m_state & kUfkMomApplying) UfmNode(this)->AddUV(m_pBlock->set, m_u, m_v);
}
