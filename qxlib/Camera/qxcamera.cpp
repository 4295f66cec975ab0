// Camera view and projection matrices, and the conversion of any kind into an up-vector camera.
#include "qxlib/Camera/qxcamera.h"

#include <cmath>
#include <cstring>

#include "qxlib/internal/qxtrunc.h"

namespace {

// The view of a target camera: z from the target to the eye (the camera looks along -z),
// x as given, y = z x x.
void qxsTargetView(QXS_MATRIX* view, const QXS_CAMERA_HEAD& head, const QXS_VECTOR& x, const QXS_VECTOR& z) {
    QXS_VECTOR y;
    // With z and x of unit length and at right angles, y comes out unit length too, so no
    // normalising is needed. Eye at (0, 0, 5) looking at the origin: z = (0, 0, 1), x = (1, 0, 0),
    // y = (0, 1, 0).
    qxCrossProductVector(&y, &z, &x);
    qxMakeVectorCameraViewMatrix(view, &head.position, &x, &y, &z);
}

QXS_VECTOR qxsEyeAxis(const QXS_CAMERA_HEAD& head, const QXS_VECTOR& target) {
    QXS_VECTOR z;
    qxSubtractVector(&z, &head.position, &target);
    qxNormalizeVector(&z, &z);
    return z;
}

// x = normalise(up x z); a view along the up direction gives a zero axis.
QXS_VECTOR qxsSideAxis(const QXS_VECTOR& up, const QXS_VECTOR& z) {
    QXS_VECTOR x;
    qxCrossProductVector(&x, &up, &z);
    qxNormalizeVector(&x, &x);
    return x;
}

// Wraps instead of using unary minus, which is undefined behaviour in C++ for the most negative
// int32_t.
inline int32_t qxsNegate(int32_t a) {
    return qxsWrapSub32(0, a);
}

}  // namespace

