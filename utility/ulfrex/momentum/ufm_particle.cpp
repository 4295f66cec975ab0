// The particle emitters' shared look, leaf binding, limits and area births.
#include "utility/ulfrex/momentum/ufm_particle.h"
#include "utility/ulfrex/ufk_pool.h"

#include <climits>
#include <cmath>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_interpolation.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"
#include "utility/ulfrex/ufk_util.h"

namespace {

// Gives particles their start values, works out their size, colour, cell and roll as they age, and
// hands their records to the leaf's primitive node. Bind keeps the checked curves, and SetUpLeaf
// then has SetUp derive the grid, lengths and slopes that the later calls read. Clocks, cell and
// countdown belong to the particle and are passed in, so one look can serve a whole pool.
// UfmAreaBirth asks the look for a random first cell, so SetUp must have run before it. Failures
// come back as false or null, or mark the command failed.
constexpr float kByteToUnit = 0.003921569f;
constexpr float kNoLength = 0.0001f;

// Red sits in the top byte and alpha in the lowest, so 0xFF800000 gives red 1, green about 0.502,
// and blue and alpha 0.
RyColorReal Unpack(uint32_t c) {
    return {float(c >> 24) * kByteToUnit, float(c >> 16 & 0xFF) * kByteToUnit, float(c >> 8 & 0xFF) * kByteToUnit,
            float(c & 0xFF) * kByteToUnit};
}

// A material channel as the vertex colour would carry it.
float Quantised(float c) { return float(UfmColorByte(c)) * kByteToUnit; }

// Works on its own copy, so the caller's colour keeps its values.
RyColorReal Clamped(RyColorReal c) {
    _ufkColorRealClipUnderZero(&c);
    return c;
}

// The approximated roll's factor by the magnitude of d and whether a and b share a sign.
float ApproximationFactor(float d, bool sameSign) {
    const float m = std::fabs(d);
    // The factor multiplies d - 1, so every band gives 0 at d = 1. The sign only matters for
    // magnitudes above 0.2 and up to 0.9; outside them one factor serves both cases.
    if (m > 0.9f || m <= 0.2f) return -16384.0f;
    if (m > 0.8f) return sameSign ? -15000.0f : -21500.0f;
    if (m > 0.6f) return sameSign ? -14200.0f : -27000.0f;
    if (m > 0.4f) return sameSign ? -15000.0f : -23500.0f;
    return sameSign ? -15600.0f : -20000.0f;
}

}  // namespace

// ---- look -------------------------------------------------------------------------------------

bool _ufmParticleLook::Bind(const _ufkSpan& span, const _ufmParticleLookFields& fields,
                            const _ufmParticleFamily& family) {
    // The fields are copied, but the key lists are kept as pointers and read again at every scale
    // or colour lookup, so their memory must outlive this look.
    m_fields = fields;
    m_family = family;
    if (fields.scaleOn) {
        m_pScaleKeys = UfmCheckList(span, fields.scaleKeys);
        if (!m_pScaleKeys || m_pScaleKeys->num < 2) return false;
    }
    // Every colour of the curve, even the first key's, is read from the list.
    m_pColorKeys = UfmCheckList(span, fields.colorKeys);
    return m_pColorKeys && m_pColorKeys->num >= 1;
}

