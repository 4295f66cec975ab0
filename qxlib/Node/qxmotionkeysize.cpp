// Key sizes of node-motion tracks, following the dispatch of the track evaluators: the first
// of rotation, translation, scale, user data and hide that a track drives picks its layout.
// One-track families take their sizes from the same visits the evaluators call.
#include "qxlib/Node/qxmotion.h"

namespace {

// All three axes as one three-float track, or one axis as a one-float track.
int VectorKeySize(const QXS_SUBMOTION* sub, uint32_t axes, uint32_t axisX) {
    const uint32_t bits = sub->flags & axes;
    if (bits == axes) return qxFloat3KindKeySize(sub->interp);
    for (int axis = 0; axis < 3; ++axis)
        if (bits == axisX << axis) return qxFloatKindKeySize(sub->interp);
    return 0;
}

int DispatchedKeySize(const QXS_SUBMOTION* sub) {
    const uint32_t flags = sub->flags;
    if (flags & kQxTrackRotation) return qxGetMotionRotateKeySize(sub);
    if (flags & kQxTrackTranslate) return qxGetMotionTranslateKeySize(sub);
    if (flags & kQxTrackScale) return qxGetMotionScaleKeySize(sub);
    if (flags & kQxTrackUserU1) return qxU1KindKeySize(sub->interp);
    if (flags & kQxTrackUserF1) return qxFloatKindKeySize(sub->interp);
    if (flags & kQxTrackHide) return qxS32KindKeySize(sub->interp);
    return 0;
}

}  // namespace

int qxGetMotionTranslateKeySize(const QXS_SUBMOTION* sub) {
    return VectorKeySize(sub, kQxTrackTranslate, kQxTrackTranslateX);
}

int qxGetMotionScaleKeySize(const QXS_SUBMOTION* sub) { return VectorKeySize(sub, kQxTrackScale, kQxTrackScaleX); }

int qxGetMotionRotateKeySize(const QXS_SUBMOTION* sub) {
    const uint32_t flags = sub->flags;
    const uint32_t kind = sub->interp & kQxInterpKindMask;
    const bool blend = kind == kQxInterpLerp || kind == kQxInterpSlerp || kind == kQxInterpSquad;
    if (flags & kQxTrackQuaternion) return (blend || kind == kQxInterpConstant) ? sizeof(QXS_KEY_QUAT_4) : 0;
    const bool sixteen = (flags & kQxTrackValueMask) == kQxTrackValue16;
    const uint32_t bits = flags & kQxTrackRotate;
    if (bits == kQxTrackRotate) {
        if (kind == kQxInterpLinear || kind == kQxInterpConstant || blend)
            return sixteen ? sizeof(QXS_KEY_A16_3) : sizeof(QXS_KEY_A32_3);
        return 0;
    }
    for (int axis = 0; axis < 3; ++axis)
        if (bits == (kQxTrackRotateX << axis))
            return sixteen ? qxAngle16KindKeySize(sub->interp) : qxAngle32KindKeySize(sub->interp);
    return 0;
}

// The hide pass reads every track with the hide bit as S32 keys, whatever else it drives.
int qxGetNodeSubMotionKeySize(const QXS_SUBMOTION* sub) {
    const int size = DispatchedKeySize(sub);
    const int hide = (sub->flags & kQxTrackHide) ? qxS32KindKeySize(sub->interp) : 0;
    return hide > size ? hide : size;
}
