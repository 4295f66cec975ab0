// Kf matrices. Rotations, products and transforms go through the QX math, which shares the
// layout; the element copies and the perspective step are done here.
#include "framework/kf_vorn/kf_matrix.h"

#include <cstring>
#include <initializer_list>

#include "framework/kf_vorn/kf_math.h"
#include "qxlib/Math/qxmath.h"

namespace {

// Each group of four is one column, so the first 12 floats are the axes and the last 4 the
// translation column. The partial resets below copy from matching offsets and rely on this.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The casts hold only while both matrix types keep the same size and element order. A change to
// one of them would corrupt the results without a compile error.
inline QXS_MATRIX* Qx(KfMatrixQXGL* m) { return reinterpret_cast<QXS_MATRIX*>(m); }
inline const QXS_MATRIX* Qx(const KfMatrixQXGL* m) { return reinterpret_cast<const QXS_MATRIX*>(m); }
// The first three floats of a Kf vector are a QX vector.
inline QXS_VECTOR* Qx(KfVectorQXGL* v) { return reinterpret_cast<QXS_VECTOR*>(v); }
// QX works on x, y and z alone, so w is left to the caller; KfCalcPoint and KfCalcVector set it
// afterwards.
inline const QXS_VECTOR* Qx(const KfVectorQXGL* v) { return reinterpret_cast<const QXS_VECTOR*>(v); }

}  // namespace

void KfUnitMatrix(KfMatrixQXGL* m) { memcpy(m->m, kIdentity, sizeof kIdentity); }
void KfInitMatrix(KfMatrixQXGL* m) { KfUnitMatrix(m); }
// Twelve floats include elements 3, 7 and 11, so the fourth-row entries of the axes go back to 0
// as well. The translation column is untouched.
void KfUnitMatrixRotation(KfMatrixQXGL* m) { memcpy(m->m, kIdentity, 12 * sizeof(float)); }
void KfUnitMatrixTranslation(KfMatrixQXGL* m) { memcpy(m->m + 12, kIdentity + 12, 4 * sizeof(float)); }
// The source must hold 16 floats. It may overlap the matrix, hence memmove.
void KfSetMatrix(KfMatrixQXGL* m, const float* elements) { memmove(m->m, elements, sizeof m->m); }

void KfFillMatrix(KfMatrixQXGL* m, float f) {
    for (float& e : m->m) e = f;
}

// Element 15 is summed like the rest: two affine matrices give 1 + 1 = 2 there, so the sum is not
// itself affine.
void KfAddMatrix(KfMatrixQXGL* dst, const KfMatrixQXGL* a, const KfMatrixQXGL* b) {
    for (int i = 0; i < 16; ++i) dst->m[i] = a->m[i] + b->m[i];
}

void KfSubMatrix(KfMatrixQXGL* dst, const KfMatrixQXGL* a, const KfMatrixQXGL* b) {
    for (int i = 0; i < 16; ++i) dst->m[i] = a->m[i] - b->m[i];
}

// The QX product reads the operands as affine (rows 3 unread) and builds the result aside,
// so neither a copy nor an alias check is needed.
void KfMulMatrix4x3(KfMatrixQXGL* dst, const KfMatrixQXGL* a, const KfMatrixQXGL* b) {
    // The operands are swapped because QX takes the left factor first and the result is b a. With
    // a moving by (1, 0, 0) and b doubling, the origin goes to 1 and then to 2; unswapped it would
    // end at 1.
    qxMultiplyMatrix(Qx(dst), Qx(b), Qx(a));
}

void KfGetMatrixTranslation(KfVectorQXGL* v, const KfMatrixQXGL* m) { v->Set(m->m[12], m->m[13], m->m[14]); }

void KfSetMatrixTranslation(KfMatrixQXGL* m, const KfVectorQXGL* v) {
    m->m[12] = v->x;
    m->m[13] = v->y;
    m->m[14] = v->z;
    // Element 15 is forced to 1 whatever v->w holds, which keeps the column that of an affine
    // matrix.
    m->m[15] = 1.0f;
}

void KfCopyMatrixRotation(KfMatrixQXGL* dst, const KfMatrixQXGL* src) {
    memmove(dst->m, src->m, 12 * sizeof(float));
}
// Element 15 comes from src here, unlike in KfSetMatrixTranslation, which writes 1.
void KfCopyMatrixTranslation(KfMatrixQXGL* dst, const KfMatrixQXGL* src) {
    memmove(dst->m + 12, src->m + 12, 4 * sizeof(float));
}

