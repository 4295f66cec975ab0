// Transforming matrix operations: Rotate, Scale and Translate post-multiply (dst = src * X);
// products, inverses, transposes and copies. Each reads all it needs before writing, so dst
// may be src. With dst != src the untouched columns are copied and the fourth row becomes
// (0, 0, 0, 1); with dst == src the untouched elements stay as they are.
#include <cmath>
#include <cstring>

#include "qxlib/Math/Matrix/qxmatrix_internal.h"

static void qxsRotate(QXS_MATRIX* dst, const QXS_MATRIX* src, int axis, float s, float c) {
    qxsRotateColumns(dst->m, src->m, axis, s, c);
    if (dst != src) qxsCopyUntouched(dst->m, src->m, qxsUntouchedByRotation(axis));
}

// An angle of 0 only copies.
static void qxsRotateAngle(QXS_MATRIX* dst, const QXS_MATRIX* src, int axis, int angle) {
    if (angle == 0) {
        if (dst != src) qxCopyMatrix(dst, src);
        return;
    }
    float s, c;
    qxSinCos(angle, &s, &c);
    qxsRotate(dst, src, axis, s, c);
}

void qxRotateXMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int angle) {
    qxsRotateAngle(dst, src, kQxsAxisX, angle);
}
void qxRotateYMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int angle) {
    qxsRotateAngle(dst, src, kQxsAxisY, angle);
}
void qxRotateZMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int angle) {
    qxsRotateAngle(dst, src, kQxsAxisZ, angle);
}

void qxRotateXMatrixSinCos(QXS_MATRIX* dst, const QXS_MATRIX* src, float sine, float cosine) {
    qxsRotate(dst, src, kQxsAxisX, sine, cosine);
}
void qxRotateYMatrixSinCos(QXS_MATRIX* dst, const QXS_MATRIX* src, float sine, float cosine) {
    qxsRotate(dst, src, kQxsAxisY, sine, cosine);
}
void qxRotateZMatrixSinCos(QXS_MATRIX* dst, const QXS_MATRIX* src, float sine, float cosine) {
    qxsRotate(dst, src, kQxsAxisZ, sine, cosine);
}

// Zero-angle steps are skipped, except that the first step runs when dst != src so that dst
// is filled.
static void qxsRotateEuler(QXS_MATRIX* dst, const QXS_MATRIX* src, const QxsEulerOrder& order,
                           int ax, int ay, int az) {
    const int angles[3] = {ax, ay, az};
    qxsRotateAngle(dst, src, order.axis[0], angles[order.axis[0]]);
    for (int k = 1; k < 3; ++k) qxsRotateAngle(dst, dst, order.axis[k], angles[order.axis[k]]);
}

void qxRotateXYZMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int ax, int ay, int az) {
    qxsRotateEuler(dst, src, kQxsOrderXYZ, ax, ay, az);
}
void qxRotateXZYMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int ax, int ay, int az) {
    qxsRotateEuler(dst, src, kQxsOrderXZY, ax, ay, az);
}
void qxRotateZXYMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int ax, int ay, int az) {
    qxsRotateEuler(dst, src, kQxsOrderZXY, ax, ay, az);
}

void qxRotateAxisMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, float x, float y, float z, int angle) {
    QXS_MATRIX r;
    qxMakeRotateAxisMatrix(&r, x, y, z, angle);
    qxMultiplyMatrix(dst, src, &r);
}

void qxQuaternionMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, const QXS_QUATERNION* q) {
    QXS_MATRIX r;
    qxMakeQuaternionMatrix(&r, q);
    qxMultiplyMatrix(dst, src, &r);
}

void qxScaleMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, float sx, float sy, float sz) {
    const float* a = src->m;
    float* d = dst->m;
    const float scale[3] = {sx, sy, sz};
    for (int col = 0; col < 3; ++col) {
        d[col * 4] = a[col * 4] * scale[col];
        d[col * 4 + 1] = a[col * 4 + 1] * scale[col];
        d[col * 4 + 2] = a[col * 4 + 2] * scale[col];
    }
    if (dst != src) qxsCopyUntouched(d, a, 8u);
}

void qxTranslateMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, float x, float y, float z) {
    const float* a = src->m;
    float* d = dst->m;
    const float t0 = a[0] * x + a[4] * y + a[8] * z + a[12];
    const float t1 = a[1] * x + a[5] * y + a[9] * z + a[13];
    const float t2 = a[2] * x + a[6] * y + a[10] * z + a[14];
    if (dst != src) qxsCopyUntouched(d, a, 7u);
    d[12] = t0;
    d[13] = t1;
    d[14] = t2;
}

