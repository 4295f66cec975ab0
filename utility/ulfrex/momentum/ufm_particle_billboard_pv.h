// The point particle emitter: particles born in an area as the billboard emitter's, living in
// the leaf's space or in the world, drawn as camera-facing point sprites.
#pragma once

#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/qx/ryk_primitive.h"
#include "utility/ulfrex/momentum/ufm_particle.h"

// Coordinate modes: the leaf's space or born at the leaf then the world's, each with the
// axis-range velocity turned by the leaf at birth (2, 3) or not (0, 1).
constexpr int32_t kUfmPvLeafSpace = 0;
constexpr int32_t kUfmPvWorld = 1;
constexpr int32_t kUfmPvLeafSpaceTurned = 2;
constexpr int32_t kUfmPvWorldTurned = 3;

struct _ufmParticleBillboardPVParam {
    int32_t area;
    int32_t coordinateMode;
    _ufmParticleAreaParam e;
};
static_assert(sizeof(_ufmParticleBillboardPVParam) == 236, "point emitter block");

// out = matrix x (point, 1); with no point, out in place.
void _MatrixCalcPoint(RyVector* out, const RyMatrix* matrix, const RyVector* point);

class _ufmParticleBillboardPV : public _ufmParticleCommand {
public:
    using _stParticlePV = _ufmPointParticle;

    _ufmParticleBillboardPV(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmParticleBillboardPV() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingFinished(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 103; }

    void _InitParticleList() { m_pool.Init(); }
    _stParticlePV* _GetIdlingParticle() { return m_pool.Take(); }
    int _CreateParticle(_stParticlePV* p, const RyMatrix* matrix);
    void _ParticlePreExec(_stParticlePV* p, float step);
    int _CheckDelete(_stParticlePV* p, float step);
    void _DeleteParticle() { m_pool.Sweep(); }
    void _ParticleMainExec(_stParticlePV* p, const RyMatrix* matrix, float step);
    float _getBetweenValue(const float range[2]) const { return UfmDrawRange(range, UFM_DRAW_SCENE); }
    void _Release();

    const _ufmParticleBillboardPVParam* m_pParams;
    RyVector m_nodeScale;
    _ufmParticlePool<_stParticlePV> m_pool;
    _rykPrimitiveParticle* m_pRecords;  // one a slot
    int32_t m_recordCount;
    _rykPrimEntryParticle m_entry;

private:
    void Emit(const RyMatrix* matrix);
};
