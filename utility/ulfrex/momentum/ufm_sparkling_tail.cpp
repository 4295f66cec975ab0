// The sparkling tail.
#include "utility/ulfrex/momentum/ufm_sparkling_tail.h"

#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_interpolation.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

// Keeps the emitter's last places, lays new sparks along the path between the newest ones, then
// moves and draws the live sparks. ExecCalling1st allocates the pool, the draw records and, for
// path 2, the spline; ExecCallingNow records the place, emits and stores the step in m_frameStep.
// The motion itself happens in DrawCallingNow, which spends that step and zeroes it, so the exec
// pass must come first. A spark goes from the pool through _CreateParticle to the live list, is
// marked dead in _CheckDelete and is left for the sweep of a later exec pass.
float Between(const float range[2]) { return UfmDrawRange(range, UFM_DRAW_TABLE); }

// Places kept by path: 0 two, 1 three, 2 five; 0 for a path the command has not.
int32_t PlacesOf(int32_t path) { return path == 0 ? 2 : path == 1 ? 3 : path == 2 ? 5 : 0; }

}  // namespace

_ufmSparklingTail::_ufmSparklingTail(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmParticleCommand(t, b, l),
      m_pParams(Params<_ufmSparklingTailParam>()),
      m_pRecords(nullptr),
      m_entry{nullptr, 0},
      m_places{},
      m_placeCount(0),
      m_filled(0),
      m_drawCount(0),
      m_clock(0.0f),
      m_paused(0) {
    m_type = ZvTag("MPBT");
    const _ufmSparklingTailParam* p = m_pParams;
    if (p) {
        const _ufmParticleLookFields look = {
            p->scaleOn,    p->scaleKeys, p->scaleLoop, p->colorMode, p->colorKeys,     p->colorLoop, p->cellOn,
            p->cellFrames, p->cellLoop,  p->across,    p->down,      p->startCell,     p->endCell,   p->cellDirection,
            p->randomCell};
        // Success leaves here; a missing block and a refused look both fall through to Fail.
        if (m_look.Bind(m_pData->Span(), look, kUfmFamilyBillboardPV)) return;
    }
    Fail();
}

_ufmSparklingTail::~_ufmSparklingTail() { _Release(); }

// Runs from the destructor, at the finish, and at the start and on failure of ExecCalling1st, so
// it must stay harmless when repeated or when only part was allocated.
void _ufmSparklingTail::_Release() {
    m_look.Release();
    m_pool.Release();
    UfmFree(m_pRecords);
    m_path.Release();
    m_drawCount = 0;
}

void _ufmSparklingTail::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    _Release();
    const _ufmSparklingTailParam& p = *m_pParams;
    m_placeCount = PlacesOf(p.path);
    // The records get the same size as the pool, one for each spark that can be live. An unknown
    // path gives 0 places and fails before anything is allocated.
    bool ok = m_placeCount > 0 && SetUpLeaf(p.texture) && m_pool.Allocate(p.pool) && UfmTake(m_pRecords, p.pool);
    if (ok && p.path == 2) ok = m_path.Allocate(kUfmSparklingPlacesMax);
    if (!ok) {
        _Release();
        Fail();
        return;
    }
    m_pool.Init();
    m_blend = p.blend;
    m_created = 0;
    m_filled = 0;
    m_clock = 0.0f;
    m_paused = 0;
    m_frameStep = 0.0f;
}

void _ufmSparklingTail::ExecCallingFinished(RyMatrix*, float) { _Release(); }

// s = 0 gives the newest place and s = 1 the one before it.
void _ufmSparklingTail::_GetLinearPoint(RyVector* out, float s) const {
    const RyVector &a = m_places[0], &b = m_places[1];
    *out = {(1.0f - s) * a.x + s * b.x, (1.0f - s) * a.y + s * b.y, (1.0f - s) * a.z + s * b.z, 1.0f};
}

