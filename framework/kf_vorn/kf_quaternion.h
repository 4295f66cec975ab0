// Kf quaternions (x, y, z vector part, w scalar part) and their conversions to and from
// matrices, binary-angle rotations and radian Euler angles. Euler orders name the order in
// which the rotations act: XYZ is X first, then Y, then Z; ZXY is Z, then X, then Y.
#pragma once

#include "framework/kf_vorn/kf_types.h"

// Axis indices of a decomposition (0 = X, 1 = Y, 2 = Z): (0, 1, 2) for XYZ, (2, 0, 1) for ZXY.
struct KfMatrix2EulerFlg {
    int i, j, k;
};

void KfCopyQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* src);
void KfSetQuaternion(KfQuaternionQXGL* q, float x, float y, float z, float w);
void KfConjugateQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* q);
void KfInverseQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* q);  // zero for a zero q
void KfScaleQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* q, float s);
void KfAddQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* a, const KfQuaternionQXGL* b);
void KfSubQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* a, const KfQuaternionQXGL* b);
// dst = b a: the rotation a, then the rotation b.
void KfMulQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* a, const KfQuaternionQXGL* b);
float KfInnerProductQuaternion(const KfQuaternionQXGL* a, const KfQuaternionQXGL* b);
float KfGetQuaternionLength(const KfQuaternionQXGL* q);
// A zero (or NaN) length gives (0, 0, 0, 0).
void KfNormalizeQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* q);
// Per component, then normalised; no sign correction, so q and -q meet at zero.
void KfGetQuaternionLerp(KfQuaternionQXGL* dst, const KfQuaternionQXGL* a, const KfQuaternionQXGL* b, float t);
// Along the shorter arc.
void KfGetQuaternionSlerp(KfQuaternionQXGL* dst, const KfQuaternionQXGL* a, const KfQuaternionQXGL* b, float t);

// Rotation by a binary angle about an axis of any length; a zero axis gives the identity.
void KfCreateQuaternion(KfQuaternionQXGL* q, const KfVectorQXGL* axis, int angle);
void KfMatrixToQuaternion(KfQuaternionQXGL* q, const KfMatrixQXGL* m);
void KfQuaternionToMatrix(KfMatrixQXGL* m, const KfQuaternionQXGL* q);  // not normalised first
// dst = src R(q normalised); the translation stays src's.
void KfRotateMatrixByQuaternion(KfMatrixQXGL* dst, const KfMatrixQXGL* src, const KfQuaternionQXGL* q);
void KfQuaternionRotateVector(KfVectorQXGL* dst, const KfQuaternionQXGL* q, const KfVectorQXGL* v);
// The shortest rotation taking unit vector a to unit vector b; opposite vectors give a half
// turn about an axis perpendicular to a.
void KfQuaternionRotationArc(KfQuaternionQXGL* q, const KfVectorQXGL* a, const KfVectorQXGL* b);

void KfRotationToQuaternionXYZ(KfQuaternionQXGL* q, const KfRotationWIN* r);
void KfRotationToQuaternionZXY(KfQuaternionQXGL* q, const KfRotationWIN* r);
void KfAngleToQuaternionXYZ(KfQuaternionQXGL* q, int ax, int ay, int az);
void KfAngleToQuaternionZXY(KfQuaternionQXGL* q, int ax, int ay, int az);
void KfRadianToQuaternionXYZ(KfQuaternionQXGL* q, const KfVectorQXGL* radians);
void KfRadianToQuaternionZXY(KfQuaternionQXGL* q, const KfVectorQXGL* radians);
// Binary angles, truncated; the rotation's spare word becomes 0.
void KfQuaternionToRotationXYZ(KfRotationWIN* r, const KfQuaternionQXGL* q);
void KfQuaternionToRotationZXY(KfRotationWIN* r, const KfQuaternionQXGL* q);
// Radians (x, y, z of v), quantised to binary angles.
void KfQuaternionToRadianXYZ(KfVectorQXGL* v, const KfQuaternionQXGL* q);
void KfQuaternionToRadianZXY(KfVectorQXGL* v, const KfQuaternionQXGL* q);

// Radian Euler angles of m's rotation part: v = (first, second, third) of the decomposition.
void KfMatrix2Euler(KfVectorQXGL* v, const KfMatrixQXGL* m, const KfMatrix2EulerFlg* flags);
void KfMatrix2XYZEuler(KfVectorQXGL* v, const KfMatrixQXGL* m);  // (X, Y, Z)
void KfMatrix2ZXYEuler(KfVectorQXGL* v, const KfMatrixQXGL* m);  // (X, Y, Z)
