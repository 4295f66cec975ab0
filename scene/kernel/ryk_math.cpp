// Kernel vector, matrix and quaternion functions over the QX matrix library and the Kf vector
// helpers, whose null-operand conventions are the kernel's.
#include "scene/kernel/ryk_math.h"

#include <cmath>
#include <cstring>

#include "framework/kf_vorn/kf_vector.h"
#include "qxlib/Math/qxmath.h"
#include "scene/kernel/ryk_util.h"

namespace {

// These casts reinterpret the same storage without copying, so RyMatrix and QXS_MATRIX must keep
// the same element layout.
inline QXS_MATRIX* Qx(RyMatrix* m) { return reinterpret_cast<QXS_MATRIX*>(m); }
inline const QXS_MATRIX* Qx(const RyMatrix* m) { return reinterpret_cast<const QXS_MATRIX*>(m); }
// The null convention of the matrix functions below: no source means out is transformed in place,
// so out must already hold a matrix.
inline const RyMatrix* Src(const RyMatrix* src, const RyMatrix* out) { return src ? src : out; }

inline int RadianAngle(float r) { return RykRadianToAngle(r); }

// The QX vector transforms want 16-byte aligned vectors; kernel vectors need not be.
template <void (*Transform)(QXS_VECTORFAST*, const QXS_MATRIX*, const QXS_VECTORFAST*)>
void TransformVector(RyVector* out, const RyMatrix* m, const RyVector* v) {
    // A null v transforms out itself. The result is collected in r first, so out and v may be the
    // same vector, and out->w is left alone.
    const RyVector* in = v ? v : out;
    QXS_VECTORFAST a = {in->x, in->y, in->z, in->w}, r;
    Transform(&r, Qx(m), &a);
    out->x = r.x;
    out->y = r.y;
    out->z = r.z;
}

// b given: a (+/-) b; b null: out (+/-) a. Negating the right operand is exact.
void ElementWise(RyMatrix* out, const RyMatrix* a, const RyMatrix* b, float sign) {
    // With b null, a moves to the right-hand side, which matters for subtraction: the result is
    // out - a. Both operands are copied before any write, so out may be either of them.
    const RyMatrix l = b ? *a : *out, r = b ? *b : *a;
    for (int i = 0; i < 16; ++i) out->m[i] = l.m[i] + sign * r.m[i];
}

// Below this the first decomposed column counts as lying along the third axis.
constexpr float kEulerGimbalLimit = 0.0016f;

// The angle passes through the integer form with 65536 steps to a turn, so results are multiples
// of about 0.0000959 radians; 16384 steps give a quarter turn, about 1.5708.
inline float QuantisedAtan2(float y, float x) {
    return static_cast<float>(RykArcTan2(y, x)) * (6.2831855f / 65536.0f);
}

}  // namespace

void RykVectorAdd(RyVector* out, const RyVector* a, const RyVector* b) { KfAddVector(out, a, b); }
void RykVectorSub(RyVector* out, const RyVector* a, const RyVector* b) { KfSubVector(out, a, b); }
void RykVectorMul(RyVector* out, float s, const RyVector* src) { KfMulVector(out, s, src); }

// With b null this is out x a, in that order; swapping the operands would flip the sign.
void RykVectorOuterProduct(RyVector* out, const RyVector* a, const RyVector* b) {
    // From copies, so out may be either operand.
    const RyVector l = b ? *a : *out, r = b ? *b : *a;
    KfOuterProduct(out, &l, &r);
}

float RykVectorInnerProduct(const RyVector* a, const RyVector* b) { return KfInnerProduct(a, b); }
float RykVectorGetScalar(const RyVector* v) { return KfGetVectorScalar(v); }
void RykVectorNormalize(RyVector* out, const RyVector* src) { KfNormalizeVector(out, src); }
void RykVectorUnit(RyVector* out, const RyVector* src) { KfNormalizeVector(out, src); }
void RykVectorCopy(RyVector* dst, const RyVector* src) { *dst = *src; }
void RykVectorInterpolate(RyVector* out, const RyVector* a, const RyVector* b, float t) {
    KfInterpolateVector(out, a, b, t);
}

