// The QX library's arithmetic: binary-angle sine and cosine, square roots, 4x4 matrices, the
// matrix stack, quaternions and 3-vectors. Free functions on caller values, destination first.
#pragma once

#include <cstdint>

// 16 floats, element = column * 4 + row; points are columns (M * v); translation in 12..14.
// The layout is GL's and the Kf matrices', so no transposition is ever needed. Records of
// the model data embed matrices at 4-byte boundaries, hence no stronger alignment.
struct QXS_MATRIX {
    float m[16];
};
static_assert(sizeof(QXS_MATRIX) == 64, "matrix layout");

struct QXS_VECTOR {
    float x, y, z;
};
static_assert(sizeof(QXS_VECTOR) == 12, "vector layout");

// Four floats for aligned loads; the operations read and write x, y, z only (the copy moves
// all 16 bytes).
struct alignas(16) QXS_VECTORFAST {
    float x, y, z, w;
};
static_assert(sizeof(QXS_VECTORFAST) == 16, "fast vector layout");

// Vector part first, w the scalar part; (0, 0, 0, 1) is the unit quaternion.
struct QXS_QUATERNION {
    float x, y, z, w;
};
static_assert(sizeof(QXS_QUATERNION) == 16, "quaternion layout");

// A matrix stack over the caller's array, which holds maxDepth + 1 matrices.
struct QXS_MATRIXSTACK {
    uint32_t maxDepth;
    uint32_t depth;
    QXS_MATRIX* base;
    QXS_MATRIX* current;
};

// Read-only identity, the default base matrix of node and palette code.
extern const QXS_MATRIX qxgUnitMatrix;

// Binary angle <-> radians in single precision.
constexpr float kQxAngleToRadian = 9.58738019e-5f;
constexpr float kQxRadianToAngle = 10430.3779296875f;

// ---- scalars ------------------------------------------------------------------------------
float qxSin(int angle);
float qxCos(int angle);
void qxSinCos(int angle, float* sine, float* cosine);
float qxSqrt(float x);
float qxInvertSqrt(float x);

// ---- matrices built from scratch ----------------------------------------------------------
void qxMakeUnitMatrix(QXS_MATRIX* m);
void qxMakeScaleMatrix(QXS_MATRIX* m, float sx, float sy, float sz);
void qxMakeTranslateMatrix(QXS_MATRIX* m, float x, float y, float z);
void qxMakeRotateXMatrix(QXS_MATRIX* m, int angle);
void qxMakeRotateYMatrix(QXS_MATRIX* m, int angle);
void qxMakeRotateZMatrix(QXS_MATRIX* m, int angle);
void qxMakeRotateXMatrixSinCos(QXS_MATRIX* m, float sine, float cosine);
void qxMakeRotateYMatrixSinCos(QXS_MATRIX* m, float sine, float cosine);
void qxMakeRotateZMatrixSinCos(QXS_MATRIX* m, float sine, float cosine);
void qxMakeRotateXYZMatrix(QXS_MATRIX* m, int ax, int ay, int az);  // Rz * Ry * Rx
void qxMakeRotateXZYMatrix(QXS_MATRIX* m, int ax, int ay, int az);  // Ry * Rz * Rx
void qxMakeRotateZXYMatrix(QXS_MATRIX* m, int ax, int ay, int az);  // Ry * Rx * Rz
void qxMakeRotateAxisMatrix(QXS_MATRIX* m, float x, float y, float z, int angle);
void qxMakeQuaternionMatrix(QXS_MATRIX* m, const QXS_QUATERNION* q);
// Depth convention: eye depth -near maps to -1, -far to 0.
void qxMakePerspectiveMatrix(QXS_MATRIX* m, int fieldOfView, float aspect, float nearZ, float farZ);
void qxMakeOrthoMatrix(QXS_MATRIX* m, float left, float right, float bottom, float top,
                       float nearZ, float farZ);