void KfGetMatrixRotationColumn(KfVectorQXGL* v, const KfMatrixQXGL* m, unsigned i) {
    // The mask keeps the offset at 12 or below, so the reads end at element 14 at the latest.
    // Index 5 reads column 1.
    const float* c = m->m + 4 * (i & 3);
    *v = {c[0], c[1], c[2], 0.0f};
}
// The fourth element of the column keeps its old value.
void KfSetMatrixRotationColumn(KfMatrixQXGL* m, unsigned i, const KfVectorQXGL* v) {
    float* c = m->m + 4 * (i & 3);
    c[0] = v->x;
    c[1] = v->y;
    c[2] = v->z;
}
void KfGetMatrixRotationRow(KfVectorQXGL* v, const KfMatrixQXGL* m, unsigned i) {
    // A row is read with a stride of 4, ending at element 11 at the latest; the translation entry
    // of that row is not part of the result.
    const float* r = m->m + (i & 3);
    *v = {r[0], r[4], r[8], 0.0f};
}
void KfSetMatrixRotationRow(KfMatrixQXGL* m, unsigned i, const KfVectorQXGL* v) {
    float* r = m->m + (i & 3);
    r[0] = v->x;
    r[4] = v->y;
    r[8] = v->z;
}

void KfTranslateMatrix(KfMatrixQXGL* dst, const KfMatrixQXGL* src, const KfVectorQXGL* v) {
    const float* s = src->m;
    float t[3];
    // The offset is turned by the axes of src before it is added. If src is a quarter turn about Z
    // (first column 0, 1, 0) placed at (5, 0, 0), then v = (2, 0, 0) gives the translation (5, 2,
    // 0).
    for (int j = 0; j < 3; ++j) t[j] = s[12 + j] + v->x * s[j] + v->y * s[4 + j] + v->z * s[8 + j];
    // In place the axes are already there, and memcpy must not be given overlapping ranges.
    if (dst != src) memcpy(dst->m, s, 12 * sizeof(float));
    dst->m[12] = t[0];
    dst->m[13] = t[1];
    dst->m[14] = t[2];
    dst->m[15] = 1.0f;
}
void KfTranslateTargetMatrix(KfMatrixQXGL* m, const KfVectorQXGL* v) { KfTranslateMatrix(m, m, v); }

void KfRotateMatrixX(KfMatrixQXGL* dst, const KfMatrixQXGL* src, int angle) { qxRotateXMatrix(Qx(dst), Qx(src), angle); }
void KfRotateMatrixY(KfMatrixQXGL* dst, const KfMatrixQXGL* src, int angle) { qxRotateYMatrix(Qx(dst), Qx(src), angle); }
void KfRotateMatrixZ(KfMatrixQXGL* dst, const KfMatrixQXGL* src, int angle) { qxRotateZMatrix(Qx(dst), Qx(src), angle); }
void KfRotateTargetMatrixX(KfMatrixQXGL* m, int angle) { KfRotateMatrixX(m, m, angle); }
void KfRotateTargetMatrixY(KfMatrixQXGL* m, int angle) { KfRotateMatrixY(m, m, angle); }
void KfRotateTargetMatrixZ(KfMatrixQXGL* m, int angle) { KfRotateMatrixZ(m, m, angle); }

void KfRotateMatrixXYZ(KfMatrixQXGL* dst, const KfMatrixQXGL* src, int ax, int ay, int az) {
    qxRotateXYZMatrix(Qx(dst), Qx(src), ax, ay, az);
}
void KfRotateTargetMatrixXYZ(KfMatrixQXGL* m, int ax, int ay, int az) { KfRotateMatrixXYZ(m, m, ax, ay, az); }
void KfRotateMatrixXYZ(KfMatrixQXGL* m, int ax, int ay, int az) { KfRotateMatrixXYZ(m, m, ax, ay, az); }
void KfRotateMatrixZ(KfMatrixQXGL* m, int angle) { KfRotateMatrixZ(m, m, angle); }
void KfRotateMatrixZXY(KfMatrixQXGL* dst, const KfMatrixQXGL* src, int ax, int ay, int az) {
    qxRotateZXYMatrix(Qx(dst), Qx(src), ax, ay, az);
}
void KfRotateTargetMatrixZXY(KfMatrixQXGL* m, int ax, int ay, int az) { KfRotateMatrixZXY(m, m, ax, ay, az); }

