// Vector, matrix and quaternion functions of the scene kernel. Most matrix operations are the
// QX library's; a null optional source means the output itself. Angles are integer angles
// (65,536 to a turn) unless a name says radians.
#pragma once

#include "framework/kf_vorn/kf_quaternion.h"
#include "scene/kernel/ryk_types.h"

// ---- vectors ------------------------------------------------------------------------------
void RykVectorAdd(RyVector* out, const RyVector* a, const RyVector* b);  // b null: a + out
void RykVectorSub(RyVector* out, const RyVector* a, const RyVector* b);  // b null: out - a
void RykVectorMul(RyVector* out, float s, const RyVector* src);          // src null: out * s
void RykVectorOuterProduct(RyVector* out, const RyVector* a, const RyVector* b);  // b null: out x a
float RykVectorInnerProduct(const RyVector* a, const RyVector* b);
float RykVectorGetScalar(const RyVector* v);
// Zero, unit and NaN squared lengths leave the vector as it is.
void RykVectorNormalize(RyVector* out, const RyVector* src);
void RykVectorUnit(RyVector* out, const RyVector* src);
void RykVectorCopy(RyVector* dst, const RyVector* src);
void RykVectorInterpolate(RyVector* out, const RyVector* a, const RyVector* b, float t);  // b*t + a*(1 - t)
void RykPointToVector(RyVector* out, const RyVector* a, const RyVector* b);              // a - b, w 0
void RykVectorToRotation(RyRotation* out, float x, float y, float z);
void RykVectorToRotation(RyRotation* out, const RyVector* from, const RyVector* to);

// ---- matrices -----------------------------------------------------------------------------
void RykMatrixUnit(RyMatrix* m);
void RykMatrixCopy(RyMatrix* dst, const RyMatrix* src);
void RykMatrixMul(RyMatrix* out, const RyMatrix* a, const RyMatrix* b);  // b null: out * a
void RykMatrixAdd(RyMatrix* out, const RyMatrix* a, const RyMatrix* b);  // b null: out + a
void RykMatrixSub(RyMatrix* out, const RyMatrix* a, const RyMatrix* b);  // b null: out - a
void RykMatrixInvert(RyMatrix* out, const RyMatrix* src);
// The rotation part transposed, the translation kept.
void RykMatrixTranspose(RyMatrix* out, const RyMatrix* src);
void RykMatrixTranslate(RyMatrix* out, const RyVector* v, const RyMatrix* src);
void RykMatrixTranslateXYZ(RyMatrix* out, float x, float y, float z, const RyMatrix* src);
void RykMatrixTranslateX(RyMatrix* out, float d, const RyMatrix* src);
void RykMatrixTranslateY(RyMatrix* out, float d, const RyMatrix* src);
void RykMatrixTranslateZ(RyMatrix* out, float d, const RyMatrix* src);
void RykMatrixRotate(RyMatrix* out, const RyRotation* r, const RyMatrix* src);
void RykMatrixRotateXYZ(RyMatrix* out, int x, int y, int z, const RyMatrix* src);
void RykMatrixRotateZXY(RyMatrix* out, int x, int y, int z, const RyMatrix* src);
void RykMatrixRotateX(RyMatrix* out, int angle, const RyMatrix* src);
void RykMatrixRotateY(RyMatrix* out, int angle, const RyMatrix* src);
void RykMatrixRotateZ(RyMatrix* out, int angle, const RyMatrix* src);
void RykMatrixRotateXRadian(RyMatrix* out, float r, const RyMatrix* src);
void RykMatrixRotateYRadian(RyMatrix* out, float r, const RyMatrix* src);
void RykMatrixRotateZRadian(RyMatrix* out, float r, const RyMatrix* src);
void RykMatrixRotateXYZRadian(RyMatrix* out, float x, float y, float z, const RyMatrix* src);
void RykMatrixScale(RyMatrix* out, const RyVector* s, const RyMatrix* src);
void RykMatrixScaleXYZ(RyMatrix* out, float x, float y, float z, const RyMatrix* src);
void RykMatrixScaleX(RyMatrix* out, float s, const RyMatrix* src);
void RykMatrixScaleY(RyMatrix* out, float s, const RyMatrix* src);
void RykMatrixScaleZ(RyMatrix* out, float s, const RyMatrix* src);
void RykMatrixCalcPoint(RyVector* out, const RyMatrix* m, const RyVector* v);   // v null: out
void RykMatrixCalcVector(RyVector* out, const RyMatrix* m, const RyVector* v);  // no translation
void RykMatrixGetTranslate(RyVector* out, const RyMatrix* m);
void RykMatrixSetTranslate(RyMatrix* m, const RyVector* v);
void RykMatrixSetTranslate(RyMatrix* m, const RyMatrix* src);  // elements 12-15
void RykMatrixGetRotate(RyMatrix* out, const RyMatrix* m);
void RykMatrixSetRotate(RyMatrix* out, const RyMatrix* m);
void RykMatrixUnitTranslate(RyMatrix* out, const RyMatrix* src);  // translation removed
void RykMatrixUnitRotate(RyMatrix* out, const RyMatrix* src);     // rotation removed
void RykMatrixGetRotateColumn(RyVector* out, const RyMatrix* m, unsigned c);
void RykMatrixSetRotateColumn(RyMatrix* m, unsigned c, const RyVector* v);
void RykMatrixSetElement(RyMatrix* m, unsigned i, unsigned j, float value);  // element j * 4 + i
float RykMatrixGetElement(const RyMatrix* m, unsigned i, unsigned j);

// ---- quaternions --------------------------------------------------------------------------
using RykMatrix2EulerFlg = KfMatrix2EulerFlg;

void RykQuaternionCreate(RyQuaternion* q, float x, float y, float z, float w);
void RykQuaternionCreate(RyQuaternion* q, const RyVector* axis, int angle);
void RykQuaternionCreate(RyQuaternion* q, float ax, float ay, float az, int angle);
void RykQuaternionConjugate(RyQuaternion* q);
void RykQuaternionConjugate(RyQuaternion* out, const RyQuaternion* q);
void RykQuaternionAdd(RyQuaternion* q, const RyQuaternion* b);
void RykQuaternionAdd(RyQuaternion* out, const RyQuaternion* a, const RyQuaternion* b);
void RykQuaternionSub(RyQuaternion* q, const RyQuaternion* b);
void RykQuaternionSub(RyQuaternion* out, const RyQuaternion* a, const RyQuaternion* b);
void RykQuaternionMul(RyQuaternion* q, float s);
void RykQuaternionMul(RyQuaternion* out, const RyQuaternion* q, float s);
void RykQuaternionMul(RyQuaternion* q, const RyQuaternion* b);
void RykQuaternionMul(RyQuaternion* out, const RyQuaternion* a, const RyQuaternion* b);
void RykQuaternionQuaternionToMatrix(RyMatrix* m, const RyQuaternion* q);
// Angles in radians, each quantised to an integer angle first.
void RykMatrix2Euler(RyVector* out, const RyMatrix* m, const RykMatrix2EulerFlg* order);
void RykMatrix2XYZEular(RyVector* out, RyMatrix* m);
void RykQuaternionQuaternionToAngleXYZ(RyRotation* out, const RyQuaternion* q);
void RykRotationToQuaternionXYZ(RyQuaternion* q, const RyRotation* r);
