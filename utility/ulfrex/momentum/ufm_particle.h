// What the three particle emitters share: the key records of their scale and colour curves; a
// particle's look over its life (size, colour, sprite-sheet cell, roll along its screen-plane
// motion); the pool sized once with its live and idle lists; the leaf's primitive node and
// texture; and the block fields, birth and removal of the two area emitters (101 and 103).
#pragma once

#include <cstdint>
#include <cstring>

#include "scene/kernel/ryk_heap.h"
#include "utility/ulfrex/momentum/ufm_list.h"
#include "utility/ulfrex/ufk_mombase.h"

class RykInterpolationKBSpline;
class RykSpanglePrimitive;
struct _rykPrimEntryParticle;
struct _rykPrimitiveParticle;

struct _ufmScaleKey {
    float duration;
    float x, y;
    float tension, continuity, bias;
    float easeIn, easeOut;
};
static_assert(sizeof(_ufmScaleKey) == 32, "scale key");

struct _ufmParticleColorKey {
    float duration;
    RyColorReal color;
};
static_assert(sizeof(_ufmParticleColorKey) == 20, "particle colour key");

using _ufmScaleKeyList = _ufmEntryList<_ufmScaleKey>;
using _ufmParticleColorKeyList = _ufmEntryList<_ufmParticleColorKey>;

// Where the three commands' copies of the appearance rules differ.
struct _ufmParticleFamily {
    bool quantisedSingleKey;  // a single colour key (or a curve without length) passes through bytes
    bool cellDirections;      // four stepping modes by the direction field; else forward only
    int32_t exactAngleMode;   // angle-mode value of the exact screen-plane roll; above it approximated
};
constexpr _ufmParticleFamily kUfmFamilyBillboardEx = {true, true, 2};
constexpr _ufmParticleFamily kUfmFamilyBillboardND = {false, false, 1};
constexpr _ufmParticleFamily kUfmFamilyBillboardPV = {false, true, 1};

// The appearance fields of a block, wherever its command keeps them.
struct _ufmParticleLookFields {
    int32_t scaleOn;
    ZvPtr32<const _ufmScaleKeyList> scaleKeys;
    int32_t scaleLoop;
    int32_t colorMode;
    ZvPtr32<const _ufmParticleColorKeyList> colorKeys;
    int32_t colorLoop;
    int32_t cellOn;
    float cellFrames;
    int32_t cellLoop, across, down, startCell, endCell, cellDirection, randomCell;
};

// Cell stepping: forward and backward, each with the start before or after the end; a
// direction the data does not define leaves the cell where it starts.
enum _UFM_CELL_STEP : int32_t {
    UFM_CELL_FORWARD = 0,
    UFM_CELL_FORWARD_WRAP = 1,
    UFM_CELL_BACKWARD_WRAP = 2,
    UFM_CELL_BACKWARD = 3,
    UFM_CELL_STILL = 4,
};

// A particle's look over its life, one per command.
class _ufmParticleLook {
public:
    _ufmParticleLook() = default;
    ~_ufmParticleLook() { Release(); }
    _ufmParticleLook(const _ufmParticleLook&) = delete;
    _ufmParticleLook& operator=(const _ufmParticleLook&) = delete;

    // At construction: the lists checked whole, a scale curve that is on needing two keys and
    // the colour curve one. False: the command fails.
    bool Bind(const _ufkSpan& span, const _ufmParticleLookFields& fields, const _ufmParticleFamily& family);
    // First frame: the cell grid, the scale curve and the colour curve's length. False: the
    // command fails.
    bool SetUp();
    void Release();

    bool ScaleOn() const { return m_fields.scaleOn != 0; }
    bool CellsOn() const { return m_fields.cellOn == 1; }
    bool RandomCellStart() const { return m_fields.randomCell != 0; }
    float CellFrames() const { return m_fields.cellFrames; }

    // Scale curve.
    int _CreateSplineObject();
    void _GetLinearScale(RyVector* out, float time) const;
    // Per update: the clock moved by the step, back to 0 (looping) or held at the length past it.
    float StepScaleTime(float time, float step) const;
    // Pre-roll: past the length the clock loses one length (looping) or is held at it.
    float PreRollScaleTime(float time, float step) const;
    // (1, 1) with the curve off.
    void GetScale(float time, float* sx, float* sy) const;
    // Per update: the clock stepped and the scale at it; (1, 1) with the curve off.
    void UpdateScale(float* time, float step, float* sx, float* sy) const;

    // Colour curve.
    float _CheckColorFrame(float time) const;
    RyColorReal _GetParticleColor(float time) const;
    // The packed colour at the clock by the colour mode, with the leaf's material colour.
    uint32_t GetColor(float time, const RyColorReal& material) const;

