// One node's world matrix without posing the whole tree: the path from its root down to it,
// from the rest pose or a TRS list. A node of an IK chain has its chain solved.
#include "qxlib/Node/qxsiik_internal.h"

namespace {
// These bases outlive the call that sets them: the ...Node forms read whatever the last full call
// stored, or the unit matrix before the first one.
QXS_MATRIX qxsNodeMatrixBase = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};     // of qxCalcNodeMatrix
QXS_MATRIX qxsNodeMatrixTRSBase = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};  // of ...TRSList

inline bool qxsNodeInRange(const QXS_OBJECT* object, int nodeIndex) {
    return nodeIndex >= 0 && nodeIndex < object->nodeCount;
}

// out must hold the starting matrix on entry. The recursion reaches the root first, so for a path
// 0, 3, 5 the transforms are applied to out in that order.
void qxsRestPath(QXS_MATRIX* out, const QXS_NODE* nodes, int i) {
    if (nodes[i].parent >= 0) qxsRestPath(out, nodes, nodes[i].parent);
    qxsNodeRestTransform(out, &nodes[i], &qxsNodeMatrixBase);
}

// The single-node form takes each chain member's whole TRS transform as its local matrix.
void qxsFullLocal(QXS_MATRIX* l, const QXS_TRS* trs) {
    qxMakeTranslateMatrix(l, trs->translation.x, trs->translation.y, trs->translation.z);
    qxQuaternionMatrix(l, l, &trs->rotation);
    qxScaleMatrixFast(l, trs->scale.x, trs->scale.y, trs->scale.z);
}

void qxsSolveChainTRSFull(const QXS_NODE* nodes, const QXS_TRS* trs, const QxsChain& chain, QXS_MATRIX* m,
                          QXS_MATRIX* mj, QXS_MATRIX* e) {
    QXS_MATRIX localR, localJ;
    qxsFullLocal(&localR, &trs[chain.root]);
    // localJ is filled only for a chain with a middle node, though its address is passed on either
    // way.
    if (chain.middle >= 0) qxsFullLocal(&localJ, &trs[chain.middle]);
    // e goes into the solver as the effector's local matrix and comes out as its solved one.
    qxsFullLocal(e, &trs[chain.effector]);
    qxsSolveChain(nodes, chain, &qxsNodeMatrixTRSBase, m, &localR, mj, &localJ, e);
}

void qxsTRSPath(QXS_MATRIX* out, const QXS_NODE* nodes, const QXS_TRS* trs, int i) {
    int root;
    const QxsChainRole role = qxsChainRoleOf(nodes, i, &root);
    if (role == kQxsChainNone) {
        if (nodes[i].parent >= 0) qxsTRSPath(out, nodes, trs, nodes[i].parent);
        qxsNodeTRSTransform(out, &nodes[i], &trs[i], &qxsNodeMatrixTRSBase);
        return;
    }
    // The walk resumes above the chain's root, not at the node's own parent, because the solver
    // poses all chain members together from the root's parent matrix.
    if (nodes[root].parent >= 0) qxsTRSPath(out, nodes, trs, nodes[root].parent);
    const QxsChain chain = qxsChainOf(nodes, root);
    QXS_MATRIX mj, e;
    qxsSolveChainTRSFull(nodes, trs, chain, out, &mj, &e);
    // After the solve out holds the root's matrix, which is already right when the root was asked
    // for.
    if (role == kQxsChainMiddle)
        qxCopyMatrix(out, &mj);
    else if (role == kQxsChainEffector)
        qxCopyMatrix(out, &e);
}
}  // namespace

void qxCalcNodeMatrix(QXS_MATRIX* out, const QXS_OBJECT* object, int nodeIndex, const QXS_MATRIX* base) {
    // The base is saved before out is written, so both may be the same matrix. An index out of
    // range leaves out equal to the base.
    qxCopyMatrix(&qxsNodeMatrixBase, qxsBaseOrUnit(base));
    qxCopyMatrix(out, &qxsNodeMatrixBase);
    if (qxsNodeInRange(object, nodeIndex)) qxsRestPath(out, object->nodes.get(), nodeIndex);
}

// Continues from the matrix already in out; an index out of range leaves it unchanged.
void qxCalcNodeMatrixNode(QXS_MATRIX* out, const QXS_OBJECT* object, int nodeIndex) {
    if (qxsNodeInRange(object, nodeIndex)) qxsRestPath(out, object->nodes.get(), nodeIndex);
}

// trs is indexed by node, so it must cover the node's ancestors and the members of any chain on
// the path.
void qxCalcNodeMatrixTRSList(QXS_MATRIX* out, const QXS_OBJECT* object, int nodeIndex, const QXS_TRS* trs,
                             const QXS_MATRIX* base) {
    qxCopyMatrix(&qxsNodeMatrixTRSBase, qxsBaseOrUnit(base));
    qxCopyMatrix(out, &qxsNodeMatrixTRSBase);
    if (qxsNodeInRange(object, nodeIndex)) qxsTRSPath(out, object->nodes.get(), trs, nodeIndex);
}

void qxCalcNodeMatrixTRSListNode(QXS_MATRIX* out, const QXS_OBJECT* object, int nodeIndex, const QXS_TRS* trs) {
    if (qxsNodeInRange(object, nodeIndex)) qxsTRSPath(out, object->nodes.get(), trs, nodeIndex);
}
