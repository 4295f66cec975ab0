// The billboard particle emitter: textured quads born in an area around the leaf or the camera,
// moved by velocity and acceleration, removed by life or speed, and drawn as world-space quads
// facing the camera, standing upright or fixed to a direction drawn at birth.
#pragma once

#include "scene/qx/ryk_primitive.h"
#include "scene/kernel/ryk_primitive_spangle.h"
#include "utility/ulfrex/momentum/ufm_particle.h"

struct _ufmParticleBillboardExParam {
    int32_t billboardType;  // 0 facing the camera, 1 upright, 2 a direction drawn at birth
    float direction[3][2];  // type 2: ranges of the facing direction
    int32_t area;           // 0 sphere, 1 sphere surface, 2 box, 3 box surface
    int32_t worldEmission;  // 1: born at the leaf's position, then left in the world
    _ufmParticleAreaParam e;
};
static_assert(sizeof(_ufmParticleBillboardExParam) == 264, "billboard emitter block");

class _ufmParticleBillboardEx : public _ufmParticleCommand {
public:
    struct _stParticle {
        float corners[4][2];  // top-left, bottom-left, top-right, bottom-right
        RyVector acceleration;
        RyVector velocity;  // units a frame
        RyVector position;
        float scaleTime;
        float colorTime;
        float removal;  // life left (mode 0) or the speed of removal
        float countdown;
        int32_t poolIndex;
        int32_t cell;
        int32_t angle;
        int32_t dead;
        _stParticle* prev;
        _stParticle* next;

        bool IsDead() const { return dead != 0; }
    };

    _ufmParticleBillboardEx(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmParticleBillboardEx() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingFinished(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 101; }

    void _InitParticleList() { m_pool.Init(); }
    _stParticle* _GetIdlingParticle() { return m_pool.Take(); }
    int _CreateParticle(_stParticle* p, const RyMatrix* matrix);
    void _ParticlePreExec(_stParticle* p, float step);
    int _CheckDelete(_stParticle* p, float step);
    void _DeleteParticle() { m_pool.Sweep(); }
    // The rotation from `from` to `to` (unit vectors); the identity for (almost) opposite or
    // equal directions.
    static void _createQuaternion(RyQuaternion* q, const RyVector* from, const RyVector* to);
    void _ParticleMainExec(_stParticle* p, float step, const RyMatrix* matrix);
    float _getBetweenValue(const float range[2]) const { return UfmDrawRange(range, UFM_DRAW_TABLE); }
    void _Release();

    const _ufmParticleBillboardExParam* m_pParams;
    RyMatrix m_billboard;  // the camera's view rotation turned back into the world
    int32_t m_vertexCount;
    _rykPrimEntryTex3D m_entry;
    _ufmParticlePool<_stParticle> m_pool;
    _rykPrimitivePolygon* m_pVertices;  // four a slot
    RyMatrix* m_pOrientations;          // one a slot, type 2 only

private:
    // One emission of `count` particles in a frame or the pre-roll.
    void Emit(const RyMatrix* matrix, bool preRoll);
};
