// Camera-facing fixes by the shortest rotation between the model's axis and the direction to
// the eye, and the vector helpers.
#include "renderer/qb_math.h"

#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/kf_vorn/kf_vector.h"
#include "renderer/qb_notify.h"

namespace {

constexpr int kHalfTurn = 0x8000;
// Below this the axis and the direction are opposite and the arc has no axis.
constexpr float kOppositeLimit = 0.01f;

enum class Axis { X, Y, Z };

void Fix(KfMatrixQXGL* out, const KfMatrixQXGL* in, Axis axis) {
    KfVectorQXGL t;
    KfGetMatrixTranslation(&t, in);
    KfMatrixQXGL rotation = *in;
    KfUnitMatrixTranslation(&rotation);
    const KfVectorQXGL modelAxis = axis == Axis::X ? KfVectorQXGL{1, 0, 0, 0}
                                   : axis == Axis::Y ? KfVectorQXGL{0, 1, 0, 0}
                                                     : KfVectorQXGL{0, 0, -1, 0};
    KfVectorQXGL a;
    KfCalcVector(&a, &rotation, &modelAxis);
    KfNormalizeVector(&a, &a);
    KfVectorQXGL b = t;
    if (axis == Axis::X) b.y = 0.0f;
    if (axis == Axis::Y) b.x = 0.0f;
    KfNormalizeVector(&b, &b);
    // A quarter turn of the direction, about Y for the X fix and about X for the Y fix.
    if (axis == Axis::X) b = KfVectorQXGL{b.z, b.y, -b.x, 0};
    if (axis == Axis::Y) b = KfVectorQXGL{b.x, b.z, -b.y, 0};

    const float s = std::sqrt((KfInnerProduct(&a, &b) + 1.0f) * 2.0f);
    if (s < kOppositeLimit) {
        if (axis == Axis::X) KfRotateMatrixY(out, in, kHalfTurn);
        if (axis == Axis::Y) KfRotateMatrixZ(out, in, kHalfTurn);
        if (axis == Axis::Z) KfRotateMatrixX(out, in, kHalfTurn);
        return;
    }
    KfVectorQXGL c;
    KfOuterProduct(&c, &a, &b);
    const KfQuaternionQXGL q = {c.x / s, c.y / s, c.z / s, s * 0.5f};
    KfMatrixQXGL r;
    KfQuaternionToMatrix(&r, &q);
    // The turn about the model's own place: rotation R times the model's, translation kept.
    KfMulMatrix4x3(out, &rotation, &r);
    KfSetMatrixTranslation(out, &t);
}

}  // namespace

void QbMatrixFixCameraAxisX(KfMatrixQXGL* out, const KfMatrixQXGL* in) { Fix(out, in, Axis::X); }
void QbMatrixFixCameraAxisY(KfMatrixQXGL* out, const KfMatrixQXGL* in) { Fix(out, in, Axis::Y); }
void QbMatrixFixCameraAxisZ(KfMatrixQXGL* out, const KfMatrixQXGL* in) { Fix(out, in, Axis::Z); }

void QbVectorToRotation(KfRotationWIN* out, float x, float y, float z) {
    out->y = KfArcTan2(x, z);
    out->x = -KfArcTan2(y, std::sqrt(x * x + z * z));
    out->z = 0;
}

void QbVectorToRotation(KfRotationWIN* out, const KfVectorQXGL* v) { QbVectorToRotation(out, v->x, v->y, v->z); }

void QbVectorToRotation(KfRotationWIN* out, const KfVectorQXGL* from, const KfVectorQXGL* to) {
    QbVectorToRotation(out, to->x - from->x, to->y - from->y, to->z - from->z);
}

void _QbPointToVector(KfVectorQXGL* out, const KfVectorQXGL* a, const KfVectorQXGL* b) { KfSubVector(out, a, b); }

float _QbVectorToLength(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }
float _QbVectorToLength(const KfVectorQXGL* v) { return _QbVectorToLength(v->x, v->y, v->z); }
float _QbVectorToLength(const KfVectorQXGL* a, const KfVectorQXGL* b) {
    return _QbVectorToLength(b->x - a->x, b->y - a->y, b->z - a->z);
}

void _QbVectorCalcPoint2Length(KfVectorQXGL* out, const KfVectorQXGL* from, const KfVectorQXGL* to, float length) {
    KfVectorQXGL d = {to->x - from->x, to->y - from->y, to->z - from->z, 0};
    KfNormalizeVector(&d, &d);
    out->x = from->x + d.x * length;
    out->y = from->y + d.y * length;
    out->z = from->z + d.z * length;
}

void QbMatrixCreateDecal(KfMatrixQXGL*, const KfVectorQXGL*, const KfVectorQXGL*) { QbNotify(3, 119); }
