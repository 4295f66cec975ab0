// Frame mapping by play mode and the dispatch of one track to the interpolator of its kind and
// key layout.
#include <cmath>

#include "qxlib/Node/qxnode_internal.h"

namespace {

// Whole ranges the frame lies past the start: the integer part of q, less 1 for negative q.
// Kept in float so that no quotient overflows an integer.
inline float qxsWholeRanges(float q) {
    // Examples: q = 2.5 gives 2 and q = -0.25 gives 0 - 1 = -1, so a frame just before the start
    // counts as one range back. An exact negative whole number goes one further: q = -1 gives -2,
    // which makes a repeat map the frame one range before the start to the end.
    float k = std::trunc(q);
    if (q < 0.0f) k -= 1.0f;
    return k;
}

// interp also carries the play mode and the trigger bit, so the kind has to be masked out before
// it is compared.
inline uint32_t qxsKind(const QXS_SUBMOTION* sub) {
    return sub->interp & kQxInterpKindMask;
}

// The cast is unchecked. K must be the layout that the track's flags announce, so callers test the
// flags first.
template <class K>
inline const K* qxsKeys(const QXS_SUBMOTION* sub) {
    return static_cast<const K*>(sub->keys.get());
}

// One float component from F1 keys of the four float kinds; 0 for any other kind.
int qxsFloatComponent(const QXS_SUBMOTION* sub, float frame, float* out) {
    return qxInterpolateFloatKind(sub->interp, sub->keys.get(), sub->keyCount, frame, out);
}

// Translation and scale share one layout: all three axes as F3 keys, or one axis as F1 keys.
int qxsVectorTrack(const QXS_SUBMOTION* sub, float frame, float* out, uint32_t axes, uint32_t axisX) {
    // A track that sets exactly two of the axis bits matches neither layout and gives 0 with out
    // untouched. The shift in the loop relies on the X, Y and Z bits being adjacent and in that
    // order.
    const uint32_t bits = sub->flags & axes;
    if (bits == axes) return qxInterpolateFloat3Kind(sub->interp, sub->keys.get(), sub->keyCount, frame, out);
    for (int axis = 0; axis < 3; ++axis)
        if (bits == axisX << axis) return qxsFloatComponent(sub, frame, &out[axis]);
    return 0;
}

// The three quaternion-blending interpolators of one Euler key layout.
template <class K>
struct QxsEulerBlends {
    void (*lerp)(const K*, int, float, QXS_QUATERNION*, int);
    void (*slerp)(const K*, int, float, QXS_QUATERNION*, int);
    void (*squad)(const K*, int, float, QXS_QUATERNION*, int);
};
const QxsEulerBlends<QXS_KEY_A16_3> kQxsBlends16 = {qxInterpolateLerpA16_3, qxInterpolateSlerpA16_3,
                                                    qxInterpolateSquadA16_3};
const QxsEulerBlends<QXS_KEY_A32_3> kQxsBlends32 = {qxInterpolateLerpA32_3, qxInterpolateSlerpA32_3,
                                                    qxInterpolateSquadA32_3};

// K is deduced from the blend table, which ties the key cast to the matching interpolators. A
// result of 2 tells the caller to read q; 0 means that the kind has no blend here and q was not
// written.
template <class K>
int qxsQuaternionKind(const QXS_SUBMOTION* sub, float frame, QXS_QUATERNION* q, int order,
                      const QxsEulerBlends<K>& blends) {
    void (*blend)(const K*, int, float, QXS_QUATERNION*, int);
    switch (qxsKind(sub)) {
        case kQxInterpLerp: blend = blends.lerp; break;
        case kQxInterpSlerp: blend = blends.slerp; break;
        case kQxInterpSquad: blend = blends.squad; break;
        default: return 0;
    }
    blend(qxsKeys<K>(sub), sub->keyCount, frame, q, order);
    return 2;
}

// Linear and constant kinds work on the angles themselves and return 1. The blending kinds write q
// instead and return 2, leaving the angles as they were.
int qxsThreeAngles(const QXS_SUBMOTION* sub, float frame, int32_t* angles, QXS_QUATERNION* q, int order) {
    const bool sixteen = (sub->flags & kQxTrackValueMask) == kQxTrackValue16;
    const int n = sub->keyCount;
    const uint32_t kind = qxsKind(sub);
    if (kind == kQxInterpLinear || kind == kQxInterpConstant) {
        if (sixteen) {
            // The 16-bit interpolators need 16-bit storage, so the current angles go in narrowed
            // and come back sign-extended. An entry of 49152 that the interpolator leaves alone
            // returns as -16384.
            int16_t a[3] = {static_cast<int16_t>(angles[0]), static_cast<int16_t>(angles[1]),
                            static_cast<int16_t>(angles[2])};
            if (kind == kQxInterpLinear)
                qxInterpolateLinearA16_3(qxsKeys<QXS_KEY_A16_3>(sub), n, frame, a);
            else
                qxInterpolateConstantA16_3(qxsKeys<QXS_KEY_A16_3>(sub), n, frame, a);
            angles[0] = a[0];
            angles[1] = a[1];
            angles[2] = a[2];
        } else if (kind == kQxInterpLinear) {
            qxInterpolateLinearA32_3(qxsKeys<QXS_KEY_A32_3>(sub), n, frame, angles);
        } else {
            qxInterpolateConstantA32_3(qxsKeys<QXS_KEY_A32_3>(sub), n, frame, angles);
        }
        return 1;
    }
    return sixteen ? qxsQuaternionKind(sub, frame, q, order, kQxsBlends16)
                   : qxsQuaternionKind(sub, frame, q, order, kQxsBlends32);
}

// One angle. A 16-bit track of another kind leaves its angle as it was and still counts as
// evaluated; a 32-bit one does not count.
int qxsOneAngle(const QXS_SUBMOTION* sub, float frame, int32_t* angle) {
    if ((sub->flags & kQxTrackValueMask) == kQxTrackValue16) {
        int16_t a = static_cast<int16_t>(*angle);
        if (qxInterpolateAngle16Kind(sub->interp, sub->keys.get(), sub->keyCount, frame, &a)) *angle = a;
        return 1;
    }
    return qxInterpolateAngle32Kind(sub->interp, sub->keys.get(), sub->keyCount, frame, angle);
}

}  // namespace

