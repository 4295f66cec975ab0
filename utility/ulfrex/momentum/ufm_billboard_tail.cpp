// The billboard tail.
#include "utility/ulfrex/momentum/ufm_billboard_tail.h"

#include <cmath>

#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

// Counts past this are refused before anything is sized from them.
constexpr int32_t kTailCountMax = 1 << 20;

void Put(_rykPrimitivePolygon* v, const RyVector& p) { v->x = p.x, v->y = p.y, v->z = p.z; }

float Distance(const _rykPrimitivePolygon& v, const RyVector& p) {
    return UfmLength({v.x - p.x, v.y - p.y, v.z - p.z, 0.0f});
}

}  // namespace

// Only looks up the parameters; the buffers start null and are taken in ExecCalling1st. Without
// parameters the command is marked failed, and the entry points that would read them return early
// on that.
_ufmBillboardTail::_ufmBillboardTail(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_pParams(Params<_ufmBillboardTailParam>()),
      m_blend(3),
      m_vertexCount(0),
      m_points(0),
      m_filled(0),
      m_history(0),
      m_perSection(1),
      m_clock(0.0f),
      m_fadeStep(0.0f),
      m_halfWidth(0.0f),
      m_narrowing(0.0f),
      m_spline(false),
      m_entry{nullptr, 0, 0},
      m_pPrimitive(nullptr),
      m_pVertices(nullptr),
      m_pAlphas(nullptr),
      m_pValid(nullptr),
      m_pHistory(nullptr),
      m_pPoints(nullptr),
      m_pTimes(nullptr) {
    m_type = ZvTag("MBBT");
    m_flags |= kUfkMomDraws;
    if (!m_pParams) m_state |= kUfkFlagFailed;
}

_ufmBillboardTail::~_ufmBillboardTail() { _Release(); }

// Serves set-up, failure, finish and destruction alike; the counts go to zero along with the
// buffers they measure.
void _ufmBillboardTail::_Release() {
    UfmFree(m_pVertices);
    UfmFree(m_pAlphas);
    UfmFree(m_pValid);
    UfmFree(m_pHistory);
    UfmFree(m_pPoints);
    UfmFree(m_pTimes);
    m_curve.Release();
    m_vertexCount = m_points = m_history = m_filled = 0;
}

void _ufmBillboardTail::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    _Release();
    const _ufmBillboardTailParam& p = *m_pParams;
    const int32_t S = p.segments, M = p.sections;
    // M must be known to be at least 1 before S % M is worked out, and the cap keeps the vertex
    // count within 32 bits.
    bool ok = S >= 1 && S <= kTailCountMax && M >= 1 && M <= kTailCountMax;
    ok = ok && (p.life < 0.0f || UfmTailFadeStep(p.alpha, p.fade, &m_fadeStep));
    m_history = UfmPlusOne(p.history);
    ok = ok && m_history >= 2;
    m_pPrimitive = UfmTrailPrimitive(*this);
    ok = ok && m_pPrimitive;
    if (ok) {
        // Rounds the segments up so that each section gets the same number. With S = 10 and M = 4,
        // N is 12, giving 13 points, 3 segments a section and 32 vertices, or 4 sections of 4
        // pairs. With M = 1, m_perSection is N + 1, which no point index reaches, so there are no
        // joints.
        const int32_t N = S % M > 0 ? S + M - S % M : S;
        m_points = N + 1;
        m_perSection = m_points / M;
        m_vertexCount = 2 * N + 2 * M;
        m_blend = p.blend;
        m_spline = p.path == 0;
        ok = UfmTake(m_pVertices, m_vertexCount) && UfmTake(m_pAlphas, m_vertexCount / 2) &&
             UfmTake(m_pHistory, m_history) && UfmTake(m_pValid, m_history) && UfmTake(m_pPoints, m_points);
        if (ok && m_spline) ok = UfmTake(m_pTimes, m_history) && m_curve.Allocate(m_history);
    }
    if (!ok) {
        _Release();
        m_state |= kUfkFlagFailed;
        return;
    }
    m_halfWidth = p.headWidth * 0.5f;
    // S steps take the half-width from head to tail: widths 8 and 2 over 3 segments narrow by 1 a
    // point, giving 4, 3, 2, 1.
    m_narrowing = (p.headWidth - p.tailWidth) / (float(S) * 2.0f);
    _SetInit();
}

