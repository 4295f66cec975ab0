// The lightning bolt.
#include "utility/ulfrex/momentum/ufm_thunder.h"
#include "utility/ulfrex/ufk_pool.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_qx_texture.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

// Builds a camera-facing ribbon in the leaf's frame and draws it as textured strips. The
// constructor checks the parameter block and derives counts, colours and flags from it; the first
// call allocates the arrays and lays out the strips. Each later call refreshes the control points,
// then the polyline, then the vertices, and drawing hands the strips to the leaf's primitive node.
// That order matters: _RefreshCenterPos fills the points' spline places and _RefreshPolyLine their
// jitter, width and colour, and _Refresh reads both. m_own carries what is random, what is on a
// timer and whether vertices exist yet.
template <class V>
const V* Value(const _ufkSpan& span, UfmValueRef<V> ref) {
    // Two lookups: the reference gives an entry record, and the record's own pointer gives the
    // values. Null from either one reaches the constructor, which fails the bolt.
    const _ufmEntryRecord<V>* r = span.Record(ref);
    return r ? span.Record(r->values) : nullptr;
}

// k picks one element of each pair: 0 the value, 1 the range.
RyColorReal Color(const float (&r)[2], const float (&g)[2], const float (&b)[2], const float (&a)[2], int k) {
    return {r[k], g[k], b[k], a[k]};
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// One draw of the kernel's random: -1 to 1.
float Spread() { return RykRandom(2.0f) - 1.0f; }

// The product is taken in 64 bits so that the size check sees the real total. A count of zero
// gives null as well, which ExecCalling1st treats like a failed allocation.
void* Take(uint64_t count, size_t bytes) {
    const uint64_t total = count * bytes;
    return count && total <= 0x7FFFFFFFu ? UfkPoolAlloc(total) : nullptr;
}

}  // namespace

