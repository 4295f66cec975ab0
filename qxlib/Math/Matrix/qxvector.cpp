// 3-vectors and their Fast twins on 16-byte records; both forms share one body per
// operation and touch x, y, z only (except the Fast copy, which moves all 16 bytes).
#include "qxlib/Math/qxmath.h"

namespace {

// The components arrive by value, so a caller's expressions are all worked out before the first
// store. That is what lets d be the same record as a or b in the operations below.
template <class V>
inline void qxsSet(V* d, float x, float y, float z) {
    d->x = x;
    d->y = y;
    d->z = z;
}

template <class V>
inline void qxsAdd(V* d, const V* a, const V* b) {
    qxsSet(d, a->x + b->x, a->y + b->y, a->z + b->z);
}

template <class V>
inline void qxsSub(V* d, const V* a, const V* b) {
    qxsSet(d, a->x - b->x, a->y - b->y, a->z - b->z);
}

template <class V>
inline void qxsScale(V* d, const V* v, float s) {
    qxsSet(d, v->x * s, v->y * s, v->z * s);
}

// d = a + b * s; a = (1, 0, 0), b = (0, 2, 0) and s = 0.5 give (1, 1, 0).
template <class V>
inline void qxsScaleAdd(V* d, const V* a, const V* b, float s) {
    qxsSet(d, a->x + b->x * s, a->y + b->y * s, a->z + b->z * s);
}

template <class V>
inline void qxsCross(V* d, const V* a, const V* b) {
    // The order of operands matters: x axis cross y axis gives +z (1 * 1 - 0 * 0 in the last
    // term), and swapping a and b negates the result.
    qxsSet(d, a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
}

template <class V>
inline float qxsDot(const V* a, const V* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

// Summed in double: the squared distance of far-apart points keeps its small differences.
template <class V>
inline float qxsDistanceSq(const V* a, const V* b) {
    // Widening one operand makes the subtraction itself run in double; a cast around the float
    // difference would come after the rounding.
    const double dx = static_cast<double>(a->x) - b->x;
    const double dy = static_cast<double>(a->y) - b->y;
    const double dz = static_cast<double>(a->z) - b->z;
    return static_cast<float>(dx * dx + dy * dy + dz * dz);
}

template <class V>
inline int qxsNormalize(V* d, const V* v) {
    const float n = qxsDot(v, v);
    // Written as a negated test so that a NaN sum also ends here. Components too small to square
    // in a float, such as 1e-30, count as zero length too.
    if (!(n > 0.0f)) {
        qxsSet(d, 0.0f, 0.0f, 0.0f);
        return 0;
    }
    // (3, 0, 4) has n = 25, so it is scaled by about 1/5 to (0.6, 0, 0.8).
    qxsScale(d, v, qxInvertSqrt(n));
    return 1;
}

// Transforms a point: the translation in 12..14 is added and the bottom row is ignored. There is
// no divide by w, so the matrix has to be affine.
template <class V>
inline void qxsTransform(V* d, const QXS_MATRIX* mat, const V* v) {
    const float* m = mat->m;
    const float x = v->x, y = v->y, z = v->z;
    qxsSet(d, m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
           m[2] * x + m[6] * y + m[10] * z + m[14]);
}

// Transforms a direction: no translation. The upper 3x3 is applied as it stands and the length is
// not restored, so a scaling matrix changes the length of the result.
template <class V>
inline void qxsTransformNormal(V* d, const QXS_MATRIX* mat, const V* v) {
    const float* m = mat->m;
    const float x = v->x, y = v->y, z = v->z;
    qxsSet(d, m[0] * x + m[4] * y + m[8] * z, m[1] * x + m[5] * y + m[9] * z, m[2] * x + m[6] * y + m[10] * z);
}

}  // namespace

// Each operation exists for both records with the same arguments.
#define QXS_VECTOR_OPS(V, SUFFIX)                                                                    \
    void qxAddVector##SUFFIX(V* dst, const V* a, const V* b) { qxsAdd(dst, a, b); }                  \
    void qxSubtractVector##SUFFIX(V* dst, const V* a, const V* b) { qxsSub(dst, a, b); }             \
    void qxScaleVector##SUFFIX(V* dst, const V* v, float s) { qxsScale(dst, v, s); }                 \
    void qxScaleAddVector##SUFFIX(V* dst, const V* a, const V* b, float s) { qxsScaleAdd(dst, a, b, s); } \
    void qxCrossProductVector##SUFFIX(V* dst, const V* a, const V* b) { qxsCross(dst, a, b); }       \
    float qxDotProductVector##SUFFIX(const V* a, const V* b) { return qxsDot(a, b); }                \
    float qxLengthVector##SUFFIX(const V* v) { return qxSqrt(qxsDot(v, v)); }                         \
    float qxLengthSqVector##SUFFIX(const V* v) { return qxsDot(v, v); }                               \
    float qxDistanceVector##SUFFIX(const V* a, const V* b) { return qxSqrt(qxsDistanceSq(a, b)); }    \
    float qxDistanceSqVector##SUFFIX(const V* a, const V* b) { return qxsDistanceSq(a, b); }          \
    int qxNormalizeVector##SUFFIX(V* dst, const V* v) { return qxsNormalize(dst, v); }               \
    void qxTransformVector##SUFFIX(V* dst, const QXS_MATRIX* m, const V* v) { qxsTransform(dst, m, v); } \
    void qxTransformNormalVector##SUFFIX(V* dst, const QXS_MATRIX* m, const V* v) { qxsTransformNormal(dst, m, v); }

// The empty suffix yields the plain names, qxAddVector and so on. Lengths go through the float dot
// product, distances through the double sum.
QXS_VECTOR_OPS(QXS_VECTOR, )
QXS_VECTOR_OPS(QXS_VECTORFAST, Fast)

void qxCopyVector(QXS_VECTOR* dst, const QXS_VECTOR* src) {
    *dst = *src;
}

// Moves w as well. Both records must keep the 16-byte alignment of their type.
void qxCopyVectorFast(QXS_VECTORFAST* dst, const QXS_VECTORFAST* src) {
    *dst = *src;
}

// w is left as it was, so in a fresh record it stays unset.
void qxSetUpVectorFast(QXS_VECTORFAST* v, float x, float y, float z) {
    qxsSet(v, x, y, z);
}
