// Light motions evaluated at a frame into a copy of a light record: colour, intensity,
// position, target, cone angles, rotation, ranges and fall-off.
#include <cstring>

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Math/Interpolate/qxinterpolate.h"
#include "qxlib/Node/qxmotion.h"

namespace {

// What a track drives: the first field its flags name in this order. The evaluator and the
// key size both dispatch on it.
enum class QxsLightField {
    // A flag word may hold several bits, so the order of the tests below settles which field wins.
    // A track with both the colour and intensity bits set counts as a colour track, and its
    // intensity bit is ignored.
    kNone, kColor, kIntensity, kPosition, kFallOffStart, kFallOffEnd, kTarget, kInnerAngle, kOuterAngle, kRotation,
    kRangeNear, kRangeFar
};

// Colour and target are masks of three channel bits, so one set channel is enough to pick them;
// which channel it is gets sorted out later by qxsChannel. Flags that name no light field give
// kNone, which the evaluator skips and the key size answers with 0.
QxsLightField qxsLightField(uint32_t fl) {
    if (fl & kQxLightTrackColor) return QxsLightField::kColor;
    if (fl & kQxLightTrackIntensity) return QxsLightField::kIntensity;
    if (fl & kQxLightTrackPosition) return QxsLightField::kPosition;
    if (fl & kQxLightTrackFallOffStart) return QxsLightField::kFallOffStart;
    if (fl & kQxLightTrackFallOffEnd) return QxsLightField::kFallOffEnd;
    if (fl & kQxLightTrackTarget) return QxsLightField::kTarget;
    if (fl & kQxLightTrackInnerAngle) return QxsLightField::kInnerAngle;
    if (fl & kQxLightTrackOuterAngle) return QxsLightField::kOuterAngle;
    if (fl & kQxLightTrackRotation) return QxsLightField::kRotation;
    if (fl & kQxLightTrackRangeNear) return QxsLightField::kRangeNear;
    if (fl & kQxLightTrackRangeFar) return QxsLightField::kRangeFar;
    return QxsLightField::kNone;
}

// The channel bits of a three-channel track, moved down to 1, 2, 4.
uint32_t qxsColorBits(uint32_t flags) { return (flags & kQxLightTrackColor) >> 21; }
// The target bits start at bit 18, so 0x100000 becomes 4, which is the z channel.
uint32_t qxsTargetBits(uint32_t flags) { return (flags & kQxLightTrackTarget) >> 18; }

// What a three-channel track (colour or target) drives: 3 for all three channels as F3 keys,
// otherwise the first channel named (0 to 2) as F1 keys; -1 for none.
int qxsChannel(uint32_t bits) {
    // Only the full set uses packed three-float keys. Two bits do not: 6 falls through to the
    // loop, which returns 1, and channel 2 is not driven by that track.
    if (bits == 7) return 3;
    for (int c = 0; c < 3; ++c)
        if (bits & (1u << c)) return c;
    return -1;
}

// Evaluates a three-channel track into value, which points at channel 0 in both cases. A full
// track gets the whole array, while a single-channel track gets &value[c], so the other channels
// keep what the caller put there. With no channel bit it returns 0 and writes nothing.
int qxsChannelTrack(const QXS_SUBMOTION* sub, uint32_t bits, float* value, float frame) {
    const int c = qxsChannel(bits);
    if (c == 3) return qxInterpolateFloat3Kind(sub->interp, sub->keys.get(), sub->keyCount, frame, value);
    return c >= 0 ? qxCalcMotionLightScalar(sub, &value[c], frame) : 0;
}

// Has to choose between F3 and F1 keys exactly as qxsChannelTrack does, or the size reported would
// not fit the keys being read. Sharing qxsChannel keeps the two in step.
int qxsChannelKeySize(const QXS_SUBMOTION* sub, uint32_t bits) {
    const int c = qxsChannel(bits);
    if (c == 3) return qxFloat3KindKeySize(sub->interp);
    return c >= 0 ? qxFloatKindKeySize(sub->interp) : 0;
}

// Where a record of each type keeps the animated fields; null for a field it lacks.
struct QxsLightFields {
    // Four floats: the tracks drive at most the first three, and the fourth is carried along
    // unchanged.
    float* color;
    float* intensity;
    QXS_VECTOR* position;
    QXS_VECTOR* target;
    // First of three consecutive angles.
    int32_t* rotation;
    int32_t* innerAngle;
    int32_t* outerAngle;
    float* rangeNear;
    float* rangeFar;
    // Stays null for parallel and standard lights, so a fall-off track has no effect on them.
    float* fallOffStart;
    float* fallOffEnd;
};

// The record types are separate structs that merely share member names, so a template binds them
// by name and their layouts may differ. The pointers lead into the record itself: writing through
// them changes it.
template <class R>
void HeadFields(QxsLightFields* f, R* r) {
    f->color = r->color;
    f->intensity = &r->intensity;
    f->position = &r->position;
    f->fallOffStart = &r->fallOffStart;
    f->fallOffEnd = &r->fallOffEnd;
}
template <class R>
void ConeFields(QxsLightFields* f, R* r) {
    f->innerAngle = &r->innerAngle;
    f->outerAngle = &r->outerAngle;
}
template <class R>
void RangeFields(QxsLightFields* f, R* r) {
    f->rangeNear = &r->rangeNear;
    f->rangeFar = &r->rangeFar;
}

// Maps a record to its animated fields. The cast is unchecked, so type must be the record's real
// type, and the result is usable only as long as the record stays where it is. Fields not assigned
// for a type remain null, which MoveFields takes as absent.
QxsLightFields FieldsOf(void* record, uint32_t type) {
    QxsLightFields f = {};
    switch (type) {
        // Does not go through HeadFields, because position has to lead to the direction and the
        // fall-off pointers have to stay null.
        case kQxLightParallel: {
            auto* r = static_cast<QXS_LIGHT_PARALLEL*>(record);
            f.color = r->color;
            f.intensity = &r->intensity;
            f.position = &r->direction;  // position tracks move a parallel light's direction
            break;
        }
        case kQxLightPoint: HeadFields(&f, static_cast<QXS_LIGHT_POINT*>(record)); break;
        case kQxLightTargetSpot: {
            auto* r = static_cast<QXS_LIGHT_TARGETSPOT*>(record);
            HeadFields(&f, r);
            ConeFields(&f, r);
            f.target = &r->target;
            break;
        }
        case kQxLightRotationSpot: {
            auto* r = static_cast<QXS_LIGHT_ROTATIONSPOT*>(record);
            HeadFields(&f, r);
            ConeFields(&f, r);
            f.rotation = r->rotation;
            break;
        }
        case kQxLightTargetDirectional: {
            auto* r = static_cast<QXS_LIGHT_TARGETDIRECTIONAL*>(record);
            HeadFields(&f, r);
            RangeFields(&f, r);
            f.target = &r->target;
            break;
        }
        case kQxLightRotationDirectional: {
            auto* r = static_cast<QXS_LIGHT_ROTATIONDIRECTIONAL*>(record);
            HeadFields(&f, r);
            RangeFields(&f, r);
            f.rotation = r->rotation;
            break;
        }
        // Any type not listed above lands here too and is read as a standard record. Colour or
        // intensity tracks on such a light are still evaluated, but their results are dropped when
        // the values are moved out.
        default:
            // The standard record names none of the animated fields but its position.
            f.position = reinterpret_cast<QXS_VECTOR*>(static_cast<QXS_LIGHT_STANDARDGL*>(record)->position);
            break;
    }
    return f;
}

// Copies each field both records have, n values of it, from `from` to `to`.
template <class T>
inline void Move(T* to, const T* from, size_t n = 1) {
    // A null on either side skips the field, so records of different types can be passed through
    // the same list of moves. memcpy needs the two sides not to overlap, which holds here because
    // one side is always the local working values.
    if (to && from) std::memcpy(to, from, n * sizeof(T));
}
// Runs once to load the working values from the source record and once to store them into the
// output. The counts 4 and 3 must match the array lengths in QxsLightValues; a new animated field
// needs a line here as well as in FieldsOf and Fields.
void MoveFields(const QxsLightFields& to, const QxsLightFields& from) {
    Move(to.color, from.color, 4);
    Move(to.intensity, from.intensity);
    Move(to.position, from.position);
    Move(to.target, from.target);
    Move(to.rotation, from.rotation, 3);
    Move(to.innerAngle, from.innerAngle);
    Move(to.outerAngle, from.outerAngle);
    Move(to.rangeNear, from.rangeNear);
    Move(to.rangeFar, from.rangeFar);
    Move(to.fallOffStart, from.fallOffStart);
    Move(to.fallOffEnd, from.fallOffEnd);
}

// Working values of any type while the tracks are evaluated.
struct QxsLightValues {
    float color[4];
    float intensity;
    QXS_VECTOR position;
    QXS_VECTOR target;
    int32_t rotation[3];
    int32_t innerAngle, outerAngle;
    float rangeNear, rangeFar;
    float fallOffStart, fallOffEnd;

