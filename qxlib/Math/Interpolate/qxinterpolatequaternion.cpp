// Rotation interpolators that blend quaternions: lerp, slerp and squad over Euler-angle keys
// (turned into quaternions in the node's rotation order) and over stored quaternions.
#include "qxlib/Math/Interpolate/qxinterpolate.h"
#include "qxlib/Math/Interpolate/qxkeysearch.h"

// Each interpolator below pairs a functor that turns a key into a quaternion with a blend mode and
// passes both to qxsBlendKeys. There qxsSegmentEval finds the segment and either copies one key's
// quaternion or blends the two keys around the frame. Euler keys are converted on each evaluation
// through qxRotXYZtoQuat, which treats an order other than XZY or ZXY as XYZ. An empty track
// leaves *out unwritten, so its earlier value stands.
void qxRotXYZtoQuat(QXS_QUATERNION* out, int x, int y, int z, int order) {
    if (order == kQxRotOrderXZY)
        qxMakeRotateXZYQuaternion(out, x, y, z);
    else if (order == kQxRotOrderZXY)
        qxMakeRotateZXYQuaternion(out, x, y, z);
    else
        qxMakeRotateXYZQuaternion(out, x, y, z);
}

namespace {

// The quaternion of one key, whatever its layout.
struct QxsEulerKey {
    // Carried in the functor so that qxsBlendKeys can call it with the key alone, just as it calls
    // QxsQuatKey.
    int order;
    template <class K>
    QXS_QUATERNION operator()(const K& key) const {
        QXS_QUATERNION q;
        qxRotXYZtoQuat(&q, key.angle[0], key.angle[1], key.angle[2], order);
        return q;
    }
};

struct QxsQuatKey {
    // Passed on without normalizing; the slerp weights keep unit length only for unit keys, while
    // the lerp normalizes its result.
    QXS_QUATERNION operator()(const QXS_KEY_QUAT_4& key) const { return key.q; }
};

enum class QxsBlend { kLerp, kSlerp, kSquad };

// Squad needs a key on each side of the segment (1 <= lo <= count - 3); the first and last
// segments fall back to the slerp.
template <class K, class ToQuat>
void qxsBlendKeys(const K* keys, int count, float frame, QXS_QUATERNION* out, ToQuat toQuat, QxsBlend blend) {
    qxsSegmentEval(keys, count, frame, [&](const K& k) { *out = toQuat(k); }, [&](int lo) {
        // The hold test has already ruled out a last key and a zero-length segment, so keys[lo +
        // 1] exists and the divisor is not zero. Keys at 10 and 20 with frame 12.5 give u = 0.25.
        const float u = qxsSegmentU(keys, lo, frame);
        const QXS_QUATERNION q0 = toQuat(keys[lo]);
        const QXS_QUATERNION q1 = toQuat(keys[lo + 1]);
        if (blend == QxsBlend::kLerp) {
            qxLerpQuaternion(out, &q0, &q1, u);
        } else if (blend == QxsBlend::kSquad && lo >= 1 && lo <= count - 3) {
            const QXS_QUATERNION qp = toQuat(keys[lo - 1]);
            const QXS_QUATERNION qn = toQuat(keys[lo + 2]);
            QXS_QUATERNION a, b;
            // a belongs to q0 and b to q1. The next segment computes its a from the same three
            // keys as this b, so both sides of a shared key use one control point.
            qxSplineQuaternion(&a, &qp, &q0, &q1);
            qxSplineQuaternion(&b, &q0, &q1, &qn);
            qxSquadQuaternion(out, &q0, &a, &b, &q1, u);
        } else {
            qxSlerpQuaternion(out, &q0, &q1, u);
        }
    });
}

}  // namespace

void qxInterpolateLerpA32_3(const QXS_KEY_A32_3* keys, int count, float frame, QXS_QUATERNION* out, int order) {
    qxsBlendKeys(keys, count, frame, out, QxsEulerKey{order}, QxsBlend::kLerp);
}
void qxInterpolateLerpA16_3(const QXS_KEY_A16_3* keys, int count, float frame, QXS_QUATERNION* out, int order) {
    qxsBlendKeys(keys, count, frame, out, QxsEulerKey{order}, QxsBlend::kLerp);
}
void qxInterpolateLerpQuat_4(const QXS_KEY_QUAT_4* keys, int count, float frame, QXS_QUATERNION* out) {
    qxsBlendKeys(keys, count, frame, out, QxsQuatKey{}, QxsBlend::kLerp);
}
void qxInterpolateSlerpA32_3(const QXS_KEY_A32_3* keys, int count, float frame, QXS_QUATERNION* out, int order) {
    qxsBlendKeys(keys, count, frame, out, QxsEulerKey{order}, QxsBlend::kSlerp);
}
void qxInterpolateSlerpA16_3(const QXS_KEY_A16_3* keys, int count, float frame, QXS_QUATERNION* out, int order) {
    qxsBlendKeys(keys, count, frame, out, QxsEulerKey{order}, QxsBlend::kSlerp);
}
void qxInterpolateSlerpQuat_4(const QXS_KEY_QUAT_4* keys, int count, float frame, QXS_QUATERNION* out) {
    qxsBlendKeys(keys, count, frame, out, QxsQuatKey{}, QxsBlend::kSlerp);
}
// With fewer than four keys no segment has both neighbours, so the result equals the slerp.
void qxInterpolateSquadA32_3(const QXS_KEY_A32_3* keys, int count, float frame, QXS_QUATERNION* out, int order) {
    qxsBlendKeys(keys, count, frame, out, QxsEulerKey{order}, QxsBlend::kSquad);
}
void qxInterpolateSquadA16_3(const QXS_KEY_A16_3* keys, int count, float frame, QXS_QUATERNION* out, int order) {
    qxsBlendKeys(keys, count, frame, out, QxsEulerKey{order}, QxsBlend::kSquad);
}
void qxInterpolateSquadQuat_4(const QXS_KEY_QUAT_4* keys, int count, float frame, QXS_QUATERNION* out) {
    qxsBlendKeys(keys, count, frame, out, QxsQuatKey{}, QxsBlend::kSquad);
}
