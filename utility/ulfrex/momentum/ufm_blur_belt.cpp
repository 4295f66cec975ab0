// The blur belt.
#include "utility/ulfrex/momentum/ufm_blur_belt.h"

#include <cmath>

#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Each frame this code samples two node points into parallel arrays of positions, times and valid
// flags, oldest first, then walks two splines through them from the newest time back to fill
// vertex pairs. ExecCalling1st sizes the arrays and must succeed before a frame can run;
// ExecCallingNow advances the clock, adds a sample and lowers the alphas once the life is over.
// DrawCallingNow only hands over the finished vertices, and only once slot 1 is valid.
_ufmBlurBelt::_ufmBlurBelt(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_pParams(Params<_ufmBlurBeltParam>()),
      m_pVertices(nullptr),
      m_pBaseAlpha(nullptr),
      m_pPositionsA(nullptr),
      m_pPositionsB(nullptr),
      m_pTimes(nullptr),
      m_pValid(nullptr),
      m_pPrimitive(nullptr),
      m_entry{nullptr, 0, 0},
      m_vertexCount(0),
      m_pairs(0),
      m_filled(0),
      m_history(0),
      m_fadeStep(0),
      m_blend(3),
      m_clock(0.0f),
      m_previousFloor(0.0f) {
    m_type = ZvTag("MBBT");
    m_flags |= kUfkMomDraws;
    if (!m_pParams) m_state |= kUfkFlagFailed;
}

_ufmBlurBelt::~_ufmBlurBelt() { _Release(); }

// Can run repeatedly, from set-up, the finish and the destructor, because UfmFree nulls each
// pointer. A null m_pValid also makes Shown() false, which stops drawing. The primitive is the
// leaf's and is not freed.
void _ufmBlurBelt::_Release() {
    UfmFree(m_pVertices);
    UfmFree(m_pBaseAlpha);
    UfmFree(m_pPositionsA);
    UfmFree(m_pPositionsB);
    UfmFree(m_pTimes);
    UfmFree(m_pValid);
    m_splineA.Release();
    m_splineB.Release();
    m_vertexCount = m_pairs = m_history = m_filled = 0;
}

void _ufmBlurBelt::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    _Release();
    const _ufmBlurBeltParam& p = *m_pParams;
    // A belt that never fades needs no fade step, whatever its length.
    bool ok = p.life < 0.0f || UfmBeltFadeStep(std::fmax(p.a.alpha, p.b.alpha), p.fade, &m_fadeStep);
    m_pPrimitive = UfmTrailPrimitive(*this);
    m_history = UfmPlusOne(p.history);
    m_pairs = UfmPlusOne(p.segments);
    // A segments value of 7 gives 8 pairs and 16 vertices. UfmPlusOne turns a negative or huge
    // count into 0, which the check below rejects.
    m_vertexCount = 2 * m_pairs;
    // Two samples and two pairs at least: a belt is drawn between the two newest.
    ok = ok && m_pPrimitive && m_history >= 2 && m_pairs >= 2;
    ok = ok && UfmTake(m_pVertices, m_vertexCount) && UfmTake(m_pBaseAlpha, m_vertexCount);
    ok = ok && UfmTake(m_pPositionsA, m_history) && UfmTake(m_pPositionsB, m_history);
    ok = ok && UfmTake(m_pTimes, m_history) && UfmTake(m_pValid, m_history);
    ok = ok && m_splineA.Allocate(m_history) && m_splineB.Allocate(m_history);
    if (!ok) {
        _Release();
        m_state |= kUfkFlagFailed;
        return;
    }
    m_blend = p.blend;
    m_pPrimitive->m_blendMode = p.blend;
    _SetInit();
}

// Source 1 replaces the alpha too, so the decrease along the belt shows only with the other
// sources or once _FadeOut rewrites the alpha byte.
RyColorReal _ufmBlurBelt::_GetUseColor(float r, float g, float b, float a) const {
    const RyColorReal own = {r, g, b, a};
    const int32_t source = m_pParams->colorSource;
    if (source < 1 || source > 3) return own;
    const RyColorReal& m = UfmNode(this)->m_materialColor;
    if (source == 1) return m;
    if (source == 2) return {m.r + r, m.g + g, m.b + b, m.a + a};
    return {m.r * r, m.g * g, m.b * b, m.a * a};
}

void _ufmBlurBelt::ColorPair(int32_t k) {
    const _ufmBlurBeltEdge* edges[2] = {&m_pParams->a, &m_pParams->b};
    for (int e = 0; e < 2; ++e) {
        const float* c = edges[e]->color;
        const float a = float(m_pBaseAlpha[2 * k + e]) / 255.0f;
        m_pVertices[2 * k + e].color = UfmPackColor(_GetUseColor(c[0], c[1], c[2], a));
    }
}