    // Returns pointers into this very object, so the result must not outlive it or be used for a
    // copy of it. The initialisers follow the declaration order of QxsLightFields; neighbours such
    // as rangeNear and rangeFar have the same type, so swapping them would still compile.
    QxsLightFields Fields() {
        return {color,       &intensity,  &position, &target,       rotation,  &innerAngle,
                &outerAngle, &rangeNear, &rangeFar, &fallOffStart, &fallOffEnd};
    }
};

}  // namespace

// Light tracks take the key kinds of camera tracks: one float by linear, constant, Bezier or
// SI-spline keys, angles as 32-bit (flag 0x8) or sign-extended 16-bit keys (flag 0x10).
int qxCalcMotionLightScalar(const QXS_SUBMOTION* sub, float* value, float frame) {
    return qxCalcMotionCameraScalar(sub, value, frame);
}

int qxCalcMotionLightAngle(const QXS_SUBMOTION* sub, int32_t* value, float frame) {
    return qxCalcMotionCameraAngle(sub, value, frame);
}

// The vector goes through an array so that a single channel can be addressed by index. All three
// components are written back, but those the track does not drive still hold their old values: a
// track with only the y bit changes v[1] alone.
int qxCalcMotionLightXYZ(const QXS_SUBMOTION* sub, QXS_VECTOR* value, float frame) {
    float v[3] = {value->x, value->y, value->z};
    const int r = qxsChannelTrack(sub, qxsTargetBits(sub->flags), v, frame);
    *value = {v[0], v[1], v[2]};
    return r;
}

