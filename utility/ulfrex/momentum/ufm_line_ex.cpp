// The line command.
#include "utility/ulfrex/momentum/ufm_line_ex.h"

#include <cmath>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

// Slots past this are refused before anything is sized from them.
constexpr int64_t kLineSlotsMax = 1 << 20;
// Bounds the steps simulated in the first call, whatever pre-roll length the data gives.
constexpr int kLinePreRollStepsMax = 65536;

float Between(const float range[2]) { return RykRandomRange(range[0], range[1]); }

// The camera's view direction (target - position); false without a camera.
bool View(RyVector* out) {
    RykCamera* camera = UfmCamera();
    if (!camera) return false;
    *out = UfmSub(camera->m_target, camera->m_position);
    return true;
}

}  // namespace

_ufmLineEx::_ufmLineEx(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_pParams(Params<_ufmLineExParam>()),
      m_pColorKeys(nullptr),
      m_pPointStore(nullptr),
      m_pRibbons(nullptr),
      m_pPointList(nullptr),
      m_pPrimitive(nullptr),
      m_entry{nullptr, 0, 0},
      m_points(0),
      m_drawFlag(0),
      m_burstTimer(0.0f),
      m_liveCount(0),
      m_blend(3),
      m_colorLength(0.0f) {
    m_type = ZvTag("MPBE");
    m_flags |= kUfkMomDraws;
    if (m_pParams) m_pColorKeys = UfmCheckList(m_pData->Span(), m_pParams->colorKeys);
    // At least one key is required because _getLineColor reads key 0 and indexes with num - 1.
    if (!m_pColorKeys || m_pColorKeys->num < 1) m_state |= kUfkFlagFailed;
}

_ufmLineEx::~_ufmLineEx() { _release(); }

// The extra burst is needed because new lines are made before dead ones are swept. With life 3,
// interval 1 and steps of 1, the first line dies in frame 3 but still holds its slot when frame 4
// makes its burst, so four bursts need room. The sums are in double, so a huge product is refused
// by the limit instead of overflowing; 0 means the parameters are unusable.
int64_t _ufmLineEx::Capacity(const _ufmLineExParam& p) {
    if (!(p.interval > 0.0f) || p.perBurst < 1) return 0;
    // A life between -interval and 0 still holds one burst: those lines draw one frame.
    const double bursts = std::trunc(double(p.life) / p.interval) + 1.0;
    if (!(bursts >= 1.0)) return 0;
    const double slots = bursts * p.perBurst;
    return slots <= double(kLineSlotsMax) ? int64_t(slots) : 0;
}

void _ufmLineEx::_release() {
    m_pool.Release();
    UfmFree(m_pPointStore);
    UfmFree(m_pRibbons);
    UfmFree(m_pPointList);
    m_liveCount = 0;
}

void _ufmLineEx::SetErrorAndRelease() {
    _release();
    m_state |= kUfkFlagFailed;
}

// Builds everything from scratch: the slots, the points of all lines in one block, and a vertex or
// point buffer by draw type. Any failure on the way releases what was taken and marks the command
// failed.
void _ufmLineEx::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    _release();
    const _ufmLineExParam& p = *m_pParams;
    m_blend = p.blend;
    m_points = p.points;
    m_pPrimitive = m_pLeafStatus->nodeKind == int32_t(kRykSpanglePrimitive)
                       ? dynamic_cast<RykSpanglePrimitive*>(UfmNode(this))
                       : nullptr;
    // At least two points: a ribbon's side needs a segment at every point.
    const int64_t L = Capacity(p);
    bool ok = m_pPrimitive && L > 0 && m_points >= 2 && m_points <= (1 << 16);
    ok = ok && m_pool.Allocate(int32_t(L)) && UfmTake(m_pPointStore, L * m_points);
    // A draw type other than 0 or 1 gets no buffer: its lines are still simulated, but nothing is
    // written for them.
    if (ok && p.drawType == 1) {
        ok = UfmTake(m_pRibbons, L * 2 * m_points);
        for (int64_t s = 0; ok && s < L; ++s)
            for (int32_t j = 0; j < m_points; ++j) {
                // Texture coordinates are written once, here, since Ribbon sets only positions and
                // colours. They run from 0 at the newest point to 1 at the oldest and are the same
                // for each slot, so a line may change slots between frames.
                _rykPrimitivePolygon* v = &m_pRibbons[(s * m_points + j) * 2];
                v[0].u = 0.0f, v[1].u = 1.0f;
                v[0].v = v[1].v = float(j) / float(m_points - 1);
            }
    } else if (ok && p.drawType == 0) {
        ok = UfmTake(m_pPointList, L * m_points);
    }
    m_colorLength = 0.0f;
    for (unsigned i = 0; ok && i < m_pColorKeys->num; ++i) {
        // Written so that a NaN duration fails as well as a negative one.
        ok = (*m_pColorKeys)[i].duration >= 0.0f;
        m_colorLength += (*m_pColorKeys)[i].duration;
    }
    if (!ok) {
        SetErrorAndRelease();
        return;
    }
    m_pool.Init();
    // Each slot keeps a fixed stretch of m_points points in the shared block; the index is widened
    // before multiplying because it can pass 32 bits.
    for (int32_t s = 0; s < m_pool.size; ++s) m_pool.slots[s].points = &m_pPointStore[int64_t(s) * m_points];
    // While this is 0, _main moves the lines but writes no vertices, which the pre-roll steps do
    // not need.
    m_drawFlag = 0;
    // A full timer makes the first step emit a burst at once.
    m_burstTimer = p.interval;
    // The steps are whole, so a pre-roll of 2.5 runs three of them, for c 0, 1 and 2.
    if (p.preRoll > 0.0001f)
        for (int c = 0; c < kLinePreRollStepsMax && float(c) < p.preRoll && !IsFailed(); ++c) ExecCallingNow(nullptr, 1.0f);
    m_drawFlag = 1;
}