bool _ufmParticleLook::SetUp() {
    // Frees the spline of an earlier set-up, so running this twice does not leak it.
    Release();
    if (CellsOn()) {
        const int32_t across = m_fields.across < 1 ? 1 : m_fields.across;
        // A missing row count takes the column count, giving a square grid: across 4 and down 0
        // make 16 cells. With both missing the grid is a single cell.
        int32_t down = m_fields.down < 1 ? m_fields.across : m_fields.down;
        if (down < 1) down = 1;
        // A grid beyond the 32-bit cell numbers could not be stepped through.
        const int64_t count = int64_t(across) * down;
        if (count > INT32_MAX) return false;
        const int32_t s = m_fields.startCell, e = m_fields.endCell;
        // Start and end must both name cells of the grid; the stepping and the random start rely
        // on this and do not check them again.
        if (s < 0 || s >= count || e < 0 || e >= count) return false;
        m_across = across;
        m_down = down;
        m_cellCount = static_cast<int32_t>(count);
        // The order of start and end decides whether the run crosses the grid's edge. With 16
        // cells, start 14, end 2 and direction 0 the run is 14, 15, 0, 1, 2. An equal start and
        // end counts as the wrapping case for direction 0 and the plain one for direction 1.
        if (!m_family.cellDirections)
            m_cellStep = UFM_CELL_FORWARD;
        else if (m_fields.cellDirection == 0)
            m_cellStep = s < e ? UFM_CELL_FORWARD : UFM_CELL_FORWARD_WRAP;
        else if (m_fields.cellDirection == 1)
            m_cellStep = s < e ? UFM_CELL_BACKWARD_WRAP : UFM_CELL_BACKWARD;
        else
            m_cellStep = UFM_CELL_STILL;
    }
    if (ScaleOn() && !_CreateSplineObject()) return false;
    float length = 0.0f;
    const _ufmParticleColorKeyList& keys = *m_pColorKeys;
    for (unsigned i = 0; i < keys.num; ++i) {
        if (keys[i].duration < 0.0f) return false;
        // The first key's duration counts towards the length although no segment uses it, so the
        // last colour is held for that long at the end of the curve.
        length += keys[i].duration;
    }
    m_colorLength = length;
    // Packed once here because a curve with a single key or no length returns this same colour at
    // every lookup.
    m_firstColor = UfmPackColor(keys[0].color);
    m_cellWidth = 1.0f / static_cast<float>(m_across);
    m_cellHeight = 1.0f / static_cast<float>(m_down);
    return true;
}

void _ufmParticleLook::Release() {
    delete m_pSpline;
    m_pSpline = nullptr;
}

int _ufmParticleLook::_CreateSplineObject() {
    const _ufmScaleKeyList& keys = *m_pScaleKeys;
    const unsigned n = keys.num;
    // Two keys need only a slope per axis. No spline is made, and GetScale chooses its path by the
    // same key count.
    if (n == 2) {
        const _ufmScaleKey &a = keys[0], &b = keys[1];
        m_scaleLength = a.duration + b.duration;
        // A second key of no duration is reached at once: the scale stays at the first key's.
        m_slopeX = b.duration != 0.0f ? (b.x - a.x) / b.duration : 0.0f;
        m_slopeY = b.duration != 0.0f ? (b.y - a.y) / b.duration : 0.0f;
        return 1;
    }
    using Key = RykInterpolationKBSpline::Key;
    Key* k = static_cast<Key*>(UfmParticleAlloc(n, sizeof(Key)));
    if (!k) return 0;
    float time = 0.0f;
    for (unsigned i = 0; i < n; ++i) {
        const _ufmScaleKey& s = keys[i];
        // Durations add up to key times, so keys lasting 0, 10 and 5 stand at 0, 10 and 15. The
        // last sum becomes the curve's length.
        time += s.duration;
        RykInterpolationKBSpline::SetKey(k[i], time, s.x, s.y, 0.0f, s.tension, s.continuity, s.bias, s.easeIn,
                                         s.easeOut);
    }
    m_pSpline = new RykInterpolationKBSpline;
    const bool made = m_pSpline && m_pSpline->Create(k, n);
    UfkPoolFree(k);
    if (!made) {
        // Deletes a spline that could not be created, so m_pSpline is either usable or null, which
        // is what GetScale tests.
        Release();
        return 0;
    }
    m_scaleLength = time;
    return 1;
}

void _ufmParticleLook::_GetLinearScale(RyVector* out, float time) const {
    const _ufmScaleKey& first = (*m_pScaleKeys)[0];
    // With x going from 1 to 3 over a second key of duration 10 the slope is 0.2, so time 5 gives
    // 2.
    out->x = m_slopeX * time + first.x;
    out->y = m_slopeY * time + first.y;
}

float _ufmParticleLook::StepScaleTime(float time, float step) const {
    time += step;
    // Looping restarts at exactly 0 and drops the overshoot: length 30, time 28 and step 5 give 0,
    // where PreRollScaleTime gives 3. A time equal to the length is still kept.
    if (time > m_scaleLength) time = m_fields.scaleLoop == 1 ? 0.0f : m_scaleLength;
    return time;
}

