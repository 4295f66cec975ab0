// The line command: bursts of lines at a fixed interval, each a head flying off with its own
// velocity and acceleration that drags a fixed number of points behind it, drawn as
// camera-facing ribbons coloured along a curve over each line's age.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/qx/ryk_primitive.h"
#include "utility/ulfrex/momentum/ufm_blur_belt_shared.h"
#include "utility/ulfrex/momentum/ufm_particle.h"

struct _ufmLineExParam {
    int32_t drawType;  // 1 ribbons; 0 point lists, kept but not drawn; others nothing
    int32_t points;    // n, the head included
    int32_t area;      // 0 sphere, 1 its surface, 2 box, 3 its surface
    float centre[3];
    int32_t cameraRelative;
    float radius;
    float box[3];
    float width;
    uint32_t unused48;
    int32_t blend;
    float emissionEnd;  // -1: never
    float interval;
    float life;
    float preRoll;
    int32_t perBurst;
    int32_t velocityMode;  // 0 axis ranges, 1 radial from the centre; others none
    float velocity[3][2];
    float radial[2];
    float acceleration[3][2];
    float speedChange;
    int32_t clamp;
    ZvPtr32<const _ufmParticleColorKeyList> colorKeys;
    int32_t colorLoop;
};
static_assert(sizeof(_ufmLineExParam) == 152, "line block");

class _ufmLineEx : public _ufkMomBase {
public:
    struct _line {
        _line* prev;
        _line* next;
        int32_t dead;
        RyVector* points;  // n, the head first
        RyVector acceleration;
        RyVector velocity;
        float age;
        float life;  // frames left
        float speedChange;
        int32_t clamp;
        float halfWidth;

        bool IsDead() const { return dead != 0; }
    };

    _ufmLineEx(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmLineEx() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingFinished(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 102; }

    // Lines a burst times the bursts a life can hold, plus one: the slots sized once.
    static int64_t Capacity(const _ufmLineExParam& p);

    int _create();
    void _release();
    void SetErrorAndRelease();
    uint32_t _getLineColor(float age) const;
    // One line's step into output slot `slot`.
    void _main(_line* line, int32_t slot, float step, const RyMatrix* matrix);

    const _ufmLineExParam* m_pParams;
    const _ufmParticleColorKeyList* m_pColorKeys;
    _ufmParticlePool<_line> m_pool;
    RyVector* m_pPointStore;              // n a slot
    _rykPrimitivePolygon* m_pRibbons;     // 2n a slot, draw type 1
    RyVector* m_pPointList;               // n a slot, draw type 0
    RykSpanglePrimitive* m_pPrimitive;
    _rykPrimEntryTex3D m_entry;
    int32_t m_points;
    int32_t m_drawFlag;
    float m_burstTimer;
    int32_t m_liveCount;
    int32_t m_blend;
    float m_colorLength;

private:
    void Ribbon(const _line& line, _rykPrimitivePolygon* v, uint32_t color, const RyVector& view) const;
    bool StartPoint(RyVector* start, RyVector* centre) const;
};
