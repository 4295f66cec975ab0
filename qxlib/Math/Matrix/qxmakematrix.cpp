// Matrices built from scratch: every one of the 16 elements is written.
#include <cmath>
#include <cstring>

#include "qxlib/Math/Matrix/qxmatrix_internal.h"
#include "qxlib/System/qxsystem.h"

// Elements are stored column by column, element = column * 4 + row, with the translation in 12 to
// 14. Simple builders start from this unit matrix and change a few elements, while Euler and
// single-axis rotations run the shared column helpers over it. Axis, quaternion and projection
// builders write their elements directly. Integer angles are binary, 0x10000 to the full turn.
const QXS_MATRIX qxgUnitMatrix = {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                   0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};

void qxMakeUnitMatrix(QXS_MATRIX* m) {
    *m = qxgUnitMatrix;
}

void qxMakeScaleMatrix(QXS_MATRIX* m, float sx, float sy, float sz) {
    *m = qxgUnitMatrix;
    m->m[0] = sx;
    m->m[5] = sy;
    m->m[10] = sz;
}

void qxMakeTranslateMatrix(QXS_MATRIX* m, float x, float y, float z) {
    *m = qxgUnitMatrix;
    m->m[12] = x;
    m->m[13] = y;
    m->m[14] = z;
}

static void qxsMakeRotate(QXS_MATRIX* m, int axis, float s, float c) {
    *m = qxgUnitMatrix;
    // Source and destination are the same matrix, which the helper allows. About Z the unit
    // columns become (c, s, 0) and (-s, c, 0).
    qxsRotateColumns(m->m, m->m, axis, s, c);
}

// The pair is used as given: unless sine² + cosine² is 1, the matrix also scales.
void qxMakeRotateXMatrixSinCos(QXS_MATRIX* m, float sine, float cosine) {
    qxsMakeRotate(m, kQxsAxisX, sine, cosine);
}
void qxMakeRotateYMatrixSinCos(QXS_MATRIX* m, float sine, float cosine) {
    qxsMakeRotate(m, kQxsAxisY, sine, cosine);
}
void qxMakeRotateZMatrixSinCos(QXS_MATRIX* m, float sine, float cosine) {
    qxsMakeRotate(m, kQxsAxisZ, sine, cosine);
}

// An angle of 0x4000 is a quarter turn and takes +Y to +Z.
void qxMakeRotateXMatrix(QXS_MATRIX* m, int angle) {
    float s, c;
    qxSinCos(angle, &s, &c);
    qxsMakeRotate(m, kQxsAxisX, s, c);
}
void qxMakeRotateYMatrix(QXS_MATRIX* m, int angle) {
    float s, c;
    qxSinCos(angle, &s, &c);
    qxsMakeRotate(m, kQxsAxisY, s, c);
}
void qxMakeRotateZMatrix(QXS_MATRIX* m, int angle) {
    float s, c;
    qxSinCos(angle, &s, &c);
    qxsMakeRotate(m, kQxsAxisZ, s, c);
}

// A zero angle contributes s = 0, c = 1, which leaves the columns bit for bit, so skipping it
// changes nothing but the cost.
static void qxsMakeEuler(QXS_MATRIX* m, const QxsEulerOrder& order, int ax, int ay, int az) {
    // Indexed by axis number, not by step: order.axis[k] selects the angle, so the arguments stay
    // x, y, z in each order.
    const int angles[3] = {ax, ay, az};
    *m = qxgUnitMatrix;
    qxsRotateEulerInPlace(m->m, order, angles);
}

void qxMakeRotateXYZMatrix(QXS_MATRIX* m, int ax, int ay, int az) {
    qxsMakeEuler(m, kQxsOrderXYZ, ax, ay, az);
}
void qxMakeRotateXZYMatrix(QXS_MATRIX* m, int ax, int ay, int az) {
    qxsMakeEuler(m, kQxsOrderXZY, ax, ay, az);
}
void qxMakeRotateZXYMatrix(QXS_MATRIX* m, int ax, int ay, int az) {
    qxsMakeEuler(m, kQxsOrderZXY, ax, ay, az);
}

