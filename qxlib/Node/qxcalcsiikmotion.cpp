// IK chains posed by a node motion: the matrix-list and palette drivers.
#include "qxlib/Node/qxsiik_internal.h"

namespace {
// Starting from a unit matrix with a unit base gives the node's transform relative to its parent.
// The result is the track index for the next node.
inline int qxsLocalMotion(QXS_MATRIX* l, const QXS_NODE* nodes, int i, const QXS_MOTION* motion, int subIndex,
                          float frame) {
    qxMakeUnitMatrix(l);
    return qxCalcNodeMotionCore(l, nullptr, &qxgUnitMatrix, &nodes[i], i, motion, subIndex, frame);
}
}  // namespace

void qxsSolveChainMotion(const QXS_NODE* nodes, const QXS_MOTION* motion, float frame, const QXS_MATRIX* base,
                         const QxsChain& chain, int* subIndex, QXS_MATRIX* m, QXS_MATRIX* mj, QXS_MATRIX* e) {
    QXS_MATRIX localR, localJ;
    // Each scan resumes where the last one stopped and never goes back, so root, middle and
    // effector must be taken in ascending index order.
    int sub = qxsLocalMotion(&localR, nodes, chain.root, motion, *subIndex, frame);
    if (chain.middle >= 0) sub = qxsLocalMotion(&localJ, nodes, chain.middle, motion, sub, frame);
    sub = qxsLocalMotion(e, nodes, chain.effector, motion, sub, frame);
    *subIndex = sub;
    // e enters as the effector's local matrix and is solved in place; m must already hold the
    // matrix of the root's parent.
    qxsSolveChain(nodes, chain, base, m, &localR, mj, &localJ, e);
}

namespace {
int qxsListMotionChain(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MATRIX* base, int rootIndex,
                       int subIndex, const QXS_MOTION* motion, float frame) {
    const QXS_NODE* nodes = object->nodes.get();
    base = qxsBaseOrUnit(base);
    const QxsChain chain = qxsChainOf(nodes, rootIndex);
    const int parent = nodes[rootIndex].parent;
    // The parent's entry must be final by now, so parents have to be posed before their children.
    qxCopyMatrix(&list[rootIndex], parent >= 0 ? &list[parent] : base);
    // Without a middle node its index is negative and would address memory before the list, hence
    // the null pointer. subIndex is a local copy, advanced here and returned.
    qxsSolveChainMotion(nodes, motion, frame, base, chain, &subIndex, &list[rootIndex],
                        chain.middle >= 0 ? &list[chain.middle] : nullptr, &list[chain.effector]);
    return subIndex;
}

// The palette form takes its inputs from the shared traversal state and advances qxsSubMotIdx in
// place. It solves on a copy of the current stack matrix, so the solve itself leaves the stack
// alone, then passes the results on together with the function that visits further nodes.
void qxsPaletteMotionChain(int rootIndex) {
    const QxsChain chain = qxsChainOf(qxsNodeList, rootIndex);
    QXS_MATRIX m, mj, e;
    qxCopyMatrix(&m, qxGetCurrentMatrix(qxsMstk));
    qxsSolveChainMotion(qxsNodeList, qxsMot, qxsFrame, qxsBaseMtx, chain, &qxsSubMotIdx, &m, &mj, &e);
    qxsChainPaletteDone(chain, &m, &mj, &e, qxCalcMatrixPaletteMotionNode);
}
}  // namespace

// The one-bone and two-bone entry points run the same code; whether a middle bone is solved
// depends on chain.middle, not on which of them is called.
int qxCalcMatrixListMotionNode1BoneSIIK(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MATRIX* base,
                                        int rootIndex, int subIndex, const QXS_MOTION* motion, float frame) {
    return qxsListMotionChain(list, object, base, rootIndex, subIndex, motion, frame);
}

int qxCalcMatrixListMotionNode2BoneSIIK(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MATRIX* base,
                                        int rootIndex, int subIndex, const QXS_MOTION* motion, float frame) {
    return qxsListMotionChain(list, object, base, rootIndex, subIndex, motion, frame);
}

void qxCalcMatrixPaletteMotionNode1BoneSIIK(int rootIndex) {
    qxsPaletteMotionChain(rootIndex);
}

void qxCalcMatrixPaletteMotionNode2BoneSIIK(int rootIndex) {
    qxsPaletteMotionChain(rootIndex);
}
