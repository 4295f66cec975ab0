// One node's world matrix at a frame of a node motion: the path from its root down to it, each
// node's tracks in turn (parents first, so one pass over the sorted tracks).
#include "qxlib/Node/qxnode_internal.h"
#include "qxlib/Node/qxsiik_internal.h"

namespace {
// State of the current walk, set by qxCalcNodeMatrixMotion. The pointers are borrowed, so the
// object and the motion must outlive any later direct call of qxCalcNodeMatrixMotionNode.
const QXS_NODE* qxsPathNodes = nullptr;
int qxsPathNodeCount = 0;
const QXS_MOTION* qxsPathMot = nullptr;
float qxsPathFrame = 0.0f;
int qxsPathSubMotIdx = 0;
QXS_MATRIX qxsPathBase = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}  // namespace

void qxCalcNodeMatrixMotionNode(QXS_MATRIX* out, int nodeIndex) {
    const QXS_NODE* nodes = qxsPathNodes;
    if (!nodes || nodeIndex < 0 || nodeIndex >= qxsPathNodeCount) return;
    int root;
    const QxsChainRole role = qxsChainRoleOf(nodes, nodeIndex, &root);
    if (role == kQxsChainNone) {
        // On a path 0, 2, 5 the scan for node 0 stops at the first track aimed past it, and the
        // scan for node 2 skips node 1's tracks from there. This needs parents to have lower
        // indices than their children.
        if (nodes[nodeIndex].parent >= 0) qxCalcNodeMatrixMotionNode(out, nodes[nodeIndex].parent);
        qxsPathSubMotIdx = qxCalcNodeMotionCore(out, nullptr, &qxsPathBase, &nodes[nodeIndex], nodeIndex, qxsPathMot,
                                                qxsPathSubMotIdx, qxsPathFrame);
        return;
    }
    if (nodes[root].parent >= 0) qxCalcNodeMatrixMotionNode(out, nodes[root].parent);
    const QxsChain chain = qxsChainOf(nodes, root);
    QXS_MATRIX mj, e;
    // Moves the shared track index past the chain's scans, so the nodes below carry on from there.
    qxsSolveChainMotion(nodes, qxsPathMot, qxsPathFrame, &qxsPathBase, chain, &qxsPathSubMotIdx, out, &mj, &e);
    if (role == kQxsChainMiddle)
        qxCopyMatrix(out, &mj);
    else if (role == kQxsChainEffector)
        qxCopyMatrix(out, &e);
}

void qxCalcNodeMatrixMotion(QXS_MATRIX* out, const QXS_OBJECT* object, int nodeIndex, const QXS_MOTION* motion,
                            float frame, const QXS_MATRIX* base) {
    // A motion without node tracks leaves out unwritten.
    if (!(motion->flags & kQxMotionNode)) return;
    float mapped;
    if (!qxsMapMotionHeader(motion, frame, &mapped)) {
        // When the header gives no live frame, the node takes its rest pose.
        qxCalcNodeMatrix(out, object, nodeIndex, base);
        return;
    }
    qxCopyMatrix(&qxsPathBase, qxsBaseOrUnit(base));
    qxCopyMatrix(out, &qxsPathBase);
    if (nodeIndex < 0 || nodeIndex >= object->nodeCount) return;
    qxsPathNodes = object->nodes.get();
    qxsPathNodeCount = object->nodeCount;
    qxsPathMot = motion;
    qxsPathFrame = mapped;
    // Each call walks from the root again, so a leftover index would miss the first tracks.
    qxsPathSubMotIdx = 0;
    // Handed to user callbacks during the scan.
    qxsNodeMotionObject = object;
    qxCalcNodeMatrixMotionNode(out, nodeIndex);
}
