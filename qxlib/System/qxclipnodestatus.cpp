// Node status updates while node trees are posed: hide flags, the clip test of one node and the
// marking of whole subtrees.
#include "qxlib/System/qxclip.h"

namespace {
uint32_t* qxsNodeStatList = nullptr;
const QXS_NODE* qxsNodeList = nullptr;
}  // namespace

void qxSetUpNodeStatusListFlag(int nodeIndex, uint32_t value) {
    if (!qxsNodeStatList) return;  // no status update has named a list yet
    // Siblings iteratively, children recursively: the recursion depth is the subtree's depth.
    for (int i = nodeIndex; i >= 0; i = qxsNodeList[i].sibling) {
        qxsNodeStatList[i] |= value;
        if (qxsNodeList[i].child >= 0) qxSetUpNodeStatusListFlag(qxsNodeList[i].child, value);
    }
}

void qxCalcClipSetNodeStatus(uint32_t* status, const QXS_NODE* nodes, int nodeIndex, const QXS_MATRIX* world,
                             float rootScale, uint32_t flags) {
    qxsNodeStatList = status;
    qxsNodeList = nodes;
    uint32_t st = status[nodeIndex];
    if (st & (kQxNodeStatusHidden | kQxNodeStatusClippedDrawn)) return;
    const QXS_NODE& node = nodes[nodeIndex];
    if (node.flags & kQxNodeHidden) st |= kQxNodeStatusHidden;
    if (node.flags & kQxNodeHiddenTree) {
        status[nodeIndex] = st | kQxNodeStatusHidden;
        if (node.child >= 0) qxSetUpNodeStatusListFlag(node.child, kQxNodeStatusHidden);
        return;
    }
    if (flags == 0 || (node.matrix < 0 && !(flags & kQxStatusFlagAllNodes))) {
        status[nodeIndex] = st;
        return;
    }

    int code;
    if ((node.flags & (kQxNodeClipBox | kQxNodeClipBoxOff)) == kQxNodeClipBox && !(flags & kQxStatusFlagNoBox)) {
        code = qxCalcClipBoxNode(&node, world);
    } else {
        const float scale = (flags & kQxStatusFlagOwnScale) ? qxEstimateMatrixScaling(world) : rootScale;
        code = qxCalcClipUniformScale(&node.boundCenter.x, node.boundRadius, world, scale);
    }
    st |= static_cast<uint32_t>(code);
    if (st & kQxNodeStatusOutside) {
        st |= (flags & kQxStatusFlagKeepDrawn) ? kQxNodeStatusClippedDrawn : kQxNodeStatusHidden;
        status[nodeIndex] = st;
        if ((flags & kQxStatusFlagAllNodes) && node.child >= 0) qxSetUpNodeStatusListFlag(node.child, st);
        return;
    }
    status[nodeIndex] = st;
}