RyColorReal _ufmBillboardTail::_GetUseColor(float a) const {
    const _ufmBillboardTailParam& p = *m_pParams;
    const float* c = p.color;
    const RyColorReal& m = UfmNode(this)->m_materialColor;
    // Cases 1 and 3 multiply the alphas, so a pair whose own alpha is 0 stays at 0; case 2 adds
    // them, so such a pair still has the node's alpha. The default leaves the node out.
    switch (p.colorSource) {
    case 1:
        return {m.r, m.g, m.b, m.a * a};
    case 2:
        return {c[0] + m.r, c[1] + m.g, c[2] + m.b, m.a + a};
    case 3:
        return {c[0] * m.r, c[1] * m.g, c[2] * m.b, m.a * a};
    default:
        return {c[0], c[1], c[2], a};
    }
}

void _ufmBillboardTail::_SetInit() {
    const _ufmBillboardTailParam& p = *m_pParams;
    m_filled = 0;
    m_clock = p.start;
    // Clearing the marks is enough to restart the tail: old positions are overwritten before a
    // ribbon uses them.
    for (int32_t i = 0; i < m_history; ++i) m_pValid[i] = 0;
    const int32_t pairs = m_vertexCount / 2;
    const float uStep = float(p.sections) / float(m_points - 1);
    int32_t c = 0, k = 0;
    for (int32_t i = 0; i < pairs; ++i) {
        // A joint's second pair repeats its first's alpha.
        if (i > 0 && i % (m_perSection + 1) != 0) ++c;
        const float a = p.alpha - float(c) * p.alphaDecrease;
        m_pAlphas[i] = a > 0.0f ? a : 0.0f;
        _rykPrimitivePolygon* v = &m_pVertices[2 * i];
        v[0].x = v[0].y = v[0].z = v[1].x = v[1].y = v[1].z = 0.0f;
        v[0].color = v[1].color = UfmPackColor(_GetUseColor(m_pAlphas[i]));
        float u = 0.0f;
        if (p.textureMode == 0) {
            // u runs from 0 to 1 over each section, as 0, 1/3, 2/3, 1 for 3 segments; k then
            // returns to 0 for the next section's first pair.
            if (k == m_perSection) {
                u = 1.0f;
                k = -1;
            } else {
                u = float(k) * uStep;
            }
            ++k;
        }
        v[0].u = v[1].u = u;
        v[0].v = 0.0f;
        v[1].v = 1.0f;
    }
}

void _ufmBillboardTail::ExecCallingNow(RyMatrix* matrix, float step) {
    if (IsFailed()) return;
    const _ufmBillboardTailParam& p = *m_pParams;
    // The start delay is skipped only when bypass is set and the branch has a coordinate object.
    // Otherwise nothing runs before start, and the tail is reset while the counter is within
    // 0.0001 of it.
    if (!(p.bypass != 0 && m_pBranchStatus->coordinateObject)) {
        const double counter = GetMyCounter();
        if (counter < p.start) return;
        if (counter <= double(p.start) + 0.0001) _SetInit();
    }
    if (p.life >= 0.0f && m_clock > p.life) {
        if (m_clock > p.life + p.fade) {
            m_state |= kUfkFlagDead;
        } else {
            // The vertices come first: Ribbon may repack the colours, which would undo the faded
            // alpha.
            _UpdateVertex(step, matrix);
            _FadeOut();
        }
    } else {
        _UpdateVertex(step, matrix);
    }
    m_clock += step;
}

void _ufmBillboardTail::ExecCallingFinished(RyMatrix*, float) { _Release(); }

void _ufmBillboardTail::_FadeOut() {
    const _ufmBillboardTailParam& p = *m_pParams;
    // The loss is taken from the pair's stored alpha, not from the colour's current one, so it
    // does not pile up over successive frames.
    const float gone = (m_clock - p.life) * m_fadeStep;
    for (int32_t i = 0; i < m_vertexCount / 2; ++i) {
        const int32_t a = _ufkFloatToInt((m_pAlphas[i] - gone) * 255.0f);
        _rykPrimitivePolygon* v = &m_pVertices[2 * i];
        v[0].color = (v[0].color & 0xffffff00u) | (a > 0 ? uint32_t(a) & 0xffu : 0u);
        v[1].color = v[0].color;
    }
}

