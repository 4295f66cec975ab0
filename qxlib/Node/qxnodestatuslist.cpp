// Node status lists outside the palette walks: set-up, the rest pose from the inverse bind
// matrices, a matrix list and a palette.
#include "qxlib/Node/qxnodetree_internal.h"

namespace {
// The palette walk of qxCalcNodeStatusListMatrixPalette.
const QXS_MATRIX* qxsStatPal = nullptr;
uint32_t* qxsStatList = nullptr;
const QXS_NODE* qxsStatNodes = nullptr;
uint32_t qxsStatFlag = 0;
}  // namespace

void qxSetUpNodeStatusList(uint32_t* status, int count, uint32_t value) {
    for (int i = 0; i < count; ++i) status[i] = value;
}

// Needs no tree walk: the inverse bind undoes a node's rest matrix, so a node's world is base
// times the inverse of invBind, apart from nodes flagged kQxNodePaletteIsNodeMatrix, which take
// base itself.
void qxCalcNodeStatusListInitialPose(uint32_t* status, const QXS_OBJECT* object, const QXS_MATRIX* base,
                                     uint32_t rootScaleFlag) {
    const QXS_NODE* nodes = object->nodes.get();
    base = qxsBaseOrUnit(base);
    float rootScale = 1.0f;
    for (int i = 0; i < object->nodeCount; ++i) {
        const QXS_NODE& n = nodes[i];
        QXS_MATRIX world, bind;
        if (n.flags & kQxNodePaletteIsNodeMatrix) {
            qxCopyMatrix(&world, base);
        } else if (n.flags & kQxNodeInvBindTranslation) {
            qxCopyMatrix(&world, base);
            // For a pure translation t the inverse is a shift by -t, so t is turned by the 3x3
            // part of base and subtracted, and no matrix is inverted. With an unrotated, unscaled
            // base at x = 10 and t.x = 3 the world lands at x = 7.
            const QXS_VECTOR t = {n.invBind.m[12], n.invBind.m[13], n.invBind.m[14]};
            QXS_VECTOR d;
            qxTransformNormalVector(&d, base, &t);
            world.m[12] -= d.x;
            world.m[13] -= d.y;
            world.m[14] -= d.z;
        } else {
            // The rigid flag picks the inverse that holds only for a rotation plus a translation;
            // other matrices need the general one.
            if (n.flags & kQxNodeInvBindRigid)
                qxInvertOrthoMatrix(&bind, &n.invBind);
            else
                qxInvertMatrix(&bind, &n.invBind);
            qxMultiplyMatrix(&world, base, &bind);
        }
        // Taken on the first pass, before the first status update, so that all nodes are judged by
        // node 0's scale; with a zero flag word it stays 1.0.
        if (i == 0 && rootScaleFlag) rootScale = qxEstimateMatrixScaling(&world);
        qxCalcClipSetNodeStatus(status, nodes, i, &world, rootScale, rootScaleFlag);
    }
}

void qxCalcNodeStatusListMatrixList(uint32_t* status, const QXS_OBJECT* object, const QXS_MATRIX* list,
                                    const QXS_MATRIX* pre, uint32_t rootScaleFlag) {
    // Guards the read of list[0] below for an object without nodes.
    if (object->nodeCount <= 0) return;
    const QXS_NODE* nodes = object->nodes.get();
    const float rootScale = rootScaleFlag ? qxEstimateMatrixScaling(&list[0]) : 1.0f;
    for (int i = 0; i < object->nodeCount; ++i) {
        if (pre) {
            QXS_MATRIX world;
            qxMultiplyMatrix(&world, pre, &list[i]);
            qxCalcClipSetNodeStatus(status, nodes, i, &world, rootScale, rootScaleFlag);
        } else {
            qxCalcClipSetNodeStatus(status, nodes, i, &list[i], rootScale, rootScaleFlag);
        }
    }
}

// Reads the file-level state that qxCalcNodeStatusListMatrixPalette sets, so that must be in place
// before a call. Siblings are taken in the loop, children by recursion.
void qxCalcNodeStatusListMatrixPaletteNode(int nodeIndex) {
    for (int i = nodeIndex; i >= 0; i = qxsStatNodes[i].sibling) {
        const QXS_NODE& n = qxsStatNodes[i];
        // A node without a palette entry gets no status update, but its children are still
        // visited.
        if (n.matrix >= 0) {
            const QXS_MATRIX* entry = &qxsStatPal[n.matrix];
            if (n.flags & kQxNodePaletteIsNodeMatrix) {
                qxCalcClipSetNodeStatus(qxsStatList, qxsStatNodes, i, entry, 1.0f, qxsStatFlag);
            } else {
                QXS_MATRIX bind, world;
                if (n.flags & kQxNodeInvBindRigid)
                    qxInvertOrthoMatrix(&bind, &n.invBind);
                else
                    qxInvertMatrix(&bind, &n.invBind);
                // The entry is world times invBind, so multiplying by the inverse of invBind gives
                // world back.
                qxMultiplyMatrix(&world, entry, &bind);
                qxCalcClipSetNodeStatus(qxsStatList, qxsStatNodes, i, &world, 1.0f, qxsStatFlag);
            }
        }
        if (n.child >= 0) qxCalcNodeStatusListMatrixPaletteNode(n.child);
    }
}

void qxCalcNodeStatusListMatrixPalette(uint32_t* status, const QXS_MATRIX* palette, const QXS_OBJECT* object,
                                       uint32_t rootScaleFlag) {
    if (object->nodeCount <= 0) return;
    qxsStatPal = palette;
    qxsStatList = status;
    qxsStatNodes = object->nodes.get();
    qxsStatFlag = rootScaleFlag;
    qxCalcNodeStatusListMatrixPaletteNode(0);
}
