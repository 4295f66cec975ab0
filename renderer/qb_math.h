// Renderer math: the camera-facing fixes of billboard entries, and vector helpers for game
// code (direction to angles, a point along a direction, lengths). Angles are binary, 65,536 to
// a turn.
#pragma once

#include "framework/kf_vorn/kf_types.h"

// Turn a camera-space model matrix about its own position so that its X axis, Y axis or
// negative Z axis faces the eye; `out` may be `in`.
void QbMatrixFixCameraAxisX(KfMatrixQXGL* out, const KfMatrixQXGL* in);
void QbMatrixFixCameraAxisY(KfMatrixQXGL* out, const KfMatrixQXGL* in);
void QbMatrixFixCameraAxisZ(KfMatrixQXGL* out, const KfMatrixQXGL* in);

// Y angle from the heading, X angle from the climb; Z 0.
void QbVectorToRotation(KfRotationWIN* out, float x, float y, float z);
void QbVectorToRotation(KfRotationWIN* out, const KfVectorQXGL* v);
void QbVectorToRotation(KfRotationWIN* out, const KfVectorQXGL* from, const KfVectorQXGL* to);

void _QbPointToVector(KfVectorQXGL* out, const KfVectorQXGL* a, const KfVectorQXGL* b);  // a - b
float _QbVectorToLength(const KfVectorQXGL* v);
float _QbVectorToLength(const KfVectorQXGL* a, const KfVectorQXGL* b);  // |b - a|
float _QbVectorToLength(float x, float y, float z);
// from + unit(to - from) * length.
void _QbVectorCalcPoint2Length(KfVectorQXGL* out, const KfVectorQXGL* from, const KfVectorQXGL* to, float length);

// Not available: marks code 119 and writes nothing.
void QbMatrixCreateDecal(KfMatrixQXGL* out, const KfVectorQXGL* position, const KfVectorQXGL* normal);
