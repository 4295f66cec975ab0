// In-place matrix helpers for the node code: one matrix changed where it lies, the fourth row
// (elements 3, 7, 11, 15) never written, zero angles skipped.
#include "qxlib/Math/Matrix/qxmatrix_internal.h"

void qxRotateXYZMatrixFast(QXS_MATRIX* m, int ax, int ay, int az) {
    const int angles[3] = {ax, ay, az};
    qxsRotateEulerInPlace(m->m, kQxsOrderXYZ, angles);
}
void qxRotateXZYMatrixFast(QXS_MATRIX* m, int ax, int ay, int az) {
    const int angles[3] = {ax, ay, az};
    qxsRotateEulerInPlace(m->m, kQxsOrderXZY, angles);
}
void qxRotateZXYMatrixFast(QXS_MATRIX* m, int ax, int ay, int az) {
    const int angles[3] = {ax, ay, az};
    qxsRotateEulerInPlace(m->m, kQxsOrderZXY, angles);
}

void qxRotateXMatrixSinCosFast(QXS_MATRIX* m, float sine, float cosine) {
    qxsRotateColumns(m->m, m->m, kQxsAxisX, sine, cosine);
}
void qxRotateYMatrixSinCosFast(QXS_MATRIX* m, float sine, float cosine) {
    qxsRotateColumns(m->m, m->m, kQxsAxisY, sine, cosine);
}
void qxRotateZMatrixSinCosFast(QXS_MATRIX* m, float sine, float cosine) {
    qxsRotateColumns(m->m, m->m, kQxsAxisZ, sine, cosine);
}

void qxTranslateMatrixFast(QXS_MATRIX* m, float x, float y, float z) {
    qxTranslateMatrix(m, m, x, y, z);
}

void qxScaleMatrixFast(QXS_MATRIX* m, float sx, float sy, float sz) {
    qxScaleMatrix(m, m, sx, sy, sz);
}

// 1 / sqrt of the squared length. A zero column (a node under a zero scale) has no direction
// and stays zero: scaling it by the infinite reciprocal would make NaNs for GL.
void qxNormalizeColumn(QXS_MATRIX* m, int column) {
    float* c = &m->m[column * 4];
    const float sq = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
    if (sq == 0.0f) return;
    const float k = qxInvertSqrt(sq);
    c[0] *= k;
    c[1] *= k;
    c[2] *= k;
}