// The result points from b to a: a = (5, 0, 0) and b = (2, 0, 0) give (3, 0, 0). The two-point
// RykVectorToRotation below takes its points the other way round, from first and to second.
void RykPointToVector(RyVector* out, const RyVector* a, const RyVector* b) {
    *out = {a->x - b->x, a->y - b->y, a->z - b->z, 0.0f};
}

// y is the heading in the xz plane and x the elevation above it, measured against the horizontal
// length. A direction says nothing about roll, so z is 0.
void RykVectorToRotation(RyRotation* out, float x, float y, float z) {
    out->y = RykArcTan2(x, z);
    // The negation is done in unsigned arithmetic, where it wraps, because negating the lowest int
    // would overflow.
    out->x = static_cast<int>(0u - static_cast<uint32_t>(RykArcTan2(y, std::sqrt(x * x + z * z))));
    out->z = 0;
    out->pad = 0;
}

void RykVectorToRotation(RyRotation* out, const RyVector* from, const RyVector* to) {
    RykVectorToRotation(out, to->x - from->x, to->y - from->y, to->z - from->z);
}

void RykMatrixUnit(RyMatrix* m) { qxMakeUnitMatrix(Qx(m)); }
// memmove rather than memcpy, so copying a matrix onto itself is allowed.
void RykMatrixCopy(RyMatrix* dst, const RyMatrix* src) { memmove(dst, src, sizeof *dst); }

// With b null, out is the left operand and a the right one: out = out * a.
void RykMatrixMul(RyMatrix* out, const RyMatrix* a, const RyMatrix* b) {
    if (b)
        qxMultiplyMatrix(Qx(out), Qx(a), Qx(b));
    else
        qxMultiplyMatrix(Qx(out), Qx(out), Qx(a));
}

void RykMatrixAdd(RyMatrix* out, const RyMatrix* a, const RyMatrix* b) { ElementWise(out, a, b, 1.0f); }
void RykMatrixSub(RyMatrix* out, const RyMatrix* a, const RyMatrix* b) { ElementWise(out, a, b, -1.0f); }
void RykMatrixInvert(RyMatrix* out, const RyMatrix* src) { qxInvertMatrix(Qx(out), Qx(Src(src, out))); }

void RykMatrixTranspose(RyMatrix* out, const RyMatrix* src) {
    // The copy is needed twice: it lets out be its own source, and it still holds the translation
    // after out has been overwritten.
    const RyMatrix s = *Src(src, out);
    qxTransposeMatrix(Qx(out), Qx(&s));
    // Puts the source's translation back, so it is carried over as it was and not transposed with
    // the rest.
    out->m[12] = s.m[12];
    out->m[13] = s.m[13];
    out->m[14] = s.m[14];
}

void RykMatrixTranslate(RyMatrix* out, const RyVector* v, const RyMatrix* src) {
    qxTranslateMatrix(Qx(out), Qx(Src(src, out)), v->x, v->y, v->z);
}
void RykMatrixTranslateXYZ(RyMatrix* out, float x, float y, float z, const RyMatrix* src) {
    qxTranslateMatrix(Qx(out), Qx(Src(src, out)), x, y, z);
}
void RykMatrixTranslateX(RyMatrix* out, float d, const RyMatrix* src) { RykMatrixTranslateXYZ(out, d, 0, 0, src); }
void RykMatrixTranslateY(RyMatrix* out, float d, const RyMatrix* src) { RykMatrixTranslateXYZ(out, 0, d, 0, src); }
void RykMatrixTranslateZ(RyMatrix* out, float d, const RyMatrix* src) { RykMatrixTranslateXYZ(out, 0, 0, d, src); }