void _ufmLineEx::ExecCallingFinished(RyMatrix*, float) { _release(); }

// Key i + 1 holds the time taken to blend from key i to it. The loop length counts the first key's
// duration too, so with durations 5, 10 and 20 the blends end at age 30, the last colour holds
// until 35, and a looping curve then starts again.
uint32_t _ufmLineEx::_getLineColor(float age) const {
    const _ufmParticleColorKeyList& keys = *m_pColorKeys;
    const unsigned n = keys.num;
    if (n == 1) return UfmPackColor(keys[0].color);
    // A curve of no length does not wrap; the remainder in one step where it does.
    if (m_pParams->colorLoop && m_colorLength > 0.0001f && age >= m_colorLength) age = std::fmod(age, m_colorLength);
    for (unsigned i = 0; i + 1 < n; ++i) {
        const float d = keys[i + 1].duration;
        // A duration of 0 is passed over here, so the division never sees it.
        if (age < d) {
            const float f = age / d;
            const RyColorReal &a = keys[i].color, &b = keys[i + 1].color;
            return UfmPackColor({a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                                 a.a + (b.a - a.a) * f});
        }
        age -= d;
    }
    return UfmPackColor(keys[n - 1].color);
}

// Gives both the start and the centre, because the radial velocity needs the direction between
// them. It is false only when a camera-relative centre finds no camera.
bool _ufmLineEx::StartPoint(RyVector* start, RyVector* centre) const {
    const _ufmLineExParam& p = *m_pParams;
    RyVector c = {p.centre[0], p.centre[1], p.centre[2], 1.0f};
    if (p.cameraRelative) {
        RyVector view;
        if (!View(&view)) return false;
        const RyVector up = {0.0f, 1.0f, 0.0f, 0.0f};
        RyVector side;
        RykVectorOuterProduct(&side, &view, &up);
        const RyVector r = UfmUnit(side), f = UfmUnit(view);
        const RyVector& eye = UfmCamera()->m_position;
        // centre[0] runs along the camera's side vector and centre[1] along the world's y axis,
        // not the camera's tilted up. centre[2] is subtracted along the view, so negative values
        // lie ahead of the eye.
        c = {eye.x + r.x * p.centre[0] - f.x * p.centre[2], eye.y + p.centre[1] + r.y * p.centre[0] - f.y * p.centre[2],
             eye.z + r.z * p.centre[0] - f.z * p.centre[2], 1.0f};
    }
    *centre = c;
    *start = c;
    switch (p.area) {
        case 0:
        case 1: {
            const float r = p.area == 0 ? RykRandom(p.radius) : p.radius;
            RyVector d;
            UfmRandomDirection(&d);
            start->x += d.x * r, start->y += d.y * r, start->z += d.z * r;
            break;
        }
        case 2:
        case 3: {
            float* axes[3] = {&start->x, &start->y, &start->z};
            // On the surface the face is drawn first, then the other two axes as in the volume.
            int onFace = -1;
            if (p.area == 3) {
                const unsigned face = RykRandomI(6);
                // Two faces share an axis and the remainder picks the side: face 3 is axis 1, y,
                // at minus half the box.
                onFace = int(face / 2);
                const float half = p.box[onFace] * 0.5f;
                *axes[onFace] += face % 2 == 0 ? half : -half;
            }
            for (int a = 0; a < 3; ++a)
                if (a != onFace) *axes[a] += RykRandom(p.box[a]) - p.box[a] * 0.5f;
            break;
        }
        default:
            break;  // an area of no shape: the centre
    }
    return true;
}

