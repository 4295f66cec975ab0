// IK chains posed from TRS lists: the list drivers and the TRS palette walk's drivers, and the
// palette walk's handling of a solved chain, which the motion walk shares.
#include "qxlib/Node/qxsiik_internal.h"

namespace {

// A bone's local matrix from its TRS entry: rotation and only the x scale (the bone's length).
void qxsBoneLocal(QXS_MATRIX* l, const QXS_TRS* trs) {
    qxMakeQuaternionMatrix(l, &trs->rotation);
    qxScaleMatrixFast(l, trs->scale.x, 1.0f, 1.0f);
}

// The effector: rotation, full scale and its translation (the target).
void qxsEffectorLocal(QXS_MATRIX* e, const QXS_TRS* trs) {
    qxMakeQuaternionMatrix(e, &trs->rotation);
    qxScaleMatrixFast(e, trs->scale.x, trs->scale.y, trs->scale.z);
    qxCopyVectorFastMatrixTranslation(e, &trs->translation);
}

}  // namespace

// m goes in holding the matrix of the root's parent and e the effector's local matrix; the solved
// matrices come back in m, mj and e. For a one-bone chain mj and localJ are not used, so mj may be
// null.
void qxsSolveChain(const QXS_NODE* nodes, const QxsChain& chain, const QXS_MATRIX* base, QXS_MATRIX* m,
                   QXS_MATRIX* localR, QXS_MATRIX* mj, QXS_MATRIX* localJ, QXS_MATRIX* e) {
    // The effector's translation is a position in base space, not an offset from the joint above
    // it, so it is moved through base before solving. A base that only shifts by (0, 5, 0) turns a
    // target of (1, 2, 0) into (1, 7, 0).
    const QXS_VECTOR target = {e->m[12], e->m[13], e->m[14]};
    QXS_VECTOR p;
    qxTransformVector(&p, base, &target);
    qxCopyVectorMatrixTranslation(e, &p);
    if (chain.middle < 0) {
        qxCalc1BoneSIIK(m, localR, e, nodes[chain.root].box[0]);
    } else {
        qxCalc2BoneSIIK(m, localR, mj, localJ, e, nodes[chain.root].box[0], nodes[chain.middle].box[0],
                        (nodes[chain.middle].flags & kQxNodeIk2Bend) != 0);
    }
    qxsEffectorBaseRotation(e, &nodes[chain.effector], base);
}

void qxsSolveChainTRS(const QXS_NODE* nodes, const QXS_TRS* trs, const QXS_MATRIX* base, const QxsChain& chain,
                      QXS_MATRIX* m, QXS_MATRIX* mj, QXS_MATRIX* e) {
    QXS_MATRIX localR, localJ;
    qxsBoneLocal(&localR, &trs[chain.root]);
    // localJ stays unset for a one-bone chain; qxsSolveChain passes it on only when there is a
    // middle joint.
    if (chain.middle >= 0) qxsBoneLocal(&localJ, &trs[chain.middle]);
    qxsEffectorLocal(e, &trs[chain.effector]);
    qxsSolveChain(nodes, chain, base, m, &localR, mj, &localJ, e);
}

void qxsChainPaletteDone(const QxsChain& chain, const QXS_MATRIX* m, const QXS_MATRIX* mj, const QXS_MATRIX* e,
                         void (*walk)(int)) {
    const QXS_NODE* nodes = qxsNodeList;
    const int members[3] = {chain.root, chain.middle, chain.effector};
    const QXS_MATRIX* worlds[3] = {m, mj, e};
    for (int k = 0; k < 3; ++k) {
        const int i = members[k];
        // A one-bone chain has a negative middle, which skips the unfilled mj.
        if (i < 0) continue;
        // Chain members always take world * inverse bind, whatever flag 0x8 says.
        if (nodes[i].matrix >= 0) qxMultiplyMatrix(&qxsMtxPal[nodes[i].matrix], worlds[k], &nodes[i].invBind);
        if (qxsNodeStatList)
            qxCalcClipSetNodeStatus(qxsNodeStatList, nodes, i, worlds[k], *qxsRootScale, qxsNSFlag);
    }
    // What hangs around the chain is still unvisited. Each walk below must start with the world
    // matrix of its nodes' parent on top of the stack, because the walk builds a node on a copy of
    // that top.
    const QXS_NODE& en = nodes[chain.effector];
    if (en.child >= 0) {
        qxPushMatrix(qxsMstk, e);
        walk(en.child);
        qxPopMatrix(qxsMstk);
    }
    // Effector siblings hang from the bone above the effector: the middle joint in a two-bone
    // chain, the root in a one-bone chain.
    if (en.sibling >= 0) {
        qxPushMatrix(qxsMstk, chain.middle >= 0 ? mj : m);
        walk(en.sibling);
        qxPopMatrix(qxsMstk);
    }
    if (chain.middle >= 0 && nodes[chain.middle].sibling >= 0) {
        qxPushMatrix(qxsMstk, m);
        walk(nodes[chain.middle].sibling);
        qxPopMatrix(qxsMstk);
    }
    // No push here: the pops have brought back the matrix of the root's parent, which its siblings
    // share. The call is needed because qxsWalkSiblings returns after handing over a chain root.
    if (nodes[chain.root].sibling >= 0) walk(nodes[chain.root].sibling);
}

void qxCalcMatrixTRSList1BoneSIIK(QXS_MATRIX* m, QXS_MATRIX* e, const QXS_OBJECT* object, const QXS_TRS* trs,
                                  const QXS_MATRIX* base, int rootIndex) {
    const QXS_NODE* nodes = object->nodes.get();
    qxsSolveChainTRS(nodes, trs, qxsBaseOrUnit(base), qxsChainOf(nodes, rootIndex), m, nullptr, e);
}

void qxCalcMatrixTRSList2BoneSIIK(QXS_MATRIX* m, QXS_MATRIX* mj, QXS_MATRIX* e, const QXS_OBJECT* object,
                                  const QXS_TRS* trs, const QXS_MATRIX* base, int rootIndex) {
    const QXS_NODE* nodes = object->nodes.get();
    qxsSolveChainTRS(nodes, trs, qxsBaseOrUnit(base), qxsChainOf(nodes, rootIndex), m, mj, e);
}

namespace {
void qxsPaletteTRSChain(int rootIndex) {
    const QxsChain chain = qxsChainOf(qxsNodeList, rootIndex);
    QXS_MATRIX m, mj, e;
    // A copy, since the solver writes into m while the top of the stack must remain the parent's
    // matrix for the root's siblings.
    qxCopyMatrix(&m, qxGetCurrentMatrix(qxsMstk));
    qxsSolveChainTRS(qxsNodeList, qxsTRSList, qxsBaseMtx, chain, &m, &mj, &e);
    qxsChainPaletteDone(chain, &m, &mj, &e, qxCalcMatrixPaletteTRSListNode);
}
}  // namespace

void qxCalcMatrixPaletteTRSListNode1BoneSIIK(int rootIndex) {
    qxsPaletteTRSChain(rootIndex);
}

void qxCalcMatrixPaletteTRSListNode2BoneSIIK(int rootIndex) {
    qxsPaletteTRSChain(rootIndex);
}
