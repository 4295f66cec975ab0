// Key interpolators: one track (a sorted key array and an interpolation kind) evaluated at one
// frame. Key layouts are stored data (little-endian, packed, ascending frames); the suffix of
// each function names the layout it reads.
#pragma once

#include <cstdint>

#include "qxlib/Math/qxmath.h"

// Interpolation kinds, the track's interpolation word masked with kQxInterpKindMask.
constexpr uint32_t kQxInterpKindMask = 0xE77;
constexpr uint32_t kQxInterpLinear = 0x2;
constexpr uint32_t kQxInterpConstant = 0x4;
constexpr uint32_t kQxInterpBezier = 0x10;
constexpr uint32_t kQxInterpSISpline = 0x20;  // Hermite with per-key slopes
constexpr uint32_t kQxInterpTrigger = 0x40;
constexpr uint32_t kQxInterpLerp = 0x200;
constexpr uint32_t kQxInterpSlerp = 0x400;
constexpr uint32_t kQxInterpSquad = 0x800;

// Rotation order codes of the Euler-to-quaternion forms (a node's order bits).
constexpr int kQxRotOrderXZY = 0x100;
constexpr int kQxRotOrderZXY = 0x400;

struct QXS_KEY_F1 { float frame; float value; };
struct QXS_KEY_F2 { float frame; float value[2]; };
struct QXS_KEY_F3 { float frame; float value[3]; };
// Handles are offsets from the key: incoming (frame, value), then outgoing (frame, value).
struct QXS_KEY_F1_BEZIER { float frame; float value; float inFrame, inValue, outFrame, outValue; };
// Slopes in value units per frame.
struct QXS_KEY_F1_SISPLINE { float frame; float value; float inSlope, outSlope; };
struct QXS_KEY_A32_1 { float frame; int32_t angle; };
struct QXS_KEY_A32_1_BEZIER { float frame; int32_t angle; float inFrame, inValue, outFrame, outValue; };
struct QXS_KEY_A32_1_SISPLINE { float frame; int32_t angle; float inSlope, outSlope; };
struct QXS_KEY_A32_3 { float frame; int32_t angle[3]; };
struct QXS_KEY_A16_1 { int16_t frame; int16_t angle; };  // whole frames only
struct QXS_KEY_A16_1_SISPLINE { int16_t frame; int16_t angle; float inSlope, outSlope; };
struct QXS_KEY_A16_3 { int16_t frame; int16_t angle[3]; };
struct QXS_KEY_QUAT_4 { float frame; QXS_QUATERNION q; };
struct QXS_KEY_U1 { float frame; uint32_t value; };
struct QXS_KEY_S32_1 { float frame; int32_t value; };

static_assert(sizeof(QXS_KEY_F1) == 8 && sizeof(QXS_KEY_F2) == 12 && sizeof(QXS_KEY_F3) == 16, "float keys");
static_assert(sizeof(QXS_KEY_F1_BEZIER) == 24 && sizeof(QXS_KEY_F1_SISPLINE) == 16, "curve keys");
static_assert(sizeof(QXS_KEY_A32_1) == 8 && sizeof(QXS_KEY_A32_1_BEZIER) == 24 &&
              sizeof(QXS_KEY_A32_1_SISPLINE) == 16 && sizeof(QXS_KEY_A32_3) == 16, "32-bit angle keys");
static_assert(sizeof(QXS_KEY_A16_1) == 4 && sizeof(QXS_KEY_A16_1_SISPLINE) == 12 && sizeof(QXS_KEY_A16_3) == 8,
              "16-bit angle keys");
static_assert(sizeof(QXS_KEY_QUAT_4) == 20 && sizeof(QXS_KEY_U1) == 8 && sizeof(QXS_KEY_S32_1) == 8, "other keys");

// Trigger time in frames, read by qxInterpolateTriggerU1 (1.0 until set).
extern float qxgNodeUserMotionTriggerTime;

// All take (keys, key count, frame, output). A count of 0 or less writes nothing. A frame past
// the last key holds the last value; two keys on the same frame hold the first of them.
void qxInterpolateConstantF1(const QXS_KEY_F1* keys, int count, float frame, float* out);
void qxInterpolateConstantF2(const QXS_KEY_F2* keys, int count, float frame, float* out);
void qxInterpolateConstantF3(const QXS_KEY_F3* keys, int count, float frame, float* out);
void qxInterpolateConstantA32_1(const QXS_KEY_A32_1* keys, int count, float frame, int32_t* out);
void qxInterpolateConstantA32_3(const QXS_KEY_A32_3* keys, int count, float frame, int32_t* out);
void qxInterpolateConstantA16_1(const QXS_KEY_A16_1* keys, int count, float frame, int16_t* out);
void qxInterpolateConstantA16_3(const QXS_KEY_A16_3* keys, int count, float frame, int16_t* out);
void qxInterpolateConstantQuat_4(const QXS_KEY_QUAT_4* keys, int count, float frame, QXS_QUATERNION* out);
void qxInterpolateConstantU1(const QXS_KEY_U1* keys, int count, float frame, uint32_t* out);
void qxInterpolateConstantS32_1(const QXS_KEY_S32_1* keys, int count, float frame, int32_t* out);

