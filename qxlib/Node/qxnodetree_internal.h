// State and steps shared by the node-tree builders, the IK drivers and the link palette: the
// call in progress (so that the recursive walks need only a node index), the rest transform of
// one node and the per-node palette and status step.
#pragma once

#include "qxlib/Node/qxnode.h"
#include "qxlib/System/qxclip.h"

// The palette walk in progress.
extern QXS_MATRIX* qxsMtxPal;
extern uint32_t* qxsNodeStatList;
extern uint32_t qxsNSFlag;
extern const QXS_NODE* qxsNodeList;
extern QXS_MATRIXSTACK* qxsMstk;
extern const QXS_MATRIX* qxsBaseMtx;  // never null during a walk
extern float* qxsRootScale;           // the root scale of the running builder's family
// The motion of a motion walk.
extern const QXS_MOTION* qxsMot;
extern float qxsFrame;
extern int qxsSubMotIdx;
// The TRS list of a TRS walk.
extern const QXS_TRS* qxsTRSList;

// Root scales, one per builder family; 1.0 at start.
extern float qxsRootScaleRest;    // rest palette
extern float qxsRootScaleMotion;  // motion palette and matrix lists
extern float qxsRootScaleTRS;     // TRS and link palettes

inline const QXS_MATRIX* qxsBaseOrUnit(const QXS_MATRIX* base) {
    return base ? base : &qxgUnitMatrix;
}

// m = m * R(angles) in the node's order bits (other values than XZY and ZXY rotate XYZ).
inline void qxsRotateNodeOrder(QXS_MATRIX* m, uint32_t flags, const int32_t* angles) {
    switch (flags & kQxNodeOrderMask) {
        case kQxNodeOrderXZY: qxRotateXZYMatrixFast(m, angles[0], angles[1], angles[2]); break;
        case kQxNodeOrderZXY: qxRotateZXYMatrixFast(m, angles[0], angles[1], angles[2]); break;
        default: qxRotateXYZMatrixFast(m, angles[0], angles[1], angles[2]); break;
    }
}

// The base's 3x3 for billboard nodes, otherwise the column normalisations the node asks for.
inline void qxsNodeBaseRotationOrNormalize(QXS_MATRIX* m, uint32_t flags, const QXS_MATRIX* base) {
    if (flags & kQxNodeBaseRotation) {
        qxCopyMatrix33(m, base);
        return;
    }
    if (flags & kQxNodeNormalizeColumn0) qxNormalizeColumn(m, 0);
    if (flags & kQxNodeNormalizeColumn1) qxNormalizeColumn(m, 1);
    if (flags & kQxNodeNormalizeColumn2) qxNormalizeColumn(m, 2);
}

// The node's rest local transform applied in place to m, which holds the parent's world matrix.
inline void qxsNodeRestTransform(QXS_MATRIX* m, const QXS_NODE* node, const QXS_MATRIX* base) {
    const uint32_t flags = node->flags;
    if (!(flags & kQxNodeNoTranslation)) {
        if (flags & kQxNodeBaseTranslation) {
            QXS_VECTOR p;
            qxTransformVector(&p, base, &node->translation);
            qxCopyVectorMatrixTranslation(m, &p);
        } else {
            qxTranslateMatrixFast(m, node->translation.x, node->translation.y, node->translation.z);
        }
    }
    qxsNodeBaseRotationOrNormalize(m, flags, base);
    if (!(flags & kQxNodeNoRotation)) qxsRotateNodeOrder(m, flags, node->rotation);
    if (!(flags & kQxNodeNoScale)) qxScaleMatrixFast(m, node->scale.x, node->scale.y, node->scale.z);
}

// m = m * T(trs) * R(trs) * S(trs) with the billboard or normalising step after the
// translation, whatever the node's no-translation, no-rotation and no-scale flags say.
inline void qxsNodeTRSTransform(QXS_MATRIX* m, const QXS_NODE* node, const QXS_TRS* trs, const QXS_MATRIX* base) {
    qxTranslateMatrixFast(m, trs->translation.x, trs->translation.y, trs->translation.z);
    qxsNodeBaseRotationOrNormalize(m, node->flags, base);
    qxQuaternionMatrix(m, m, &trs->rotation);
    qxScaleMatrix(m, m, trs->scale.x, trs->scale.y, trs->scale.z);
}