// Truncation sets the resolution: 1.0 radian becomes 10430 and the remaining 0.378 of a unit is
// lost. Steps below about 0.000096 radians turn nothing, so small turns should be summed before
// the call, not applied one by one.
void KfRotateMatrixXRadian(KfMatrixQXGL* dst, const KfMatrixQXGL* src, float r) {
    KfRotateMatrixX(dst, src, KfRadianToBinaryAngle(r));
}
void KfRotateMatrixYRadian(KfMatrixQXGL* dst, const KfMatrixQXGL* src, float r) {
    KfRotateMatrixY(dst, src, KfRadianToBinaryAngle(r));
}
void KfRotateMatrixZRadian(KfMatrixQXGL* dst, const KfMatrixQXGL* src, float r) {
    KfRotateMatrixZ(dst, src, KfRadianToBinaryAngle(r));
}
void KfRotateMatrixXYZRadian(KfMatrixQXGL* dst, const KfMatrixQXGL* src, float rx, float ry, float rz) {
    KfRotateMatrixXYZ(dst, src, KfRadianToBinaryAngle(rx), KfRadianToBinaryAngle(ry), KfRadianToBinaryAngle(rz));
}
// With a single nonzero angle the result matches the XYZ form; with two or more it generally
// differs, so the two are not interchangeable.
void KfRotateTargetMatrixXYZRadian(KfMatrixQXGL* m, float rx, float ry, float rz) {
    KfRotateMatrixZXY(m, m, KfRadianToBinaryAngle(rx), KfRadianToBinaryAngle(ry), KfRadianToBinaryAngle(rz));
}

void KfCalcPoint(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src) {
    qxTransformVector(Qx(dst), Qx(m), Qx(src));
    dst->w = 1.0f;
}

void KfCalcVector(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src) {
    qxTransformNormalVector(Qx(dst), Qx(m), Qx(src));
    // Directions get w = 1 just as points do, so w cannot be used to tell them apart.
    dst->w = 1.0f;
}

void KfCalcPointPerspective(KfVectorQXGL* dst, const KfMatrixQXGL* mat, const KfVectorQXGL* src) {
    const float* m = mat->m;
    // The source is copied to locals before dst is written, which is what allows dst to be src.
    // Its w is not read; the point counts as having w = 1.
    const float x = src->x, y = src->y, z = src->z;
    const float px = m[0] * x + m[4] * y + m[8] * z + m[12];
    const float py = m[1] * x + m[5] * y + m[9] * z + m[13];
    const float pz = m[2] * x + m[6] * y + m[10] * z + m[14];
    // The two scale formulas meet at pw = 1, where both give 1, so there is no jump. For example,
    // pw = 4 gives 0.25, pw = 0.5 gives 1.5 and pw = -1 gives 3.
    const float pw = m[3] * x + m[7] * y + m[11] * z + m[15];
    // Below w' = 1 (zero and negative included) the scale grows linearly instead of dividing.
    const float k = pw >= 1.0f ? 1.0f / pw : 2.0f - pw;
    *dst = {px * k, py * k, pz, pw};
}

// Elements are handled one at a time from the front. dst may equal src, but a dst starting later
// inside the src range would overwrite points not yet read. With n = 0 nothing is touched.
void KfCalcPoints(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src, unsigned n) {
    for (unsigned k = 0; k < n; ++k) KfCalcPoint(&dst[k], m, &src[k]);
}
void KfCalcVectors(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src, unsigned n) {
    for (unsigned k = 0; k < n; ++k) KfCalcVector(&dst[k], m, &src[k]);
}
void KfCalcPointsPerspective(KfVectorQXGL* dst, const KfMatrixQXGL* m, const KfVectorQXGL* src, unsigned n) {
    for (unsigned k = 0; k < n; ++k) KfCalcPointPerspective(&dst[k], m, &src[k]);
}

void KfTextureNormalVertex::Rotate(const KfMatrixQXGL* m) {
    // Through four-float vectors: the transform writes a w, which must not land on the next axis.
    for (float* axis : {first, second}) {
        KfVectorQXGL v = {axis[0], axis[1], axis[2], 0.0f};
        // The axes are directions, so the matrix translation must not move them; hence the vector
        // transform and not the point one.
        KfCalcVector(&v, m, &v);
        axis[0] = v.x;
        axis[1] = v.y;
        axis[2] = v.z;
    }
}
