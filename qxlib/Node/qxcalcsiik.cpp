// The chain solvers: aim the root's x axis at the target, then bend a two-bone chain by the
// cosine theorem. Degenerate input (a target on the root's origin or on its z axis, bones or
// scales of zero) turns nothing instead of dividing by zero.
#include "qxlib/Node/qxsiik.h"

namespace {

// Target carried into m's space.
QXS_VECTOR qxsTargetInSpace(const QXS_MATRIX* m, const QXS_MATRIX* e) {
    QXS_MATRIX inv;
    qxInvertMatrix(&inv, m);  // a singular m gives a zero matrix and so the origin
    const QXS_VECTOR t = {e->m[12], e->m[13], e->m[14]};
    QXS_VECTOR p;
    qxTransformVector(&p, &inv, &t);
    return p;
}

// 1 / a, or 1 for a bone of zero x scale (its local matrix stays as it is).
inline float qxsInverseScale(float a) {
    return a != 0.0f ? 1.0f / a : 1.0f;
}

// Clamped cosine num / den with its sine; a side of zero length (den 0, a target on the root
// or a bone of no length) counts as an angle of 0.
void qxsCosine(float* sine, float* cosine, float num, float den) {
    if (den == 0.0f) {
        *cosine = 1.0f;
        *sine = 0.0f;
        return;
    }
    const float cs = num / den;
    if (cs > 1.0f) {
        *cosine = 1.0f;
        *sine = 0.0f;
    } else if (cs < -1.0f) {
        *cosine = -1.0f;
        *sine = 0.0f;
    } else {
        *cosine = cs;
        *sine = qxSqrt(1.0f - cs * cs);
    }
}

// e's 3x3 becomes r's, keeping the old one in k (a unit matrix otherwise) to apply after.
void qxsTakeRotation(QXS_MATRIX* k, QXS_MATRIX* e, const QXS_MATRIX* r) {
    qxMakeUnitMatrix(k);
    qxCopyMatrix33(k, e);
    qxCopyMatrix33(e, r);
}

}  // namespace

void qxAdjustMatrixXaxis(QXS_MATRIX* m, const QXS_VECTOR* p) {
    const float xy = p->x * p->x + p->y * p->y;
    const float r = qxSqrt(xy);
    if (r != 0.0f) qxRotateZMatrixSinCosFast(m, p->y / r, p->x / r);
    const float all = xy + p->z * p->z;
    if (all != 0.0f) {
        const float n = qxInvertSqrt(all);
        qxRotateYMatrixSinCosFast(m, -p->z * n, r * n);
    }
}

void qxCalcCosineTheorem(float* sine, float* cosine, float a, float b, float c) {
    qxsCosine(sine, cosine, a * a + b * b - c * c, 2.0f * a * b);
}

void qxCalcCosineTheorem2(float* sine1, float* cosine1, float* sine2, float* cosine2, float a, float b, float c) {
    qxsCosine(sine1, cosine1, a * a + b * b - c * c, 2.0f * a * b);
    qxsCosine(sine2, cosine2, a * a - b * b + c * c, 2.0f * a * c);
}

void qxCalc1BoneSIIK(QXS_MATRIX* m, QXS_MATRIX* local, QXS_MATRIX* e, float length) {
    const QXS_VECTOR p = qxsTargetInSpace(m, e);
    qxAdjustMatrixXaxis(m, &p);
    const float a = local->m[0];
    qxScaleMatrixFast(local, qxsInverseScale(a), 1.0f, 1.0f);
    qxMultiplyMatrix(m, m, local);

    QXS_MATRIX k;
    qxsTakeRotation(&k, e, m);
    const QXS_VECTOR tip = {a * length, 0.0f, 0.0f};
    QXS_VECTOR t;
    qxTransformVector(&t, m, &tip);
    qxCopyVectorMatrixTranslation(e, &t);
    qxMultiplyMatrix(e, e, &k);

    qxScaleMatrixFast(m, a, 1.0f, 1.0f);
    qxScaleMatrixFast(e, a, 1.0f, 1.0f);
}

void qxCalc2BoneSIIK(QXS_MATRIX* m, QXS_MATRIX* localR, QXS_MATRIX* mj, QXS_MATRIX* localJ, QXS_MATRIX* e,
                     float lengthR, float lengthJ, int bend) {
    const QXS_VECTOR p = qxsTargetInSpace(m, e);
    const float d = qxLengthVector(&p);
    qxAdjustMatrixXaxis(m, &p);

    const float aR = localR->m[0];
    const float aJ = localJ->m[0];
    qxScaleMatrixFast(localR, qxsInverseScale(aR), 1.0f, 1.0f);
    qxScaleMatrixFast(localJ, qxsInverseScale(aJ), 1.0f, 1.0f);
    const float s = aJ * aR;
    const float A = aR * lengthR;
    const float B = lengthJ * s;

    float sin1, cos1, sin2, cos2;
    qxCalcCosineTheorem2(&sin1, &cos1, &sin2, &cos2, A, d, B);

    qxMultiplyMatrix(m, m, localR);
    qxRotateZMatrixSinCosFast(m, bend ? sin1 : -sin1, cos1);
    // The joint folds back by the supplement of the angle between the bones.
    qxTranslateMatrix(mj, m, A, 0.0f, 0.0f);
    qxRotateZMatrixSinCosFast(mj, bend ? -sin2 : sin2, -cos2);
    localJ->m[12] = 0.0f;
    localJ->m[13] = 0.0f;
    localJ->m[14] = 0.0f;
    qxMultiplyMatrix(mj, mj, localJ);

    QXS_MATRIX k;
    qxsTakeRotation(&k, e, mj);
    if (d > A + B) {
        // Out of reach: the end of the straightened chain, on the line towards the target.
        QXS_VECTOR t;
        if (A != 0.0f) {
            const float f = A + B;
            t = {(f * mj->m[12] - B * m->m[12]) / A, (f * mj->m[13] - B * m->m[13]) / A,
                 (f * mj->m[14] - B * m->m[14]) / A};
        } else {
            QXS_VECTOR dir = {m->m[0], m->m[1], m->m[2]};
            const QXS_VECTOR joint = {mj->m[12], mj->m[13], mj->m[14]};
            qxNormalizeVector(&dir, &dir);
            qxScaleAddVector(&t, &joint, &dir, B);
        }
        qxCopyVectorMatrixTranslation(e, &t);
    }
    qxMultiplyMatrix(e, e, &k);

    qxScaleMatrixFast(m, aR, 1.0f, 1.0f);
    qxScaleMatrixFast(mj, s, 1.0f, 1.0f);
    qxScaleMatrixFast(e, s, 1.0f, 1.0f);
}
