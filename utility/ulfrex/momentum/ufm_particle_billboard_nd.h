// The node particle emitter: point sprites born at nodes of the model its branch follows,
// carried along by the nodes' movement for a while, slowed or sped by a drag on their initial
// velocity, pulled towards the camera and faded out at the end of their life.
#pragma once

#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/qx/ryk_primitive.h"
#include "utility/ulfrex/momentum/ufm_particle.h"

// One emitter node.
struct _ufdMomParam {
    uint32_t node;  // of the model
    float radius;
    float direction[3];  // in the node's axes
    float pull;          // towards the camera, as drawn
    int32_t count;       // particles an emission
    int32_t turnVelocity;
    int32_t turnAcceleration;
};
static_assert(sizeof(_ufdMomParam) == 36, "emitter node");

using _ufmEmitterNodeList = _ufmEntryList<_ufdMomParam>;

struct _ufmParticleBillboardNDParam {
    int32_t shape;  // 0 inside the sphere, else on it
    float followDecay[2];
    float width[2];
    float height[2];
    int32_t keepAspect;
    int32_t scaleOn;
    ZvPtr32<const _ufmScaleKeyList> scaleKeys;
    int32_t scaleLoop;
    int32_t colorMode;
    int32_t blend;
    int32_t pool;
    float interval;
    int32_t limitMode;
    float limit;
    float angle[2];
    int32_t directionMode;
    int32_t velocityMode;  // 0 axis ranges, 1 radial at the x range's speed
    float velocity[3][2];
    float acceleration[3][2];
    float drag;         // change a frame of age, as a fraction of the initial velocity
    int32_t dragStops;  // 1: the factor goes no lower than -1
    float life[2];      // a negative minimum: immortal
    float fade;
    float preRoll;
    ZvPtr32<const _ufmParticleColorKeyList> colorKeys;
    int32_t colorLoop;
    int32_t cellOn;
    int32_t texture;
    uint32_t surface;
    float cellFrames;
    int32_t cellLoop;
    int32_t across, down;
    int32_t startCell, endCell;
    int32_t randomCell;
    ZvPtr32<const _ufmEmitterNodeList> nodes;
};
static_assert(sizeof(_ufmParticleBillboardNDParam) == 208, "node emitter block");

class _ufmParticleBillboardND : public _ufmParticleCommand {
public:
    // Particle flags.
    static constexpr uint32_t kDead = 0x1;
    static constexpr uint32_t kFollowStarted = 0x2;

    struct _stParticleND {
        RyVector acceleration;
        RyVector velocity;  // initial
        RyVector position;
        float age;
        float scaleTime;
        float colorTime;
        float life;
        float countdown;
        float width;
        float height;
        float followDecay;
        float followWeight;
        int32_t cell;
        int32_t node;
        int32_t angle;
        uint32_t flags;
        _stParticleND* prev;
        _stParticleND* next;

        bool IsDead() const { return flags & kDead; }
    };

    _ufmParticleBillboardND(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmParticleBillboardND() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingFinished(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 106; }

    void _InitParticleList() { m_pool.Init(); }
    _stParticleND* _GetIdlingParticle() { return m_pool.Take(); }
    void _CreateParticleND(_stParticleND* p, const RyVector& point, const _ufdMomParam& node, int32_t index,
                           const RyMatrix& nodeMatrix);
    void _ParticlePreExec(_stParticleND* p, float step);
    int _CheckDelete(_stParticleND* p, float step);
    void _DeleteParticle() { m_pool.Sweep(); }
    void _ParticleMainExec(_stParticleND* p, const RyMatrix* matrix, float step);
    void _AddNodeMove(_stParticleND* p);
    // The matrix the model's node matrices are taken in, by the branch's coordinate mode.
    void _GetUseMatrix(RyMatrix* out, const RyMatrix* matrix) const;
    void _Release();

    const _ufmParticleBillboardNDParam* m_pParams;
    const _ufmEmitterNodeList* m_pNodes;
    const _ufdBranchData* m_pBranchRecord;
    RyVector m_nodeScale;
    RyVector* m_pLastPositions;  // one a node each
    RyVector* m_pNodeMoves;
    RyVector* m_pPulls;
    bool m_moveValid;
    _ufmParticlePool<_stParticleND> m_pool;
    _rykPrimitiveParticle* m_pRecords;
    int32_t m_recordCount;
    _rykPrimEntryParticle m_entry;

private:
    bool Immortal() const { return m_pParams->life[0] < 0.0f; }
    // The node matrix the model reports, the node's world matrix and its position.
    void NodeMatrix(RyMatrix* local, RyMatrix* world, RyVector* position, const RyMatrix& use,
                    const _ufdMomParam& node) const;
    // The node's count of particles along its direction turned by `direction`; their velocity
    // and acceleration are turned by the node matrix.
    void EmitAt(const RyMatrix& direction, const RyMatrix& local, const RyVector& position, const _ufdMomParam& node,
                int32_t index);
};
