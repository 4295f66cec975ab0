// Matrix palettes of the rest pose, of a TRS list and of a matrix list: one depth-first walk
// per palette, each node's world matrix built in place on the caller's matrix stack.
#include "qxlib/Node/qxnodetree_internal.h"
#include "qxlib/Node/qxsiik.h"

// Computes palettes by recursive walks whose inputs live in these globals instead of in
// parameters. An entry point calls qxsBeginWalk, stores any further input, then starts at node 0.
// Because the state is shared with the motion walks, two walks must not overlap, on one thread or
// several. The matrix list variant needs no recursion and loops over the nodes.
QXS_MATRIX* qxsMtxPal = nullptr;
uint32_t* qxsNodeStatList = nullptr;
uint32_t qxsNSFlag = 0;
const QXS_NODE* qxsNodeList = nullptr;
QXS_MATRIXSTACK* qxsMstk = nullptr;
const QXS_MATRIX* qxsBaseMtx = &qxgUnitMatrix;
float* qxsRootScale = &qxsRootScaleRest;
const QXS_MOTION* qxsMot = nullptr;
float qxsFrame = 0.0f;
// Position in the motion's tracks, carried from one node to the next; a motion walk has to start
// it at 0.
int qxsSubMotIdx = 0;
const QXS_TRS* qxsTRSList = nullptr;

// Each walk hands qxsBeginWalk the address of one of these; the linked-motion walk uses the TRS
// one.
float qxsRootScaleRest = 1.0f;
float qxsRootScaleMotion = 1.0f;
float qxsRootScaleTRS = 1.0f;

namespace {
void qxsRestNodeMatrix(QXS_MATRIX* m, int i) {
    qxsNodeRestTransform(m, &qxsNodeList[i], qxsBaseMtx);
}

void qxsTRSNodeMatrix(QXS_MATRIX* m, int i) {
    qxsNodeTRSTransform(m, &qxsNodeList[i], &qxsTRSList[i], qxsBaseMtx);
}

void qxsTRSChain(int rootIndex) {
    if (qxsNodeList[rootIndex].flags & kQxNodeIk2Root)
        qxCalcMatrixPaletteTRSListNode2BoneSIIK(rootIndex);
    else
        qxCalcMatrixPaletteTRSListNode1BoneSIIK(rootIndex);
}
}  // namespace

void qxCalcMatrixPaletteNode(int nodeIndex) {
    qxsWalkSiblings<qxsRestNodeMatrix, qxCalcMatrixPaletteNode>(nodeIndex);
}

void qxCalcMatrixPalette(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object, const QXS_MATRIX* base,
                         QXS_MATRIXSTACK* stack, uint32_t rootScaleFlag) {
    qxsBeginWalk(palette, status, object, base, stack, rootScaleFlag, &qxsRootScaleRest);
    // An object without nodes has no node 0 to start from.
    if (object->nodeCount > 0) qxCalcMatrixPaletteNode(0);
}

void qxCalcMatrixPaletteTRSListNode(int nodeIndex) {
    qxsWalkSiblings<qxsTRSNodeMatrix, qxCalcMatrixPaletteTRSListNode, true, qxsTRSChain>(nodeIndex);
}

void qxCalcMatrixPaletteTRSList(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object, const QXS_TRS* trs,
                                const QXS_MATRIX* base, QXS_MATRIXSTACK* stack, uint32_t rootScaleFlag) {
    qxsBeginWalk(palette, status, object, base, stack, rootScaleFlag, &qxsRootScaleTRS);
    // Must be set before the walk starts, since qxsTRSNodeMatrix indexes it by node.
    qxsTRSList = trs;
    if (object->nodeCount > 0) qxCalcMatrixPaletteTRSListNode(0);
}

void qxCalcMatrixPaletteMatrixList(QXS_MATRIX* palette, const QXS_OBJECT* object, const QXS_MATRIX* list,
                                   const QXS_MATRIX* pre) {
    const QXS_NODE* nodes = object->nodes.get();
    for (int i = 0; i < object->nodeCount; ++i) {
        const QXS_NODE& n = nodes[i];
        // A negative index marks a node with no palette entry.
        if (n.matrix < 0) continue;
        if (pre) {
            QXS_MATRIX world;
            // The product goes to a local, leaving the caller's list unchanged.
            qxMultiplyMatrix(&world, pre, &list[i]);
            qxsWritePaletteEntry(palette, &n, &world);
        } else {
            qxsWritePaletteEntry(palette, &n, &list[i]);
        }
    }
}
