// One node's tracks: the scan over its sub-motions and the two ways of applying them, into
// the node matrix in place (matrix path) or into a translation, rotation and scale (TRS path).
// Nodes are visited in index order and each scan resumes where the previous node's stopped,
// so a whole skeleton costs one pass over the sorted tracks.
#include "qxlib/Node/qxnode_internal.h"

namespace {

struct QxsTrackValues {
    float translation[3];
    float scale[3];
    int32_t angles[3];
    QXS_QUATERNION q;
    int translated;  // apply-translation / translation touched
    int rotation;    // 1 angles, 2 or 3 quaternion, 0 none
    int scaled;
    int quatSet;     // a track wrote q
    int* hide;       // matrix path only, may be null
};

void qxsSendUserData(int nodeIndex, float frame, const QXS_MOTION* motion, int subIndex,
                     const QXS_SUBMOTION* sub, float trackFrame) {
    if (!qxgNodeUserMotionCallbackFunc) return;
    QXS_USERMOTION_CALLBACK_VAL val;
    val.nodeIndex = nodeIndex;
    val.frame = frame;
    val.motion = motion;
    val.subMotionIndex = subIndex;
    val.trackFlags = sub->flags;
    val.interp = sub->interp;
    val.object = qxsNodeMotionObject;
    if (qxCalcMotionUserData(&val, sub, trackFrame)) qxgNodeUserMotionCallbackFunc(&val);
}

// Returns where the next node starts: the first track aimed past this node, or, when the
// array ran out, the index given (the next node scans from there again).
template <bool kMatrixPath>
int qxsScanTracks(QxsTrackValues* v, int nodeIndex, int order, const QXS_MOTION* motion, int subIndex, float frame) {
    const QXS_SUBMOTION* subs = motion->subMotions.get();
    const int count = motion->subMotionCount;
    // A clamped motion ends on each track's final value even where the track repeats.
    const bool clampEnd = kMatrixPath && (motion->flags & kQxPlayClamp) != 0;
    for (int i = subIndex; i < count; ++i) {
        const QXS_SUBMOTION* sub = &subs[i];
        if (sub->target > nodeIndex) return i;
        if (sub->target < nodeIndex || sub->flags == 0 || frame < sub->activeFirst || frame > sub->activeLast)
            continue;
        const uint32_t play = (clampEnd && frame == sub->activeLast) ? kQxPlayClamp : sub->interp;
        float trackFrame;
        if (!qxCalcMotionFrame(&trackFrame, play, sub->playStart, sub->playEnd, frame)) continue;
        const uint32_t flags = sub->flags;
        if (flags & kQxTrackRotation) {
            const int r = qxCalcMotionRotate(sub, trackFrame, v->angles, &v->q, order);
            // Quaternion results come from the keys; an empty track leaves q alone.
            if (r >= 2 && sub->keyCount > 0) v->quatSet = 1;
            v->rotation |= r;
        } else if (flags & kQxTrackTranslate) {
            v->translated |= qxCalcMotionTranslate(sub, trackFrame, v->translation);
        } else if (flags & kQxTrackScale) {
            v->scaled |= qxCalcMotionScale(sub, trackFrame, v->scale);
        } else if (flags & kQxTrackUser) {
            qxsSendUserData(nodeIndex, frame, motion, i, sub, trackFrame);
        } else if (kMatrixPath && (flags & kQxTrackHide)) {
            if (v->hide) *v->hide = qxCalcMotionNodeHide(sub, trackFrame);
        }
    }
    return subIndex;
}

inline void qxsStartValues(QxsTrackValues* v, const QXS_NODE* node) {
    v->translation[0] = node->translation.x;
    v->translation[1] = node->translation.y;
    v->translation[2] = node->translation.z;
    v->scale[0] = node->scale.x;
    v->scale[1] = node->scale.y;
    v->scale[2] = node->scale.z;
}

}  // namespace

namespace {
void qxsNodeRestAngles(const QXS_NODE* node, int32_t* angles) {
    const uint32_t flags = node->flags;
    angles[0] = node->rotation[0];
    angles[1] = (flags & kQxNodeIkMask) ? 0 : node->rotation[1];
    angles[2] = (flags & kQxNodeIkMask) ? 0 : node->rotation[2];
}
// Rest quaternions made before, by node record: characters of one model pose the same nodes
// every frame. An entry is used only when its angles and order are the node's, so a record
// reused for other data never gets a stale rotation. One table per thread.
struct QxsRestEntry {
    int32_t angles[3];
    uint32_t order;  // kQxsRestEmpty: never filled
    QXS_QUATERNION q;
};
constexpr uint32_t kQxsRestEmpty = 0xFFFFFFFFu;
constexpr unsigned kQxsRestEntries = 512;
struct QxsRestCache {
    QxsRestEntry e[kQxsRestEntries];
    QxsRestCache() {
        for (QxsRestEntry& x : e) x.order = kQxsRestEmpty;
    }
};
thread_local QxsRestCache qxsRestCache;

void qxsRestQuaternion(const QXS_NODE* node, const int32_t* angles, uint32_t order, QXS_QUATERNION* q) {
    QxsRestEntry& e = qxsRestCache.e[(reinterpret_cast<uintptr_t>(node) / sizeof(QXS_NODE)) % kQxsRestEntries];
    if (e.order == order && e.angles[0] == angles[0] && e.angles[1] == angles[1] && e.angles[2] == angles[2]) {
        *q = e.q;
        return;
    }
    qxRotXYZtoQuat(q, angles[0], angles[1], angles[2], static_cast<int>(order));
    e.angles[0] = angles[0];
    e.angles[1] = angles[1];
    e.angles[2] = angles[2];
    e.order = order;
    e.q = *q;
}

}  // namespace

