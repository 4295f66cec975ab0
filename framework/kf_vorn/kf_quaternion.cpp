// Kf quaternions. Products, normalisation, blends and matrix conversions go through the QX
// math; the Euler builders use the Kf polynomial sine of the half angles.
#include "framework/kf_vorn/kf_quaternion.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "qxlib/Math/qxmath.h"

namespace {

// The quaternion casts rely on both types storing their four floats in the same order.
inline QXS_QUATERNION* Qx(KfQuaternionQXGL* q) { return reinterpret_cast<QXS_QUATERNION*>(q); }
inline const QXS_QUATERNION* Qx(const KfQuaternionQXGL* q) { return reinterpret_cast<const QXS_QUATERNION*>(q); }
inline QXS_MATRIX* Qx(KfMatrixQXGL* m) { return reinterpret_cast<QXS_MATRIX*>(m); }
inline const QXS_MATRIX* Qx(const KfMatrixQXGL* m) { return reinterpret_cast<const QXS_MATRIX*>(m); }

// Below this the first two elements of the decomposed column are taken as zero (2^-19).
constexpr float kGimbalLimit = 1.9073486e-6f;
// A rotation arc whose scale falls below this is a half turn.
constexpr float kOppositeLimit = 1e-6f;

// The indices name the axes in the order the turns are applied. Both orders are cyclic, which the
// signs in KfMatrix2Euler depend on; an order such as 1, 0, 2 would need other signs.
constexpr KfMatrix2EulerFlg kOrderXYZ = {0, 1, 2};
constexpr KfMatrix2EulerFlg kOrderZXY = {2, 0, 1};

struct HalfAngles {
    float sx, cx, sy, cy, sz, cz;
};

// From binary angles, halved by an arithmetic shift (-1 stays -1).
HalfAngles Halves(int ax, int ay, int az) {
    HalfAngles h;
    // The shift drops the lowest bit, so angles 2 and 3 give the same quaternion. A full turn of
    // 65536 halves to 32768, which yields w = -1, the same rotation as w = 1.
    KfSinCos(&h.sx, &h.cx, ax >> 1);
    KfSinCos(&h.sy, &h.cy, ay >> 1);
    KfSinCos(&h.sz, &h.cz, az >> 1);
    return h;
}

HalfAngles RadianHalves(const KfVectorQXGL* r) {
    HalfAngles h;
    // Halving comes before the conversion, so the truncation applies to the half angle: 1.0 radian
    // becomes 5215. Negative values round towards zero here, but downwards in Halves.
    KfSinCos(&h.sx, &h.cx, KfRadianToBinaryAngle(r->x * 0.5f));
    KfSinCos(&h.sy, &h.cy, KfRadianToBinaryAngle(r->y * 0.5f));
    KfSinCos(&h.sz, &h.cz, KfRadianToBinaryAngle(r->z * 0.5f));
    return h;
}

// qz qy qx.
void EulerXYZ(KfQuaternionQXGL* q, const HalfAngles& h) {
    // This is the product written out; being built from sine and cosine pairs, it has unit length
    // up to rounding and needs no normalising. A lone X angle of 16384 gives x and w of about
    // 0.7071. EulerZXY differs only in the signs of the second-order mix in x and y; z and w are
    // the same.
    q->x = h.sx * h.cy * h.cz - h.cx * h.sy * h.sz;
    q->y = h.sx * h.cy * h.sz + h.cx * h.sy * h.cz;
    q->z = h.cx * h.cy * h.sz - h.sx * h.sy * h.cz;
    q->w = h.cx * h.cy * h.cz + h.sx * h.sy * h.sz;
}

// qy qx qz.
void EulerZXY(KfQuaternionQXGL* q, const HalfAngles& h) {
    q->x = h.sx * h.cy * h.cz + h.cx * h.sy * h.sz;
    q->y = h.cx * h.sy * h.cz - h.sx * h.cy * h.sz;
    q->z = h.cx * h.cy * h.sz - h.sx * h.sy * h.cz;
    q->w = h.cx * h.cy * h.cz + h.sx * h.sy * h.sz;
}

// atan2 quantised to a binary angle, back in radians.
inline float QuantisedAtan2(float y, float x) { return KfBinaryAngleToRadian(KfArcTan2(y, x)); }

// The angles are read from a rotation matrix built from q. The decompose function must match the
// order in which the angles will be used again, since the same rotation has different angles in
// each order.
void ToRotation(KfRotationWIN* r, const KfQuaternionQXGL* q, void (*decompose)(KfVectorQXGL*, const KfMatrixQXGL*)) {
    KfMatrixQXGL m;
    KfQuaternionToMatrix(&m, q);
    KfVectorQXGL v;
    decompose(&v, &m);
    r->x = KfRadianToBinaryAngle(v.x);
    r->y = KfRadianToBinaryAngle(v.y);
    r->z = KfRadianToBinaryAngle(v.z);
    r->pad = 0;
}

void ToRadian(KfVectorQXGL* out, const KfQuaternionQXGL* q, void (*decompose)(KfVectorQXGL*, const KfMatrixQXGL*)) {
    KfMatrixQXGL m;
    KfQuaternionToMatrix(&m, q);
    KfVectorQXGL v;
    decompose(&v, &m);
    out->Set(&v);
}

}  // namespace

void KfCopyQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* src) { *dst = *src; }
void KfSetQuaternion(KfQuaternionQXGL* q, float x, float y, float z, float w) { *q = {x, y, z, w}; }
// The conjugate undoes a rotation only at unit length: (0, 0, 0, 2) times its conjugate has w = 4,
// not 1.
void KfConjugateQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* q) { *dst = {-q->x, -q->y, -q->z, q->w}; }
void KfInverseQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* q) { qxInvertQuaternion(Qx(dst), Qx(q)); }

void KfScaleQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* q, float s) {
    *dst = {q->x * s, q->y * s, q->z * s, q->w * s};
}
void KfAddQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* a, const KfQuaternionQXGL* b) {
    *dst = {a->x + b->x, a->y + b->y, a->z + b->z, a->w + b->w};
}
void KfSubQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* a, const KfQuaternionQXGL* b) {
    *dst = {a->x - b->x, a->y - b->y, a->z - b->z, a->w - b->w};
}

void KfMulQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* a, const KfQuaternionQXGL* b) {
    // The operands go to QX in reverse, as in KfMulMatrix4x3. Quaternion products do not commute,
    // so changing the order here would alter combined turns about different axes.
    qxMultiplyQuaternion(Qx(dst), Qx(b), Qx(a));
}

float KfInnerProductQuaternion(const KfQuaternionQXGL* a, const KfQuaternionQXGL* b) {
    // The products are summed in double and rounded once at the end, so little is lost when terms
    // nearly cancel.
    return static_cast<float>(static_cast<double>(a->x) * b->x + static_cast<double>(a->y) * b->y +
                              static_cast<double>(a->z) * b->z + static_cast<double>(a->w) * b->w);
}

float KfGetQuaternionLength(const KfQuaternionQXGL* q) {
    return KfSqrt(q->w * q->w + q->x * q->x + q->y * q->y + q->z * q->z);
}

void KfNormalizeQuaternion(KfQuaternionQXGL* dst, const KfQuaternionQXGL* q) { qxNormalizeQuaternion(Qx(dst), Qx(q)); }

void KfGetQuaternionLerp(KfQuaternionQXGL* dst, const KfQuaternionQXGL* a, const KfQuaternionQXGL* b, float t) {
    // The signs are blended as given, with no switch to the shorter way round. Since q and -q are
    // the same rotation, inputs with a negative inner product take the long path, and exact
    // opposites cancel to zero at t = 0.5. The local result lets dst be a or b.
    const KfQuaternionQXGL r = {a->x + (b->x - a->x) * t, a->y + (b->y - a->y) * t, a->z + (b->z - a->z) * t,
                                a->w + (b->w - a->w) * t};
    KfNormalizeQuaternion(dst, &r);
}

