// The matrix list of a node motion at a frame: one linear pass in node order, IK chains solved
// when their root comes up.
#include "qxlib/Node/qxnode_internal.h"
#include "qxlib/Node/qxsiik_internal.h"

void qxCalcMatrixListMotionNode(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MATRIX* base,
                                const QXS_MOTION* motion, float mappedFrame) {
    const QXS_NODE* nodes = object->nodes.get();
    base = qxsBaseOrUnit(base);
    qxsNodeMotionObject = object;
    int sub = 0;
    for (int i = 0; i < object->nodeCount; ++i) {
        const QXS_NODE& n = nodes[i];
        int root;
        const QxsChainRole role = qxsChainRoleOf(nodes, i, &root);
        if (role == kQxsChainRoot) {
            sub = (n.flags & kQxNodeIk2Root)
                      ? qxCalcMatrixListMotionNode2BoneSIIK(list, object, base, i, sub, motion, mappedFrame)
                      : qxCalcMatrixListMotionNode1BoneSIIK(list, object, base, i, sub, motion, mappedFrame);
        } else if (role == kQxsChainNone) {
            // A root after node 0 hangs from the base like node 0 does.
            qxCopyMatrix(&list[i], n.parent >= 0 ? &list[n.parent] : base);
            sub = qxCalcNodeMotionCore(&list[i], nullptr, base, &n, i, motion, sub, mappedFrame);
        }
        // Middle joints and effectors were written by their chain's root.
    }
}

void qxCalcMatrixListMotion(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MOTION* motion, float frame,
                            const QXS_MATRIX* base) {
    if (!(motion->flags & kQxMotionNode)) return;
    float mapped;
    if (!qxsMapMotionHeader(motion, frame, &mapped)) {
        qxCalcMatrixList(list, object, base);
        return;
    }
    qxCalcMatrixListMotionNode(list, object, base, motion, mapped);
}
