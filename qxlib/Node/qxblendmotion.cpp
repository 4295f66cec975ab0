// Linking two TRS lists and blending a motion over a base list: one TRS evaluation per node and
// no matrices.
#include "qxlib/Node/qxblendmotion.h"
#include "qxlib/Node/qxnode_internal.h"
#include "qxlib/Node/qxnodetree_internal.h"

namespace {

inline void qxsLerp3(QXS_VECTORFAST* out, const QXS_VECTORFAST& a, const QXS_VECTORFAST& b, float r) {
    out->x = a.x + (b.x - a.x) * r;
    out->y = a.y + (b.y - a.y) * r;
    out->z = a.z + (b.z - a.z) * r;
}

// A rest scale of zero has no ratio to the motion's: that component keeps the base's scale.
inline float qxsRelativeScale(float base, float motion, float rest) {
    return rest != 0.0f ? base * motion / rest : base;
}

// One node: the motion's TRS combined with the base entry b by the mode; the next sub-motion
// index is returned.
int qxsBlendNode(QXS_TRS* out, const QXS_TRS* b, const QXS_NODE* node, int nodeIndex, const QXS_MOTION* motion,
                 int subIndex, float frame, int mode) {
    int touchedT, touchedR, touchedS;
    QXS_VECTORFAST t, s;
    QXS_QUATERNION q, invRest;
    const int next = qxCalcNodeMotionTRSCore(&touchedT, &touchedR, &touchedS, &t, &s, &q, &invRest, node, nodeIndex,
                                             motion, subIndex, frame);
    const QXS_VECTOR& tn = node->translation;
    switch (mode) {
        case kQxBlendReplace:
        case kQxBlendRelativeTranslation:
            if (!(touchedT | touchedR | touchedS)) {
                if (out != b) *out = *b;
                break;
            }
            if (mode == kQxBlendRelativeTranslation) {
                t.x = t.x + b->translation.x - tn.x;
                t.y = t.y + b->translation.y - tn.y;
                t.z = t.z + b->translation.z - tn.z;
            }
            qxSetUpVectorFast(&out->translation, t.x, t.y, t.z);
            out->rotation = q;
            qxSetUpVectorFast(&out->scale, s.x, s.y, s.z);
            break;
        case kQxBlendAdditive: {
            QXS_TRS r = *b;
            if (touchedT)
                qxSetUpVectorFast(&r.translation, t.x + b->translation.x - tn.x, t.y + b->translation.y - tn.y,
                                  t.z + b->translation.z - tn.z);
            if (touchedR) {
                // The motion's rotation relative to the rest rotation, laid onto the base.
                QXS_QUATERNION rel;
                qxMultiplyQuaternion(&rel, &b->rotation, &invRest);
                qxMultiplyQuaternion(&r.rotation, &rel, &q);
            }
            if (touchedS) {
                const QXS_VECTOR& sn = node->scale;
                qxSetUpVectorFast(&r.scale, qxsRelativeScale(b->scale.x, s.x, sn.x),
                                  qxsRelativeScale(b->scale.y, s.y, sn.y), qxsRelativeScale(b->scale.z, s.z, sn.z));
            }
            *out = r;
            break;
        }
        default:
            break;  // other modes write nothing
    }
    return next;
}

}  // namespace

void qxLinkMotion(QXS_TRS* out, const QXS_TRS* a, const QXS_TRS* b, int count, float ratio) {
    for (int i = 0; i < count; ++i) {
        QXS_TRS r = a[i];  // out may be a or b: build the entry aside
        qxsLerp3(&r.translation, a[i].translation, b[i].translation, ratio);
        qxsLerp3(&r.scale, a[i].scale, b[i].scale, ratio);
        qxSlerpQuaternion(&r.rotation, &a[i].rotation, &b[i].rotation, ratio);
        out[i] = r;
    }
}

void qxBlendMotion(QXS_TRS* out, const QXS_TRS* base, const QXS_OBJECT* object, const QXS_MOTION* motion,
                   float frame, int mode) {
    if (!(motion->flags & kQxMotionNode)) return;
    float mapped;
    if (!qxsMapMotionHeader(motion, frame, &mapped)) {
        if (out != base)
            for (int i = 0; i < object->nodeCount; ++i) out[i] = base[i];
        return;
    }
    qxsNodeMotionObject = object;
    const QXS_NODE* nodes = object->nodes.get();
    int sub = 0;
    for (int i = 0; i < object->nodeCount; ++i) sub = qxsBlendNode(&out[i], &base[i], &nodes[i], i, motion, sub, mapped, mode);
}

void qxBlendMotionNode(QXS_TRS* out, const QXS_TRS* base, const QXS_OBJECT* object, int nodeIndex,
                       const QXS_MOTION* motion, float frame, int mode) {
    if (!(motion->flags & kQxMotionNode) || nodeIndex < 0 || nodeIndex >= object->nodeCount) return;
    float mapped;
    if (!qxsMapMotionHeader(motion, frame, &mapped)) {
        if (out != base) *out = *base;
        return;
    }
    qxsNodeMotionObject = object;
    qxsBlendNode(out, base, &object->nodes[nodeIndex], nodeIndex, motion, 0, mapped, mode);
}