// Palette entry of a posed node: the node matrix itself (flag 0x8) or node matrix * inverse bind.
inline void qxsWritePaletteEntry(QXS_MATRIX* palette, const QXS_NODE* node, const QXS_MATRIX* world) {
    if (node->matrix < 0) return;
    if (node->flags & kQxNodePaletteIsNodeMatrix)
        qxCopyMatrix(&palette[node->matrix], world);
    else
        qxMultiplyMatrix(&palette[node->matrix], world, &node->invBind);
}

// Per-node step of the walks after the node matrix: root scale from node 0 when asked, the
// palette entry, the status update.
inline void qxsWalkNodeDone(int nodeIndex, const QXS_MATRIX* world) {
    if (nodeIndex == 0 && qxsNSFlag) *qxsRootScale = qxEstimateMatrixScaling(world);
    const QXS_NODE* node = &qxsNodeList[nodeIndex];
    qxsWritePaletteEntry(qxsMtxPal, node, world);
    if (qxsNodeStatList) qxCalcClipSetNodeStatus(qxsNodeStatList, qxsNodeList, nodeIndex, world, *qxsRootScale, qxsNSFlag);
}

inline void qxsBeginWalk(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object, const QXS_MATRIX* base,
                         QXS_MATRIXSTACK* stack, uint32_t rootScaleFlag, float* rootScale) {
    qxsMtxPal = palette;
    qxsNodeStatList = status;
    qxsNSFlag = rootScaleFlag;
    qxsNodeList = object->nodes.get();
    qxsMstk = stack;
    qxsBaseMtx = qxsBaseOrUnit(base);
    qxsRootScale = rootScale;
    qxSetCurrentMatrix(stack, qxsBaseMtx);
}

// IK chains by shape: a one-bone root's first child is its effector; a two-bone root's first
// child is the middle joint, whose first child is the effector.
enum QxsChainRole { kQxsChainNone, kQxsChainRoot, kQxsChainMiddle, kQxsChainEffector };

inline bool qxsIsIkRoot(const QXS_NODE& n) {
    return (n.flags & (kQxNodeIk1Root | kQxNodeIk2Root)) != 0;
}

// Role of node i and the root of its chain. The root flags alone decide, so a node that only
// carries the base-space translation flag outside any chain stays an ordinary node.
inline QxsChainRole qxsChainRoleOf(const QXS_NODE* nodes, int i, int* root) {
    const QXS_NODE& n = nodes[i];
    if (qxsIsIkRoot(n)) {
        *root = i;
        return kQxsChainRoot;
    }
    const int p = n.parent;
    if (p < 0 || nodes[p].child != i) return kQxsChainNone;
    const QXS_NODE& pn = nodes[p];
    if (pn.flags & kQxNodeIk2Root) {
        *root = p;
        return kQxsChainMiddle;
    }
    if (pn.flags & kQxNodeIk1Root) {
        *root = p;
        return kQxsChainEffector;
    }
    const int g = pn.parent;
    if (g >= 0 && nodes[g].child == p && (nodes[g].flags & kQxNodeIk2Root)) {
        *root = g;
        return kQxsChainEffector;
    }
    return kQxsChainNone;
}

// The frame inside a node motion's range by its header's play mode; false when not live.
inline bool qxsMapMotionHeader(const QXS_MOTION* motion, float frame, float* mapped) {
    return qxCalcMotionFrame(mapped, motion->flags & kQxPlayModeMask, motion->start, motion->end, frame) != 0;
}

// The palette walk over one sibling chain: siblings in a loop, children by recursion (the
// depth is the tree's). kNodeMatrix builds node i's world matrix in place on the pushed copy
// of its parent's; kSelf is the public entry that continues the walk; kChain, when kIk, takes
// an IK chain root together with the rest of its sibling chain.
template <void (*kNodeMatrix)(QXS_MATRIX*, int), void (*kSelf)(int), bool kIk = false,
          void (*kChain)(int) = nullptr>
inline void qxsWalkSiblings(int nodeIndex) {
    for (int i = nodeIndex; i >= 0; i = qxsNodeList[i].sibling) {
        if (kIk && qxsIsIkRoot(qxsNodeList[i])) {
            kChain(i);
            return;
        }
        qxPushMatrix(qxsMstk, nullptr);
        QXS_MATRIX* m = qxGetCurrentMatrix(qxsMstk);
        kNodeMatrix(m, i);
        qxsWalkNodeDone(i, m);
        if (qxsNodeList[i].child >= 0) kSelf(qxsNodeList[i].child);
        qxPopMatrix(qxsMstk);
    }
}