void qxMakeRotateAxisMatrix(QXS_MATRIX* m, float x, float y, float z, int angle) {
    QXS_VECTOR axis = {x, y, z};
    // The formula below holds only for a unit axis, so the caller may pass one of another length.
    qxNormalizeVector(&axis, &axis);
    float s, c;
    qxSinCos(angle, &s, &c);
    const float k = 1.0f - c;
    x = axis.x;
    y = axis.y;
    z = axis.z;
    float* e = m->m;
    // Axis (0, 0, 1) at 0x4000 has s = 1, c = 0, k = 1, giving e[1] = 1, e[4] = -1 and e[10] = 1,
    // the same as the Z builder.
    e[0] = c + k * x * x;
    e[1] = k * x * y + s * z;
    e[2] = k * x * z - s * y;
    e[3] = 0.0f;
    e[4] = k * x * y - s * z;
    e[5] = c + k * y * y;
    e[6] = k * y * z + s * x;
    e[7] = 0.0f;
    e[8] = k * x * z + s * y;
    e[9] = k * y * z - s * x;
    e[10] = c + k * z * z;
    e[11] = 0.0f;
    e[12] = 0.0f;
    e[13] = 0.0f;
    e[14] = 0.0f;
    e[15] = 1.0f;
}

// Squared diagonal form: a quaternion of norm n gives a rotation scaled by n squared.
void qxMakeQuaternionMatrix(QXS_MATRIX* m, const QXS_QUATERNION* q) {
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    const float xx = x * x, yy = y * y, zz = z * z, ww = w * w;
    float* e = m->m;
    e[0] = xx - yy - zz + ww;
    e[1] = 2.0f * (x * y + z * w);
    e[2] = 2.0f * (x * z - y * w);
    e[3] = 0.0f;
    e[4] = 2.0f * (x * y - z * w);
    e[5] = ww - xx + yy - zz;
    // The signs pair with e[9]: e[6] - e[9] is 4xw, from which qxMakeRotateMatrixQuaternion
    // recovers x.
    e[6] = 2.0f * (y * z + x * w);
    e[7] = 0.0f;
    e[8] = 2.0f * (x * z + y * w);
    e[9] = 2.0f * (y * z - x * w);
    e[10] = ww - xx - yy + zz;
    e[11] = 0.0f;
    e[12] = 0.0f;
    e[13] = 0.0f;
    e[14] = 0.0f;
    e[15] = 1.0f;
}

// Depth runs from -1 at the near plane to 0 at the far plane; the GL load converts it.
void qxMakePerspectiveMatrix(QXS_MATRIX* m, int fieldOfView, float aspect, float nearZ, float farZ) {
    // The angle is the full vertical one, halved as an integer. With a focus scale of 1, 0x4000
    // gives h = 1; a larger scale widens the view.
    const float h = std::tan(static_cast<float>(fieldOfView >> 1) * kQxAngleToRadian) * qxgScreenFocusScale;
    const double g = 1.0 / static_cast<double>(h);
    const double depth = static_cast<double>(farZ) - static_cast<double>(nearZ);
    std::memset(m, 0, sizeof *m);
    m->m[0] = static_cast<float>(g / static_cast<double>(aspect));
    m->m[5] = static_cast<float>(g);
    // With near 1 and far 101 this is -0.01 and m[14] is -1.01: z = -1 gives depth -1, and z =
    // -101 gives 0.
    m->m[10] = static_cast<float>(-static_cast<double>(nearZ) / depth);
    // Makes w = -z for the perspective divide, which is why m[15] stays 0 from the memset.
    m->m[11] = -1.0f;
    m->m[14] = static_cast<float>(-static_cast<double>(farZ) * static_cast<double>(nearZ) / depth);
}

void qxMakeOrthoMatrix(QXS_MATRIX* m, float left, float right, float bottom, float top,
                       float nearZ, float farZ) {
    std::memset(m, 0, sizeof *m);
    // Maps left to -1 and right to 1: for 0 and 640 the scale is 0.003125 and the offset -1.
    // Passing bottom greater than top flips y.
    m->m[0] = 2.0f / (right - left);
    m->m[12] = -(left + right) / (right - left);
    m->m[5] = 2.0f / (top - bottom);
    m->m[13] = -(bottom + top) / (top - bottom);
    // Gives the same -1 to 0 depth range as the perspective matrix, but linear in z because w
    // stays 1.
    m->m[10] = -1.0f / (farZ - nearZ);
    m->m[14] = -farZ / (farZ - nearZ);
    m->m[15] = 1.0f;
}
