// QX motions: the stored record, the mapping of a frame into a motion's range by its play
// mode, the dispatch of one track to its interpolator, and the evaluation of one node's
// tracks into a node matrix or a translation, rotation and scale.
#pragma once

#include <cstdint>

#include "arena/zv_arena.h"
#include "qxlib/Math/Interpolate/qxinterpolate.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/qxobject.h"

// Motion kinds: a motion is evaluated only by the evaluator of its kind.
constexpr uint32_t kQxMotionNode = 0x1;
constexpr uint32_t kQxMotionCamera = 0x2;
constexpr uint32_t kQxMotionLight = 0x4;
constexpr uint32_t kQxMotionMorph = 0x8;
constexpr uint32_t kQxMotionMaterial = 0x10;
// Play modes, in the header and in each track's interpolation word.
constexpr uint32_t kQxPlayTrigger = 0x10000;
constexpr uint32_t kQxPlayClamp = 0x20000;
constexpr uint32_t kQxPlayRepeat = 0x40000;
constexpr uint32_t kQxPlayMirror = 0x80000;
constexpr uint32_t kQxPlayModeMask = 0x1F0000;

// Track flags of node motions: what the track drives, and the key value type.
constexpr uint32_t kQxTrackValueMask = 0x1C;
constexpr uint32_t kQxTrackValue16 = 0x10;  // 16-bit angles (A16 keys)
constexpr uint32_t kQxTrackValue32 = 0x08;  // 32-bit angles
constexpr uint32_t kQxTrackTranslateX = 0x100;
constexpr uint32_t kQxTrackTranslateY = 0x200;
constexpr uint32_t kQxTrackTranslateZ = 0x400;
constexpr uint32_t kQxTrackTranslate = 0x700;  // all three: F3 keys
constexpr uint32_t kQxTrackRotateX = 0x800;
constexpr uint32_t kQxTrackRotateY = 0x1000;
constexpr uint32_t kQxTrackRotateZ = 0x2000;
constexpr uint32_t kQxTrackRotate = 0x3800;  // all three angles
constexpr uint32_t kQxTrackQuaternion = 0x4000;
constexpr uint32_t kQxTrackRotation = 0x7800;  // any rotation track
constexpr uint32_t kQxTrackScaleX = 0x8000;
constexpr uint32_t kQxTrackScaleY = 0x10000;
constexpr uint32_t kQxTrackScaleZ = 0x20000;
constexpr uint32_t kQxTrackScale = 0x38000;
constexpr uint32_t kQxTrackUserU1 = 0x40000;
constexpr uint32_t kQxTrackUserF1 = 0x80000;
constexpr uint32_t kQxTrackUser = 0xC0000;
constexpr uint32_t kQxTrackHide = 0x100000;
constexpr uint32_t kQxTrackMorphWeight = 0x1000000;

// One track, sorted by target index within its motion.
struct QXS_SUBMOTION {
    uint32_t flags;
    uint32_t interp;  // kind in kQxInterpKindMask, the track's own play mode in kQxPlayModeMask
    int32_t target;   // node, morph target or material index
    float activeFirst;
    float activeLast;
    float playStart;
    float playEnd;
    int32_t keyCount;
    uint32_t reserved;
    ZvPtr32<void> keys;  // layout by kind and value type
};
static_assert(sizeof(QXS_SUBMOTION) == 40, "sub-motion");

struct QXS_MOTION {
    uint32_t flags;  // kind bits and play mode
    float start;
    float end;
    int32_t subMotionCount;
    ZvPtr32<QXS_SUBMOTION> subMotions;
};
static_assert(sizeof(QXS_MOTION) == 20, "motion header");

// Translation, rotation and scale of one node (only x, y, z of the vectors carry data).
struct QXS_TRS {
    QXS_VECTORFAST translation;
    QXS_QUATERNION rotation;
    QXS_VECTORFAST scale;
};
static_assert(sizeof(QXS_TRS) == 48, "TRS entry");

