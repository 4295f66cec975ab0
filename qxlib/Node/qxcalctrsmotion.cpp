// Translation, rotation and scale of nodes: the rest pose, and the pose of a node motion at a
// frame (the rest pose where the motion's mapping says it is not live).
#include "qxlib/Node/qxnode_internal.h"

void qxCalcTRS(QXS_TRS* trs, const QXS_OBJECT* object, int nodeIndex) {
    const QXS_NODE* node = &object->nodes[nodeIndex];
    qxSetUpVectorFast(&trs->translation, node->translation.x, node->translation.y, node->translation.z);
    qxSetUpVectorFast(&trs->scale, node->scale.x, node->scale.y, node->scale.z);
    int32_t angles[3];
    qxsNodeRestRotation(node, angles, &trs->rotation, nullptr);
}

void qxCalcTRSList(QXS_TRS* list, const QXS_OBJECT* object) {
    for (int i = 0; i < object->nodeCount; ++i) qxCalcTRS(&list[i], object, i);
}

namespace {

// The frame inside the motion's range, or false when the header's mode says not live.
bool qxsMapNodeMotion(const QXS_MOTION* motion, float frame, float* mapped) {
    return qxCalcMotionFrame(mapped, motion->flags & kQxPlayModeMask, motion->start, motion->end, frame) != 0;
}

int qxsPoseNode(QXS_TRS* trs, const QXS_OBJECT* object, int nodeIndex, const QXS_MOTION* motion, int subIndex,
                float frame) {
    int touchedT, touchedR, touchedS;
    return qxCalcNodeMotionTRSCore(&touchedT, &touchedR, &touchedS, &trs->translation, &trs->scale, &trs->rotation,
                                   nullptr, &object->nodes[nodeIndex], nodeIndex, motion, subIndex, frame);
}

}  // namespace

void qxCalcTRSMotion(QXS_TRS* trs, const QXS_OBJECT* object, int nodeIndex, const QXS_MOTION* motion, float frame) {
    if (!(motion->flags & kQxMotionNode)) return;
    float mapped;
    if (!qxsMapNodeMotion(motion, frame, &mapped)) {
        qxCalcTRS(trs, object, nodeIndex);
        return;
    }
    qxsNodeMotionObject = object;
    qxsPoseNode(trs, object, nodeIndex, motion, 0, mapped);
}

void qxCalcTRSListMotion(QXS_TRS* list, const QXS_OBJECT* object, const QXS_MOTION* motion, float frame) {
    if (!(motion->flags & kQxMotionNode)) return;
    float mapped;
    if (!qxsMapNodeMotion(motion, frame, &mapped)) {
        qxCalcTRSList(list, object);
        return;
    }
    qxsNodeMotionObject = object;
    int subIndex = 0;
    for (int i = 0; i < object->nodeCount; ++i) subIndex = qxsPoseNode(&list[i], object, i, motion, subIndex, mapped);
}