    // Cells.
    void _SetPatternAnimation(int32_t* cell) const;
    void _SetUVParam(int32_t cell, float u[2], float v[2]) const;
    int32_t _getRandomPattern() const;
    // Per update: the countdown runs down by the step; when it would reach 0 it starts again
    // full (the remainder dropped) and the cell steps.
    void StepCell(int32_t* cell, float* countdown, float step) const;
    // The rectangle of the cell after this update's step; the whole texture without cells.
    void UpdateUV(int32_t* cell, float* countdown, float step, float u[2], float v[2]) const;

    // Screen-plane roll. The axes come from the current camera; false (kept) without one.
    bool RefreshAxes();
    bool Turns(int32_t mode) const { return mode >= m_family.exactAngleMode; }
    int32_t _Vector2Angle(const RyVector& v, int32_t mode) const;

    const _ufmScaleKeyList* m_pScaleKeys = nullptr;
    const _ufmParticleColorKeyList* m_pColorKeys = nullptr;
    _ufmParticleLookFields m_fields = {};
    _ufmParticleFamily m_family = {};
    float m_scaleLength = 0.0f;
    float m_slopeX = 0.0f, m_slopeY = 0.0f;
    RykInterpolationKBSpline* m_pSpline = nullptr;
    float m_colorLength = 0.0f;
    uint32_t m_firstColor = 0;
    int32_t m_cellCount = 0, m_across = 1, m_down = 1;
    float m_cellWidth = 1.0f, m_cellHeight = 1.0f;
    int32_t m_cellStep = UFM_CELL_FORWARD;
    RyVector m_right = {1.0f, 0.0f, 0.0f, 0.0f};
    RyVector m_up = {0.0f, 1.0f, 0.0f, 0.0f};
};

// `count` zeroed records of `bytes` each from the scene heap; null for a count below 1, a size
// no heap block can hold, or an exhausted heap.
void* UfmParticleAlloc(int64_t count, size_t bytes);

// The pool of a command: slots sized once, a live list (newest first, linked both ways) and an
// idle list; a dead particle goes back to the idle list when the pool is swept.
template <class P>
struct _ufmParticlePool {
    bool Allocate(int32_t n) {
        slots = static_cast<P*>(UfmParticleAlloc(n, sizeof(P)));
        size = slots ? n : 0;
        return slots != nullptr;
    }
    // Every slot idle, in slot order.
    void Init() {
        for (int32_t i = 0; i < size; ++i) slots[i].next = i + 1 < size ? &slots[i + 1] : nullptr;
        live = nullptr;
        idle = size ? slots : nullptr;
    }
    P* Take() {
        P* p = idle;
        if (!p) return nullptr;
        idle = p->next;
        if (idle) idle->prev = nullptr;
        return p;
    }
    void Link(P* p) {
        p->prev = nullptr;
        p->next = live;
        if (live) live->prev = p;
        live = p;
    }
    void Sweep() {
        for (P* p = live; p;) {
            P* next = p->next;
            if (p->IsDead()) {
                if (p->prev)
                    p->prev->next = next;
                else
                    live = next;
                if (next) next->prev = p->prev;
                p->prev = nullptr;
                p->next = idle;
                idle = p;
            }
            p = next;
        }
    }
    void Release() {
        if (slots) UfkPoolFree(slots);
        slots = live = idle = nullptr;
        size = 0;
    }

    P* slots = nullptr;
    int32_t size = 0;
    P* live = nullptr;
    P* idle = nullptr;
};

// A particle of the point-sprite commands (103, 105): its motion, clocks, size, cell and roll.
struct _ufmPointParticle {
    RyVector acceleration;
    RyVector velocity;
    RyVector position;
    float scaleTime;
    float colorTime;
    float removal;
    float countdown;
    float width;
    float height;
    int32_t cell;
    int32_t angle;
    int32_t dead;
    _ufmPointParticle* prev;
    _ufmPointParticle* next;

    bool IsDead() const { return dead != 0; }
};

