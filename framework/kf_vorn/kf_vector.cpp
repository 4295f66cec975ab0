// Kf vector functions that are not one-liners: normalisation, length, the radian-angle
// quaternion and the texture-axis pair.
#include "framework/kf_vorn/kf_vector.h"

#include <cmath>

#include "framework/kf_vorn/kf_math.h"

namespace {

// Zero, unit and NaN squared lengths are left as they are (copied bit for bit into a separate
// destination), so a zero vector stays zero and a unit vector keeps its exact bits.
inline bool NormalizeInPlace(float* x, float* y, float* z) {
    const float s = *x * *x + *y * *y + *z * *z;
    if (s == 0.0f || s == 1.0f || s != s) return false;
    const float l = KfSqrt(s);
    *x /= l;
    *y /= l;
    *z /= l;
    return true;
}

}  // namespace

void KfNormalizeVector(KfVectorQXGL* dst, const KfVectorQXGL* src) {
    if (!src) src = dst;
    float x = src->x, y = src->y, z = src->z;
    if (!NormalizeInPlace(&x, &y, &z)) {
        if (dst != src) *dst = *src;
        return;
    }
    dst->x = x;
    dst->y = y;
    dst->z = z;
}

float KfGetVectorScalar(const KfVectorQXGL* v) { return KfSqrt(v->x * v->x + v->y * v->y + v->z * v->z); }

void KfAngleToQuaternion(KfQuaternionQXGL* dst, const KfVectorQXGL* radians) {
    const float hx = radians->x * 0.5f, hy = radians->y * 0.5f, hz = radians->z * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    dst->x = sx * cy * cz - cx * sy * sz;
    dst->y = sx * cy * sz + cx * sy * cz;
    dst->z = cx * cy * sz - sx * sy * cz;
    dst->w = cx * cy * cz + sx * sy * sz;
}

void KfTextureNormalVertex::Unit() { NormalizeInPlace(&first[0], &first[1], &first[2]); }