// Returns 1 on every path, also when no line was made, so the caller's burst loop goes on.
int _ufmLineEx::_create() {
    const _ufmLineExParam& p = *m_pParams;
    RyVector start, centre;
    if (!StartPoint(&start, &centre)) return 1;  // a camera-relative burst waits for a camera
    // Stays zero for a velocity mode other than 0 or 1; such lines move by acceleration alone.
    RyVector velocity = {0.0f, 0.0f, 0.0f, 0.0f};
    if (p.velocityMode == 0) {
        velocity = {Between(p.velocity[0]), Between(p.velocity[1]), Between(p.velocity[2]), 0.0f};
    } else if (p.velocityMode == 1) {
        RyVector d = UfmSub(start, centre);
        // A start on the centre itself has no outward direction, so a random one stands in.
        if (UfmLength(d) < 0.0001f)
            UfmRandomDirection(&d);
        else
            d = UfmUnit(d);
        const float speed = Between(p.radial);
        velocity = {d.x * speed, d.y * speed, d.z * speed, 0.0f};
    }
    const RyVector acceleration = {Between(p.acceleration[0]), Between(p.acceleration[1]),
                                   Between(p.acceleration[2]), 0.0f};
    // Every slot in use: the line is not made, and the live lines stay within the slots.
    _line* line = m_pool.Take();
    if (!line) return 1;
    line->dead = 0;
    line->acceleration = acceleration;
    line->velocity = velocity;
    line->age = 0.0f;
    line->life = p.life;
    line->speedChange = p.speedChange;
    line->clamp = p.clamp;
    line->halfWidth = p.width * 0.5f;
    start.w = 1.0f;
    // All points begin at the start, so the trail grows out of it and shows nothing of the slot's
    // previous line.
    for (int32_t i = 0; i < m_points; ++i) line->points[i] = start;
    m_pool.Link(line);
    return 1;
}

void _ufmLineEx::ExecCallingNow(RyMatrix* matrix, float step) {
    // A step of 0 changes nothing, and the vertices of the last frame stay as they are.
    if (IsFailed() || step == 0.0f) return;
    const _ufmLineExParam& p = *m_pParams;
    m_burstTimer += step;
    // An emissionEnd of -1 never ends emission. The timer restarts from 0 after a burst, so a step
    // of 10 with an interval of 4 makes one burst, not two.
    if ((GetMyCounter() <= p.emissionEnd || p.emissionEnd == -1.0f) && m_burstTimer >= p.interval) {
        for (int32_t i = 0; i < p.perBurst; ++i)
            if (!_create()) return;
        m_burstTimer = 0.0f;
    }
    m_pool.Sweep();
    int32_t k = 0;
    // k counts places in the live list, not pool slots, so the output stays packed from 0 and one
    // entry can cover it.
    for (_line* line = m_pool.live; line; line = line->next) _main(line, k++, step, matrix);
    m_liveCount = k;
}