// The base of the three commands: the look, the emission clocks, the created count and the
// leaf's primitive node and texture.
class _ufmParticleCommand : public _ufkMomBase {
public:
    _ufmParticleCommand(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    // First frame: the leaf's node must be a primitive node of kind 8 and the texture index name
    // an entry of its texture list; then the look. False: the command has failed.
    bool SetUpLeaf(int32_t textureIndex);
    // The leaf's primitive node, null when it has none.
    RykSpanglePrimitive* Primitive();
    void Fail() { m_state |= kUfkFlagFailed; }
    // The draw of the point emitters: their records queued as one entry of point sprites.
    void DrawSprites(bool live, _rykPrimEntryParticle* entry, _rykPrimitiveParticle* records, int32_t count);

    _ufmParticleLook m_look;
    int32_t m_blend = 3;
    int32_t m_created = 0;
    float m_frameStep = 0.0f;
    float m_timer = 0.0f;
    float m_elapsed = 0.0f;
    RykEssenceBase* m_pTexture = nullptr;

private:
    RykSpangleBase* m_pNodeSeen = nullptr;
    RykSpanglePrimitive* m_pPrimitive = nullptr;
};

// One step of motion: the velocity changed by the acceleration, then the position by it.
inline void UfmMove(RyVector* velocity, RyVector* position, const RyVector& acceleration, float step) {
    velocity->x += acceleration.x * step, velocity->y += acceleration.y * step, velocity->z += acceleration.z * step;
    position->x += velocity->x * step, position->y += velocity->y * step, position->z += velocity->z * step;
}

// A pre-roll step of a live particle after its removal test: the clocks and the motion.
template <class P>
void UfmPreRollParticle(P* p, const _ufmParticleLook& look, float step) {
    p->colorTime += step;
    p->scaleTime = look.PreRollScaleTime(p->scaleTime, step);
    UfmMove(&p->velocity, &p->position, p->acceleration, step);
}

// The pre-roll's steps, one an interval until it is reached; none when either is 0. Bounded
// whatever the data's pre-roll and interval.
constexpr int kUfmPreRollStepsMax = 65536;
template <class F>
void UfmPreRoll(float interval, float preRoll, F step) {
    if (!(interval > 0.0001f && preRoll > 0.0001f)) return;
    float t = 0.0f;
    for (int n = 0; n < kUfmPreRollStepsMax && t < preRoll; ++n) {
        step();
        t += interval;
    }
}

// A point-sprite record of a particle.
void UfmSprite(_rykPrimitiveParticle* r, const RyVector& at, uint32_t color, float width, float height,
               const float u[2], const float v[2], int32_t angle, uint32_t surface);

// Limit modes of the emission.
constexpr int32_t kUfmLimitCount = 1;
constexpr int32_t kUfmLimitTime = 2;
// Whether the limit stops an emission of a frame (the count limit as an integer) or of the
// pre-roll (the count as it is, no time limit).
bool UfmLimitStops(int32_t mode, float limit, float elapsed, int32_t created);
bool UfmPreRollLimitStops(int32_t mode, float limit, int32_t created);

// A random unit direction of the scene random source.
void UfmRandomDirection(RyVector* out);
// The axes of a matrix, as lengths.
RyVector UfmAxisLengths(const RyMatrix* m);

// The fields the two area emitters share, in order from the base offset to the random cell
// start (offset 0x24 of command 101's block, 0x08 of command 103's).
struct _ufmParticleAreaParam {
    float offset[3];
    int32_t cameraRelative;
    float radius;
    float box[3];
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
    int32_t count;
    int32_t limitMode;
    float limit;
    float angle[2];
    int32_t angleMode;  // command 101's rotation mode, command 103's direction mode
    int32_t velocityMode;
    float velocity[3][2];
    float radial[2];
    float acceleration[3][2];
    int32_t removalMode;
    float removalValue;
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
    int32_t cellDirection;
    int32_t randomCell;
};
static_assert(sizeof(_ufmParticleAreaParam) == 0xe4, "area emitter fields");

_ufmParticleLookFields UfmAreaLookFields(const _ufmParticleAreaParam& p);

// Which source draws a block's ranges: the kernel's shared table (101) or the scene random (103).
enum _UFM_RANGE_DRAW { UFM_DRAW_TABLE, UFM_DRAW_SCENE };
float UfmDrawRange(const float range[2], _UFM_RANGE_DRAW draw);

// The emission centre of an area emitter: the base offset, or in the camera's axes from its
// position when camera-relative. False when that needs a camera and there is none.
bool UfmEmissionCentre(RyVector* out, const _ufmParticleAreaParam& p);

// What an area emitter draws for a new particle.
struct _ufmAreaBirth {
    RyVector position, velocity, acceleration;
    float width, height;
    int32_t angle;
    float countdown;
    int32_t cell;
};
// The position in the area around the centre, the velocity by its mode (an axis-range velocity
// turned by `turn` when given; an undefined mode none), the translation of `place` added when
// given, the acceleration, the sizes, the roll angle and the first cell.
void UfmAreaBirth(_ufmAreaBirth* out, const _ufmParticleAreaParam& p, int32_t area, const RyVector& centre,
                  _UFM_RANGE_DRAW draw, const RyMatrix* turn, const RyMatrix* place, const _ufmParticleLook& look);

// A particle of an area emitter from its birth: alive, its clocks at 0.
template <class P>
void UfmAreaParticle(P* p, const _ufmAreaBirth& b, float removal) {
    p->acceleration = b.acceleration;
    p->velocity = b.velocity;
    p->position = b.position;
    p->angle = b.angle;
    p->countdown = b.countdown;
    p->cell = b.cell;
    p->dead = 0;
    p->removal = removal;
    p->scaleTime = p->colorTime = 0.0f;
}

// Removal modes of the area emitters: a life counted down, a speed reached, a speed fallen to.
// True when the particle is to go.
bool UfmAreaRemoval(int32_t mode, float* value, const RyVector& velocity, float step);