void _ufmBillboardTail::_GetNodeWorldPos(RyVector* out, const RyMatrix* matrix) const {
    const _ufmBillboardTailParam& p = *m_pParams;
    RykSpangleBase* object = m_pBranchStatus->coordinateObject;
    if (object && p.node >= 0) {
        RyMatrix use, node, g;
        UfmTrailUseMatrix(&use, *this, matrix);
        // If the object does not give the node's matrix, the offset is applied to the use matrix
        // alone.
        if (object->GetNodeMatrix(&node, static_cast<unsigned>(p.node)))
            RykMatrixMul(&g, &use, &node);
        else
            g = use;
        const RyVector o = {p.offset[0], p.offset[1], p.offset[2], 1.0f};
        RykMatrixCalcPoint(out, &g, &o);
    } else if (matrix) {
        UfmPosition(out, matrix);
    } else {
        *out = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    out->w = 1.0f;
}

void _ufmBillboardTail::_GetLinearPosition(RyVector* out, int32_t point) const {
    // The newest entry is at m_filled and the oldest at 0, so points step back from the head in
    // even parts. With m_filled 4 and 5 points, point 1 gives 3.2: a fifth of the way from entry 3
    // to entry 4.
    const float c = float(m_filled) - float(m_filled) / float(m_points) * float(point);
    if (c < 0.0f) {
        *out = m_pHistory[0];
        return;
    }
    const int32_t at = int32_t(std::floor(c));
    const int32_t next = at + 1 < m_history ? at + 1 : at;
    const float f = c - float(at);
    const RyVector &a = m_pHistory[at], &b = m_pHistory[next];
    *out = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, 1.0f};
}

// Moves the recorded path and the spline's keys, which are set separately from m_pHistory. The
// vertices follow when Ribbon next runs.
void _ufmBillboardTail::Shift(const RyVector& by) {
    if (IsFailed() || !m_pHistory) return;
    for (int32_t i = 0; i < m_history; ++i) {
        m_pHistory[i].x += by.x, m_pHistory[i].y += by.y, m_pHistory[i].z += by.z;
        if (m_spline) m_curve.SetKey(i, m_pTimes[i], m_pHistory[i]);
    }
}

void _ufmBillboardTail::_UpdateVertex(float step, const RyMatrix* matrix) {
    RyVector head;
    _GetNodeWorldPos(&head, matrix);
    if (!m_pValid[0]) {
        m_pHistory[0] = head;
        if (m_spline) m_pTimes[0] = 0.0f;
        m_pValid[0] = 1;
        return;
    }
    const float t = m_clock - m_pParams->start;
    int32_t c = m_filled;
    // A step of almost nothing overwrites the newest entry instead of adding one.
    if (step > 0.0001f && m_pValid[c]) ++c;
    if (c > 0 && c <= m_history && !m_pValid[c - 1]) --c;
    float pitch;
    if (c < m_history) {
        pitch = float(c) / float(m_points);
    } else {
        // The history is full, so the oldest entry drops out and the head takes the last slot.
        // With 4 slots c goes 0, 1, 2, 3, then reaches 4, the entries move down one and c is 3
        // again.
        if (std::fabs(step) > 0.0001f && m_history > 1) {
            for (int32_t i = 0; i + 1 < m_history; ++i) {
                m_pHistory[i] = m_pHistory[i + 1];
                if (m_spline) m_pTimes[i] = m_pTimes[i + 1];
            }
        }
        c = m_history - 1;
        pitch = float(m_history - 1) / float(m_points);
    }
    m_filled = c;
    m_pHistory[c] = head;
    m_pValid[c] = 1;
    if (m_spline) m_pTimes[c] = t;
    // One position makes no ribbon. The head is already recorded by now, so the path has no gap
    // when this or the camera test returns.
    if (!m_pValid[1]) return;
    RyVector camera;
    // The ribbon faces the camera: without one it keeps its last shape.
    if (!UfmCameraPosition(&camera)) return;
    if (m_spline) {
        // The keys are all set again, because the move above may have changed which position an
        // index holds.
        for (int32_t i = 0; i <= c; ++i) m_curve.SetKey(i, m_pTimes[i], m_pHistory[i]);
        m_curve.Build(c + 1);
    }
    // tau walks back in time from the head, by pitch a point, and stops at 0, when the tail began.
    float tau = t;
    for (int32_t i = 0; i < m_points; ++i) {
        RyVector& point = m_pPoints[i];
        point = m_pHistory[c];
        if (m_spline)
            m_curve.GetPosition(&point, tau);
        else if (i > 0)
            _GetLinearPosition(&point, i);
        UfmApproachToPoint(&point, m_pParams->pull);
        tau = tau - pitch > 0.0f ? tau - pitch : 0.0f;
    }
    Ribbon(camera);
}