float _ufmParticleLook::PreRollScaleTime(float time, float step) const {
    time += step;
    if (m_fields.scaleLoop == 1) {
        // Carrying the overshoot keeps the phase across the pre-roll's steps. Here a time equal to
        // the length already wraps to 0.
        if (time >= m_scaleLength) time -= m_scaleLength;
    } else if (time > m_scaleLength) {
        time = m_scaleLength;
    }
    return time;
}

void _ufmParticleLook::GetScale(float time, float* sx, float* sy) const {
    RyVector s = {1.0f, 1.0f, 0.0f, 0.0f};
    if (ScaleOn() && m_pScaleKeys) {
        if (m_pScaleKeys->num == 2)
            _GetLinearScale(&s, time);
        else if (m_pSpline)
            m_pSpline->GetPosition(s, time);
    }
    *sx = s.x;
    *sy = s.y;
}

void _ufmParticleLook::UpdateScale(float* time, float step, float* sx, float* sy) const {
    *sx = *sy = 1.0f;
    // With the curve off the particle's clock is left untouched as well.
    if (!ScaleOn()) return;
    *time = StepScaleTime(*time, step);
    GetScale(*time, sx, sy);
}

float _ufmParticleLook::_CheckColorFrame(float time) const {
    // The length test keeps the remainder from being taken by a zero length. With length 30, a
    // time of 65 becomes 5.
    if (m_fields.colorLoop && m_colorLength > kNoLength) {
        // The remainder, as repeated subtraction of the length would leave it, in one step.
        if (time >= m_colorLength) time = std::fmod(time, m_colorLength);
        return time;
    }
    return time < m_colorLength ? time : m_colorLength;
}

RyColorReal _ufmParticleLook::_GetParticleColor(float time) const {
    const _ufmParticleColorKeyList& keys = *m_pColorKeys;
    const unsigned n = keys.num;
    if (n == 1 || m_colorLength < kNoLength) return m_family.quantisedSingleKey ? Unpack(m_firstColor) : keys[0].color;
    float t = time;
    for (unsigned i = 0; i + 1 < n; ++i) {
        // Segment i runs from key i to key i + 1 over the later key's duration.
        const float d = keys[i + 1].duration;
        // A segment of duration 0 can never pass this test, so the division below has a positive
        // divisor. For durations 10, 20, 20 and time 25, the first segment uses up 20 and the
        // remaining 5 lies a quarter of the way from key 1 to key 2.
        if (t < d) {
            const float f = t / d;
            const RyColorReal &a = keys[i].color, &b = keys[i + 1].color;
            return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
        }
        t -= d;
    }
    return keys[n - 1].color;
}

uint32_t _ufmParticleLook::GetColor(float time, const RyColorReal& material) const {
    // Material only, so the colour curve is not evaluated at all.
    if (m_fields.colorMode == 1) return UfmPackColor(material);
    // The material is quantised before it is combined, while the curve colour keeps full precision
    // until the final packing. Sums and products are clipped at zero first; mode 0 packs the curve
    // colour as it is.
    const RyColorReal base = _GetParticleColor(time);
    switch (m_fields.colorMode) {
        case 0:
            return UfmPackColor(base);
        case 2:
            return UfmPackColor(Clamped({base.r + Quantised(material.r), base.g + Quantised(material.g),
                                         base.b + Quantised(material.b), base.a + Quantised(material.a)}));
        case 3:
            return UfmPackColor(Clamped({base.r * Quantised(material.r), base.g * Quantised(material.g),
                                         base.b * Quantised(material.b), base.a * Quantised(material.a)}));
        default:
            return UfmPackColor(Clamped(base));
    }
}