struct QXS_USERMOTION_CALLBACK_VAL {
    int32_t nodeIndex;
    float frame;  // motion frame after the header's mapping
    union {
        uint32_t value;  // U1 tracks
        float fvalue;    // F1 tracks
    };
    const QXS_MOTION* motion;
    int32_t subMotionIndex;
    uint32_t trackFlags;
    uint32_t interp;
    const QXS_OBJECT* object;
};

typedef void (*QXS_USERMOTION_CALLBACK)(QXS_USERMOTION_CALLBACK_VAL* val);

extern QXS_USERMOTION_CALLBACK qxgNodeUserMotionCallbackFunc;  // none at start

void qxSetNodeUserMotionCallback(QXS_USERMOTION_CALLBACK callback);
QXS_USERMOTION_CALLBACK qxGetNodeUserMotionCallback();
void qxSetNodeUserMotionTriggerTime(float frames);

// Bytes of one key as the node-motion evaluators read this track (by its flags, value type
// and interpolation kind); 0 when no evaluator reads its keys. For checking loaded motions.
int qxGetNodeSubMotionKeySize(const QXS_SUBMOTION* sub);
// The same for the track functions below that camera and light motions share: the key bytes
// qxCalcMotionTranslate, qxCalcMotionScale and qxCalcMotionRotate read for this track.
int qxGetMotionTranslateKeySize(const QXS_SUBMOTION* sub);
int qxGetMotionScaleKeySize(const QXS_SUBMOTION* sub);
int qxGetMotionRotateKeySize(const QXS_SUBMOTION* sub);

// Maps frame into [start, end] by the play word; 1 when live at this frame.
int qxCalcMotionFrame(float* out, uint32_t play, float start, float end, float frame);
// A motion's own frame: 1 when the motion has a bit of `kind` and the frame maps into its range.
int qxCalcMotionKindFrame(float* out, const QXS_MOTION* motion, uint32_t kind, float frame);
// A track's frame for a mapped motion frame: 1 when the frame lies in the track's active range
// and maps into its play range.
int qxCalcSubMotionFrame(float* out, const QXS_SUBMOTION* sub, float frame);

int qxCalcMotionTranslate(const QXS_SUBMOTION* sub, float frame, float* translation);
int qxCalcMotionScale(const QXS_SUBMOTION* sub, float frame, float* scale);
// 1 when angles were written, 2 when the quaternion was, 0 when nothing.
int qxCalcMotionRotate(const QXS_SUBMOTION* sub, float frame, int32_t* angles, QXS_QUATERNION* q, int order);
int qxCalcMotionUserData(QXS_USERMOTION_CALLBACK_VAL* val, const QXS_SUBMOTION* sub, float frame);
int qxCalcMotionNodeHide(const QXS_SUBMOTION* sub, float frame);

// One node's tracks applied to m, which holds the parent's matrix on entry. Returns the
// sub-motion index the next node's scan starts from.
int qxCalcNodeMotionCore(QXS_MATRIX* m, int* hide, const QXS_MATRIX* base, const QXS_NODE* node, int nodeIndex,
                         const QXS_MOTION* motion, int subIndex, float frame);
int qxCalcNodeMotionTRSCore(int* translationTouched, int* rotationTouched, int* scaleTouched,
                            QXS_VECTORFAST* translation, QXS_VECTORFAST* scale, QXS_QUATERNION* rotation,
                            QXS_QUATERNION* invRestRotation, const QXS_NODE* node, int nodeIndex,
                            const QXS_MOTION* motion, int subIndex, float frame);

void qxCalcTRS(QXS_TRS* trs, const QXS_OBJECT* object, int nodeIndex);
void qxCalcTRSList(QXS_TRS* list, const QXS_OBJECT* object);
void qxCalcTRSMotion(QXS_TRS* trs, const QXS_OBJECT* object, int nodeIndex, const QXS_MOTION* motion, float frame);
void qxCalcTRSListMotion(QXS_TRS* list, const QXS_OBJECT* object, const QXS_MOTION* motion, float frame);
