// The sparkling tail: sparks left along the path a moving emitter took since the last frame (a
// straight step, a Bezier arc or a spline through its last places), so a fast emitter leaves a
// trail rather than clumps; each spark then flies and is drawn as a point sprite.
#pragma once

#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/qx/ryk_primitive.h"
#include "utility/ulfrex/momentum/ufm_blur_belt_shared.h"
#include "utility/ulfrex/momentum/ufm_particle.h"

struct _ufmSparklingTailParam {
    int32_t path;  // 0 straight, 1 Bezier arc, 2 spline
    float start;
    int32_t count[2];
    int32_t node;  // negative: the leaf's own position
    float offset[3];
    float width[2];
    float height[2];
    int32_t keepAspect;
    int32_t scaleOn;
    ZvPtr32<const _ufmScaleKeyList> scaleKeys;
    int32_t scaleLoop;
    int32_t colorMode;
    int32_t blend;
    int32_t pool;
    int32_t limitMode;
    float limit;
    float angle[2];
    int32_t rollMode;
    int32_t velocityMode;
    float velocity[3][2];
    float speed[2];
    float acceleration[3][2];
    int32_t removalMode;
    float removalValue;
    ZvPtr32<const _ufmParticleColorKeyList> colorKeys;
    int32_t colorLoop;
    int32_t cellOn;
    int32_t texture;
    uint32_t surface;
    float cellFrames;
    int32_t cellLoop;
    int32_t across, down;
    int32_t startCell, endCell;
    int32_t cellDirection;
    int32_t randomCell;
};
static_assert(sizeof(_ufmSparklingTailParam) == 216, "sparkling tail block");

// Places of the emitter kept by path.
constexpr int32_t kUfmSparklingPlacesMax = 5;

class _ufmSparklingTail : public _ufmParticleCommand {
public:
    using _stParticlePV = _ufmPointParticle;

    _ufmSparklingTail(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmSparklingTail() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingFinished(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    // Control data arrives as an int, which can name no vector: nothing to do. A shift of the
    // trail is `Shift`.
    void ControlCallback(int, int) override {}
    static unsigned GetId() { return 105; }

    // Moves the places kept and every live spark by `by`.
    void Shift(const RyVector& by);

    int _CreateParticle(_stParticlePV* p, const RyVector& position);
    void _ParticleMainExec(_stParticlePV* p, float step);
    int _CheckDelete(_stParticlePV* p, float step);
    void _GetLinearPoint(RyVector* out, float s) const;
    void _Release();

    const _ufmSparklingTailParam* m_pParams;
    _ufmParticlePool<_stParticlePV> m_pool;
    _rykPrimitiveParticle* m_pRecords;
    _rykPrimEntryParticle m_entry;
    RyVector m_places[kUfmSparklingPlacesMax];  // newest first
    UfmOwnedSpline m_path;
    int32_t m_placeCount, m_filled, m_drawCount;
    float m_clock;
    int32_t m_paused;

private:
    void Emit(int32_t count);
};
