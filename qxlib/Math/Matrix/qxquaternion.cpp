// Quaternions (x, y, z, w with w the scalar part): products, inverse, log and exp, the
// blends used by the interpolators, and conversions from angles and matrices.
#include <cmath>

#include "qxlib/Math/qxmath.h"
#include "qxlib/internal/qxtrunc.h"

namespace {

inline void qxsMul(QXS_QUATERNION* d, const QXS_QUATERNION& a, const QXS_QUATERNION& b) {
    const float x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    const float y = a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x;
    const float z = a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w;
    const float w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    d->x = x;
    d->y = y;
    d->z = z;
    d->w = w;
}

inline float qxsDot(const QXS_QUATERNION& a, const QXS_QUATERNION& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline void qxsBlend(QXS_QUATERNION* d, const QXS_QUATERNION& a, float wa, const QXS_QUATERNION& b, float wb) {
    d->x = a.x * wa + b.x * wb;
    d->y = a.y * wa + b.y * wb;
    d->z = a.z * wa + b.z * wb;
    d->w = a.w * wa + b.w * wb;
}

// Half-angle quaternion about one axis; a zero angle needs no polynomial.
inline QXS_QUATERNION qxsHalfAxis(int axis, int angle) {
    float s = 0.0f, c = 1.0f;
    if (angle != 0) qxSinCos(angle >> 1, &s, &c);
    return {axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, c};
}

// first (x) second (x) third, the first factor's rotation acting last.
inline void qxsEuler(QXS_QUATERNION* q, const QXS_QUATERNION& first, const QXS_QUATERNION& second,
                     const QXS_QUATERNION& third) {
    QXS_QUATERNION t;
    qxsMul(&t, first, second);
    qxsMul(q, t, third);
}

// acos in binary angle units, truncated toward zero.
inline int qxsAcosAngle(float v) {
    return qxsTruncInt(std::acos(v) * kQxRadianToAngle);
}

}  // namespace

void qxMakeUnitQuaternion(QXS_QUATERNION* q) {
    q->x = 0.0f;
    q->y = 0.0f;
    q->z = 0.0f;
    q->w = 1.0f;
}

void qxCopyQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* src) {
    *dst = *src;
}

// Hamilton product a (x) b: the rotation of b is applied first.
void qxMultiplyQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* a, const QXS_QUATERNION* b) {
    qxsMul(dst, *a, *b);
}

void qxInvertQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* q) {
    const float n = qxsDot(*q, *q);
    if (n == 0.0f) {
        dst->x = dst->y = dst->z = dst->w = 0.0f;
        return;
    }
    const float x = -q->x / n, y = -q->y / n, z = -q->z / n, w = q->w / n;
    dst->x = x;
    dst->y = y;
    dst->z = z;
    dst->w = w;
}

// A zero (or NaN) length gives all zero and 0.
int qxNormalizeQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* q) {
    const float n = qxsDot(*q, *q);
    if (!(n > 0.0f)) {
        dst->x = dst->y = dst->z = dst->w = 0.0f;
        return 0;
    }
    const float k = qxInvertSqrt(n);
    dst->x = q->x * k;
    dst->y = q->y * k;
    dst->z = q->z * k;
    dst->w = q->w * k;
    return 1;
}

// q is taken as unit; the angles 0 and half a turn give all zero.
void qxLogQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* q) {
    const int theta = qxsAcosAngle(q->w);
    const float s = qxSin(theta);
    if (s > 0.0f) {
        const float k = static_cast<float>(theta) * kQxAngleToRadian / s;
        const float x = q->x * k, y = q->y * k, z = q->z * k;
        dst->x = x;
        dst->y = y;
        dst->z = z;
        dst->w = 0.0f;
    } else {
        dst->x = dst->y = dst->z = dst->w = 0.0f;
    }
}

void qxExpQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* q) {
    const float r = qxSqrt(q->x * q->x + q->y * q->y + q->z * q->z);
    const int theta = qxsTruncInt(r * kQxRadianToAngle);
    float s, c;
    qxSinCos(theta, &s, &c);
    if (r > 0.0f) {
        const float x = q->x * s / r, y = q->y * s / r, z = q->z * s / r;
        dst->x = x;
        dst->y = y;
        dst->z = z;
    } else {
        dst->x = dst->y = dst->z = 0.0f;
    }
    dst->w = c;
}

int qxLerpQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* a, const QXS_QUATERNION* b, float t) {
    const float wb = qxsDot(*a, *b) > 0.0f ? t : -t;
    QXS_QUATERNION r;
    qxsBlend(&r, *a, 1.0f - t, *b, wb);
    return qxNormalizeQuaternion(dst, &r);
}