namespace {
bool qxsFinite(const QXS_VECTOR& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

int qxValidateCameraPointer(const QXS_CAMERAPTR* camera) {
    if (!camera) return 0;
    // Every kind of record starts with the same head, so it can be read before the type is known.
    // Only its fields are tested after the switch.
    const QXS_CAMERA_HEAD* h = static_cast<const QXS_CAMERA_HEAD*>(camera->camera.get());
    if (!h) return 0;
    switch (camera->type) {
        case kQxCameraTargetRoll:
            if (!qxsFinite(static_cast<const QXS_CAMERA_TARGETROLL*>(camera->camera.get())->target)) return 0;
            break;
        case kQxCameraTargetUpVector:
        case kQxCameraTargetUpTarget: {
            // Both keep a point at 32 and a vector or point at 44.
            const QXS_CAMERA_UPVECTOR* c = static_cast<const QXS_CAMERA_UPVECTOR*>(camera->camera.get());
            if (!qxsFinite(c->target) || !qxsFinite(c->up)) return 0;
            break;
        }
        // Order and angles need no test: any integer is a usable angle, and an unknown order gives
        // a matrix without rotation.
        case kQxCameraRotation:
            break;
        default:
            return 0;
    }
    // The half angle's tangent must be finite and non-zero.
    if (h->fieldOfView < 2 || h->fieldOfView >= 0x8000) return 0;
    if (!(std::isfinite(h->aspect) && h->aspect > 0.0f)) return 0;
    // Only equality is refused, since it leaves no depth range; a near value greater than far
    // passes.
    if (!std::isfinite(h->nearZ) || !std::isfinite(h->farZ) || h->nearZ == h->farZ) return 0;
    return qxsFinite(h->position) ? 1 : 0;
}

// Writes the axes as the rows of a matrix stored column by column, with the translation in
// elements 12 to 14. This is the inverse of the camera's placement only if the axes are
// orthonormal; nothing here normalises them.
void qxMakeVectorCameraViewMatrix(QXS_MATRIX* view, const QXS_VECTOR* position, const QXS_VECTOR* xAxis,
                                  const QXS_VECTOR* yAxis, const QXS_VECTOR* zAxis) {
    float* e = view->m;
    const QXS_VECTOR* axes[3] = {xAxis, yAxis, zAxis};
    for (int row = 0; row < 3; ++row) {
        e[row] = axes[row]->x;
        e[4 + row] = axes[row]->y;
        e[8 + row] = axes[row]->z;
        // The eye itself must land on the view origin. Eye (0, 0, 5) with z axis (0, 0, 1) gives
        // e[14] = -5, so the world origin lies at z = -5, in front of the camera.
        e[12 + row] = -qxDotProductVector(axes[row], position);
    }
    e[3] = 0.0f;
    e[7] = 0.0f;
    e[11] = 0.0f;
    e[15] = 1.0f;
}

void qxMakeTargetRollCameraViewMatrix(QXS_MATRIX* view, const QXS_CAMERA_TARGETROLL* camera) {
    const QXS_VECTOR z = qxsEyeAxis(camera->head, camera->target);
    // This is (0, 1, 0) x z written out, so world y serves as the up direction. A view straight up
    // or down makes it zero.
    QXS_VECTOR x = {z.z, 0.0f, -z.x};  // horizontal
    qxNormalizeVector(&x, &x);
    qxsTargetView(view, camera->head, x, z);
    QXS_MATRIX roll;
    // The angle is negated because turning the camera one way turns the scene the other way in its
    // view.
    qxMakeRotateZMatrix(&roll, qxsNegate(camera->roll));
    // Roll is about the camera's own z axis, so it is applied on top of the finished view. The
    // result overwrites the second operand.
    qxMultiplyMatrix(view, &roll, view);
}

void qxMakeTargetUpVectorCameraViewMatrix(QXS_MATRIX* view, const QXS_CAMERA_UPVECTOR* camera) {
    // The up vector needs neither unit length nor a right angle to the view: the side axis is
    // normalised and the real y axis is rebuilt from z and x.
    const QXS_VECTOR z = qxsEyeAxis(camera->head, camera->target);
    qxsTargetView(view, camera->head, qxsSideAxis(camera->up, z), z);
}

void qxMakeTargetUpTargetCameraViewMatrix(QXS_MATRIX* view, const QXS_CAMERA_UPTARGET* camera) {
    const QXS_VECTOR z = qxsEyeAxis(camera->head, camera->target);
    QXS_VECTOR up;
    // Up runs from the eye, not from the target, towards the up target. Its length drops out when
    // the side axis is normalised.
    qxSubtractVector(&up, &camera->upTarget, &camera->head.position);
    qxsTargetView(view, camera->head, qxsSideAxis(up, z), z);
}

void qxMakeRotationCameraViewMatrix(QXS_MATRIX* view, const QXS_CAMERA_ROTATION* camera) {
    // The inverse of the camera's world transform T(position) * R in the order's sense.
    const int32_t ax = qxsNegate(camera->angle[0]);
    // Inverting a rotation negates its angles as well as reversing the order of its factors.
    const int32_t ay = qxsNegate(camera->angle[1]);
    const int32_t az = qxsNegate(camera->angle[2]);
    switch (camera->order) {
        case kQxCameraOrderXYZ:
            qxMakeRotateXMatrix(view, ax);
            qxRotateYMatrix(view, view, ay);
            qxRotateZMatrix(view, view, az);
            break;
        case kQxCameraOrderXZY:
            qxMakeRotateXMatrix(view, ax);
            qxRotateZMatrix(view, view, az);
            qxRotateYMatrix(view, view, ay);
            break;
        case kQxCameraOrderZXY:
            qxMakeRotateZMatrix(view, az);
            qxRotateXMatrix(view, view, ax);
            qxRotateYMatrix(view, view, ay);
            break;
        default:
            qxMakeUnitMatrix(view);  // an unknown order turns nothing
            break;
    }
    const QXS_VECTOR& p = camera->head.position;
    // The translation comes after the rotations in the product because the inverse of T * R is the
    // inverse of R times T(-position). With all angles zero, position (1, 2, 3) gives the
    // translation (-1, -2, -3).
    qxTranslateMatrix(view, view, -p.x, -p.y, -p.z);
}

void qxMakeCameraPointerViewMatrix(QXS_MATRIX* view, const QXS_CAMERAPTR* camera) {
    const void* rec = camera->camera.get();
    switch (camera->type) {
        case kQxCameraTargetRoll:
            qxMakeTargetRollCameraViewMatrix(view, static_cast<const QXS_CAMERA_TARGETROLL*>(rec));
            break;
        case kQxCameraTargetUpVector:
            qxMakeTargetUpVectorCameraViewMatrix(view, static_cast<const QXS_CAMERA_UPVECTOR*>(rec));
            break;
        case kQxCameraTargetUpTarget:
            qxMakeTargetUpTargetCameraViewMatrix(view, static_cast<const QXS_CAMERA_UPTARGET*>(rec));
            break;
        case kQxCameraRotation:
            qxMakeRotationCameraViewMatrix(view, static_cast<const QXS_CAMERA_ROTATION*>(rec));
            break;
        // The matrix keeps its earlier contents, so a caller must fill it first or know that the
        // type is valid.
        default:
            break;
    }
}

int qxEstimateCameraBufferSize(uint32_t type) {
    // 48 is the head's 32 bytes plus a target and a roll, or plus an order and three angles; 56 is
    // the head plus two vectors. An unknown type also gets 56, and qxCalcCameraMotion copies that
    // many bytes from the source record.
    return (type == kQxCameraTargetRoll || type == kQxCameraRotation) ? 48 : 56;
}

void qxMakeCameraPointerPerspectiveMatrix(QXS_MATRIX* projection, const QXS_CAMERAPTR* camera) {
    switch (camera->type) {
        case kQxCameraTargetRoll:
        case kQxCameraTargetUpVector:
        case kQxCameraTargetUpTarget:
        case kQxCameraRotation: {
            const QXS_CAMERA_HEAD* h = static_cast<const QXS_CAMERA_HEAD*>(camera->camera.get());
            qxMakePerspectiveMatrix(projection, h->fieldOfView, h->aspect, h->nearZ, h->farZ);
            break;
        }
        default:
            qxMakeUnitMatrix(projection);  // no record to take a projection from
            break;
    }
}

void qxConvertCameraPointerUpVectorCamera(QXS_CAMERA_UPVECTOR* out, const QXS_CAMERAPTR* camera) {
    const void* rec = camera->camera.get();
    // out may be the source record itself if it has room for 56 bytes: each case below finishes
    // reading the fields it replaces before it writes over them.
    std::memmove(&out->head, rec, sizeof out->head);
    switch (camera->type) {
        case kQxCameraTargetRoll: {
            const QXS_CAMERA_TARGETROLL* c = static_cast<const QXS_CAMERA_TARGETROLL*>(rec);
            QXS_MATRIX view;
            qxMakeTargetRollCameraViewMatrix(&view, c);
            out->target = c->target;
            // The second row of the view is the camera's y axis in world space. Roll is already in
            // it, which is how the roll survives in a record that has no roll field.
            const QXS_VECTOR up = {view.m[1], view.m[5], view.m[9]};
            qxNormalizeVector(&out->up, &up);
            break;
        }
        case kQxCameraTargetUpVector: {
            const QXS_CAMERA_UPVECTOR* c = static_cast<const QXS_CAMERA_UPVECTOR*>(rec);
            out->target = c->target;
            // Copied as it is, so unlike in the other kinds its length need not be 1.
            out->up = c->up;
            break;
        }
        case kQxCameraTargetUpTarget: {
            const QXS_CAMERA_UPTARGET* c = static_cast<const QXS_CAMERA_UPTARGET*>(rec);
            QXS_VECTOR up;
            qxSubtractVector(&up, &c->upTarget, &c->head.position);
            out->target = c->target;
            // Only the direction to the up target is kept. Eye at the origin and up target (0, 10,
            // 0) give up = (0, 1, 0).
            qxNormalizeVector(&out->up, &up);
            break;
        }
        case kQxCameraRotation: {
            QXS_MATRIX view, world;
            qxMakeRotationCameraViewMatrix(&view, static_cast<const QXS_CAMERA_ROTATION*>(rec));
            // A rotation camera stores no target or up vector, so both are taken from its world
            // transform, the inverse of the view.
            qxInvertOrthoMatrix(&world, &view);
            const QXS_VECTOR yAxis = {0.0f, 1.0f, 0.0f};
            const QXS_VECTOR ahead = {0.0f, 0.0f, -1.0f};  // one unit in front of the camera
            qxTransformNormalVector(&out->up, &world, &yAxis);
            // Up is a direction and must not pick up the translation, while the target is a point
            // and must. Zero angles at (1, 2, 3) give up (0, 1, 0) and target (1, 2, 2).
            qxTransformVector(&out->target, &world, &ahead);
            break;
        }
        // For an unknown type only the head has been written; target and up keep what they held.
        default:
            break;
    }
}