// Touches rgb[0] to rgb[2] at most, so a fourth component behind them is left as it was.
int qxCalcMotionLightRGB(const QXS_SUBMOTION* sub, float* rgb, float frame) {
    return qxsChannelTrack(sub, qxsColorBits(sub->flags), rgb, frame);
}

// Size of one key of a light track, or 0 when the flags name no light field. Each case must agree
// with the evaluator that qxCalcLightMotionCore calls for the same field.
int qxGetLightSubMotionKeySize(const QXS_SUBMOTION* sub) {
    switch (qxsLightField(sub->flags)) {
        case QxsLightField::kColor: return qxsChannelKeySize(sub, qxsColorBits(sub->flags));
        case QxsLightField::kTarget: return qxsChannelKeySize(sub, qxsTargetBits(sub->flags));
        case QxsLightField::kPosition: return qxGetMotionTranslateKeySize(sub);
        case QxsLightField::kRotation: return qxGetMotionRotateKeySize(sub);
        // Angles have their own size function because their keys may be 16-bit or 32-bit integers,
        // not only floats.
        case QxsLightField::kInnerAngle:
        case QxsLightField::kOuterAngle: return qxGetMotionCameraAngleKeySize(sub);
        case QxsLightField::kIntensity:
        case QxsLightField::kFallOffStart:
        case QxsLightField::kFallOffEnd:
        case QxsLightField::kRangeNear:
        case QxsLightField::kRangeFar: return qxFloatKindKeySize(sub->interp);
        case QxsLightField::kNone: break;
    }
    return 0;
}

