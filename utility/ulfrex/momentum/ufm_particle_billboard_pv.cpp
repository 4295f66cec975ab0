// The point particle emitter.
#include "utility/ulfrex/momentum/ufm_particle_billboard_pv.h"
#include "utility/ulfrex/ufk_pool.h"

#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Runs a pooled emitter of point sprites: the start call allocates the pool and the sprite records
// and simulates the pre-roll, each later frame emits, moves and ages the particles and refills the
// records, and the draw call hands those records over. Particles stay on the pool's live list
// until a sweep; the removal test only marks them dead. Drawing uses what the last frame's pass
// wrote, so it has to come after that pass. The matrix helper here forces w to 1 so that
// translation applies, and works on a copy so that input and output may be the same vector.
void _MatrixCalcPoint(RyVector* out, const RyMatrix* matrix, const RyVector* point) {
    RyVector p = point ? *point : *out;
    p.w = 1.0f;
    RykMatrixCalcPoint(out, matrix, &p);
}

_ufmParticleBillboardPV::_ufmParticleBillboardPV(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmParticleCommand(t, b, l),
      m_pParams(Params<_ufmParticleBillboardPVParam>()),
      m_nodeScale{1.0f, 1.0f, 1.0f, 0.0f},
      m_pRecords(nullptr),
      m_recordCount(0),
      m_entry{nullptr, 0} {
    m_type = ZvTag("MPBP");
    if (!m_pParams || !m_look.Bind(m_pData->Span(), UfmAreaLookFields(m_pParams->e), kUfmFamilyBillboardPV)) Fail();
}

_ufmParticleBillboardPV::~_ufmParticleBillboardPV() { _Release(); }

void _ufmParticleBillboardPV::_Release() {
    m_look.Release();
    m_pool.Release();
    if (m_pRecords) UfkPoolFree(m_pRecords);
    m_pRecords = nullptr;
    m_recordCount = 0;
}

void _ufmParticleBillboardPV::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    // Releasing first keeps a second start from leaking the record array of the one before.
    _Release();
    const _ufmParticleAreaParam& e = m_pParams->e;
    m_created = 0;
    m_elapsed = 0.0f;
    bool ok = SetUpLeaf(e.texture) && m_pool.Allocate(e.pool);
    if (ok) {
        m_pRecords = static_cast<_rykPrimitiveParticle*>(UfmParticleAlloc(e.pool, sizeof(_rykPrimitiveParticle)));
        ok = m_pRecords != nullptr;
    }
    if (!ok) {
        _Release();
        Fail();
        return;
    }
    _InitParticleList();
    m_blend = e.blend;
    // Starting with a full interval makes the emission due on the very first frame.
    m_timer = e.interval;
    // Each pass stands for one interval: births first, then ageing of the live list, newborns
    // included. No leaf matrix is passed, so these births ignore the leaf's placement even in the
    // world modes. The limit is tested before each particle, not once a batch as in Emit.
    UfmPreRoll(e.interval, e.preRoll, [&] {
        if (!e.cameraRelative || UfmCamera()) {
            for (int32_t i = 0; i < e.count && !UfmPreRollLimitStops(e.limitMode, e.limit, m_created); ++i) {
                _stParticlePV* p = _GetIdlingParticle();
                if (!p) break;
                _CreateParticle(p, nullptr);
            }
        }
        for (_stParticlePV* p = m_pool.live; p; p = p->next) _ParticlePreExec(p, e.interval);
        _DeleteParticle();
    });
}

void _ufmParticleBillboardPV::Emit(const RyMatrix* matrix) {
    const _ufmParticleAreaParam& e = m_pParams->e;
    // Decided once for the batch: the count limit never cuts one short.
    if (m_timer < e.interval || UfmLimitStops(e.limitMode, e.limit, m_elapsed, m_created)) return;
    // Returning before the timer is cleared leaves the emission due, so it is tried again on the
    // next frame.
    if (e.cameraRelative && !UfmCamera()) return;
    for (int32_t i = 0; i < e.count; ++i) {
        _stParticlePV* p = _GetIdlingParticle();
        if (!p) break;
        _CreateParticle(p, matrix);
    }
    // Cleared rather than reduced by the interval, so the overshoot is dropped: with an interval
    // of 4 and steps of 3, later batches come every 6.
    m_timer = 0.0f;
}