void qxsNodeRestRotation(const QXS_NODE* node, int32_t* angles, QXS_QUATERNION* q, QXS_QUATERNION* invRest) {
    const uint32_t flags = node->flags;
    qxsNodeRestAngles(node, angles);
    if (flags & kQxNodeNoRotation) {
        qxMakeUnitQuaternion(q);
        if (invRest) qxMakeUnitQuaternion(invRest);
        return;
    }
    qxsRestQuaternion(node, angles, flags & kQxNodeOrderMask, q);
    if (invRest) qxInvertQuaternion(invRest, q);
}

int qxCalcNodeMotionCore(QXS_MATRIX* m, int* hide, const QXS_MATRIX* base, const QXS_NODE* node, int nodeIndex,
                         const QXS_MOTION* motion, int subIndex, float frame) {
    const uint32_t flags = node->flags;
    const int order = static_cast<int>(flags & kQxNodeOrderMask);
    QxsTrackValues v;
    qxsStartValues(&v, node);
    const bool ik = (flags & kQxNodeIkMask) != 0;  // the chain solver supplies IK rotations
    for (int i = 0; i < 3; ++i) v.angles[i] = ik ? 0 : node->rotation[i];
    v.translated = (flags & kQxNodeNoTranslation) ? 0 : 1;
    v.rotation = (flags & kQxNodeNoRotation) ? 0 : 1;
    v.scaled = (flags & kQxNodeNoScale) ? 0 : 1;
    v.quatSet = 0;
    v.hide = hide;
    if (hide) *hide = 0;

    const int next = qxsScanTracks<true>(&v, nodeIndex, order, motion, subIndex, frame);

    if (!base) base = &qxgUnitMatrix;
    if (v.translated) {
        if (flags & kQxNodeBaseTranslation) {
            const QXS_VECTOR t = {v.translation[0], v.translation[1], v.translation[2]};
            QXS_VECTOR p;
            qxTransformVector(&p, base, &t);
            qxCopyVectorMatrixTranslation(m, &p);
        } else {
            qxTranslateMatrixFast(m, v.translation[0], v.translation[1], v.translation[2]);
        }
    }
    if (flags & kQxNodeBaseRotation) qxCopyMatrix33(m, base);
    if (flags & kQxNodeNormalizeColumn0) qxNormalizeColumn(m, 0);
    if (flags & kQxNodeNormalizeColumn1) qxNormalizeColumn(m, 1);
    if (flags & kQxNodeNormalizeColumn2) qxNormalizeColumn(m, 2);
    if (v.rotation == 1) {
        if (order == kQxRotOrderXZY)
            qxRotateXZYMatrixFast(m, v.angles[0], v.angles[1], v.angles[2]);
        else if (order == kQxRotOrderZXY)
            qxRotateZXYMatrixFast(m, v.angles[0], v.angles[1], v.angles[2]);
        else
            qxRotateXYZMatrixFast(m, v.angles[0], v.angles[1], v.angles[2]);
    } else if (v.rotation != 0) {
        qxQuaternionMatrix(m, m, &v.q);
    }
    if (v.scaled) qxScaleMatrixFast(m, v.scale[0], v.scale[1], v.scale[2]);
    return next;
}

int qxCalcNodeMotionTRSCore(int* translationTouched, int* rotationTouched, int* scaleTouched,
                            QXS_VECTORFAST* translation, QXS_VECTORFAST* scale, QXS_QUATERNION* rotation,
                            QXS_QUATERNION* invRestRotation, const QXS_NODE* node, int nodeIndex,
                            const QXS_MOTION* motion, int subIndex, float frame) {
    const int order = static_cast<int>(node->flags & kQxNodeOrderMask);
    QxsTrackValues v;
    qxsStartValues(&v, node);
    // The rest rotation's quaternion only where no track gives one (its trigonometry is most of
    // a node); asked for its inverse, it is made first as always.
    if (invRestRotation)
        qxsNodeRestRotation(node, v.angles, &v.q, invRestRotation);
    else
        qxsNodeRestAngles(node, v.angles);
    v.translated = v.rotation = v.scaled = v.quatSet = 0;
    v.hide = nullptr;

    const int next = qxsScanTracks<false>(&v, nodeIndex, order, motion, subIndex, frame);

    if (v.rotation == 1) {
        qxRotXYZtoQuat(&v.q, v.angles[0], v.angles[1], v.angles[2], order);
    } else if (!invRestRotation && !v.quatSet) {
        int32_t rest[3];
        qxsNodeRestRotation(node, rest, &v.q, nullptr);
    }
    qxSetUpVectorFast(translation, v.translation[0], v.translation[1], v.translation[2]);
    qxSetUpVectorFast(scale, v.scale[0], v.scale[1], v.scale[2]);
    *rotation = v.q;
    *translationTouched = v.translated;
    *rotationTouched = v.rotation;
    *scaleTouched = v.scaled;
    return next;
}
