// Key sizes of node-motion tracks, following the dispatch of the track evaluators: the first
// of rotation, translation, scale, user data and hide that a track drives picks its layout.
#include "qxlib/Node/qxmotion.h"

namespace {

int FloatKeySize(uint32_t kind) {
    switch (kind) {
        case kQxInterpLinear:
        case kQxInterpConstant: return sizeof(QXS_KEY_F1);
        case kQxInterpBezier: return sizeof(QXS_KEY_F1_BEZIER);
        case kQxInterpSISpline: return sizeof(QXS_KEY_F1_SISPLINE);
        default: return 0;
    }
}

int VectorKeySize(uint32_t bits, uint32_t axes, uint32_t axisX, uint32_t kind) {
    if (bits == axes) return (kind == kQxInterpLinear || kind == kQxInterpConstant) ? sizeof(QXS_KEY_F3) : 0;
    for (int axis = 0; axis < 3; ++axis)
        if (bits == axisX << axis) return FloatKeySize(kind);
    return 0;
}

int RotationKeySize(uint32_t flags, uint32_t kind) {
    const bool blend = kind == kQxInterpLerp || kind == kQxInterpSlerp || kind == kQxInterpSquad;
    if (flags & kQxTrackQuaternion) return (blend || kind == kQxInterpConstant) ? sizeof(QXS_KEY_QUAT_4) : 0;
    const bool sixteen = (flags & kQxTrackValueMask) == kQxTrackValue16;
    const uint32_t bits = flags & kQxTrackRotate;
    if (bits == kQxTrackRotate) {
        if (kind == kQxInterpLinear || kind == kQxInterpConstant || blend)
            return sixteen ? sizeof(QXS_KEY_A16_3) : sizeof(QXS_KEY_A32_3);
        return 0;
    }
    bool single = false;
    for (int axis = 0; axis < 3; ++axis) single = single || bits == (kQxTrackRotateX << axis);
    if (!single) return 0;
    if (sixteen) {
        if (kind == kQxInterpLinear || kind == kQxInterpConstant) return sizeof(QXS_KEY_A16_1);
        return kind == kQxInterpSISpline ? sizeof(QXS_KEY_A16_1_SISPLINE) : 0;
    }
    switch (kind) {
        case kQxInterpLinear:
        case kQxInterpConstant: return sizeof(QXS_KEY_A32_1);
        case kQxInterpBezier: return sizeof(QXS_KEY_A32_1_BEZIER);
        case kQxInterpSISpline: return sizeof(QXS_KEY_A32_1_SISPLINE);
        default: return 0;
    }
}

int DispatchedKeySize(const QXS_SUBMOTION* sub) {
    const uint32_t flags = sub->flags;
    const uint32_t kind = sub->interp & kQxInterpKindMask;
    if (flags & kQxTrackRotation) return RotationKeySize(flags, kind);
    if (flags & kQxTrackTranslate) return VectorKeySize(flags & kQxTrackTranslate, kQxTrackTranslate, kQxTrackTranslateX, kind);
    if (flags & kQxTrackScale) return VectorKeySize(flags & kQxTrackScale, kQxTrackScale, kQxTrackScaleX, kind);
    if (flags & kQxTrackUserU1) {
        const bool read = kind == kQxInterpLinear || kind == kQxInterpConstant || kind == kQxInterpTrigger;
        return read ? sizeof(QXS_KEY_U1) : 0;
    }
    if (flags & kQxTrackUserF1) return FloatKeySize(kind);
    if (flags & kQxTrackHide) return kind == kQxInterpConstant ? sizeof(QXS_KEY_S32_1) : 0;
    return 0;
}

}  // namespace

// The hide pass reads every track with the hide bit as S32 keys, whatever else it drives.
int qxGetNodeSubMotionKeySize(const QXS_SUBMOTION* sub) {
    int size = DispatchedKeySize(sub);
    if ((sub->flags & kQxTrackHide) && (sub->interp & kQxInterpKindMask) == kQxInterpConstant &&
        size < static_cast<int>(sizeof(QXS_KEY_S32_1)))
        size = sizeof(QXS_KEY_S32_1);
    return size;
}