// ---- transforming operations (dst may be src) ---------------------------------------------
// Rotate, Scale and Translate post-multiply: dst = src * X, X acting on vectors first.
void qxRotateXMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int angle);
void qxRotateYMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int angle);
void qxRotateZMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int angle);
void qxRotateXMatrixSinCos(QXS_MATRIX* dst, const QXS_MATRIX* src, float sine, float cosine);
void qxRotateYMatrixSinCos(QXS_MATRIX* dst, const QXS_MATRIX* src, float sine, float cosine);
void qxRotateZMatrixSinCos(QXS_MATRIX* dst, const QXS_MATRIX* src, float sine, float cosine);
void qxRotateXYZMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int ax, int ay, int az);
void qxRotateXZYMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int ax, int ay, int az);
void qxRotateZXYMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, int ax, int ay, int az);
void qxRotateAxisMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, float x, float y, float z, int angle);
void qxQuaternionMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, const QXS_QUATERNION* q);
void qxScaleMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, float sx, float sy, float sz);
void qxTranslateMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src, float x, float y, float z);
void qxMultiplyMatrix(QXS_MATRIX* dst, const QXS_MATRIX* a, const QXS_MATRIX* b);  // affine a * b
int qxInvertMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src);  // 0 and a zero matrix when singular
void qxInvertOrthoMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src);
void qxTransposeMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src);
void qxCopyMatrix(QXS_MATRIX* dst, const QXS_MATRIX* src);
void qxCopyMatrix33(QXS_MATRIX* dst, const QXS_MATRIX* src);
void qxCopyVectorMatrixTranslation(QXS_MATRIX* m, const QXS_VECTOR* v);
void qxCopyVectorFastMatrixTranslation(QXS_MATRIX* m, const QXS_VECTORFAST* v);
void qxCopyMatrixTranslationVector(QXS_VECTOR* v, const QXS_MATRIX* m);
void qxCopyMatrixTranslationVectorFast(QXS_VECTORFAST* v, const QXS_MATRIX* m);
// p has non-zero elements only at 0, 5, 10, 11, 12, 13, 14, 15; m is affine; full result.
void qxMultiplyProjectionMatrix(QXS_MATRIX* dst, const QXS_MATRIX* p, const QXS_MATRIX* m);
// The two 44 forms pre-multiply over all 16 elements: dst = T * src, dst = S * src.
void qxMultiplyTranslationMatrix44(QXS_MATRIX* dst, float x, float y, float z, const QXS_MATRIX* src);
void qxMultiplyScalingMatrix44(QXS_MATRIX* dst, float sx, float sy, float sz, const QXS_MATRIX* src);

// ---- in-place helpers (never write elements 3, 7, 11, 15) ---------------------------------
void qxRotateXYZMatrixFast(QXS_MATRIX* m, int ax, int ay, int az);
void qxRotateXZYMatrixFast(QXS_MATRIX* m, int ax, int ay, int az);
void qxRotateZXYMatrixFast(QXS_MATRIX* m, int ax, int ay, int az);
void qxRotateXMatrixSinCosFast(QXS_MATRIX* m, float sine, float cosine);
void qxRotateYMatrixSinCosFast(QXS_MATRIX* m, float sine, float cosine);
void qxRotateZMatrixSinCosFast(QXS_MATRIX* m, float sine, float cosine);
void qxTranslateMatrixFast(QXS_MATRIX* m, float x, float y, float z);
void qxScaleMatrixFast(QXS_MATRIX* m, float sx, float sy, float sz);
void qxNormalizeColumn(QXS_MATRIX* m, int column);

// ---- matrix stack -------------------------------------------------------------------------
void qxSetUpMatrixStack(QXS_MATRIXSTACK* stack, QXS_MATRIX* array, uint32_t maxDepth);
void qxClearMatrixStack(QXS_MATRIXSTACK* stack);
QXS_MATRIX* qxGetCurrentMatrix(QXS_MATRIXSTACK* stack);
void qxSetCurrentMatrix(QXS_MATRIXSTACK* stack, const QXS_MATRIX* m);
void qxPushMatrix(QXS_MATRIXSTACK* stack, const QXS_MATRIX* m);  // null pushes a copy of the current
uint32_t qxPopMatrix(QXS_MATRIXSTACK* stack);

// ---- quaternions --------------------------------------------------------------------------
void qxMakeUnitQuaternion(QXS_QUATERNION* q);
void qxCopyQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* src);
void qxMultiplyQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* a, const QXS_QUATERNION* b);
void qxInvertQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* q);
int qxNormalizeQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* q);
void qxLogQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* q);
void qxExpQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* q);
int qxLerpQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* a, const QXS_QUATERNION* b, float t);
void qxSlerpQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* a, const QXS_QUATERNION* b, float t);
void qxSlerpNoInvQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* a, const QXS_QUATERNION* b,
                            float t);
void qxSquadQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* p, const QXS_QUATERNION* a,
                       const QXS_QUATERNION* b, const QXS_QUATERNION* q, float t);
void qxSplineQuaternion(QXS_QUATERNION* dst, const QXS_QUATERNION* prev, const QXS_QUATERNION* cur,
                        const QXS_QUATERNION* next);
void qxMakeRotateAxisQuaternion(QXS_QUATERNION* q, float x, float y, float z, int angle);
void qxMakeRotateXYZQuaternion(QXS_QUATERNION* q, int ax, int ay, int az);
void qxMakeRotateXZYQuaternion(QXS_QUATERNION* q, int ax, int ay, int az);
void qxMakeRotateZXYQuaternion(QXS_QUATERNION* q, int ax, int ay, int az);
void qxMakeRotateMatrixQuaternion(QXS_QUATERNION* q, const QXS_MATRIX* m);

// ---- vectors (each with a Fast twin on QXS_VECTORFAST) ------------------------------------
void qxCopyVector(QXS_VECTOR* dst, const QXS_VECTOR* src);
void qxAddVector(QXS_VECTOR* dst, const QXS_VECTOR* a, const QXS_VECTOR* b);
void qxSubtractVector(QXS_VECTOR* dst, const QXS_VECTOR* a, const QXS_VECTOR* b);
void qxScaleVector(QXS_VECTOR* dst, const QXS_VECTOR* v, float s);
void qxScaleAddVector(QXS_VECTOR* dst, const QXS_VECTOR* a, const QXS_VECTOR* b, float s);
void qxCrossProductVector(QXS_VECTOR* dst, const QXS_VECTOR* a, const QXS_VECTOR* b);
float qxDotProductVector(const QXS_VECTOR* a, const QXS_VECTOR* b);
float qxLengthVector(const QXS_VECTOR* v);
float qxLengthSqVector(const QXS_VECTOR* v);
float qxDistanceVector(const QXS_VECTOR* a, const QXS_VECTOR* b);
float qxDistanceSqVector(const QXS_VECTOR* a, const QXS_VECTOR* b);
int qxNormalizeVector(QXS_VECTOR* dst, const QXS_VECTOR* v);
void qxTransformVector(QXS_VECTOR* dst, const QXS_MATRIX* m, const QXS_VECTOR* v);
void qxTransformNormalVector(QXS_VECTOR* dst, const QXS_MATRIX* m, const QXS_VECTOR* v);

void qxCopyVectorFast(QXS_VECTORFAST* dst, const QXS_VECTORFAST* src);
void qxSetUpVectorFast(QXS_VECTORFAST* v, float x, float y, float z);
void qxAddVectorFast(QXS_VECTORFAST* dst, const QXS_VECTORFAST* a, const QXS_VECTORFAST* b);
void qxSubtractVectorFast(QXS_VECTORFAST* dst, const QXS_VECTORFAST* a, const QXS_VECTORFAST* b);
void qxScaleVectorFast(QXS_VECTORFAST* dst, const QXS_VECTORFAST* v, float s);
void qxScaleAddVectorFast(QXS_VECTORFAST* dst, const QXS_VECTORFAST* a, const QXS_VECTORFAST* b, float s);
void qxCrossProductVectorFast(QXS_VECTORFAST* dst, const QXS_VECTORFAST* a, const QXS_VECTORFAST* b);
float qxDotProductVectorFast(const QXS_VECTORFAST* a, const QXS_VECTORFAST* b);
float qxLengthVectorFast(const QXS_VECTORFAST* v);
float qxLengthSqVectorFast(const QXS_VECTORFAST* v);
float qxDistanceVectorFast(const QXS_VECTORFAST* a, const QXS_VECTORFAST* b);
float qxDistanceSqVectorFast(const QXS_VECTORFAST* a, const QXS_VECTORFAST* b);
int qxNormalizeVectorFast(QXS_VECTORFAST* dst, const QXS_VECTORFAST* v);
void qxTransformVectorFast(QXS_VECTORFAST* dst, const QXS_MATRIX* m, const QXS_VECTORFAST* v);
void qxTransformNormalVectorFast(QXS_VECTORFAST* dst, const QXS_MATRIX* m, const QXS_VECTORFAST* v);
