// Kf matrices: column-major, translation in 12-14, points as columns (p' = M p). Functions
// that rotate, translate or multiply apply the new operation first, in the matrix's own frame
// (rotating M gives M R). Destination first; it may be the source unless said otherwise.
#pragma once

#include "framework/kf_vorn/kf_types.h"

void KfUnitMatrix(KfMatrixQXGL* m);
void KfInitMatrix(KfMatrixQXGL* m);
void KfUnitMatrixRotation(KfMatrixQXGL* m);     // elements 0-11 from the identity
void KfUnitMatrixTranslation(KfMatrixQXGL* m);  // elements 12-15 = 0, 0, 0, 1
void KfSetMatrix(KfMatrixQXGL* m, const float* elements);
void KfFillMatrix(KfMatrixQXGL* m, float f);
void KfAddMatrix(KfMatrixQXGL* dst, const KfMatrixQXGL* a, const KfMatrixQXGL* b);
void KfSubMatrix(KfMatrixQXGL* dst, const KfMatrixQXGL* a, const KfMatrixQXGL* b);
// dst = b a as affine matrices: a applies first, then b.
void KfMulMatrix4x3(KfMatrixQXGL* dst, const KfMatrixQXGL* a, const KfMatrixQXGL* b);

void KfGetMatrixTranslation(KfVectorQXGL* v, const KfMatrixQXGL* m);
void KfSetMatrixTranslation(KfMatrixQXGL* m, const KfVectorQXGL* v);
void KfCopyMatrixRotation(KfMatrixQXGL* dst, const KfMatrixQXGL* src);     // elements 0-11
void KfCopyMatrixTranslation(KfMatrixQXGL* dst, const KfMatrixQXGL* src);  // elements 12-15
// Column i is elements 4i..4i+2, row i elements i, i+4, i+8; 3 reaches the translation or the
// fourth row. The index is taken modulo 4.
void KfGetMatrixRotationColumn(KfVectorQXGL* v, const KfMatrixQXGL* m, unsigned i);
void KfSetMatrixRotationColumn(KfMatrixQXGL* m, unsigned i, const KfVectorQXGL* v);
void KfGetMatrixRotationRow(KfVectorQXGL* v, const KfMatrixQXGL* m, unsigned i);
void KfSetMatrixRotationRow(KfMatrixQXGL* m, unsigned i, const KfVectorQXGL* v);

void KfTranslateMatrix(KfMatrixQXGL* dst, const KfMatrixQXGL* src, const KfVectorQXGL* v);
void KfTranslateTargetMatrix(KfMatrixQXGL* m, const KfVectorQXGL* v);

// Binary angles, 65536 to a turn, right-handed.
void KfRotateMatrixX(KfMatrixQXGL* dst, const KfMatrixQXGL* src, int angle);
void KfRotateMatrixY(KfMatrixQXGL* dst, const KfMatrixQXGL* src, int angle);
void KfRotateMatrixZ(KfMatrixQXGL* dst, const KfMatrixQXGL* src, int angle);
void KfRotateTargetMatrixX(KfMatrixQXGL* m, int angle);
void KfRotateTargetMatrixY(KfMatrixQXGL* m, int angle);
void KfRotateTargetMatrixZ(KfMatrixQXGL* m, int angle);
// dst = src Rz Ry Rx: points turn about X first, then Y, then Z.
void KfRotateMatrixXYZ(KfMatrixQXGL* dst, const KfMatrixQXGL* src, int ax, int ay, int az);
void KfRotateTargetMatrixXYZ(KfMatrixQXGL* m, int ax, int ay, int az);
// In place: m = m Rz Ry Rx, and m = m Rz.
void KfRotateMatrixXYZ(KfMatrixQXGL* m, int ax, int ay, int az);
void KfRotateMatrixZ(KfMatrixQXGL* m, int angle);
// dst = src Ry Rx Rz: points turn about Z first, then X, then Y.
void KfRotateMatrixZXY(KfMatrixQXGL* dst, const KfMatrixQXGL* src, int ax, int ay, int az);
void KfRotateTargetMatrixZXY(KfMatrixQXGL* m, int ax, int ay, int az);

// Radians, converted to binary angles by truncation.
void KfRotateMatrixXRadian(KfMatrixQXGL* dst, const KfMatrixQXGL* src, float r);
void KfRotateMatrixYRadian(KfMatrixQXGL* dst, const KfMatrixQXGL* src, float r);
void KfRotateMatrixZRadian(KfMatrixQXGL* dst, const KfMatrixQXGL* src, float r);
void KfRotateMatrixXYZRadian(KfMatrixQXGL* dst, const KfMatrixQXGL* src, float rx, float ry, float rz);
// Note the order: Z first, then X, then Y, unlike KfRotateMatrixXYZRadian.
void KfRotateTargetMatrixXYZRadian(KfMatrixQXGL* m, float rx, float ry, float rz);

// Transforms; each writes w = 1 and reads the whole source first, so dst may be src.
void KfCalcPoint(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src);
void KfCalcVector(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src);  // no translation
// Full 4x4 transform; x and y scaled by 1/w' (w' >= 1) or by 2 - w' (below), z and w' kept.
void KfCalcPointPerspective(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src);
void KfCalcPoints(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src, unsigned n);
void KfCalcVectors(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src, unsigned n);
void KfCalcPointsPerspective(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src, unsigned n);