void _ufmLineEx::_main(_line* line, int32_t slot, float step, const RyMatrix* matrix) {
    line->age += step;
    const uint32_t color = _getLineColor(line->age);
    // The age already includes this step. With a speedChange of -0.1 the scale is 0.5 at age 5 and
    // -0.2 at age 12, where the line would run backwards unless clamp is 1. Acceleration is not
    // scaled.
    float scale = 1.0f + line->speedChange * line->age;
    if (line->clamp == 1 && scale < 0.0f) scale = 0.0f;
    const RyVector &a = line->acceleration, &v = line->velocity;
    const float age = line->age;
    RyVector* pts = line->points;
    // Runs from the tail down; going upwards would copy the newest point over the whole trail.
    for (int32_t i = m_points - 1; i > 0; --i) pts[i] = pts[i - 1];
    pts[0].x += (a.x * age + v.x * scale) * step;
    pts[0].y += (a.y * age + v.y * scale) * step;
    pts[0].z += (a.z * age + v.z * scale) * step;
    line->life -= step;
    if (line->life <= 0.0f) line->dead = 1;  // still written this frame, freed on the next
    if (!m_drawFlag) return;
    const int64_t at = int64_t(slot) * m_points;
    if (m_pPointList) {
        for (int32_t i = 0; i < m_points; ++i) m_pPointList[at + i] = pts[i];
    } else if (m_pRibbons) {
        RyVector view;
        if (!View(&view)) return;
        // Into the command's space: the rotation of the inverse of its matrix.
        if (matrix) {
            RyMatrix inverse;
            RykMatrixInvert(&inverse, matrix);
            RyVector turned;
            RykMatrixCalcVector(&turned, &inverse, &view);
            view = turned;
        }
        Ribbon(*line, &m_pRibbons[at * 2], color, UfmUnit(view));
    }
}

// Puts two vertices at each point, half a width to either side, along the direction square to both
// the view and the trail, so the strip turns its flat side to the camera.
void _ufmLineEx::Ribbon(const _line& line, _rykPrimitivePolygon* v, uint32_t color, const RyVector& view) const {
    const RyVector* pts = line.points;
    for (int32_t i = 0; i < m_points; ++i) {
        // The last point has no successor and reuses the segment before it.
        const RyVector segment = i + 1 < m_points ? UfmSub(pts[i], pts[i + 1]) : UfmSub(pts[i - 1], pts[i]);
        RyVector cross;
        RykVectorOuterProduct(&cross, &view, &segment);
        const RyVector u = UfmUnit(cross);
        const RyVector side = {u.x * line.halfWidth, u.y * line.halfWidth, u.z * line.halfWidth, 0.0f};
        _rykPrimitivePolygon* w = &v[2 * i];
        w[0].x = pts[i].x + side.x, w[0].y = pts[i].y + side.y, w[0].z = pts[i].z + side.z;
        w[1].x = pts[i].x - side.x, w[1].y = pts[i].y - side.y, w[1].z = pts[i].z - side.z;
        w[0].color = w[1].color = color;
    }
}

// The node is compared with the one found at the first call, so a ribbon is not queued on a
// different node.
void _ufmLineEx::DrawCallingNow(RyMatrix*, float) {
    // Point lists and draw types of no shape queue nothing.
    if (IsFailed() || !m_pool.live || m_liveCount == 0 || !m_pRibbons || UfmNode(this) != m_pPrimitive) return;
    // Total vertices, then vertices per line: 3 live lines of 8 points give 48 and 16.
    m_entry = {m_pRibbons, m_liveCount * 2 * m_points, 2 * m_points};
    m_pPrimitive->m_blendMode = m_blend;
    m_pPrimitive->DrawPrimitiveEntry(kRykPrimEntryTex3D, &m_entry);
}