void RykMatrixRotate(RyMatrix* out, const RyRotation* r, const RyMatrix* src) {
    qxRotateXYZMatrix(Qx(out), Qx(Src(src, out)), r->x, r->y, r->z);
}
void RykMatrixRotateXYZ(RyMatrix* out, int x, int y, int z, const RyMatrix* src) {
    qxRotateXYZMatrix(Qx(out), Qx(Src(src, out)), x, y, z);
}
void RykMatrixRotateZXY(RyMatrix* out, int x, int y, int z, const RyMatrix* src) {
    qxRotateZXYMatrix(Qx(out), Qx(Src(src, out)), x, y, z);
}
void RykMatrixRotateX(RyMatrix* out, int angle, const RyMatrix* src) { qxRotateXMatrix(Qx(out), Qx(Src(src, out)), angle); }
void RykMatrixRotateY(RyMatrix* out, int angle, const RyMatrix* src) { qxRotateYMatrix(Qx(out), Qx(Src(src, out)), angle); }
void RykMatrixRotateZ(RyMatrix* out, int angle, const RyMatrix* src) { qxRotateZMatrix(Qx(out), Qx(Src(src, out)), angle); }
// The radian versions convert to the integer angle first, so they turn in the same discrete steps
// as the integer ones.
void RykMatrixRotateXRadian(RyMatrix* out, float r, const RyMatrix* src) { RykMatrixRotateX(out, RadianAngle(r), src); }
void RykMatrixRotateYRadian(RyMatrix* out, float r, const RyMatrix* src) { RykMatrixRotateY(out, RadianAngle(r), src); }
void RykMatrixRotateZRadian(RyMatrix* out, float r, const RyMatrix* src) { RykMatrixRotateZ(out, RadianAngle(r), src); }
void RykMatrixRotateXYZRadian(RyMatrix* out, float x, float y, float z, const RyMatrix* src) {
    RykMatrixRotateXYZ(out, RadianAngle(x), RadianAngle(y), RadianAngle(z), src);
}

void RykMatrixScaleXYZ(RyMatrix* out, float x, float y, float z, const RyMatrix* src) {
    RyMatrix scale;
    RykMatrixUnit(&scale);
    scale.m[0] = x;
    scale.m[5] = y;
    scale.m[10] = z;
    // The scale is the right operand. It is passed as a non-null b, so the multiplication takes
    // its three-operand form even when src is null and out is the left operand too.
    RykMatrixMul(out, Src(src, out), &scale);
}
void RykMatrixScale(RyMatrix* out, const RyVector* s, const RyMatrix* src) { RykMatrixScaleXYZ(out, s->x, s->y, s->z, src); }
void RykMatrixScaleX(RyMatrix* out, float s, const RyMatrix* src) { RykMatrixScaleXYZ(out, s, 1, 1, src); }
void RykMatrixScaleY(RyMatrix* out, float s, const RyMatrix* src) { RykMatrixScaleXYZ(out, 1, s, 1, src); }
void RykMatrixScaleZ(RyMatrix* out, float s, const RyMatrix* src) { RykMatrixScaleXYZ(out, 1, 1, s, src); }

void RykMatrixCalcPoint(RyVector* out, const RyMatrix* m, const RyVector* v) {
    TransformVector<qxTransformVectorFast>(out, m, v);
}
void RykMatrixCalcVector(RyVector* out, const RyMatrix* m, const RyVector* v) {
    TransformVector<qxTransformNormalVectorFast>(out, m, v);
}

void RykMatrixGetTranslate(RyVector* out, const RyMatrix* m) { out->Set(m->m[12], m->m[13], m->m[14]); }

// Also sets m[15] to 1, whereas the overload taking a matrix copies that element from its source.
void RykMatrixSetTranslate(RyMatrix* m, const RyVector* v) {
    m->m[12] = v->x;
    m->m[13] = v->y;
    m->m[14] = v->z;
    m->m[15] = 1.0f;
}

void RykMatrixSetTranslate(RyMatrix* m, const RyMatrix* src) { memmove(&m->m[12], &src->m[12], 4 * sizeof(float)); }
// Copies all sixteen elements, translation included.
void RykMatrixGetRotate(RyMatrix* out, const RyMatrix* m) { RykMatrixCopy(out, m); }
void RykMatrixSetRotate(RyMatrix* out, const RyMatrix* m) { RykMatrixCopy(out, m); }

// Clears the translation and keeps the rest; a null src does this to out in place.
void RykMatrixUnitTranslate(RyMatrix* out, const RyMatrix* src) {
    if (src) RykMatrixCopy(out, src);
    out->m[12] = out->m[13] = out->m[14] = 0.0f;
    out->m[15] = 1.0f;
}