void _ufmBlurBelt::_SetInit() {
    const _ufmBlurBeltParam& p = *m_pParams;
    m_filled = 0;
    m_clock = p.start;
    const float uStep = 1.0f / float(m_pairs - 1);
    for (int32_t k = 0; k < m_pairs; ++k) {
        _rykPrimitivePolygon* v = &m_pVertices[2 * k];
        const float alphas[2] = {p.a.alpha, p.b.alpha};
        for (int e = 0; e < 2; ++e) {
            v[e].x = v[e].y = v[e].z = 0.0f;
            // With alpha 1 and a decrease of 0.25, pair 4 reaches 0 and pair 5 comes to -63.75,
            // which is held at 0. ColorPair reads this base, so it must be stored first.
            const int32_t base = _ufkFloatToInt((alphas[e] - float(k) * p.alphaDecrease) * 255.0f);
            m_pBaseAlpha[2 * k + e] = base > 0 ? base : 0;
        }
        ColorPair(k);
        const float u = p.shape == 0 ? (k == m_pairs - 1 ? 1.0f : float(k) * uStep) : 0.0f;
        v[0].u = v[1].u = u;
        v[0].v = 0.0f;
        v[1].v = 1.0f;
    }
    // Clearing the flags is enough to empty the history: old positions and times are overwritten
    // before a spline reads them.
    for (int32_t i = 0; i < m_history; ++i) m_pValid[i] = 0;
}

void _ufmBlurBelt::ExecCallingNow(RyMatrix* matrix, float step) {
    if (IsFailed() || !m_pBranchStatus->coordinateObject) return;
    const _ufmBlurBeltParam& p = *m_pParams;
    const double source = p.timing == 0 ? GetMyCounter() : m_pBranchStatus->coordinateObject->GetMotionFrame(0);
    if (source < p.start) return;
    if (source <= double(p.start) + 0.0001) _SetInit();
    // Taken before the clock moves, so _UpdateVertex can tell whether a whole frame boundary was
    // reached.
    m_previousFloor = std::floor(m_clock);
    m_clock += step;
    if (p.life >= 0.0f && m_clock > p.life) {
        // Past its fade the belt keeps its last strip until the window ends.
        if (m_clock > p.life + p.fade) return;
        // The update comes first: with a colour source other than 0 it repacks the colours from
        // the base alphas and would undo the fade.
        _UpdateVertex(step, matrix);
        _FadeOut();
        return;
    }
    _UpdateVertex(step, matrix);
}

void _ufmBlurBelt::ExecCallingFinished(RyMatrix*, float) { _Release(); }

void _ufmBlurBelt::_FadeOut() {
    const _ufmBlurBeltParam& p = *m_pParams;
    // The loss is counted from the end of the life against unchanged base alphas, so it does not
    // pile up. With alpha 1 and a fade of 10 the step is 26; 3 frames past the life, 255 becomes
    // 177.
    const int64_t gone = int64_t(_ufkFloatToInt(m_clock - p.life)) * m_fadeStep;
    for (int32_t i = 0; i < m_vertexCount; ++i) {
        const int64_t a = m_pBaseAlpha[i] - gone;
        m_pVertices[i].color = (m_pVertices[i].color & 0xffffff00u) | (a > 0 ? uint32_t(a) & 0xffu : 0u);
    }
}

void _ufmBlurBelt::_GetNodeWorldPos2(RyVector* a, RyVector* b, const RyMatrix* matrix) const {
    const _ufmBlurBeltParam& p = *m_pParams;
    RykSpangleBase* object = m_pBranchStatus->coordinateObject;
    RyMatrix use, node, m;
    _GetUseMatrix(&use, matrix);
    auto point = [&](RyVector* out, const float offset[3]) {
        RykMatrixMul(&m, &use, &node);
        const RyVector o = {offset[0], offset[1], offset[2], 1.0f};
        RykMatrixCalcPoint(out, &m, &o);
        out->w = 1.0f;
    };
    // A node the object does not have leaves the identity.
    RykMatrixUnit(&node);
    object->GetNodeMatrix(&node, static_cast<unsigned>(p.a.node));
    point(a, p.a.offset);
    if (p.b.node >= 0) {
        // Reset again, or a missing node for edge B would keep edge A's matrix. That matrix is
        // kept on purpose when B's node is negative.
        RykMatrixUnit(&node);
        object->GetNodeMatrix(&node, static_cast<unsigned>(p.b.node));
    }
    point(b, p.b.offset);
}

void _ufmBlurBelt::_RevisionVertex(int32_t type, RyVector* point, const RyVector& d, int32_t pair,
                                   float amount) const {
    // With 8 pairs and amount 1, linear moves pair 4 by 0.5. Tent moves pair 0 by 0, pair 4 by 1,
    // pair 5 by 0.5 and pair 7 by 0.
    const float P = float(m_pairs), k = float(pair);
    float by;
    if (type == 1)
        by = k / P * amount;
    else if (type == 2)
        by = 2.0f * amount * (pair > m_pairs / 2 ? (P - k - 1.0f) / P : k / P);
    else
        return;
    point->x += d.x * by, point->y += d.y * by, point->z += d.z * by;
}