_ufmThunder::_ufmThunder(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_own(0),
      m_pStrips(nullptr),
      m_blend(0),
      m_pKeys(nullptr),
      m_keyCount(0),
      m_pControlPositions(nullptr),
      m_pVertices(nullptr),
      m_vertexCount(0),
      m_pPoints(nullptr),
      m_pointCount(0),
      m_width(0.0f),
      m_widthRange(0.0f),
      m_colors{},
      m_inverse{},
      m_divisions(0),
      m_perDivision(0),
      m_controlTimer(0.0f),
      m_polyLineTimer(0.0f),
      m_head(0.0f),
      m_tail(0.0f),
      m_length(0.0f),
      m_pBlock(Params<_ufmThunderParam>()),
      m_pWidth(nullptr),
      m_pRecords{},
      m_pIntervals(nullptr),
      m_pCounts(nullptr),
      m_pControls(nullptr) {
    m_type = ZvTag("MTHU");
    m_flags |= kUfkMomDraws;
    const _ufkSpan& span = m_pData->Span();
    bool ok = m_pBlock != nullptr;
    if (ok) {
        m_pWidth = Value(span, m_pBlock->width);
        m_pRecords[0] = Value(span, m_pBlock->start);
        m_pRecords[1] = Value(span, m_pBlock->middle);
        m_pRecords[2] = Value(span, m_pBlock->end);
        m_pIntervals = Value(span, m_pBlock->intervals);
        m_pCounts = Value(span, m_pBlock->counts);
        m_pControls = UfmCheckList(span, m_pBlock->controls);
        ok = m_pWidth && m_pRecords[0] && m_pRecords[1] && m_pRecords[2] && m_pIntervals && m_pCounts && m_pControls;
    }
    // N points need a segment count below the top of 32 bits; no division leaves nothing to
    // share the points out by.
    const int64_t points = ok ? int64_t(m_pBlock->segments) + 1 : 0;
    // The upper limit also keeps the arithmetic of ExecCalling1st in range: there are never more
    // divisions than points, so 2 * (n + d - 1) stays below four times 0x7FFFFFF and fits an
    // int32_t.
    if (!ok || points < 2 || points > 0x7FFFFFF || m_pControls->num < 2 || m_pBlock->divisions < 1) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_pointCount = static_cast<int32_t>(points);
    m_keyCount = static_cast<int32_t>(m_pControls->num);
    m_blend = m_pBlock->blend;
    const int64_t d = m_pBlock->divisions;
    // Segments are shared out in whole numbers and the last strip takes the rest: 10 segments in 3
    // divisions give 3, 3 and 4. With fewer segments than divisions the quotient is 0, so there is
    // one strip a point instead, each a segment long except the last, which has a single pair.
    int64_t n = (points - 1) / d;
    m_divisions = static_cast<int32_t>(n ? d : points);
    m_perDivision = static_cast<int32_t>(n ? n : 1);
    for (int s = 0; s < 3; ++s) {
        const _ufmThunderPoint& r = *m_pRecords[s];
        ColorSet& c = m_colors[s];
        c.base = Color(r.red, r.green, r.blue, r.alpha, 0);
        c.range = Color(r.red, r.green, r.blue, r.alpha, 1);
        // Clipping comes before the test below, so a range clipped to nothing counts as not
        // random. Such a colour gets its current value here, because _RefreshPolyLine only sets
        // the flagged ones.
        _ClipColorTolerance(&c.range, c.base);
        if (c.range.r != 0.0f || c.range.g != 0.0f || c.range.b != 0.0f || c.range.a != 0.0f)
            m_own |= static_cast<uint16_t>(kRandomStart << s);
        else
            c.current = c.base;
    }
    m_width = m_pWidth->width;
    m_widthRange = m_pWidth->range;
    if (m_widthRange != 0.0f) m_own |= kRandomWidth;
}

_ufmThunder::~_ufmThunder() { _release(); }

// For a base from 0 to 1, narrows the range until base - range and base + range both stay in 0 to
// 1: base 0.8 with range 0.5 becomes range 0.2, base 0.3 with range 0.5 becomes 0.3. The channels
// are walked through pointers, so RyColorReal must keep r, g, b and a adjacent and in the same
// order.
void _ufmThunder::_ClipColorTolerance(RyColorReal* range, const RyColorReal& base) {
    float* r = &range->r;
    const float* b = &base.r;
    for (int i = 0; i < 4; ++i) {
        if (r[i] > b[i]) r[i] = b[i];
        if (b[i] + r[i] > 1.0f) r[i] = 1.0f - b[i];
    }
}

// Runs from the first call, the finished call and the destructor, so the pointers are cleared to
// make a repeat harmless. A null m_pPoints also stops ExecCallingNow and DrawCallingNow after a
// release.
void _ufmThunder::_release() {
    if (m_pVertices) UfkPoolFree(m_pVertices);
    if (m_pPoints) UfkPoolFree(m_pPoints);
    if (m_pControlPositions) UfkPoolFree(m_pControlPositions);
    if (m_pKeys) UfkPoolFree(m_pKeys);
    if (m_pStrips) UfkPoolFree(m_pStrips);
    m_pVertices = nullptr;
    m_pPoints = nullptr;
    m_pControlPositions = nullptr;
    m_pKeys = nullptr;
    m_pStrips = nullptr;
    m_vertexCount = 0;
}

void _ufmThunder::ExecCalling1st(RyMatrix* matrix, float) {
    if (IsFailed()) return;
    RykMatrixInvert(&m_inverse, matrix);
    // Frees the arrays of an earlier run before their pointers are overwritten below.
    _release();
    const int32_t n = m_pointCount, d = m_divisions;
    // Each strip has its own end pair, so the shared pair can carry L in one and 0 in the next.
    m_vertexCount = 2 * (n + d - 1);
    m_pKeys = static_cast<RykInterpolationKBSpline::Key*>(Take(uint64_t(m_keyCount), sizeof *m_pKeys));
    m_pControlPositions = static_cast<RyVector*>(Take(uint64_t(m_keyCount), sizeof(RyVector)));
    m_pPoints = static_cast<Point*>(Take(uint64_t(n), sizeof(Point)));
    m_pVertices = static_cast<_rykPrimitivePolygon*>(Take(uint64_t(m_vertexCount), sizeof(_rykPrimitivePolygon)));
    m_pStrips = static_cast<_rykPrimEntryTex3D*>(Take(uint64_t(d), sizeof(_rykPrimEntryTex3D)));
    // The arrays are used together, so one missing allocation gives back the others and fails the
    // bolt.
    if (!m_pKeys || !m_pControlPositions || !m_pPoints || !m_pVertices || !m_pStrips) {
        _release();
        m_state |= kUfkFlagFailed;
        return;
    }
    m_head = static_cast<float>(m_pCounts->head);
    m_tail = static_cast<float>(m_pCounts->tail);
    m_length = static_cast<float>(m_pBlock->textureLength);
    // Held in 64 bits because the counts are unsigned 32-bit values, and n - e - 1 below may go
    // negative.
    const int64_t s = m_pCounts->head, e = m_pCounts->tail;
    for (int32_t i = 0; i < n; ++i) {
        Point& p = m_pPoints[i];
        p = {};
        p.record = m_pRecords[i == 0 ? 0 : i == n - 1 ? 2 : 1];
        // The tail begins one point early because a point's colour is stored before its step is
        // added. With 11 points, head 2 and tail 3, points 0 and 1 are head and 7 to 10 tail: the
        // steps after 7, 8 and 9 bring point 10 to the end colour. Where the two overlap, head
        // wins.
        p.kind = i < s ? -1 : i >= int64_t(n) - e - 1 ? 1 : 0;
        p.width = m_width;
    }
    // The strips' texture coordinates: v from 0 to L along each, u 0 and 1 across.
    const int32_t per = m_perDivision;
    int32_t at = 0;
    for (int32_t k = 0; k < d; ++k) {
        const int32_t first = k * per;
        // Neighbouring strips both hold the point where they meet, hence per + 1. With 11 points
        // in 3 strips, per is 3 and the pairs are 4, 4 and 5: 13 pairs, the 26 vertices allocated.
        const int32_t pairs = k < d - 1 ? per + 1 : n - first;
        // The last strip may hold more segments, so it has its own spacing to end at the same v:
        // for length 1 and the strips above, 1/3, 1/3 and 1/4. A single pair has no segment to
        // divide by.
        const float dv = k < d - 1 ? m_length / static_cast<float>(per)
                         : pairs > 1 ? m_length / static_cast<float>(pairs - 1)
                                     : 0.0f;
        for (int32_t j = 0; j < pairs; ++j) {
            const float v = dv * static_cast<float>(j);
            m_pVertices[at + 2 * j] = {0, 0, 0, 0, 0.0f, v};
            m_pVertices[at + 2 * j + 1] = {0, 0, 0, 0, 1.0f, v};
        }
        m_pStrips[k] = {m_pVertices + at, 2 * pairs, 0};
        at += 2 * pairs;
    }
    // With an interval, placing the points is left to ExecCallingNow, whose timer is zero from
    // construction and so randomises at once. Without one, this is the only time the offsets are
    // drawn.
    if (m_pIntervals->control > 0.0f)
        m_own |= kControlRefresh;
    else
        _RefreshCenterPos(matrix, true);
    if (m_pIntervals->polyLine > 0.0f)
        m_own |= kPolyLineRefresh;
    else
        _RefreshPolyLine();
}

void _ufmThunder::ExecCallingNow(RyMatrix* matrix, float step) {
    if (IsFailed() || !m_pPoints || !UfmCamera()) return;
    // Taken anew each call because the leaf may have moved; both the control points and the view
    // direction are brought into its frame with it.
    RykMatrixInvert(&m_inverse, matrix);
    if (m_own & kControlRefresh) {
        // With interval 3 and step 1, the first call randomises and leaves 2, the next two leave 1
        // and 0, and the fourth randomises again. The timer is set to the interval, not increased
        // by it, so any overshoot is dropped.
        if (m_controlTimer > 0.0f) {
            _RefreshCenterPos(matrix, false);
        } else {
            _RefreshCenterPos(matrix, true);
            m_controlTimer = m_pIntervals->control;
        }
        m_controlTimer -= step;
    } else {
        // The drawn offsets stay, but points tied to the world or a node must be converted again
        // as the leaf or node moves.
        _RefreshCenterPos(matrix, false);
    }
    if (m_own & kPolyLineRefresh) {
        if (!(m_polyLineTimer > 0.0f)) {
            _RefreshPolyLine();
            m_polyLineTimer = m_pIntervals->polyLine;
        }
        m_polyLineTimer -= step;
    }
    // At step 0 the last vertices are kept. The first build runs whatever the step, since
    // DrawCallingNow waits for kBuilt.
    if (!(m_own & kBuilt) || step != 0.0f) {
        m_own |= kBuilt;
        _Refresh();
    }
}

void _ufmThunder::_RefreshCenterPos(const RyMatrix* matrix, bool randomise) {
    RykSpangleBase* coordinate = m_pBranchStatus->coordinateObject;
    for (int32_t k = 0; k < m_keyCount; ++k) {
        const _ufmThunderControl& c = (*m_pControls)[unsigned(k)];
        RyVector& p = m_pControlPositions[k];
        // m_pControlPositions keeps the point as authored plus its random offset, before any
        // conversion, so that calls without randomise convert the same point again rather than an
        // already converted one.
        if (randomise) {
            p = {c.x[0], c.y[0], c.z[0], 1.0f};
            if (c.x[1] != 0.0f || c.y[1] != 0.0f || c.z[1] != 0.0f) {
                const float r1 = Spread(), r2 = Spread(), r3 = Spread();
                p.x += r1 * c.x[1];
                p.y += r2 * c.y[1];
                p.z += r3 * c.z[1];
            }
        }
        RyVector key = {p.x, p.y, p.z, 1.0f};
        switch (c.mode) {
            case -1:
                if (coordinate) {
                    // A node without a matrix leaves the leaf's: the point stays in its frame.
                    RyMatrix node = *matrix;
                    coordinate->GetNodeConverted(&node, matrix, c.node);
                    RykMatrixCalcPoint(&key, &node, nullptr);
                    // The node's matrix takes the point to the world and the inverse brings it
                    // into the leaf's frame, where the spline and the vertices live.
                    RykMatrixCalcPoint(&key, &m_inverse, nullptr);
                }
                break;
            case 1:
                RykMatrixCalcPoint(&key, &m_inverse, nullptr);
                break;
            case 2:
                // Only the translation of the matrix is added, so the offset follows the leaf's
                // place but keeps to the world's axes, unaffected by its rotation or scale.
                key = {key.x + matrix->m[12], key.y + matrix->m[13], key.z + matrix->m[14], 1.0f};
                RykMatrixCalcPoint(&key, &m_inverse, nullptr);
                break;
            default:
                break;
        }
        RykInterpolationKBSpline::SetKey(m_pKeys[k], c.time, key.x, key.y, key.z, c.tension, c.continuity, c.bias,
                                         c.easeIn, c.easeOut);
    }
    m_spline.Create(m_pKeys, unsigned(m_keyCount));
    // The constructor demands at least two points, so this is never zero.
    const float last = static_cast<float>(m_pointCount - 1);
    for (int32_t j = 0; j < m_pointCount; ++j) {
        float t = static_cast<float>(j) / last;
        if (t > 1.0f) t = 1.0f;
        m_spline.GetPosition(m_pPoints[j].spline, t);
    }
}

void _ufmThunder::_SetRandomColor(ColorSet* set) {
    const float r = Spread(), g = Spread(), b = Spread(), a = Spread();
    set->current = {set->base.r + r * set->range.r, set->base.g + g * set->range.g, set->base.b + b * set->range.b,
                    set->base.a + a * set->range.a};
}

void _ufmThunder::_RefreshPolyLine() {
    // The three flags are consecutive bits, so shifting kRandomStart by s gives the flag of
    // m_colors[s].
    for (int s = 0; s < 3; ++s)
        if (m_own & (kRandomStart << s)) _SetRandomColor(&m_colors[s]);
    const RyColorReal& a = m_colors[0].current;
    const RyColorReal& m = m_colors[1].current;
    const RyColorReal& z = m_colors[2].current;
    // No head (or tail) point ever takes its step: none is needed.
    const float hs = m_head > 0.0f ? m_head : 1.0f, ts = m_tail > 0.0f ? m_tail : 1.0f;
    // The step of one head point: red from 1 to 0 over 2 head points is -0.5, so points 0, 1 and 2
    // get 1, 0.5 and 0.
    const RyColorReal head = {(m.r - a.r) / hs, (m.g - a.g) / hs, (m.b - a.b) / hs, (m.a - a.a) / hs};
    const RyColorReal tail = {(z.r - m.r) / ts, (z.g - m.g) / ts, (z.b - m.b) / ts, (z.a - m.a) / ts};
    RyColorReal run = a;
    for (int32_t i = 0; i < m_pointCount; ++i) {
        Point& p = m_pPoints[i];
        if (m_own & kRandomWidth) p.width = Spread() * m_widthRange + m_width;
        const float* j = p.record->jitter;
        if (j[0] != 0.0f || j[1] != 0.0f || j[2] != 0.0f) {
            const float r1 = Spread(), r2 = Spread(), r3 = Spread();
            p.jitter = {r1 * j[0], r2 * j[1], r3 * j[2], 0.0f};
        } else {
            p.jitter = {0.0f, 0.0f, 0.0f, 0.0f};
        }
        p.color = run;
        // Middle points add no step, so the colour reached at the end of the head is held until
        // the tail starts.
        if (p.kind == 0) continue;
        const RyColorReal& d = p.kind < 0 ? head : tail;
        run = {Clamp01(run.r + d.r), Clamp01(run.g + d.g), Clamp01(run.b + d.b), Clamp01(run.a + d.a)};
    }
}

void _ufmThunder::_Refresh() {
    RykCamera* camera = UfmCamera();
    RyVector c, t;
    camera->GetPosition(&c);
    camera->GetTarget(&t);
    RyVector view = {t.x - c.x, t.y - c.y, t.z - c.z, 0.0f};
    // The camera works in world space and the points are in the leaf's frame, so the direction is
    // converted before the cross products below.
    RykMatrixCalcVector(&view, &m_inverse, nullptr);
    RykVectorUnit(&view, nullptr);
    RykSpangleBase* node = UfmNode(this);
    const bool colored = node && (m_pLeafStatus->flags & kUfkLeafColorMark2);
    for (int32_t j = 0; j < m_pointCount; ++j) {
        Point& p = m_pPoints[j];
        p.final = {p.spline.x + p.jitter.x, p.spline.y + p.jitter.y, p.spline.z + p.jitter.z, 1.0f};
    }
    for (int32_t j = 0; j < m_pointCount; ++j) {
        Point& p = m_pPoints[j];
        // The first point looks ahead to the next one's unjittered place.
        const RyVector& from = j ? m_pPoints[j - 1].final : p.final;
        const RyVector& to = j ? p.final : m_pPoints[1].spline;
        RyVector tangent = {to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
        RyVector side;
        // The cross product is perpendicular to both the view and the ribbon's run, which turns
        // the ribbon to the camera. It is made a unit vector before scaling, so segment length has
        // no effect on width. The vertices lie at plus and minus this vector, so the ribbon is
        // twice p.width across.
        RykVectorOuterProduct(&side, &view, &tangent);
        RykVectorUnit(&side, nullptr);
        RykVectorMul(&side, p.width, nullptr);
        RyColorReal color = p.color;
        if (colored) {
            SetColor(&color, static_cast<_COLOR_BLEND_MODE>(m_pBlock->colorBlend), &p.color, &node->m_materialColor);
            // Only negative results of the blend are cut off here; values above 1 go on to the
            // packing.
            color = {color.r < 0.0f ? 0.0f : color.r, color.g < 0.0f ? 0.0f : color.g,
                     color.b < 0.0f ? 0.0f : color.b, color.a < 0.0f ? 0.0f : color.a};
        }
        const uint32_t packed = UfmPackColor(color);
        p.pair[0] = {p.final.x + side.x, p.final.y + side.y, p.final.z + side.z, packed, 0.0f, 0.0f};
        p.pair[1] = {p.final.x - side.x, p.final.y - side.y, p.final.z - side.z, packed, 0.0f, 0.0f};
    }
    // Into the strips, whose texture coordinates stay as set up.
    for (int32_t k = 0; k < m_divisions; ++k) {
        _rykPrimitivePolygon* v = m_pStrips[k].vertices;
        // Strips start m_perDivision points apart but hold one point more, so a shared point's
        // pair is copied into both: with 3 a division, point 3 ends strip 0 and starts strip 1.
        const int32_t first = k * m_perDivision;
        for (int32_t j = 0; 2 * j < m_pStrips[k].count; ++j) {
            const Point& p = m_pPoints[first + j];
            for (int s = 0; s < 2; ++s) {
                const float u = v[2 * j + s].u, tv = v[2 * j + s].v;
                v[2 * j + s] = p.pair[s];
                v[2 * j + s].u = u;
                v[2 * j + s].v = tv;
            }
        }
    }
}

void _ufmThunder::DrawCallingNow(RyMatrix*, float) {
    // The cast gives null for a node of another kind, and then nothing is drawn.
    RykSpanglePrimitive* node = dynamic_cast<RykSpanglePrimitive*>(UfmNode(this));
    if (IsFailed() || !m_pPoints || !(m_own & kBuilt) || !node || !UfmCamera()) return;
    node->m_blendMode = m_blend;
    // Each strip takes the next surface of the texture, from the node's own on.
    const int count = RykTexGetSurfaceNum(node->GetTexture());
    int surface = node->GetTextureSurfaceNumber();
    for (int32_t k = 0; k < m_divisions; ++k) {
        m_pStrips[k].surface = surface;
        node->DrawPrimitiveEntry(kRykPrimEntryTex3D, &m_pStrips[k]);
        // Wraps to the first surface: a node on surface 2 of 4 gives its strips 2, 3, 0, 1 and so
        // on. Without a surface count the number stays the node's own.
        if (count > 0 && ++surface >= count) surface = 0;
    }
}
