// The send-param spline: key i lies at the sum of the times of keys 0 to i - 1.
#include "utility/ulfrex/momentum/ufm_send_param_spline.h"

// Checks the id and key lists on construction, builds the spline in the first frame, then reads it
// at the counter and sends the result. A bad list, a missing target or a failed build leaves the
// command without SetApplying.
_ufmSendParamSpline::_ufmSendParamSpline(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmValueBase(t, b, l) {
    m_type = ZvTag("SPSP");
    SetSendParam();
    const _ufmSendParamSplineParam* p = Params<_ufmSendParamSplineParam>();
    const _ufkSpan& span = m_pData->Span();
    m_pIds = p ? UfmCheckKeys(span, p->ids) : nullptr;
    m_pKeys = p ? UfmCheckKeys(span, p->keys) : nullptr;
    if (!m_pIds || !m_pKeys || m_pKeys->num < 2) {
        Fail();
        return;
    }
    m_counterKind = static_cast<_GT_COUNTER>(p->counter);
}

void _ufmSendParamSpline::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed() || !FindTarget()) return;
    float t = 0.0f;
    // Each key is placed before its own time is added: times 10, 20 and 5 put three keys at 0, 10
    // and 30, and the last time has no effect.
    const auto set = [&t](RykInterpolationKBSpline::Key& key, const _ufmSendParamSplineKey& k) {
        RykInterpolationKBSpline::SetKey(key, t, k.value, 0.0f, 0.0f, k.tension, k.continuity, k.bias, k.easeTo,
                                         k.easeFrom);
        t += k.time;
    };
    if (!UfmCreateSpline(m_spline, *m_pKeys, set)) {
        Fail();
        return;
    }
    SetApplying();
}

void _ufmSendParamSpline::ExecCallingNow(RyMatrix*, float) {
    if (IsFailed()) return;
    // Seeded with the last value, so a GetPosition that writes nothing leaves m_value unchanged.
    RyVector p{m_value, 0.0f, 0.0f, 0.0f};
    m_spline.GetPosition(p, GetGTCounter(m_counterKind));
    m_value = p.x;
}

void _ufmSendParamSpline::Exec(RyMatrix*, float) {
    if (Applying()) Send(m_value);
}