void _ufmParticleLook::_SetPatternAnimation(int32_t* cell) const {
    const bool loop = m_fields.cellLoop != 0;
    const int32_t s = m_fields.startCell, e = m_fields.endCell, n = m_cellCount, c = *cell;
    int32_t next = c;
    switch (m_cellStep) {
        case UFM_CELL_FORWARD:
            next = c + 1;
            // Past the end the cell returns to the start when looping and otherwise stays where it
            // is. This also covers a start beyond the end, which happens when the family has no
            // directions.
            if (next > e || next >= n) next = loop ? s : c;
            break;
        case UFM_CELL_FORWARD_WRAP:
            next = c + 1 >= n ? 0 : c + 1;
            // The wrap comes first, so the end is recognised by equality. A greater-than test
            // would stop a run such as 14, 15, 0, 1, 2 at its very first step.
            if (next == e + 1) next = loop ? s : e;
            break;
        case UFM_CELL_BACKWARD_WRAP:
            next = c - 1 < 0 ? n - 1 : c - 1;
            if (next == e - 1) next = loop ? s : e;
            break;
        case UFM_CELL_BACKWARD:
            next = c - 1;
            if (next < e) next = loop ? s : c;
            break;
        default:
            break;
    }
    *cell = next;
}

void _ufmParticleLook::_SetUVParam(int32_t cell, float u[2], float v[2]) const {
    // Cells are numbered row by row. In a grid 4 across and 2 down, cell 5 is column 1, row 1, so
    // u runs from 0.25 to 0.5 and v from 0.5 to 1.
    const int32_t column = cell % m_across, row = cell / m_across;
    u[0] = static_cast<float>(column) * m_cellWidth;
    u[1] = static_cast<float>(int64_t(column) + 1) * m_cellWidth;
    v[0] = static_cast<float>(row) * m_cellHeight;
    v[1] = static_cast<float>(int64_t(row) + 1) * m_cellHeight;
}

int32_t _ufmParticleLook::_getRandomPattern() const {
    // In 64 bits: start, end and count together pass the 32-bit range on big grids.
    const int64_t s = m_fields.startCell, e = m_fields.endCell, n = m_cellCount;
    // An empty span gives 0, so the random source is never asked for a number below zero.
    const auto pick = [](int64_t span) { return span > 0 ? int64_t(RykRandomI(static_cast<unsigned>(span))) : 0; };
    int64_t c = s;
    switch (m_cellStep) {
        case UFM_CELL_FORWARD:
            c = s + pick(e - s + 1);
            break;
        case UFM_CELL_FORWARD_WRAP:
            // Counts the cells of the run across the edge, then folds the result back. With start
            // 6, end 1 and 8 cells the span is 4, so 6 to 9 becomes 6, 7, 0 or 1.
            c = s + pick(e + n + 1 - s);
            if (c >= n) c -= n;
            break;
        case UFM_CELL_BACKWARD_WRAP:
            c = e + pick(s + n + 1 - e);
            if (c >= n) c -= n;
            break;
        case UFM_CELL_BACKWARD:
            c = e + pick(s - e + 1);
            break;
        default:
            break;
    }
    return static_cast<int32_t>(c);
}

void _ufmParticleLook::StepCell(int32_t* cell, float* countdown, float step) const {
    // With 4 frames per cell and a step of 1 the countdown reads 4, 3, 2, 1 and the cell changes
    // on the fourth update. However large the step, a cell moves at most once per call.
    if (*countdown <= step) {
        *countdown = m_fields.cellFrames;
        _SetPatternAnimation(cell);
    } else {
        *countdown -= step;
    }
}

void _ufmParticleLook::UpdateUV(int32_t* cell, float* countdown, float step, float u[2], float v[2]) const {
    if (!CellsOn()) {
        u[0] = v[0] = 0.0f;
        u[1] = v[1] = 1.0f;
        return;
    }
    StepCell(cell, countdown, step);
    _SetUVParam(*cell, u, v);
}

bool _ufmParticleLook::RefreshAxes() {
    RykCamera* camera = UfmCamera();
    // Without a camera the axes of the last successful call stay in use, or the defaults of world
    // x and y.
    if (!camera) return false;
    RyVector view;
    RykVectorSub(&view, &camera->m_target, &camera->m_position);
    const RyVector worldUp = {0.0f, 1.0f, 0.0f, 0.0f};
    RykVectorOuterProduct(&m_right, &view, &worldUp);
    RykVectorOuterProduct(&m_up, &m_right, &view);
    // Both axes need length 1. The up product also carries the view's length, so without this the
    // two components of a motion would be weighted differently and the roll would be skewed.
    RykVectorUnit(&m_right, nullptr);
    RykVectorUnit(&m_up, nullptr);
    return true;
}