void _ufmBillboardTail::Ribbon(const RyVector& camera) {
    const _ufmBillboardTailParam& p = *m_pParams;
    const int32_t pairs = m_vertexCount / 2, R = m_perSection, Q = m_points;
    const RykSpanglePrimitive* node = m_pPrimitive;
    const float uStart = node->m_uL, vStart = node->m_vT, uEnd = node->m_uR, vEnd = node->m_vB;
    const float uStep = (uEnd - uStart) / float(p.sections > 1 ? R : Q);
    // Kept across points: unless joint is 1, the sideways direction found at the head serves the
    // whole ribbon.
    RyVector cross = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t i = 0, j = 0;
    for (int32_t t = 0; t < Q && i < pairs; ++t) {
        const RyVector& point = m_pPoints[t];
        if (t == 0 || p.joint == 1) {
            // Q is at least 2.
            const RyVector tangent = t + 1 < Q ? UfmSub(point, m_pPoints[t + 1]) : UfmSub(m_pPoints[t - 1], point);
            const RyVector view = UfmSub(point, camera);
            RykVectorOuterProduct(&cross, &tangent, &view);
        }
        const float h = m_halfWidth - float(t) * m_narrowing;
        const RyVector u = UfmUnit(cross);
        const RyVector side = {u.x * h, u.y * h, u.z * h, 0.0f};
        const RyVector left = {point.x - side.x, point.y - side.y, point.z - side.z, 1.0f};
        const RyVector right = {point.x + side.x, point.y + side.y, point.z + side.z, 1.0f};
        _rykPrimitivePolygon* v = &m_pVertices[2 * i];
        // The cross product can reverse between points, which would twist the band. If left is not
        // nearer than right to the previous pair's first vertex, the two are swapped.
        const bool flip = p.joint == 1 && t > 0 && !(Distance(v[-2], left) < Distance(v[-2], right));
        Put(&v[0], flip ? right : left);
        Put(&v[1], flip ? left : right);
        if (p.colorSource != 0) v[0].color = v[1].color = UfmPackColor(_GetUseColor(m_pAlphas[i]));
        if (p.textureMode == 1) {
            v[0].u = v[1].u = j == R ? uEnd : uStart + float(j) * uStep;
            v[0].v = vStart;
            v[1].v = vEnd;
        } else if (p.textureMode == 2) {
            v[0].u = v[0].v = v[1].u = v[1].v = 0.0f;
        }
        // A section ends: its joint pair starts the next one where this one stops, at no width.
        if (t > 0 && t % R == 0 && t < Q - 1 && i + 1 < pairs) {
            // i counts pairs and t counts points, so i gains one at each joint. With 13 points and
            // R = 3 the joints fall at 3, 6 and 9, and 13 + 3 fills the 16 pairs.
            _rykPrimitivePolygon* w = &m_pVertices[2 * (i + 1)];
            for (int e = 0; e < 2; ++e) {
                w[e].x = v[e].x, w[e].y = v[e].y, w[e].z = v[e].z;
                if (p.textureMode == 1 || p.textureMode == 2) w[e].u = uStart, w[e].v = v[e].v;
            }
            ++i;
            j = 0;
        }
        ++i;
        ++j;
    }
}

void _ufmBillboardTail::DrawCallingNow(RyMatrix*, float) {
    if (IsFailed() || !Shown() || !m_pPrimitive || UfmNode(this) != m_pPrimitive) return;
    m_entry = {m_pVertices, m_vertexCount, 0};
    m_pPrimitive->m_blendMode = m_blend;
    // The vertices are already in world space, so the node's own matrix must not be applied on
    // top.
    m_pPrimitive->m_attribute |= kRykAttrNoWorldMatrix;
    m_pPrimitive->DrawPrimitiveEntry(kRykPrimEntryTex3D, &m_entry);
}