void _ufmSparklingTail::ExecCallingNow(RyMatrix* matrix, float step) {
    if (IsFailed()) return;
    const _ufmSparklingTailParam& p = *m_pParams;
    m_frameStep = step;
    const bool moving = step >= 0.0001f;
    // The first still frame runs through and leaves one spark; further still frames stop here
    // until a step of at least 0.0001 clears the mark.
    if (moving)
        m_paused = 0;
    else if (m_paused)
        return;
    m_clock += step;
    if (m_clock < p.start) return;
    // Shifts from the oldest end so no place is overwritten before it is copied: A, B, C becomes
    // A, A, B, and the new place then replaces the first A. A still frame skips the shift and only
    // replaces the newest.
    if (moving)
        for (int32_t i = m_placeCount - 1; i > 0; --i) m_places[i] = m_places[i - 1];
    // The emitter: the leaf, or a node of the coordinate object; the offset in world axes.
    RyVector at = {0.0f, 0.0f, 0.0f, 1.0f};
    RykSpangleBase* object = m_pBranchStatus->coordinateObject;
    if (object && p.node >= 0) {
        RyMatrix use, node, world;
        UfmTrailUseMatrix(&use, *this, matrix);
        RykMatrixUnit(&node);
        object->GetNodeMatrix(&node, static_cast<unsigned>(p.node));
        RykMatrixMul(&world, &use, &node);
        UfmPosition(&at, &world);
    } else if (matrix) {
        UfmPosition(&at, matrix);
    }
    m_places[0] = {at.x + p.offset[0], at.y + p.offset[1], at.z + p.offset[2], 1.0f};
    if (m_filled < m_placeCount) ++m_filled;
    // Reaching the limit stops new sparks only; the places are still recorded and the live sparks
    // still swept.
    if (!UfmLimitStops(p.limitMode, p.limit, m_clock, m_created)) {
        int32_t count = p.count[0];
        if (!moving) {
            count = 1;
        } else if (p.count[1] >= p.count[0]) {
            // Drawn also when min = max: the scene's random sequence counts this draw.
            const int64_t span = int64_t(p.count[1]) - p.count[0] + 1;
            count = p.count[0] + int32_t(RykRandomI(span > 0x7fffffff ? 0x7fffffffu : unsigned(span)));
        }
        Emit(count);
    }
    if (!moving) m_paused = 1;
    if (p.rollMode > 0) m_look.RefreshAxes();
    // The draw only marks sparks dead while walking the live list; the sweep happens here, outside
    // that walk.
    m_pool.Sweep();
}

void _ufmSparklingTail::Emit(int32_t count) {
    const _ufmSparklingTailParam& p = *m_pParams;
    // One place kept: a single spark, whatever the count.
    if (m_filled == 1) {
        if (_stParticlePV* s = m_pool.Take()) _CreateParticle(s, m_places[0]);
        return;
    }
    if (count < 1) return;
    const bool full = m_filled >= m_placeCount;
    RykInterpolationBezierAD3Point bezier;
    // With count 5 the step is 0.1, so one frame's sparks share the 0.5 of the parameter that
    // starts at the newest place.
    if (full && p.path == 1) bezier.Create(m_places, 0.0f, 0.5f / float(count));
    if (full && p.path == 2) {
        // The keys lie at 0, 0.2, 0.4, 0.6 and 0.8, newest first. Sparks are sampled below 0.2
        // only, between the two newest places; the older three just shape the curve. Count 4
        // samples 0, 0.05, 0.1 and 0.15.
        for (int32_t i = 0; i < kUfmSparklingPlacesMax; ++i) m_path.SetKey(i, 0.2f * float(i), m_places[i]);
        m_path.Build(kUfmSparklingPlacesMax);
    }
    // A count beyond the idle sparks stops where they run out.
    for (int32_t k = 0; k < count; ++k) {
        _stParticlePV* s = m_pool.Take();
        if (!s) return;
        RyVector where;
        // Until enough places are known, the curved paths also use the straight step, which needs
        // just two. The fraction stays below 1, so the previous place is not used again: count 4
        // gives 0, 0.25, 0.5 and 0.75.
        if (!full || p.path == 0) {
            _GetLinearPoint(&where, float(k) / float(count));
        } else if (p.path == 1) {
            where = *bezier.Next();
        } else {
            where = m_places[0];
            m_path.GetPosition(&where, float(k) * 0.2f / float(count));
        }
        _CreateParticle(s, where);
    }
}

