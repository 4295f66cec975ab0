// The translate spline: the spline is built in the first frame, from the keys' summed times,
// and evaluated on the chosen counter every frame of the window.
#include "utility/ulfrex/momentum/ufm_translate_spline.h"

#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/ufk_util.h"

namespace {
// Moves a leaf along a spline through its position keys. The constructor checks the keys and
// settles how the result is applied, the first frame builds the spline, and each frame of the
// window stores a position in m_position. Exec or Draw then puts that position on the matrix, and
// a bit in m_work makes Exec stand back for draw-time types.
constexpr uint16_t kWorkDrawTime = 0x01;  // the translation is draw-time: Exec applies nothing
constexpr unsigned kDebugPoints = 100;
}  // namespace

_ufmTranslateSpline::_ufmTranslateSpline(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmValueBase(t, b, l), m_position{0.0f, 0.0f, 0.0f, 0.0f}, m_debugMatrix{}, m_transType(TRANS_OWN_AXES) {
    m_type = ZvTag("MTSP");
    const _ufmTranslateSplineParam* p = Params<_ufmTranslateSplineParam>();
    m_pKeys = p ? UfmCheckKeys(m_pData->Span(), p->keys) : nullptr;
    // A curve needs two ends, so fewer than two keys fail the command. A null p also ends here,
    // before it is read below.
    if (!m_pKeys || m_pKeys->num < 2) {
        Fail();
        return;
    }
    m_counterKind = static_cast<_GT_COUNTER>(p->counter);
    m_drawArgument = p->drawArgument;
    if (p->coordinate == TRANS_DRAW_5 || p->coordinate == TRANS_DRAW_6) {
        m_flags |= kUfkMomDraws;
        m_work |= kWorkDrawTime;
    }
    if (IsDebug()) m_flags |= kUfkMomDraws;
    switch (p->coordinate) {
        case -1:
            m_transType = TRANS_OWN_AXES;
            break;
        case 0:
            m_transType = TRANS_WORLD_SET;
            break;
        case 1:
            m_transType = TRANS_WORLD_ADD;
            break;
        default:
            m_transType = static_cast<_TRANS_VEC_TYPE>(p->coordinate);
            break;
    }
}

void _ufmTranslateSpline::ExecCalling1st(RyMatrix* m, float) {
    if (IsFailed()) return;
    float t = 0.0f;
    const auto set = [&t](RykInterpolationKBSpline::Key& key, const _ufmTranslateSplineKey& k) {
        // Times are lengths, summed before the key is set: 10, 20 and 30 place the keys at 10, 30
        // and 60.
        t += k.time;
        RykInterpolationKBSpline::SetKey(key, t, k.x, k.y, k.z, k.tension, k.continuity, k.bias, k.easeTo, k.easeFrom);
    };
    if (!UfmCreateSpline(m_spline, *m_pKeys, set)) {
        Fail();
        return;
    }
    if (IsDebug()) {
        // The first frame's matrix is kept so that the debug curve stays where the move began.
        m_debugMatrix = *m;
        if (m_transType == TRANS_WORLD_ADD) RykMatrixUnitRotate(&m_debugMatrix, nullptr);
    }
    SetApplying();
}

void _ufmTranslateSpline::ExecCallingNow(RyMatrix*, float) {
    // Only the position is stored here, so Exec can go on using the last one while the applying
    // mark stays.
    if (!IsFailed()) m_spline.GetPosition(m_position, GetGTCounter(m_counterKind));
}

void _ufmTranslateSpline::Exec(RyMatrix* m, float) {
    if (Applying() && !(m_work & kWorkDrawTime)) CalcTranslateVectorMain(m, m_transType, &m_position, 0);
}

void _ufmTranslateSpline::Draw(RyMatrix* m, float) {
    if (!Applying()) return;
    CalcTranslateVectorDraw(m, m_transType, &m_position, m_drawArgument);
    if (!IsDebug()) return;
    float total = 0.0f;
    for (unsigned i = 0; i < m_pKeys->num; ++i) total += (*m_pKeys)[i].time;
    if (m_transType == TRANS_OWN_AXES || m_transType == TRANS_WORLD_ADD) {
        _ufkDebugDrawKBSpline(&m_spline, total, &m_debugMatrix, kDebugPoints, ~0u);
    } else if (m_transType == TRANS_WORLD_SET) {
        RyMatrix unit;
        RykMatrixUnit(&unit);
        _ufkDebugDrawKBSpline(&m_spline, total, &unit, kDebugPoints, ~0u);
    }
}