// Corrected linear blend: weights that meet the spherical ones at t = 0, 1/2 and 1 and keep
// the result at unit length, at the cost of two reciprocal roots instead of acos and sines.
void qxSlerpQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* a, const QXS_QUATERNION* b, float t) {
    float d = qxsDot(*a, *b);
    float sign = 1.0f;
    if (d < 0.0f) {
        sign = -1.0f;
        d = -d;
    }
    float wa, wb;
    if (d >= 0.99999f) {
        wa = 1.0f - t;
        wb = sign * t;
    } else {
        const float k = (2.0f - 2.828427f * qxInvertSqrt(1.0f + d)) * t;
        const float e = (1.0f - k) * (1.0f - t);
        const float f = t - k * (1.0f - t);
        const float n = qxInvertSqrt(e * e + f * f + 2.0f * e * f * d);
        wa = e * n;
        wb = sign * f * n;
    }
    qxsBlend(dst, *a, wa, *b, wb);
}

void qxSlerpNoInvQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* a, const QXS_QUATERNION* b, float t) {
    const float d = qxsDot(*a, *b);
    float wa, wb;
    if (d >= -0.98f && d <= 0.98f) {
        const int theta = qxsAcosAngle(d);
        const float s = qxSin(theta);
        wa = qxSin(qxsTruncInt((1.0f - t) * static_cast<float>(theta))) / s;
        wb = qxSin(qxsTruncInt(t * static_cast<float>(theta))) / s;
    } else {
        wa = 1.0f - t;
        wb = t;
    }
    qxsBlend(dst, *a, wa, *b, wb);
}

void qxSquadQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* p, const QXS_QUATERNION* a,
                       const QXS_QUATERNION* b, const QXS_QUATERNION* q, float t) {
    QXS_QUATERNION u, v;
    qxSlerpQuaternion(&u, p, q, t);
    qxSlerpQuaternion(&v, a, b, t);
    qxSlerpQuaternion(dst, &u, &v, 2.0f * t * (1.0f - t));
}

// Inner control point of cur: cur (x) exp(-(log(cur^-1 prev) + log(cur^-1 next)) / 4).
void qxSplineQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* prev, const QXS_QUATERNION* cur,
                        const QXS_QUATERNION* next) {
    QXS_QUATERNION inv, t, l1, l2;
    qxInvertQuaternion(&inv, cur);
    qxsMul(&t, inv, *prev);
    qxLogQuaternion(&l1, &t);
    qxsMul(&t, inv, *next);
    qxLogQuaternion(&l2, &t);
    t.x = (l1.x + l2.x) * -0.25f;
    t.y = (l1.y + l2.y) * -0.25f;
    t.z = (l1.z + l2.z) * -0.25f;
    t.w = (l1.w + l2.w) * -0.25f;
    QXS_QUATERNION e;
    qxExpQuaternion(&e, &t);
    const QXS_QUATERNION c = *cur;
    qxsMul(dst, c, e);
}

void qxMakeRotateAxisQuaternion(QXS_QUATERNION* q, float x, float y, float z, int angle) {
    QXS_VECTOR axis = {x, y, z};
    qxNormalizeVector(&axis, &axis);
    float s, c;
    qxSinCos(angle >> 1, &s, &c);
    q->x = axis.x * s;
    q->y = axis.y * s;
    q->z = axis.z * s;
    q->w = c;
}

// Each product matches the matrix builder of the same name: XYZ = qz (x) qy (x) qx.
void qxMakeRotateXYZQuaternion(QXS_QUATERNION* q, int ax, int ay, int az) {
    qxsEuler(q, qxsHalfAxis(2, az), qxsHalfAxis(1, ay), qxsHalfAxis(0, ax));
}
void qxMakeRotateXZYQuaternion(QXS_QUATERNION* q, int ax, int ay, int az) {
    qxsEuler(q, qxsHalfAxis(1, ay), qxsHalfAxis(2, az), qxsHalfAxis(0, ax));
}
void qxMakeRotateZXYQuaternion(QXS_QUATERNION* q, int ax, int ay, int az) {
    qxsEuler(q, qxsHalfAxis(1, ay), qxsHalfAxis(0, ax), qxsHalfAxis(2, az));
}

// Trace method; without a positive trace the largest diagonal element picks the component
// computed from the root, which keeps the division well away from zero.
void qxMakeRotateMatrixQuaternion(QXS_QUATERNION* q, const QXS_MATRIX* mat) {
    const float* m = mat->m;
    const float trace = m[0] + m[5] + m[10];
    if (trace > 0.0f) {
        const float r = std::sqrt(trace + 1.0f);
        const float f = 0.5f / r;
        q->w = r * 0.5f;
        q->x = (m[6] - m[9]) * f;
        q->y = (m[8] - m[2]) * f;
        q->z = (m[1] - m[4]) * f;
        return;
    }
    int i = 0;
    if (m[5] > m[0]) i = 1;
    if (m[10] > m[i * 5]) i = 2;
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    const float r = std::sqrt(1.0f + m[i * 5] - m[j * 5] - m[k * 5]);
    const float f = r != 0.0f ? 0.5f / r : 0.0f;
    float c[3];
    c[i] = r * 0.5f;
    c[j] = (m[j * 4 + i] + m[i * 4 + j]) * f;
    c[k] = (m[k * 4 + i] + m[i * 4 + k]) * f;
    q->x = c[0];
    q->y = c[1];
    q->z = c[2];
    q->w = (m[j * 4 + k] - m[k * 4 + j]) * f;
}