// Takes a spark already removed from the idle ones, sets its starting state and links it as live.
int _ufmSparklingTail::_CreateParticle(_stParticlePV* s, const RyVector& position) {
    const _ufmSparklingTailParam& p = *m_pParams;
    s->dead = 0;
    s->position = position;
    s->position.w = 1.0f;
    if (p.velocityMode == 1) {
        UfmRandomDirection(&s->velocity);
        const float speed = p.speed[0] + RykRandom(p.speed[1] - p.speed[0]);
        s->velocity.x *= speed, s->velocity.y *= speed, s->velocity.z *= speed;
    } else if (p.velocityMode == 0) {
        s->velocity = {Between(p.velocity[0]), Between(p.velocity[1]), Between(p.velocity[2]), 0.0f};
    } else {
        s->velocity = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    s->acceleration = {Between(p.acceleration[0]), Between(p.acceleration[1]), Between(p.acceleration[2]), 0.0f};
    s->width = Between(p.width);
    // A zero minimum width gives no aspect to keep.
    s->height = p.keepAspect && p.width[0] != 0.0f ? s->width / p.width[0] * p.height[0] : Between(p.height);
    s->angle = UfmDegreesToAngle(Between(p.angle));
    if (m_look.CellsOn() && m_look.RandomCellStart()) {
        s->cell = m_look._getRandomPattern();
        // A random part of the cell time keeps sparks born together from changing cells in step.
        s->countdown = RykRandom(m_look.CellFrames());
    } else {
        s->cell = m_look.CellsOn() ? p.startCell : 0;
        s->countdown = m_look.CellFrames();
    }
    s->scaleTime = s->colorTime = 0.0f;
    // Copied into the spark because UfmAreaRemoval gets a pointer to it, while the block is const.
    s->removal = p.removalValue;
    m_pool.Link(s);
    ++m_created;
    return 1;
}

int _ufmSparklingTail::_CheckDelete(_stParticlePV* s, float step) {
    if (!UfmAreaRemoval(m_pParams->removalMode, &s->removal, s->velocity, step)) return 0;
    s->dead = 1;
    return 1;
}

void _ufmSparklingTail::_ParticleMainExec(_stParticlePV* s, float step) {
    const _ufmSparklingTailParam& p = *m_pParams;
    // The second test keeps the write below inside m_pRecords, which holds m_pool.size entries.
    if (s->dead || m_drawCount >= m_pool.size) return;
    float u[2], v[2];
    m_look.UpdateUV(&s->cell, &s->countdown, step, u, v);
    float sx, sy;
    m_look.UpdateScale(&s->scaleTime, step, &sx, &sy);
    UfmMove(&s->velocity, &s->position, s->acceleration, step);
    // A spark removed by this move adds no record, so the records stay packed from 0 to
    // m_drawCount.
    if (_CheckDelete(s, step)) return;
    if (p.colorMode != 1) s->colorTime = m_look._CheckColorFrame(s->colorTime + step);
    const uint32_t color = m_look.GetColor(s->colorTime, UfmNode(this)->m_materialColor);
    // Read after UfmMove, so the angle follows the velocity of this frame.
    if (p.rollMode > 0) s->angle = m_look._Vector2Angle(s->velocity, p.rollMode);
    UfmSprite(&m_pRecords[m_drawCount++], s->position, color, s->width * sx, s->height * sy, u, v, s->angle,
              p.surface);
}

void _ufmSparklingTail::DrawCallingNow(RyMatrix*, float) {
    if (IsFailed() || !m_pool.live) return;
    RykSpanglePrimitive* node = Primitive();
    if (_gpCurrentEnv && node && node->GetTexture()) {
        m_drawCount = 0;
        for (_stParticlePV* s = m_pool.live; s; s = s->next) _ParticleMainExec(s, m_frameStep);
        DrawSprites(true, &m_entry, m_pRecords, m_drawCount);
    }
    // The sparks move once a frame whatever the draws, and not at all in a draw without a texture.
    m_frameStep = 0.0f;
}

// Moving the places along with the sparks keeps the next emission from stretching a trail between
// the old and the new position.
void _ufmSparklingTail::Shift(const RyVector& by) {
    if (IsFailed()) return;
    for (RyVector& place : m_places) place.x += by.x, place.y += by.y, place.z += by.z;
    for (_stParticlePV* s = m_pool.live; s; s = s->next)
        s->position.x += by.x, s->position.y += by.y, s->position.z += by.z;
}