// Each path writes out, even those returning 0, where it holds the unmapped frame. The result says
// whether the track is live at this frame.
int qxCalcMotionFrame(float* out, uint32_t play, float start, float end, float frame) {
    // Tested before the play mode, which it overrides. The window is half-open and stretched past
    // the end: with start and end both 10 and a trigger time of 1, frame 10.5 is live and frame 11
    // is not.
    if (play & kQxInterpTrigger) {
        *out = frame;
        return (frame < start || frame >= end + qxgNodeUserMotionTriggerTime) ? 0 : 1;
    }
    const float range = end - start;
    switch (play & kQxPlayModeMask) {
        case kQxPlayTrigger:
            *out = frame;
            // The end frame itself is already off.
            return (start <= frame && frame < end) ? 1 : 0;
        case kQxPlayRepeat:
            // With a range of 10 to 20, frame 37 gives a quotient of 2.7, so two ranges come off
            // and the result is 17. Frame 7 gives -0.3, counts as -1 and also lands on 17. Frame
            // 20 wraps to 10.
            if (frame < start || frame >= end) {
                // An empty range has nowhere to repeat: it stays on its start.
                *out = range > 0.0f ? frame - range * qxsWholeRanges((frame - start) / range) : start;
            } else {
                *out = frame;
            }
            return 1;
        case kQxPlayClamp:
            *out = frame < start ? start : (frame < end ? frame : end);
            return 1;
        case kQxPlayMirror: {
            // Written as a negated comparison so that a NaN range is caught along with empty and
            // reversed ones before the division below.
            if (!(range > 0.0f)) {
                *out = start;
                return 1;
            }
            const float k = qxsWholeRanges((frame - start) / range);
            // Odd ranges run backwards. For 10 to 20, frame 23 has k = 1 and gives 10 - 13 + 20 =
            // 17, while frame 33 has k = 2 and gives 13. fmod keeps the sign, so k = -1 yields -1;
            // comparing with 0 rather than 1 lets frame 7 mirror to 13.
            if (std::fmod(k, 2.0f) != 0.0f)
                *out = start - (frame - start) + range * (k + 1.0f);
            else
                *out = frame - range * k;
            return 1;
        }
        default:
            *out = frame;
            return 0;
    }
}