int32_t _ufmParticleLook::_Vector2Angle(const RyVector& v, int32_t mode) const {
    const float a = RykVectorInnerProduct(&v, &m_right), b = RykVectorInnerProduct(&v, &m_up);
    RyVector plane = {a, b, 0.0f, 0.0f};
    RykVectorUnit(&plane, nullptr);
    // Flipping the sign on one side gives opposite slanted motions the same roll: up-right and
    // down-left both have d near -0.707.
    float d = a > 0.0f ? -plane.y : plane.y;
    // A unit vector's component, kept inside the arc cosine's domain against rounding.
    if (d > 1.0f) d = 1.0f;
    if (d < -1.0f) d = -1.0f;
    if (mode == m_family.exactAngleMode) return RykArcCos(d);
    // Values of 1, 0 and -1 for d give 0, 16384 and 32768. When a is not 0, equal signs of a and b
    // go with a negative d: -0.5 gives 22500 and 0.5 gives 11750.
    return _ufkFloatToInt((d - 1.0f) * ApproximationFactor(d, a * b > 0.0f));
}

// ---- pool and command base --------------------------------------------------------------------

void* UfmParticleAlloc(int64_t count, size_t bytes) {
    // Dividing the limit instead of multiplying the operands avoids overflow in the test itself.
    // For 32-byte records the highest count accepted is 134217727.
    if (count < 1 || bytes == 0 || uint64_t(count) > 0xFFFFFFFFull / bytes) return nullptr;
    const unsigned size = static_cast<unsigned>(uint64_t(count) * bytes);
    void* p = UfkPoolAlloc(size);
    // Callers receive zeroed records, so the pool's list links start out null. The block goes back
    // through UfkPoolFree.
    if (p) memset(p, 0, size);
    return p;
}

_ufmParticleCommand::_ufmParticleCommand(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l) {
    m_flags |= kUfkMomDraws;
}

bool _ufmParticleCommand::SetUpLeaf(int32_t textureIndex) {
    if (m_pLeafStatus->nodeKind != static_cast<int32_t>(kRykSpanglePrimitive) || !Primitive()) return false;
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (textureIndex < 0 || static_cast<unsigned>(textureIndex) >= GetLeafTextureCount()) return false;
    m_pTexture = GetLeafTexture(static_cast<unsigned>(textureIndex));
    // SetUp reads the colour list without a null test, so Bind must have succeeded earlier.
    return m_pTexture && m_look.SetUp();
}

RykSpanglePrimitive* _ufmParticleCommand::Primitive() {
    RykSpangleBase* node = UfmNode(this);
    // The cast is repeated only when the leaf's node changes. Both pointers start null, so a leaf
    // without a node returns null.
    if (node != m_pNodeSeen) {
        m_pNodeSeen = node;
        m_pPrimitive = dynamic_cast<RykSpanglePrimitive*>(node);
    }
    return m_pPrimitive;
}

void _ufmParticleCommand::DrawSprites(bool live, _rykPrimEntryParticle* entry, _rykPrimitiveParticle* records,
                                      int32_t count) {
    // A command that is not live just skips its draw, while a live one without a texture is marked
    // failed and draws nothing from then on.
    if (IsFailed() || !live) return;
    if (!m_pTexture) {
        Fail();
        return;
    }
    RykSpanglePrimitive* node = Primitive();
    if (!node || count <= 0) return;
    *entry = {records, count};
    node->m_blendMode = m_blend;
    // The records hold world positions.
    node->m_attribute |= kRykAttrNoWorldMatrix;
    node->DrawPrimitiveEntry(kRykPrimEntryParticle, entry);
}

void UfmSprite(_rykPrimitiveParticle* r, const RyVector& at, uint32_t color, float width, float height,
               const float u[2], const float v[2], int32_t angle, uint32_t surface) {
    r->x = at.x, r->y = at.y, r->z = at.z;
    r->color = color;
    r->width = width;
    r->height = height;
    r->uL = u[0], r->vT = v[0], r->uR = u[1], r->vB = v[1];
    r->angle = angle;
    // The surface value travels in the record field called unused, so that field must not be
    // dropped or reused.
    r->unused = surface;
}