void RykMatrixUnitRotate(RyMatrix* out, const RyMatrix* src) {
    if (src) RykMatrixCopy(out, src);
    // The first twelve elements are the three rotation columns, so the translation and m[15]
    // survive.
    memcpy(out->m, qxgUnitMatrix.m, 12 * sizeof(float));
}

// A column is three consecutive floats starting at 4 * c, so column 1 is m[4], m[5], m[6]. An
// index of 3 or more yields zeros, not the translation.
void RykMatrixGetRotateColumn(RyVector* out, const RyMatrix* m, unsigned c) {
    if (c < 3)
        *out = {m->m[4 * c], m->m[4 * c + 1], m->m[4 * c + 2], 0.0f};
    else
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
}

// The fourth float of the column is not touched, and an index of 3 or more changes nothing.
void RykMatrixSetRotateColumn(RyMatrix* m, unsigned c, const RyVector* v) {
    if (c >= 3) return;
    m->m[4 * c] = v->x;
    m->m[4 * c + 1] = v->y;
    m->m[4 * c + 2] = v->z;
}

// Indices past the matrix are ignored (read as 0) rather than run off its end.
void RykMatrixSetElement(RyMatrix* m, unsigned i, unsigned j, float value) {
    // j selects the group of four and i the place within it: i = 1, j = 3 is m[13], the y
    // translation. The indices are unsigned, so a negative argument becomes large and fails the
    // test.
    if (i < 4 && j < 4) m->m[j * 4 + i] = value;
}
float RykMatrixGetElement(const RyMatrix* m, unsigned i, unsigned j) { return i < 4 && j < 4 ? m->m[j * 4 + i] : 0.0f; }

// The type of the last argument picks the overload: 1.0f stores four raw components, while an int
// 1 builds a rotation of one angle step about the axis.
void RykQuaternionCreate(RyQuaternion* q, float x, float y, float z, float w) { *q = {x, y, z, w}; }