int qxCalcMotionKindFrame(float* out, const QXS_MOTION* motion, uint32_t kind, float frame) {
    // out is not written on this path. Below, only the play mode bits are passed on, so no other
    // motion flag can be taken for the trigger bit.
    if (!motion || !(motion->flags & kind)) return 0;
    return qxCalcMotionFrame(out, motion->flags & kQxPlayModeMask, motion->start, motion->end, frame);
}

int qxCalcSubMotionFrame(float* out, const QXS_SUBMOTION* sub, float frame) {
    // Both limits are inclusive and apply to the frame before the play range maps it. Outside them
    // out stays unwritten.
    if (frame < sub->activeFirst || frame > sub->activeLast) return 0;
    return qxCalcMotionFrame(out, sub->interp, sub->playStart, sub->playEnd, frame);
}

// A single-axis track writes just its own component, so separate X, Y and Z tracks can fill one
// vector in turn, and an axis without a track keeps the caller's value.
int qxCalcMotionTranslate(const QXS_SUBMOTION* sub, float frame, float* translation) {
    return qxsVectorTrack(sub, frame, translation, kQxTrackTranslate, kQxTrackTranslateX);
}

int qxCalcMotionScale(const QXS_SUBMOTION* sub, float frame, float* scale) {
    return qxsVectorTrack(sub, frame, scale, kQxTrackScale, kQxTrackScaleX);
}

// The node scan ORs these results over a node's tracks: 1 selects the angles, while 2, or 3 from a
// mix of both, selects q. New return values must keep to that bit scheme.
int qxCalcMotionRotate(const QXS_SUBMOTION* sub, float frame, int32_t* angles, QXS_QUATERNION* q, int order) {
    const uint32_t flags = sub->flags;
    // The quaternion flag is tested first; any axis bits set beside it are ignored.
    if (flags & kQxTrackQuaternion) {
        const QXS_KEY_QUAT_4* keys = qxsKeys<QXS_KEY_QUAT_4>(sub);
        switch (qxsKind(sub)) {
            case kQxInterpConstant: qxInterpolateConstantQuat_4(keys, sub->keyCount, frame, q); return 2;
            case kQxInterpLerp: qxInterpolateLerpQuat_4(keys, sub->keyCount, frame, q); return 2;
            case kQxInterpSlerp: qxInterpolateSlerpQuat_4(keys, sub->keyCount, frame, q); return 2;
            case kQxInterpSquad: qxInterpolateSquadQuat_4(keys, sub->keyCount, frame, q); return 2;
            default: return 0;
        }
    }
    const uint32_t bits = flags & kQxTrackRotate;
    if (bits == kQxTrackRotate) return qxsThreeAngles(sub, frame, angles, q, order);
    for (int axis = 0; axis < 3; ++axis)
        if (bits == kQxTrackRotateX << axis) return qxsOneAngle(sub, frame, &angles[axis]);
    return 0;
}

// Without a callback nothing is interpolated.
int qxCalcMotionUserData(QXS_USERMOTION_CALLBACK_VAL* val, const QXS_SUBMOTION* sub, float frame) {
    // The caller invokes the callback only on a nonzero result. If both user flags are set, the
    // integer track wins.
    if (!qxgNodeUserMotionCallbackFunc) return 0;
    val->value = 0;
    // A trigger that is off gives 0 and a cleared value.
    if (sub->flags & kQxTrackUserU1)
        return qxVisitU1Kind(sub->interp, QxInterpCall<uint32_t>{sub->keys.get(), sub->keyCount, frame, &val->value});
    if (sub->flags & kQxTrackUserF1) return qxsFloatComponent(sub, frame, &val->fvalue);
    return 0;
}

int qxCalcMotionNodeHide(const QXS_SUBMOTION* sub, float frame) {
    // Starting from 0 leaves the node shown when the visitor writes nothing; its return value is
    // not used.
    int32_t hide = 0;
    qxVisitS32Kind(sub->interp, QxInterpCall<int32_t>{sub->keys.get(), sub->keyCount, frame, &hide});
    return hide;
}