// ---- limits, directions, area births ------------------------------------------------------------

bool UfmLimitStops(int32_t mode, float limit, float elapsed, int32_t created) {
    // A time limit of 30 stops at an elapsed 30, and a count limit of 10 stops once 10 exist. Any
    // other mode never stops the emission.
    if (mode == kUfmLimitTime) return elapsed >= limit;
    if (mode == kUfmLimitCount) return _ufkFloatToInt(limit) <= created;
    return false;
}

bool UfmPreRollLimitStops(int32_t mode, float limit, int32_t created) {
    // The comparison is made in floats, so a limit of 10.5 still lets an eleventh particle through
    // when 10 exist.
    return mode == kUfmLimitCount && limit <= static_cast<float>(created);
}

void UfmRandomDirection(RyVector* out) {
    const float x = RykRandom(2.0f) - 1.0f;
    const float y = RykRandom(2.0f) - 1.0f;
    const float z = RykRandom(2.0f) - 1.0f;
    *out = {x, y, z, 0.0f};
    RykVectorUnit(out, nullptr);
}

RyVector UfmAxisLengths(const RyMatrix* m) {
    // No matrix counts as unscaled, so the lengths can be used as factors without a test.
    if (!m) return {1.0f, 1.0f, 1.0f, 0.0f};
    float l[3];
    for (unsigned c = 0; c < 3; ++c) {
        RyVector axis;
        RykMatrixGetRotateColumn(&axis, m, c);
        l[c] = RykVectorGetScalar(&axis);
    }
    return {l[0], l[1], l[2], 0.0f};
}

_ufmParticleLookFields UfmAreaLookFields(const _ufmParticleAreaParam& p) {
    // The values are matched by position, so this order must follow the declaration of
    // _ufmParticleLookFields. Many neighbours share a type, and swapping two of them would still
    // compile.
    return {p.scaleOn,  p.scaleKeys, p.scaleLoop, p.colorMode, p.colorKeys, p.colorLoop,     p.cellOn,    p.cellFrames,
            p.cellLoop, p.across,    p.down,      p.startCell, p.endCell,   p.cellDirection, p.randomCell};
}

float UfmDrawRange(const float range[2], _UFM_RANGE_DRAW draw) {
    const float span = range[1] - range[0];
    // The table value scales the span: bounds 2 and 6 with a value of 0.25 give 3. The other
    // source takes the span itself as its argument.
    if (draw == UFM_DRAW_TABLE) return range[0] + static_cast<float>(_ufkGetEasyRndFloatAuto()) * span;
    return range[0] + RykRandom(span);
}

bool UfmEmissionCentre(RyVector* out, const _ufmParticleAreaParam& p) {
    if (!p.cameraRelative) {
        *out = {p.offset[0], p.offset[1], p.offset[2], 1.0f};
        return true;
    }
    RykCamera* camera = UfmCamera();
    if (!camera) return false;
    RyVector forward, right;
    RykVectorSub(&forward, &camera->m_target, &camera->m_position);
    RykVectorUnit(&forward, nullptr);
    const RyVector worldUp = {0.0f, 1.0f, 0.0f, 0.0f};
    RykVectorOuterProduct(&right, &forward, &worldUp);
    RykVectorUnit(&right, nullptr);
    const RyVector& c = camera->m_position;
    *out = {c.x + right.x * p.offset[0] - forward.x * p.offset[2],
            c.y + right.y * p.offset[0] + p.offset[1] - forward.y * p.offset[2],
            c.z + right.z * p.offset[0] - forward.z * p.offset[2], 1.0f};
    return true;
}

