// Kf vector functions. Destination first; a null second source means "in place on dst".
// Everything acts on x, y, z and leaves w alone unless said otherwise.
#pragma once

#include "framework/kf_vorn/kf_types.h"

inline void KfCopyVector(KfVectorQXGL* dst, const KfVectorQXGL* src) { *dst = *src; }

// b given: a + b; b null: a + dst.
inline void KfAddVector(KfVectorQXGL* dst, const KfVectorQXGL* a, const KfVectorQXGL* b) {
    const KfVectorQXGL* r = b ? b : dst;
    dst->x = a->x + r->x;
    dst->y = a->y + r->y;
    dst->z = a->z + r->z;
}

// b given: a - b; b null: dst - a.
inline void KfSubVector(KfVectorQXGL* dst, const KfVectorQXGL* a, const KfVectorQXGL* b) {
    if (b) {
        dst->x = a->x - b->x;
        dst->y = a->y - b->y;
        dst->z = a->z - b->z;
    } else {
        dst->x -= a->x;
        dst->y -= a->y;
        dst->z -= a->z;
    }
}

// src given: src * s; src null: dst * s.
inline void KfMulVector(KfVectorQXGL* dst, float s, const KfVectorQXGL* src) {
    const KfVectorQXGL* v = src ? src : dst;
    dst->x = v->x * s;
    dst->y = v->y * s;
    dst->z = v->z * s;
}

// b given: a x b (dst must not be a or b); b null: dst x a.
inline void KfOuterProduct(KfVectorQXGL* dst, const KfVectorQXGL* a, const KfVectorQXGL* b) {
    if (b) {
        dst->x = a->y * b->z - a->z * b->y;
        dst->y = a->z * b->x - a->x * b->z;
        dst->z = a->x * b->y - a->y * b->x;
    } else {
        const float x = dst->x, y = dst->y, z = dst->z;
        dst->x = y * a->z - z * a->y;
        dst->y = z * a->x - x * a->z;
        dst->z = x * a->y - y * a->x;
    }
}

// Products and sum in double precision.
inline float KfInnerProduct(const KfVectorQXGL* a, const KfVectorQXGL* b) {
    return static_cast<float>(static_cast<double>(a->x) * b->x + static_cast<double>(a->y) * b->y +
                              static_cast<double>(a->z) * b->z);
}

float KfGetVectorScalar(const KfVectorQXGL* v);
inline float KfDistancePoint(const KfVectorQXGL* v) { return KfGetVectorScalar(v); }

// dst = b*t + a*(1 - t).
inline void KfInterpolateVector(KfVectorQXGL* dst, const KfVectorQXGL* a, const KfVectorQXGL* b, float t) {
    const float u = 1.0f - t;
    dst->x = b->x * t + a->x * u;
    dst->y = b->y * t + a->y * u;
    dst->z = b->z * t + a->z * u;
}

// The quaternion of the rotation about X, then Y, then Z by three radian angles.
void KfAngleToQuaternion(KfQuaternionQXGL* dst, const KfVectorQXGL* radians);
