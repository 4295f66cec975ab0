// The matrix palette of a node motion at a frame: the palette walk with each node's matrix
// from its tracks, one pass over the sorted tracks for the whole tree.
#include "qxlib/Node/qxnode_internal.h"
#include "qxlib/Node/qxsiik.h"
#include "qxlib/Node/qxnodetree_internal.h"

namespace {
void qxsMotionNodeMatrix(QXS_MATRIX* m, int i) {
    int hide = 0;
    qxsSubMotIdx = qxCalcNodeMotionCore(m, &hide, qxsBaseMtx, &qxsNodeList[i], i, qxsMot, qxsSubMotIdx, qxsFrame);
    if (hide && qxsNodeStatList) qxsNodeStatList[i] |= kQxNodeStatusHidden;
}

void qxsMotionChain(int rootIndex) {
    if (qxsNodeList[rootIndex].flags & kQxNodeIk2Root)
        qxCalcMatrixPaletteMotionNode2BoneSIIK(rootIndex);
    else
        qxCalcMatrixPaletteMotionNode1BoneSIIK(rootIndex);
}
}  // namespace

void qxCalcMatrixPaletteMotionNode(int nodeIndex) {
    qxsWalkSiblings<qxsMotionNodeMatrix, qxCalcMatrixPaletteMotionNode, true, qxsMotionChain>(nodeIndex);
}

int qxCalcMatrixPaletteMotion(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object,
                              const QXS_MOTION* motion, float frame, const QXS_MATRIX* base, QXS_MATRIXSTACK* stack,
                              uint32_t rootScaleFlag) {
    if (!(motion->flags & kQxMotionNode)) return 0;
    float mapped;
    if (!qxsMapMotionHeader(motion, frame, &mapped)) {
        qxCalcMatrixPalette(palette, status, object, base, stack, rootScaleFlag);
        return 1;
    }
    qxsBeginWalk(palette, status, object, base, stack, rootScaleFlag, &qxsRootScaleMotion);
    qxsMot = motion;
    qxsFrame = mapped;
    qxsSubMotIdx = 0;
    qxsNodeMotionObject = object;
    if (object->nodeCount > 0) qxCalcMatrixPaletteMotionNode(0);
    return 1;
}