// Loads the input record into working values, lets each track overwrite its field there, then
// stores the values into the output record. Tracks run in array order, so separate red, green and
// blue tracks build up one colour, and of two tracks on the same field the later one is applied
// last. The frame must already be mapped to the motion's own range, as qxCalcLightMotion does.
void qxCalcLightMotionCore(QXS_LIGHTPTR* out, const QXS_LIGHTPTR* in, const QXS_MOTION* motion,
                           float mappedFrame) {
    // Zeroed first because fields the input record lacks are not loaded. If the output type has
    // such a field and no track drives it, it receives 0.
    QxsLightValues v = {};
    QxsLightFields values = v.Fields();
    MoveFields(values, FieldsOf(in->light.get(), in->type));

    const QXS_SUBMOTION* subs = motion->subMotions.get();
    for (int i = 0; i < motion->subMotionCount; ++i) {
        const QXS_SUBMOTION* sub = &subs[i];
        float f;
        // A track that yields no frame here is skipped, and its field keeps the value loaded from
        // the record.
        if (!qxCalcSubMotionFrame(&f, sub, mappedFrame)) continue;
        switch (qxsLightField(sub->flags)) {
            case QxsLightField::kColor: qxCalcMotionLightRGB(sub, v.color, f); break;
            case QxsLightField::kIntensity: qxCalcMotionLightScalar(sub, &v.intensity, f); break;
            case QxsLightField::kPosition: {
                // Starts from the current position, so an axis the track does not write keeps its
                // value.
                float t[3] = {v.position.x, v.position.y, v.position.z};
                if (qxCalcMotionTranslate(sub, f, t)) v.position = {t[0], t[1], t[2]};
                break;
            }
            case QxsLightField::kFallOffStart: qxCalcMotionLightScalar(sub, &v.fallOffStart, f); break;
            case QxsLightField::kFallOffEnd: qxCalcMotionLightScalar(sub, &v.fallOffEnd, f); break;
            case QxsLightField::kTarget: qxCalcMotionLightXYZ(sub, &v.target, f); break;
            case QxsLightField::kInnerAngle: qxCalcMotionLightAngle(sub, &v.innerAngle, f); break;
            case QxsLightField::kOuterAngle: qxCalcMotionLightAngle(sub, &v.outerAngle, f); break;
            case QxsLightField::kRotation: {
                QXS_QUATERNION q;  // the record keeps angles: a quaternion result has nowhere to go
                qxCalcMotionRotate(sub, f, v.rotation, &q, 0);
                break;
            }
            case QxsLightField::kRangeNear: qxCalcMotionLightScalar(sub, &v.rangeNear, f); break;
            case QxsLightField::kRangeFar: qxCalcMotionLightScalar(sub, &v.rangeFar, f); break;
            case QxsLightField::kNone: break;
        }
    }
    // Only fields the output type has are stored; a target track on a point light ends here
    // without effect.
    MoveFields(FieldsOf(out->light.get(), out->type), values);
}

// Builds the animated copy in one block: the header at out and the record directly behind it. The
// caller must provide sizeof *out plus qxEstimateLightBufferSize(in->type) bytes.
void qxCalcLightMotion(QXS_LIGHTPTR* out, const QXS_LIGHTPTR* in, const QXS_MOTION* motion, float frame) {
    out->type = in->type;
    uint8_t* room = reinterpret_cast<uint8_t*>(out) + sizeof *out;
    out->light = room;
    // The whole record is copied before any track runs, so members that are not animated reach the
    // output too. memmove allows the two ranges to overlap.
    std::memmove(room, in->light.get(), static_cast<size_t>(qxEstimateLightBufferSize(in->type)));
    float mapped;
    // When no frame results for the light part of the motion, out is already a complete,
    // unanimated copy.
    if (!qxCalcMotionKindFrame(&mapped, motion, kQxMotionLight, frame)) return;
    qxCalcLightMotionCore(out, in, motion, mapped);
}