// Affine product: rows 3 of the operands are not read; the result's fourth row is (0, 0, 0, 1).
void qxMultiplyMatrix(QXS_MATRIX* dst, const QXS_MATRIX* a, const QXS_MATRIX* b) {
    const float* p = a->m;
    const float* q = b->m;
    const float a0 = p[0], a1 = p[1], a2 = p[2], a4 = p[4], a5 = p[5], a6 = p[6];
    const float a8 = p[8], a9 = p[9], a10 = p[10];
    float r[16];
    for (int col = 0; col < 4; ++col) {
        const float q0 = q[col * 4], q1 = q[col * 4 + 1], q2 = q[col * 4 + 2];
        r[col * 4] = a0 * q0 + a4 * q1 + a8 * q2;
        r[col * 4 + 1] = a1 * q0 + a5 * q1 + a9 * q2;
        r[col * 4 + 2] = a2 * q0 + a6 * q1 + a10 * q2;
        r[col * 4 + 3] = 0.0f;
    }
    r[12] += p[12];
    r[13] += p[13];
    r[14] += p[14];
    r[15] = 1.0f;
    std::memcpy(dst->m, r, sizeof r);
}

// Writes the 3x3 of r with the given translation and the fourth row (0, 0, 0, 1); r is a
// local copy, so dst may be the source the caller read.
static void qxsStoreAffine(QXS_MATRIX* dst, float* r, float tx, float ty, float tz) {
    r[3] = 0.0f;
    r[7] = 0.0f;
    r[11] = 0.0f;
    r[12] = tx;
    r[13] = ty;
    r[14] = tz;
    r[15] = 1.0f;
    std::memcpy(dst->m, r, 16 * sizeof(float));
}

// Adjugate over the determinant expanded from the cofactors of elements 0, 1, 2; a zero (or
// NaN) determinant gives a zero matrix and 0.
int qxInvertMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src) {
    const float* a = src->m;
    const float c00 = a[5] * a[10] - a[9] * a[6];
    const float c01 = a[8] * a[6] - a[4] * a[10];
    const float c02 = a[4] * a[9] - a[8] * a[5];
    const float det = a[0] * c00 + a[1] * c01 + a[2] * c02;
    if (det == 0.0f || std::isnan(det)) {
        std::memset(dst->m, 0, sizeof dst->m);
        return 0;
    }
    float r[16];
    r[0] = c00 / det;
    r[4] = c01 / det;
    r[8] = c02 / det;
    r[1] = (a[9] * a[2] - a[1] * a[10]) / det;
    r[5] = (a[0] * a[10] - a[8] * a[2]) / det;
    r[9] = (a[8] * a[1] - a[0] * a[9]) / det;
    r[2] = (a[1] * a[6] - a[5] * a[2]) / det;
    r[6] = (a[4] * a[2] - a[0] * a[6]) / det;
    r[10] = (a[0] * a[5] - a[4] * a[1]) / det;
    qxsStoreAffine(dst, r, -(r[0] * a[12] + r[4] * a[13] + r[8] * a[14]),
                   -(r[1] * a[12] + r[5] * a[13] + r[9] * a[14]), -(r[2] * a[12] + r[6] * a[13] + r[10] * a[14]));
    return 1;
}

static void qxsTranspose33(float* r, const float* a) {
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) r[col * 4 + row] = a[row * 4 + col];
}

// Rigid inverse: transposed rotation and translation -R^T * t.
void qxInvertOrthoMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src) {
    const float* a = src->m;
    float r[16];
    qxsTranspose33(r, a);
    qxsStoreAffine(dst, r, -(a[0] * a[12] + a[1] * a[13] + a[2] * a[14]),
                   -(a[4] * a[12] + a[5] * a[13] + a[6] * a[14]), -(a[8] * a[12] + a[9] * a[13] + a[10] * a[14]));
}

void qxTransposeMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src) {
    float r[16];
    qxsTranspose33(r, src->m);
    qxsStoreAffine(dst, r, 0.0f, 0.0f, 0.0f);
}

void qxCopyMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src) {
    std::memmove(dst, src, sizeof *dst);
}

void qxCopyMatrix33(QXS_MATRIX* dst, const QXS_MATRIX* src) {
    for (int col = 0; col < 3; ++col) {
        dst->m[col * 4] = src->m[col * 4];
        dst->m[col * 4 + 1] = src->m[col * 4 + 1];
        dst->m[col * 4 + 2] = src->m[col * 4 + 2];
    }
}

void qxCopyVectorMatrixTranslation(QXS_MATRIX* m, const QXS_VECTOR* v) {
    m->m[12] = v->x;
    m->m[13] = v->y;
    m->m[14] = v->z;
}

void qxCopyVectorFastMatrixTranslation(QXS_MATRIX* m, const QXS_VECTORFAST* v) {
    m->m[12] = v->x;
    m->m[13] = v->y;
    m->m[14] = v->z;
}

void qxCopyMatrixTranslationVector(QXS_VECTOR* v, const QXS_MATRIX* m) {
    v->x = m->m[12];
    v->y = m->m[13];
    v->z = m->m[14];
}

void qxCopyMatrixTranslationVectorFast(QXS_VECTORFAST* v, const QXS_MATRIX* m) {
    v->x = m->m[12];
    v->y = m->m[13];
    v->z = m->m[14];
}
