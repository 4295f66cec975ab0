// Steps the IK drivers of the different builders share: the local matrices of a chain from a
// TRS list, and the palette walk's handling of a solved chain.
#pragma once

#include "qxlib/Node/qxnodetree_internal.h"
#include "qxlib/Node/qxsiik.h"

// A chain's nodes: root, middle joint (-1 for one bone), effector.
struct QxsChain {
    int root;
    int middle;
    int effector;
};

inline QxsChain qxsChainOf(const QXS_NODE* nodes, int root) {
    QxsChain c;
    c.root = root;
    if (nodes[root].flags & kQxNodeIk2Root) {
        c.middle = nodes[root].child;
        c.effector = nodes[c.middle].child;
    } else {
        c.middle = -1;
        c.effector = nodes[root].child;
    }
    return c;
}

// An effector that follows the base's rotation gets it after the solve.
inline void qxsEffectorBaseRotation(QXS_MATRIX* e, const QXS_NODE* effector, const QXS_MATRIX* base) {
    if (effector->flags & kQxNodeBaseRotation) qxCopyMatrix33(e, base);
}

// Solves a chain from its members' local matrices: e holds the effector's, whose translation
// (the target) is carried through the base first. m holds the root's parent matrix on entry;
// mj and localJ are unused for a one-bone chain.
void qxsSolveChain(const QXS_NODE* nodes, const QxsChain& chain, const QXS_MATRIX* base, QXS_MATRIX* m,
                   QXS_MATRIX* localR, QXS_MATRIX* mj, QXS_MATRIX* localJ, QXS_MATRIX* e);

// Solves a chain from a TRS list; m holds the root's parent matrix on entry. mj is unused for a
// one-bone chain.
void qxsSolveChainTRS(const QXS_NODE* nodes, const QXS_TRS* trs, const QXS_MATRIX* base, const QxsChain& chain,
                      QXS_MATRIX* m, QXS_MATRIX* mj, QXS_MATRIX* e);

// After a chain met by a palette walk is solved: its palette entries and statuses, then the
// rest of the walk past the chain (effector's children, the siblings of effector, middle joint
// and root), each under the matrix it hangs from.
void qxsChainPaletteDone(const QxsChain& chain, const QXS_MATRIX* m, const QXS_MATRIX* mj, const QXS_MATRIX* e,
                         void (*walk)(int));

// Solves a chain posed by a motion at a mapped frame; each member's local matrix is its motion
// on a unit matrix, the effector's translation carried through the base. subIndex is the
// running sub-motion index (root, middle joint, effector in turn).
void qxsSolveChainMotion(const QXS_NODE* nodes, const QXS_MOTION* motion, float frame, const QXS_MATRIX* base,
                         const QxsChain& chain, int* subIndex, QXS_MATRIX* m, QXS_MATRIX* mj, QXS_MATRIX* e);
