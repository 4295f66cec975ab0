// A camera motion evaluated at a frame into a copy of a camera: position and rotation as node
// tracks, the kind's target, up vector or up target, field of view, roll, near, far, aspect.
#include <cstring>

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Math/Interpolate/qxinterpolate.h"
#include "qxlib/Node/qxmotion.h"

namespace {

// Working values of any kind while the tracks are evaluated.
struct QxsCameraValues {
    QXS_VECTOR position;
    int32_t fieldOfView;
    float aspect, nearZ, farZ;
    QXS_VECTOR target;
    int32_t roll;
    QXS_VECTOR up;  // up vector or up target
    int32_t order;
    int32_t angle[3];
};

// What a track drives: the first group of its flags in this order. The evaluator and the
// key size both dispatch on it.
enum class QxsCameraField { kNone, kPosition, kRotation, kTarget, kFieldOfView, kRoll, kUp, kNear, kFar, kAspect };

QxsCameraField qxsCameraField(uint32_t fl) {
    if (fl & kQxCamTrackPosition) return QxsCameraField::kPosition;
    if (fl & kQxCamTrackRotation) return QxsCameraField::kRotation;
    if (fl & kQxCamTrackTarget) return QxsCameraField::kTarget;
    if (fl & kQxCamTrackFieldOfView) return QxsCameraField::kFieldOfView;
    if (fl & kQxCamTrackRoll) return QxsCameraField::kRoll;
    if (fl & (kQxCamTrackUpTarget | kQxCamTrackUpVector)) return QxsCameraField::kUp;
    if (fl & kQxCamTrackNear) return QxsCameraField::kNear;
    if (fl & kQxCamTrackFar) return QxsCameraField::kFar;
    if (fl & kQxCamTrackAspect) return QxsCameraField::kAspect;
    return QxsCameraField::kNone;
}

// One F1 track into one float: linear, constant, Bezier or SI spline.
int qxsScalarTrack(const QXS_SUBMOTION* sub, float* value, float frame) {
    return qxInterpolateFloatKind(sub->interp, sub->keys.get(), sub->keyCount, frame, value);
}

// The three bits of the track's vector group, from its lowest bit.
uint32_t qxsGroupBits(uint32_t flags) {
    if (flags & kQxCamTrackTarget) return (flags & kQxCamTrackTarget) >> 18;
    if (flags & kQxCamTrackUpTarget) return (flags & kQxCamTrackUpTarget) >> 22;
    return (flags & kQxCamTrackUpVector) >> 25;
}

// What a vector track drives: 3 for all three components as F3 keys, 0 to 2 for one of them
// as F1 keys, -1 for any other combination.
int qxsVectorChannel(uint32_t flags) {
    switch (qxsGroupBits(flags)) {
        case 7: return 3;
        case 1: return 0;
        case 2: return 1;
        case 4: return 2;
        default: return -1;
    }
}

// The width of an angle track's keys: 32, 16, or 0 for neither.
int qxsAngleBits(uint32_t flags) {
    if (flags & kQxCamTrackAngle32) return 32;
    return (flags & kQxCamTrackAngle16) ? 16 : 0;
}

}  // namespace

int qxCalcMotionCameraXYZ(const QXS_SUBMOTION* sub, QXS_VECTOR* value, float frame) {
    const int channel = qxsVectorChannel(sub->flags);
    if (channel == 3) {
        float v[3];
        if (!qxInterpolateFloat3Kind(sub->interp, sub->keys.get(), sub->keyCount, frame, v)) return 0;
        *value = {v[0], v[1], v[2]};
        return 1;
    }
    float* component = channel == 0 ? &value->x : channel == 1 ? &value->y : channel == 2 ? &value->z : nullptr;
    return component ? qxsScalarTrack(sub, component, frame) : 0;
}

int qxCalcMotionCameraAngle(const QXS_SUBMOTION* sub, int32_t* value, float frame) {
    switch (qxsAngleBits(sub->flags)) {
        case 32: return qxInterpolateAngle32Kind(sub->interp, sub->keys.get(), sub->keyCount, frame, value);
        case 16: {
            int16_t a;
            // No other 16-bit kinds: the angle keeps its value.
            if (!qxInterpolateAngle16Kind(sub->interp, sub->keys.get(), sub->keyCount, frame, &a)) return 0;
            *value = a;  // sign-extended
            return 1;
        }
        default: return 0;
    }
}

int qxCalcMotionCameraScalar(const QXS_SUBMOTION* sub, float* value, float frame) {
    return qxsScalarTrack(sub, value, frame);
}

int qxGetMotionCameraXYZKeySize(const QXS_SUBMOTION* sub) {
    const int channel = qxsVectorChannel(sub->flags);
    if (channel == 3) return qxFloat3KindKeySize(sub->interp);
    return channel >= 0 ? qxFloatKindKeySize(sub->interp) : 0;
}

int qxGetMotionCameraAngleKeySize(const QXS_SUBMOTION* sub) {
    switch (qxsAngleBits(sub->flags)) {
        case 32: return qxAngle32KindKeySize(sub->interp);
        case 16: return qxAngle16KindKeySize(sub->interp);
        default: return 0;
    }
}

int qxGetCameraSubMotionKeySize(const QXS_SUBMOTION* sub) {
    switch (qxsCameraField(sub->flags)) {
        case QxsCameraField::kPosition: return qxGetMotionTranslateKeySize(sub);
        case QxsCameraField::kRotation: return qxGetMotionRotateKeySize(sub);
        case QxsCameraField::kTarget:
        case QxsCameraField::kUp: return qxGetMotionCameraXYZKeySize(sub);
        case QxsCameraField::kFieldOfView:
        case QxsCameraField::kRoll: return qxGetMotionCameraAngleKeySize(sub);
        case QxsCameraField::kNear:
        case QxsCameraField::kFar:
        case QxsCameraField::kAspect: return qxFloatKindKeySize(sub->interp);
        case QxsCameraField::kNone: break;
    }
    return 0;
}