void UfmAreaBirth(_ufmAreaBirth* out, const _ufmParticleAreaParam& p, int32_t area, const RyVector& centre,
                  _UFM_RANGE_DRAW draw, const RyMatrix* turn, const RyMatrix* place, const _ufmParticleLook& look) {
    RyVector pos = centre, dir;
    // Lets the loops below index the coordinates, which needs x, y and z to lie directly after one
    // another in RyVector.
    const float* c = &centre.x;
    float* at = &pos.x;
    switch (area) {
        case 1:
            UfmRandomDirection(&dir);
            // Puts the particle at the full radius, on the sphere's surface; the default case
            // draws a distance within the radius instead.
            pos = {c[0] + dir.x * p.radius, c[1] + dir.y * p.radius, c[2] + dir.z * p.radius, 1.0f};
            break;
        case 2:
            // A box side of 4 around a centre at 10 gives 8 to 12.
            for (unsigned i = 0; i < 3; ++i) at[i] = c[i] + RykRandom(p.box[i]) - p.box[i] / 2.0f;
            break;
        case 3: {
            // Faces 0 and 1 are +x and -x, then y, then z; the other two axes as in the box.
            const unsigned face = RykRandomI(6), axis = face / 2;
            for (unsigned i = 0; i < 3; ++i) {
                if (i == axis)
                    at[i] = face % 2 ? c[i] - p.box[i] / 2.0f : c[i] + p.box[i] / 2.0f;
                else
                    at[i] = c[i] + RykRandom(p.box[i]) - p.box[i] / 2.0f;
            }
            break;
        }
        default: {
            const float length = RykRandom(p.radius);
            UfmRandomDirection(&dir);
            pos = {c[0] + dir.x * length, c[1] + dir.y * length, c[2] + dir.z * length, 1.0f};
            break;
        }
    }
    RyVector v = {0.0f, 0.0f, 0.0f, 0.0f};
    if (p.velocityMode == 1) {
        RyVector d;
        // Measured before the translation of place is added further down; afterwards the direction
        // would no longer point away from the centre.
        RykVectorSub(&d, &pos, &centre);
        d.w = 0.0f;
        // Too close to the centre there is no direction to scale to length 1, so a random one is
        // taken.
        if (RykVectorGetScalar(&d) < kNoLength)
            UfmRandomDirection(&d);
        else
            RykVectorUnit(&d, nullptr);
        const float speed = p.radial[0] + RykRandom(p.radial[1] - p.radial[0]);
        v = {d.x * speed, d.y * speed, d.z * speed, 0.0f};
    } else if (p.velocityMode == 0) {
        const float x = UfmDrawRange(p.velocity[0], draw);
        const float y = UfmDrawRange(p.velocity[1], draw);
        const float z = UfmDrawRange(p.velocity[2], draw);
        v = {x, y, z, 0.0f};
        // Only the axis-range velocity is turned; the radial one and the acceleration stay as
        // drawn.
        if (turn) RykMatrixCalcVector(&v, turn, nullptr);
    }
    if (place) pos.x += place->m[12], pos.y += place->m[13], pos.z += place->m[14];
    const float ax = UfmDrawRange(p.acceleration[0], draw);
    const float ay = UfmDrawRange(p.acceleration[1], draw);
    const float az = UfmDrawRange(p.acceleration[2], draw);
    out->position = pos;
    out->velocity = v;
    out->acceleration = {ax, ay, az, 0.0f};
    out->width = UfmDrawRange(p.width, draw);
    // Keeping the aspect scales the height by the lower bounds alone: a width of 3 drawn from a
    // range starting at 2, with heights starting at 4, gives 6.
    out->height = p.keepAspect ? out->width / p.width[0] * p.height[0] : UfmDrawRange(p.height, draw);
    out->angle = UfmDegreesToAngle(UfmDrawRange(p.angle, draw));
    // A random first countdown keeps particles born together from changing cells in the same
    // update.
    out->countdown = p.randomCell ? RykRandom(p.cellFrames) : p.cellFrames;
    out->cell = !look.CellsOn() ? 0 : p.randomCell ? look._getRandomPattern() : p.startCell;
}

bool UfmAreaRemoval(int32_t mode, float* value, const RyVector& velocity, float step) {
    switch (mode) {
        case 0:
            *value -= step;
            // The life is counted down in the caller's variable, so this must run once per step. A
            // life of 2.5 with steps of 1 ends on the third call. The speed modes only read the
            // value as a threshold.
            return *value <= 0.0f;
        case 1:
            return RykVectorGetScalar(&velocity) >= *value;
        case 2:
            return RykVectorGetScalar(&velocity) <= *value;
        default:
            return false;
    }
}