void _ufmBlurBelt::_UpdateVertex(float step, const RyMatrix* matrix) {
    const _ufmBlurBeltParam& p = *m_pParams;
    RyVector a, b;
    _GetNodeWorldPos2(&a, &b, matrix);
    // The first sample after a reset only fills slot 0 at time 0; a strip needs a second one.
    if (!m_pValid[0]) {
        m_pPositionsA[0] = a;
        m_pPositionsB[0] = b;
        m_pTimes[0] = 0.0f;
        m_pValid[0] = 1;
        return;
    }
    float t = m_clock - p.start;
    // A paused frame aims one frame ahead, and its sample stays marked unfilled below, so the next
    // frame writes over it.
    if (step < 0.0001f) t += 1.0f;
    // The slot of this sample: one a started frame, but never past a slot a paused frame left
    // unfilled; the search stays inside the history.
    const double whole = std::ceil(double(t));
    // With room for 8 samples, t = 2.5 gives slot 3, or an earlier slot still unfilled. Comparing
    // as a double before the cast keeps a long-running clock from overflowing the int.
    int32_t n = whole < double(m_history) ? (whole > 0.0 ? int32_t(whole) : 0) : m_history;
    for (int32_t i = 1; i < n && i < m_history; ++i)
        if (!m_pValid[i]) {
            n = i;
            break;
        }
    float pitch;
    if (n < m_history) {
        // While the history fills, the pairs share the whole time so far: t = 4 over 8 pairs gives
        // a pitch of 0.5, from 4 down to 0.5.
        pitch = t / float(m_pairs);
    } else {
        // The history is full, so all flags are set and need no move. From clock 4.5, a step of
        // 0.5 reaches 5 and drops the oldest sample; a step of 0.25 only overwrites the newest.
        if (m_clock - m_previousFloor >= 1.0f && m_history > 1) {
            for (int32_t i = 0; i + 1 < m_history; ++i) {
                m_pPositionsA[i] = m_pPositionsA[i + 1];
                m_pPositionsB[i] = m_pPositionsB[i + 1];
                m_pTimes[i] = m_pTimes[i + 1];
            }
        }
        n = m_history - 1;
        pitch = float(m_history - 1) / float(m_pairs);
    }
    m_filled = n;
    m_pPositionsA[n] = a;
    m_pPositionsB[n] = b;
    m_pTimes[n] = t;
    m_pValid[n] = step > 0.0001f ? 1 : 0;
    if (!m_pValid[1]) return;
    for (int32_t i = 0; i <= n; ++i) {
        m_splineA.SetKey(i, m_pTimes[i], m_pPositionsA[i]);
        m_splineB.SetKey(i, m_pTimes[i], m_pPositionsB[i]);
    }
    m_splineA.Build(n + 1);
    m_splineB.Build(n + 1);
    float tau = t;
    for (int32_t k = 0; k < m_pairs; ++k) {
        RyVector pa = {0, 0, 0, 1}, pb = {0, 0, 0, 1};
        m_splineA.GetPosition(&pa, tau);
        m_splineB.GetPosition(&pb, tau);
        // Measured before either point moves, so both edges shift along the same A-to-B direction:
        // a positive amount moves A towards B, and B away from A.
        const RyVector d = UfmUnit(UfmSub(pb, pa));
        _RevisionVertex(p.a.widthMode, &pa, d, k, p.a.widthAmount);
        _RevisionVertex(p.b.widthMode, &pb, d, k, p.b.widthAmount);
        // The belt's own colours were packed at the reset; the material colour is read anew for
        // each strip.
        if (p.colorSource != 0) ColorPair(k);
        _rykPrimitivePolygon* v = &m_pVertices[2 * k];
        // Shape mode 1 leaves the positions of the reset; mode 2 lays no texture along the belt.
        if (p.shape != 1) {
            UfmApproachToPoint(&pa, p.pull);
            UfmApproachToPoint(&pb, p.pull);
            v[0].x = pa.x, v[0].y = pa.y, v[0].z = pa.z;
            v[1].x = pb.x, v[1].y = pb.y, v[1].z = pb.z;
        }
        if (p.shape == 2) v[0].u = v[0].v = v[1].u = v[1].v = 0.0f;
        tau = tau - pitch > 0.0f ? tau - pitch : 0.0f;
    }
    _LayOut();
}

void _ufmBlurBelt::DrawCallingNow(RyMatrix*, float) {
    // The node the leaf had at set-up, while it still has it.
    if (IsFailed() || !Shown() || !m_pPrimitive || UfmNode(this) != m_pPrimitive) return;
    m_entry = {m_pVertices, m_vertexCount, 0};
    // The vertices have already been through the node and coordinate matrices, so the node's world
    // matrix must not be applied again.
    m_pPrimitive->m_attribute |= kRykAttrNoWorldMatrix;
    m_pPrimitive->DrawPrimitiveEntry(kRykPrimEntryTex3D, &m_entry);
}