void _ufmParticleBillboardPV::ExecCallingNow(RyMatrix* matrix, float step) {
    if (IsFailed()) return;
    const _ufmParticleBillboardPVParam& b = *m_pParams;
    m_frameStep = step;
    m_timer += step;
    m_elapsed += step;
    m_nodeScale = UfmAxisLengths(matrix);
    Emit(matrix);
    if (m_look.Turns(b.e.angleMode)) m_look.RefreshAxes();
    m_recordCount = 0;
    const bool world = b.coordinateMode == kUfmPvWorld || b.coordinateMode == kUfmPvWorldTurned;
    // In the world modes positions are used as they stand, so no matrix is passed. Dead particles
    // stay linked until the sweep below, which keeps p->next usable during the loop.
    for (_stParticlePV* p = m_pool.live; p; p = p->next) _ParticleMainExec(p, world ? nullptr : matrix, step);
    _DeleteParticle();
}

void _ufmParticleBillboardPV::ExecCallingFinished(RyMatrix*, float) { _Release(); }

int _ufmParticleBillboardPV::_CreateParticle(_stParticlePV* p, const RyMatrix* matrix) {
    if (!p) return 0;
    const _ufmParticleBillboardPVParam& b = *m_pParams;
    const _ufmParticleAreaParam& e = b.e;
    const int32_t mode = b.coordinateMode;
    const bool turned = mode == kUfmPvLeafSpaceTurned || mode == kUfmPvWorldTurned;
    const bool world = mode == kUfmPvWorld || mode == kUfmPvWorldTurned;
    RyVector centre;
    if (!UfmEmissionCentre(&centre, e)) centre = {e.offset[0], e.offset[1], e.offset[2], 1.0f};
    _ufmAreaBirth birth;
    // Mode 0 passes neither matrix, 1 only the second, 2 only the first and 3 both.
    UfmAreaBirth(&birth, e, b.area, centre, UFM_DRAW_SCENE, turned ? matrix : nullptr, world ? matrix : nullptr,
                 m_look);
    UfmAreaParticle(p, birth, e.removalValue);
    p->width = birth.width;
    p->height = birth.height;
    m_pool.Link(p);
    ++m_created;
    return 1;
}

int _ufmParticleBillboardPV::_CheckDelete(_stParticlePV* p, float step) {
    if (!UfmAreaRemoval(m_pParams->e.removalMode, &p->removal, p->velocity, step)) return 0;
    p->dead = 1;
    return 1;
}

void _ufmParticleBillboardPV::_ParticlePreExec(_stParticlePV* p, float step) {
    if (!_CheckDelete(p, step)) UfmPreRollParticle(p, m_look, step);
}

void _ufmParticleBillboardPV::_ParticleMainExec(_stParticlePV* p, const RyMatrix* matrix, float step) {
    if (p->dead || m_recordCount >= m_pool.size) return;
    const _ufmParticleAreaParam& e = m_pParams->e;
    float u[2], v[2];
    m_look.UpdateUV(&p->cell, &p->countdown, step, u, v);
    float sx, sy;
    m_look.UpdateScale(&p->scaleTime, step, &sx, &sy);
    sx *= m_nodeScale.x;
    sy *= m_nodeScale.y;
    UfmMove(&p->velocity, &p->position, p->acceleration, step);
    if (m_look.Turns(e.angleMode)) p->angle = m_look._Vector2Angle(p->velocity, e.angleMode);
    // Tested after the move and before a record is taken, so a particle that ends in this frame is
    // not drawn.
    if (_CheckDelete(p, step)) return;
    p->colorTime = m_look._CheckColorFrame(p->colorTime + step);
    RyVector at = p->position;
    if (matrix) _MatrixCalcPoint(&at, matrix, &p->position);
    UfmSprite(&m_pRecords[m_recordCount++], at, m_look.GetColor(p->colorTime, UfmNode(this)->m_materialColor),
              p->width * sx, p->height * sy, u, v, p->angle, e.surface);
}

void _ufmParticleBillboardPV::DrawCallingNow(RyMatrix*, float) {
    DrawSprites(m_pool.live != nullptr, &m_entry, m_pRecords, m_recordCount);
}
