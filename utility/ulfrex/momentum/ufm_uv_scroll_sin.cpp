// The UV swing.
#include "utility/ulfrex/momentum/ufm_uv_scroll_sin.h"

#include <cmath>

#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Swings a node's UV on a sine. The first frame turns the block's bounds into centres and
// amplitudes, which must exist before the window's frames compute the offset from the counter;
// Exec adds that offset while the applying mark is set.
_ufmUvScrollSin::_ufmUvScrollSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_u(0.0f),
      m_v(0.0f),
      m_speed(0.0f),
      m_uCentre(0.0f),
      m_vCentre(0.0f),
      m_uAmplitude(0.0f),
      m_vAmplitude(0.0f),
      m_pBlock(Params<_ufmUvScrollSinParam>()) {
    m_type = ZvTag("MUVS");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmUvScrollSin::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    const _ufmUvScrollSinParam* p = m_pBlock;
    m_speed = 360.0f / p->period;
    // Bounds 0.2 and 0.6 give amplitude 0.2 around centre 0.4. The absolute value makes the order
    // of the bounds irrelevant, so the swing first rises from its centre at phase 0.
    m_uAmplitude = std::fabs(p->u1 - p->u2) * 0.5f;
    m_vAmplitude = std::fabs(p->v1 - p->v2) * 0.5f;
    m_uCentre = (p->u1 + p->u2) * 0.5f;
    m_vCentre = (p->v1 + p->v2) * 0.5f;
    m_state |= kUfkMomApplying;
}

void _ufmUvScrollSin::ExecCallingNow(RyMatrix*, float) {
    if (IsFailed()) return;
    const float t = GetGTCounter(static_cast<_GT_COUNTER>(m_pBlock->counter));
    // A period of 0 gives no angle that an integer holds: the swing rests at its centre.
    const float w = RykSin(UfmDegreesToAngle(m_speed * t + m_pBlock->phase));
    m_u = m_uAmplitude * w + m_uCentre;
    m_v = w * m_vAmplitude + m_vCentre;
}

void _ufmUvScrollSin::ExecCallingAfter(RyMatrix*, float) {
    if (!_isKeepAffection()) m_state &= ~kUfkMomApplying;
}

void _ufmUvScrollSin::Exec(RyMatrix*, float) {
    if (m_state & kUfkMomApplying) UfmNode(this)->AddUV(0, m_u, m_v);
}