void qxCalcCameraMotionCore(QXS_CAMERAPTR* out, const QXS_CAMERAPTR* camera, const QXS_MOTION* motion,
                            float mappedFrame) {
    const uint32_t type = camera->type;
    const uint8_t* in = static_cast<const uint8_t*>(camera->camera.get());
    const QXS_CAMERA_HEAD* head = reinterpret_cast<const QXS_CAMERA_HEAD*>(in);
    QxsCameraValues v = {};
    v.position = head->position;
    v.fieldOfView = head->fieldOfView;
    v.aspect = head->aspect;
    v.nearZ = head->nearZ;
    v.farZ = head->farZ;
    switch (type) {
        case kQxCameraTargetRoll: {
            const QXS_CAMERA_TARGETROLL* c = reinterpret_cast<const QXS_CAMERA_TARGETROLL*>(in);
            v.target = c->target;
            v.roll = c->roll;
            break;
        }
        case kQxCameraTargetUpVector:
        case kQxCameraTargetUpTarget: {
            // Both keep the target at 32 and the up vector or up target at 44.
            const QXS_CAMERA_UPVECTOR* c = reinterpret_cast<const QXS_CAMERA_UPVECTOR*>(in);
            v.target = c->target;
            v.up = c->up;
            break;
        }
        case kQxCameraRotation: {
            const QXS_CAMERA_ROTATION* c = reinterpret_cast<const QXS_CAMERA_ROTATION*>(in);
            v.order = c->order;
            std::memcpy(v.angle, c->angle, sizeof v.angle);
            break;
        }
        default:
            break;
    }
    // Quaternion results of rotation tracks are ignored, so the order only has to be valid.
    const int order = v.order == kQxCameraOrderXZY ? kQxRotOrderXZY : v.order == kQxCameraOrderZXY ? kQxRotOrderZXY : 0;

    const QXS_SUBMOTION* subs = motion->subMotions.get();
    for (int i = 0; i < motion->subMotionCount; ++i) {
        const QXS_SUBMOTION* sub = &subs[i];
        float f;
        if (!qxCalcSubMotionFrame(&f, sub, mappedFrame)) continue;
        switch (qxsCameraField(sub->flags)) {
            case QxsCameraField::kPosition: {
                float t[3] = {v.position.x, v.position.y, v.position.z};
                if (qxCalcMotionTranslate(sub, f, t)) v.position = {t[0], t[1], t[2]};
                break;
            }
            case QxsCameraField::kRotation: {
                QXS_QUATERNION q;
                qxCalcMotionRotate(sub, f, v.angle, &q, order);
                break;
            }
            case QxsCameraField::kTarget: qxCalcMotionCameraXYZ(sub, &v.target, f); break;
            case QxsCameraField::kFieldOfView: qxCalcMotionCameraAngle(sub, &v.fieldOfView, f); break;
            case QxsCameraField::kRoll: qxCalcMotionCameraAngle(sub, &v.roll, f); break;
            case QxsCameraField::kUp: qxCalcMotionCameraXYZ(sub, &v.up, f); break;
            case QxsCameraField::kNear: qxCalcMotionCameraScalar(sub, &v.nearZ, f); break;
            case QxsCameraField::kFar: qxCalcMotionCameraScalar(sub, &v.farZ, f); break;
            case QxsCameraField::kAspect: qxCalcMotionCameraScalar(sub, &v.aspect, f); break;
            case QxsCameraField::kNone: break;
        }
    }

    uint8_t* rec = static_cast<uint8_t*>(out->camera.get());
    QXS_CAMERA_HEAD* oh = reinterpret_cast<QXS_CAMERA_HEAD*>(rec);
    oh->position = v.position;
    oh->fieldOfView = v.fieldOfView;
    oh->nearZ = v.nearZ;
    oh->farZ = v.farZ;
    oh->aspect = v.aspect;
    switch (type) {
        case kQxCameraTargetRoll: {
            QXS_CAMERA_TARGETROLL* c = reinterpret_cast<QXS_CAMERA_TARGETROLL*>(rec);
            c->target = v.target;
            c->roll = v.roll;
            break;
        }
        case kQxCameraTargetUpVector:
        case kQxCameraTargetUpTarget: {
            QXS_CAMERA_UPVECTOR* c = reinterpret_cast<QXS_CAMERA_UPVECTOR*>(rec);
            c->target = v.target;
            c->up = v.up;
            break;
        }
        case kQxCameraRotation:
            std::memcpy(reinterpret_cast<QXS_CAMERA_ROTATION*>(rec)->angle, v.angle, sizeof v.angle);
            break;
        default:
            break;
    }
}

void qxCalcCameraMotion(QXS_CAMERAPTR* out, const QXS_CAMERAPTR* camera, const QXS_MOTION* motion, float frame) {
    out->type = camera->type;
    uint8_t* room = reinterpret_cast<uint8_t*>(out) + sizeof *out;
    out->camera = room;
    std::memmove(room, camera->camera.get(), static_cast<size_t>(qxEstimateCameraBufferSize(camera->type)));
    float mapped;
    if (!qxCalcMotionKindFrame(&mapped, motion, kQxMotionCamera, frame)) return;
    qxCalcCameraMotionCore(out, camera, motion, mapped);
}
