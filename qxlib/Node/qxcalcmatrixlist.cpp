// Matrix lists of the rest pose and of a TRS list: one linear pass in node order, each entry
// starting from its parent's, which comes earlier.
#include "qxlib/Node/qxsiik_internal.h"

namespace {
// A root after node 0 hangs from the base like node 0 does.
inline void qxsStartFromParent(QXS_MATRIX* list, const QXS_NODE& node, int i, const QXS_MATRIX* base) {
    qxCopyMatrix(&list[i], node.parent >= 0 ? &list[node.parent] : base);
}
}  // namespace

void qxCalcMatrixList(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MATRIX* base) {
    const QXS_NODE* nodes = object->nodes.get();
    base = qxsBaseOrUnit(base);
    for (int i = 0; i < object->nodeCount; ++i) {
        qxsStartFromParent(list, nodes[i], i, base);
        qxsNodeRestTransform(&list[i], &nodes[i], base);
    }
}

void qxCalcMatrixListTRSList(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_TRS* trs,
                             const QXS_MATRIX* base) {
    const QXS_NODE* nodes = object->nodes.get();
    base = qxsBaseOrUnit(base);
    for (int i = 0; i < object->nodeCount; ++i) {
        int root;
        switch (qxsChainRoleOf(nodes, i, &root)) {
            case kQxsChainRoot: {
                const QxsChain chain = qxsChainOf(nodes, i);
                qxsStartFromParent(list, nodes[i], i, base);
                qxsSolveChainTRS(nodes, trs, base, chain, &list[i], chain.middle >= 0 ? &list[chain.middle] : nullptr,
                                 &list[chain.effector]);
                break;
            }
            case kQxsChainMiddle:
            case kQxsChainEffector:
                break;  // written by the chain's root
            default:
                qxsStartFromParent(list, nodes[i], i, base);
                qxsNodeTRSTransform(&list[i], &nodes[i], &trs[i], base);
                break;
        }
    }
}