void qxInterpolateLinearF1(const QXS_KEY_F1* keys, int count, float frame, float* out);
void qxInterpolateLinearF2(const QXS_KEY_F2* keys, int count, float frame, float* out);
void qxInterpolateLinearF3(const QXS_KEY_F3* keys, int count, float frame, float* out);
void qxInterpolateLinearA32_1(const QXS_KEY_A32_1* keys, int count, float frame, int32_t* out);
void qxInterpolateLinearA32_3(const QXS_KEY_A32_3* keys, int count, float frame, int32_t* out);
// 16-bit angles blend along the shorter way round the circle.
void qxInterpolateLinearA16_1(const QXS_KEY_A16_1* keys, int count, float frame, int16_t* out);
void qxInterpolateLinearA16_3(const QXS_KEY_A16_3* keys, int count, float frame, int16_t* out);
void qxInterpolateLinearU1(const QXS_KEY_U1* keys, int count, float frame, uint32_t* out);

void qxInterpolateBezierF1(const QXS_KEY_F1_BEZIER* keys, int count, float frame, float* out);
void qxInterpolateBezierA32_1(const QXS_KEY_A32_1_BEZIER* keys, int count, float frame, int32_t* out);

void qxInterpolateSISplineF1(const QXS_KEY_F1_SISPLINE* keys, int count, float frame, float* out);
void qxInterpolateSISplineA32_1(const QXS_KEY_A32_1_SISPLINE* keys, int count, float frame, int32_t* out);
void qxInterpolateSISplineA16_1(const QXS_KEY_A16_1_SISPLINE* keys, int count, float frame, int16_t* out);

// 1 and key lo's value while frame <= key lo's frame + trigger time; else 0 and 0.
int qxInterpolateTriggerU1(const QXS_KEY_U1* keys, int count, float frame, uint32_t* out);

// ---- tracks by interpolation kind -----------------------------------------------------------
// Every motion kind picks a track's interpolator by the track's interpolation word (masked
// with kQxInterpKindMask here) from one of the families below. A family's visit hands the
// interpolator of the kind to `use` and returns what `use` returns, or 0 for a kind the
// family does not take. The evaluators (QxInterpCall) and the file check's key sizes
// (QxInterpKeyBytes) go through the same visit, so a track's keys are always sized as the
// interpolator that reads them.

// Evaluates the interpolator over a track's untyped keys into `out`: 1, or the trigger
// form's own result.
template <class T>
struct QxInterpCall {
    const void* keys;
    int count;
    float frame;
    T* out;
    template <class K>
    int operator()(void (*interpolate)(const K*, int, float, T*)) const {
        interpolate(static_cast<const K*>(keys), count, frame, out);
        return 1;
    }
    template <class K>
    int operator()(int (*interpolate)(const K*, int, float, T*)) const {
        return interpolate(static_cast<const K*>(keys), count, frame, out);
    }
};

// Bytes of one key the interpolator reads.
struct QxInterpKeyBytes {
    template <class K, class R, class... A>
    int operator()(R (*)(const K*, A...)) const {
        return static_cast<int>(sizeof(K));
    }
};

// One float: linear, constant, Bezier or SI-spline keys.
template <class Use>
inline int qxVisitFloatKind(uint32_t interp, Use use) {
    switch (interp & kQxInterpKindMask) {
        case kQxInterpLinear: return use(qxInterpolateLinearF1);
        case kQxInterpConstant: return use(qxInterpolateConstantF1);
        case kQxInterpBezier: return use(qxInterpolateBezierF1);
        case kQxInterpSISpline: return use(qxInterpolateSISplineF1);
        default: return 0;
    }
}
// Two or three floats: linear or constant keys.
template <class Use>
inline int qxVisitFloat2Kind(uint32_t interp, Use use) {
    switch (interp & kQxInterpKindMask) {
        case kQxInterpLinear: return use(qxInterpolateLinearF2);
        case kQxInterpConstant: return use(qxInterpolateConstantF2);
        default: return 0;
    }
}
template <class Use>
inline int qxVisitFloat3Kind(uint32_t interp, Use use) {
    switch (interp & kQxInterpKindMask) {
        case kQxInterpLinear: return use(qxInterpolateLinearF3);
        case kQxInterpConstant: return use(qxInterpolateConstantF3);
        default: return 0;
    }
}
// One angle: 32-bit angles as linear, constant, Bezier or SI-spline keys, 16-bit angles as
// linear, constant or SI-spline keys.
template <class Use>
inline int qxVisitAngle32Kind(uint32_t interp, Use use) {
    switch (interp & kQxInterpKindMask) {
        case kQxInterpLinear: return use(qxInterpolateLinearA32_1);
        case kQxInterpConstant: return use(qxInterpolateConstantA32_1);
        case kQxInterpBezier: return use(qxInterpolateBezierA32_1);
        case kQxInterpSISpline: return use(qxInterpolateSISplineA32_1);
        default: return 0;
    }
}
template <class Use>
inline int qxVisitAngle16Kind(uint32_t interp, Use use) {
    switch (interp & kQxInterpKindMask) {
        case kQxInterpLinear: return use(qxInterpolateLinearA16_1);
        case kQxInterpConstant: return use(qxInterpolateConstantA16_1);
        case kQxInterpSISpline: return use(qxInterpolateSISplineA16_1);
        default: return 0;
    }
}
// One unsigned word: linear, constant or trigger keys.
template <class Use>
inline int qxVisitU1Kind(uint32_t interp, Use use) {
    switch (interp & kQxInterpKindMask) {
        case kQxInterpLinear: return use(qxInterpolateLinearU1);
        case kQxInterpConstant: return use(qxInterpolateConstantU1);
        case kQxInterpTrigger: return use(qxInterpolateTriggerU1);
        default: return 0;
    }
}
// One signed word: constant keys only.
template <class Use>
inline int qxVisitS32Kind(uint32_t interp, Use use) {
    return (interp & kQxInterpKindMask) == kQxInterpConstant ? use(qxInterpolateConstantS32_1) : 0;
}