void RykQuaternionCreate(RyQuaternion* q, float ax, float ay, float az, int angle) {
    const float h = static_cast<float>(angle) * kRykAngleToRadian * 0.5f;
    const float l = std::sqrt(ax * ax + ay * ay + az * az);
    // Written as a negated comparison so that a NaN length takes this branch too.
    if (!(l > 0.0f)) {
        // No axis, no turn (rather than a quaternion of NaNs).
        *q = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    // Dividing by the length here means the axis need not be normalised. For axis (0, 0, 2) and a
    // quarter turn, h is pi/4 and s is about 0.354, giving z and w of about 0.707.
    const float s = std::sin(h) / l;
    *q = {ax * s, ay * s, az * s, std::cos(h)};
}

void RykQuaternionCreate(RyQuaternion* q, const RyVector* axis, int angle) {
    RykQuaternionCreate(q, axis->x, axis->y, axis->z, angle);
}

void RykQuaternionConjugate(RyQuaternion* q) { RykQuaternionConjugate(q, q); }
// The braces build the whole value before it is assigned, so out may be q, as the one-argument
// form relies on. The conjugate is the inverse only for a unit quaternion.
void RykQuaternionConjugate(RyQuaternion* out, const RyQuaternion* q) { *out = {-q->x, -q->y, -q->z, q->w}; }
void RykQuaternionAdd(RyQuaternion* q, const RyQuaternion* b) { RykQuaternionAdd(q, q, b); }
void RykQuaternionAdd(RyQuaternion* out, const RyQuaternion* a, const RyQuaternion* b) {
    *out = {a->x + b->x, a->y + b->y, a->z + b->z, a->w + b->w};
}
void RykQuaternionSub(RyQuaternion* q, const RyQuaternion* b) { RykQuaternionSub(q, q, b); }
void RykQuaternionSub(RyQuaternion* out, const RyQuaternion* a, const RyQuaternion* b) {
    *out = {a->x - b->x, a->y - b->y, a->z - b->z, a->w - b->w};
}
void RykQuaternionMul(RyQuaternion* q, float s) { RykQuaternionMul(q, q, s); }
void RykQuaternionMul(RyQuaternion* out, const RyQuaternion* q, float s) { *out = {q->x * s, q->y * s, q->z * s, q->w * s}; }
void RykQuaternionMul(RyQuaternion* q, const RyQuaternion* b) { RykQuaternionMul(q, q, b); }

void RykQuaternionMul(RyQuaternion* out, const RyQuaternion* pa, const RyQuaternion* pb) {
    // Each output component reads several components of both operands, so the copies are what
    // allow out to be either one, as in the in-place overload.
    const RyQuaternion a = *pa, b = *pb;
    out->x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    out->y = a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z;
    out->z = a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x;
    out->w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
}

// Expects a unit quaternion; another length does not give a pure rotation. Compared with the
// textbook matrix, the elements that mix z with x or y have the opposite sign. A quarter turn
// about z gives m[1] = -1 and m[4] = 1; one about x gives m[6] = 1 and m[9] = -1. The translation
// becomes zero.
void RykQuaternionQuaternionToMatrix(RyMatrix* m, const RyQuaternion* q) {
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    const float r[16] = {1 - 2 * (y * y + z * z), 2 * (x * y - w * z),     -2 * (x * z + w * y),    0,
                         2 * (x * y + w * z),     1 - 2 * (x * x + z * z), 2 * (w * x - y * z),     0,
                         2 * (w * y - x * z),     -2 * (w * x + y * z),    1 - 2 * (x * x + y * y), 0,
                         0,                       0,                       0,                       1};
    memcpy(m->m, r, sizeof r);
}

// i, j and k must be a permutation of 0, 1, 2, since they index the matrix directly. For the order
// 0, 1, 2 the main branch reads m[6] and m[10] for x, m[2] for y, and m[1] and m[0] for z. out->w
// is not written.
void RykMatrix2Euler(RyVector* out, const RyMatrix* mat, const RykMatrix2EulerFlg* order) {
    const float* m = mat->m;
    const int i = order->i, j = order->j, k = order->k;
    // This is the size of the middle angle's cosine. It is never negative, so y stays within a
    // quarter turn either way.
    const float c = std::sqrt(m[4 * i + i] * m[4 * i + i] + m[4 * i + j] * m[4 * i + j]);
    if (c > kEulerGimbalLimit) {
        out->x = QuantisedAtan2(m[4 * j + k], m[5 * k]);
        out->y = QuantisedAtan2(-m[4 * i + k], c);
        out->z = QuantisedAtan2(m[4 * i + j], m[5 * i]);
    } else {
        // Near the pole the first and third turns share an axis and only their combination is
        // defined. z is fixed at 0 and x takes the whole turn. The limit of 0.0016 is reached
        // about 0.09 degrees from the pole.
        out->x = QuantisedAtan2(-m[4 * k + j], m[5 * j]);
        out->y = QuantisedAtan2(-m[4 * i + k], c);
        out->z = 0.0f;
    }
}

void RykMatrix2XYZEular(RyVector* out, RyMatrix* m) {
    static const RykMatrix2EulerFlg kXYZ = {0, 1, 2};
    RykMatrix2Euler(out, m, &kXYZ);
}

// Goes through the matrix and its Euler angles, so near the pole z comes out as 0 here as well.
void RykQuaternionQuaternionToAngleXYZ(RyRotation* out, const RyQuaternion* q) {
    RyMatrix m;
    RykQuaternionQuaternionToMatrix(&m, q);
    RyVector r;
    RykMatrix2XYZEular(&r, &m);
    out->x = RadianAngle(r.x);
    out->y = RadianAngle(r.y);
    out->z = RadianAngle(r.z);
    out->pad = 0;
}

void RykRotationToQuaternionXYZ(RyQuaternion* q, const RyRotation* r) {
    float sx, cx, sy, cy, sz, cz;
    // A quaternion holds half angles. The shift halves in whole steps, so an odd angle loses half
    // a step: 5 becomes 2.
    RykSinCos(&sx, &cx, r->x >> 1);
    RykSinCos(&sy, &cy, r->y >> 1);
    RykSinCos(&sz, &cz, r->z >> 1);
    // This is the product qz * qy * qx as RykQuaternionMul forms it, written out. With only z
    // turned it reduces to w = cz and z = sz, with x and y 0.
    q->w = cx * cy * cz + sx * sy * sz;
    q->x = sx * cy * cz - cx * sy * sz;
    q->y = cx * sy * cz + sx * cy * sz;
    q->z = cx * cy * sz - sx * sy * cz;
}