void KfGetQuaternionSlerp(KfQuaternionQXGL* dst, const KfQuaternionQXGL* a, const KfQuaternionQXGL* b, float t) {
    qxSlerpQuaternion(Qx(dst), Qx(a), Qx(b), t);
}

void KfCreateQuaternion(KfQuaternionQXGL* q, const KfVectorQXGL* axis, int angle) {
    float s, c;
    KfSinCos(&s, &c, angle >> 1);
    const float l = KfSqrt(axis->x * axis->x + axis->y * axis->y + axis->z * axis->z);
    // The negated comparison also catches a NaN length, which a plain test for zero would let
    // through.
    if (!(l > 0.0f)) {
        // No axis, no rotation (rather than a quaternion of NaNs).
        *q = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    // Dividing by the length lets the axis have any nonzero size. Axis (0, 2, 0) with angle 16384
    // gives s of about 0.7071 and k of about 0.3536, so y comes out as 0.7071.
    const float k = s / l;
    *q = {axis->x * k, axis->y * k, axis->z * k, c};
}

void KfMatrixToQuaternion(KfQuaternionQXGL* q, const KfMatrixQXGL* m) { qxMakeRotateMatrixQuaternion(Qx(q), Qx(m)); }
void KfQuaternionToMatrix(KfMatrixQXGL* m, const KfQuaternionQXGL* q) { qxMakeQuaternionMatrix(Qx(m), Qx(q)); }

void KfRotateMatrixByQuaternion(KfMatrixQXGL* dst, const KfMatrixQXGL* src, const KfQuaternionQXGL* q) {
    KfQuaternionQXGL n;
    // A normalised copy is used, so q may have any nonzero length and is not modified.
    KfNormalizeQuaternion(&n, q);
    qxQuaternionMatrix(Qx(dst), Qx(src), Qx(&n));
}

void KfQuaternionRotateVector(KfVectorQXGL* dst, const KfQuaternionQXGL* q, const KfVectorQXGL* v) {
    KfMatrixQXGL m;
    KfQuaternionToMatrix(&m, q);
    // The vector is treated as a direction, and dst gets w = 1 whatever v->w was.
    KfCalcVector(dst, &m, v);
}

void KfQuaternionRotationArc(KfQuaternionQXGL* q, const KfVectorQXGL* a, const KfVectorQXGL* b) {
    KfVectorQXGL c = {};
    KfOuterProduct(&c, a, b);
    // For unit a and b, which this needs, s is twice the cosine of half the angle between them.
    // The cross product has the length of the full sine, so dividing by s leaves the axis times
    // the half sine. For perpendicular vectors s is about 1.4142, giving an axis part of length
    // 0.7071 and w = 0.7071.
    const float s = KfSqrt((KfInnerProduct(a, b) + 1.0f) * 2.0f);
    if (!(s > kOppositeLimit)) {
        // Opposite (or, by rounding, beyond): any perpendicular axis serves; take a's cross
        // product with the coordinate axis it leans on least.
        const float ax = KfAbs(a->x), ay = KfAbs(a->y), az = KfAbs(a->z);
        // The smallest component of a unit vector is at most about 0.577, so the cross product is
        // at least about 0.816 long and can be normalised. For a = (0, 0, 1) the X axis is picked.
        const KfVectorQXGL e = ax <= ay && ax <= az ? KfVectorQXGL{1, 0, 0, 0}
                               : ay <= az           ? KfVectorQXGL{0, 1, 0, 0}
                                                    : KfVectorQXGL{0, 0, 1, 0};
        KfOuterProduct(&c, a, &e);
        KfNormalizeVector(&c, nullptr);
        *q = {c.x, c.y, c.z, 0.0f};
        return;
    }
    *q = {c.x / s, c.y / s, c.z / s, s * 0.5f};
}

void KfRotationToQuaternionXYZ(KfQuaternionQXGL* q, const KfRotationWIN* r) { EulerXYZ(q, Halves(r->x, r->y, r->z)); }
void KfRotationToQuaternionZXY(KfQuaternionQXGL* q, const KfRotationWIN* r) { EulerZXY(q, Halves(r->x, r->y, r->z)); }
void KfAngleToQuaternionXYZ(KfQuaternionQXGL* q, int ax, int ay, int az) { EulerXYZ(q, Halves(ax, ay, az)); }
void KfAngleToQuaternionZXY(KfQuaternionQXGL* q, int ax, int ay, int az) { EulerZXY(q, Halves(ax, ay, az)); }
void KfRadianToQuaternionXYZ(KfQuaternionQXGL* q, const KfVectorQXGL* r) { EulerXYZ(q, RadianHalves(r)); }
void KfRadianToQuaternionZXY(KfQuaternionQXGL* q, const KfVectorQXGL* r) { EulerZXY(q, RadianHalves(r)); }

// Each inverse passes the decomposer of its own order, so it pairs with the builder of the same
// suffix.
void KfQuaternionToRotationXYZ(KfRotationWIN* r, const KfQuaternionQXGL* q) { ToRotation(r, q, KfMatrix2XYZEuler); }
void KfQuaternionToRotationZXY(KfRotationWIN* r, const KfQuaternionQXGL* q) { ToRotation(r, q, KfMatrix2ZXYEuler); }
void KfQuaternionToRadianXYZ(KfVectorQXGL* v, const KfQuaternionQXGL* q) { ToRadian(v, q, KfMatrix2XYZEuler); }
void KfQuaternionToRadianZXY(KfVectorQXGL* v, const KfQuaternionQXGL* q) { ToRadian(v, q, KfMatrix2ZXYEuler); }

void KfMatrix2Euler(KfVectorQXGL* v, const KfMatrixQXGL* mat, const KfMatrix2EulerFlg* f) {
    const float* m = mat->m;
    const int i = f->i, j = f->j, k = f->k;
    // Index j + 4 * i is row j of column i, and 5 * i is a diagonal element. For XYZ, d and e are
    // elements 1 and 0.
    const float d = m[j + 4 * i], e = m[5 * i];
    // c is the size of the cosine of the middle angle. It is never negative, so the second angle
    // stays within a quarter turn either way.
    const float c = KfSqrt(e * e + d * d);
    const float second = QuantisedAtan2(-m[k + 4 * i], c);
    if (c > kGimbalLimit) {
        // The slots follow the order i, j, k, not x, y, z. For a quarter turn about Z in XYZ
        // order, d = 1 and e = 0, so the third slot is about 1.5708 and the others are 0.
        v->Set(QuantisedAtan2(m[k + 4 * j], m[5 * k]), second, QuantisedAtan2(d, e));
    } else {
        // Gimbal lock: the third angle is folded into the first.
        v->Set(QuantisedAtan2(-m[j + 4 * k], m[5 * j]), second, 0.0f);
    }
}

void KfMatrix2XYZEuler(KfVectorQXGL* v, const KfMatrixQXGL* m) { KfMatrix2Euler(v, m, &kOrderXYZ); }

void KfMatrix2ZXYEuler(KfVectorQXGL* v, const KfMatrixQXGL* m) {
    KfVectorQXGL zxy;
    KfMatrix2Euler(&zxy, m, &kOrderZXY);
    // The slots arrive as Z, X, Y and are put back under their own axes, so v->x is the X angle in
    // both orders.
    v->Set(zxy.y, zxy.z, zxy.x);
}