// A track of one family evaluated at a frame: 1, or 0 for a kind the family does not take
// (out untouched).
inline int qxInterpolateFloatKind(uint32_t interp, const void* keys, int count, float frame, float* out) {
    return qxVisitFloatKind(interp, QxInterpCall<float>{keys, count, frame, out});
}
inline int qxInterpolateFloat2Kind(uint32_t interp, const void* keys, int count, float frame, float* out) {
    return qxVisitFloat2Kind(interp, QxInterpCall<float>{keys, count, frame, out});
}
inline int qxInterpolateFloat3Kind(uint32_t interp, const void* keys, int count, float frame, float* out) {
    return qxVisitFloat3Kind(interp, QxInterpCall<float>{keys, count, frame, out});
}
inline int qxInterpolateAngle32Kind(uint32_t interp, const void* keys, int count, float frame, int32_t* out) {
    return qxVisitAngle32Kind(interp, QxInterpCall<int32_t>{keys, count, frame, out});
}
inline int qxInterpolateAngle16Kind(uint32_t interp, const void* keys, int count, float frame, int16_t* out) {
    return qxVisitAngle16Kind(interp, QxInterpCall<int16_t>{keys, count, frame, out});
}

// Bytes of one key a track of one family reads; 0 for a kind the family does not take.
inline int qxFloatKindKeySize(uint32_t interp) { return qxVisitFloatKind(interp, QxInterpKeyBytes{}); }
inline int qxFloat2KindKeySize(uint32_t interp) { return qxVisitFloat2Kind(interp, QxInterpKeyBytes{}); }
inline int qxFloat3KindKeySize(uint32_t interp) { return qxVisitFloat3Kind(interp, QxInterpKeyBytes{}); }
inline int qxAngle32KindKeySize(uint32_t interp) { return qxVisitAngle32Kind(interp, QxInterpKeyBytes{}); }
inline int qxAngle16KindKeySize(uint32_t interp) { return qxVisitAngle16Kind(interp, QxInterpKeyBytes{}); }
inline int qxU1KindKeySize(uint32_t interp) { return qxVisitU1Kind(interp, QxInterpKeyBytes{}); }
inline int qxS32KindKeySize(uint32_t interp) { return qxVisitS32Kind(interp, QxInterpKeyBytes{}); }

// Euler keys turned into quaternions in the given order (kQxRotOrderXZY, kQxRotOrderZXY, or
// anything else for XYZ), then blended.
void qxInterpolateLerpA32_3(const QXS_KEY_A32_3* keys, int count, float frame, QXS_QUATERNION* out, int order);
void qxInterpolateLerpA16_3(const QXS_KEY_A16_3* keys, int count, float frame, QXS_QUATERNION* out, int order);
void qxInterpolateLerpQuat_4(const QXS_KEY_QUAT_4* keys, int count, float frame, QXS_QUATERNION* out);
void qxInterpolateSlerpA32_3(const QXS_KEY_A32_3* keys, int count, float frame, QXS_QUATERNION* out, int order);
void qxInterpolateSlerpA16_3(const QXS_KEY_A16_3* keys, int count, float frame, QXS_QUATERNION* out, int order);
void qxInterpolateSlerpQuat_4(const QXS_KEY_QUAT_4* keys, int count, float frame, QXS_QUATERNION* out);
void qxInterpolateSquadA32_3(const QXS_KEY_A32_3* keys, int count, float frame, QXS_QUATERNION* out, int order);
void qxInterpolateSquadA16_3(const QXS_KEY_A16_3* keys, int count, float frame, QXS_QUATERNION* out, int order);
void qxInterpolateSquadQuat_4(const QXS_KEY_QUAT_4* keys, int count, float frame, QXS_QUATERNION* out);

// Parameter s in which the Bezier frame curve (f0, f0 + b, f1 + d, f1) reaches frame x:
// Newton steps, with bisection over [0, 1] when they do not converge.
float qxSolveBezier(float f0, float b, float f1, float d, float x);
void qxRotXYZtoQuat(QXS_QUATERNION* out, int x, int y, int z, int order);
