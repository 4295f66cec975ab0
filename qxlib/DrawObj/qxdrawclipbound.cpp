// Bound drawing over a node tree: the object sphere at node 0, node spheres and boxes and
// mesh-set spheres, in the rest pose, a node motion's pose at a frame or a TRS list's pose.
#include "qxlib/DrawObj/qxcircumsphere.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/Node/qxnodetree_internal.h"
#include "qxlib/System/qxclip.h"

namespace {

constexpr uint32_t kInheritHidden = 0x1;  // an ancestor hides its subtree

// The walk in progress (the library is not re-entrant).
const QXS_OBJECT* qxsDrawCsObject = nullptr;
const QXS_MATRIX* qxsDrawCsBase = nullptr;
QXS_MATRIXSTACK* qxsDrawCsStack = nullptr;
uint32_t qxsDrawCsFlag = 0;
const QXS_MOTION* qxsDrawCsMotion = nullptr;
float qxsDrawCsFrame = 0.0f;
int qxsDrawCsSubMotIdx = 0;
const QXS_TRS* qxsDrawCsTRS = nullptr;

inline int FoldOutside(int code) { return code | ((code >> 4) & 1); }

// The palette matrix of a node posed at `world`.
const QXS_MATRIX* PaletteMatrix(QXS_MATRIX* scratch, const QXS_NODE& node, const QXS_MATRIX* world) {
    if (node.flags & kQxNodePaletteIsNodeMatrix) return world;
    qxMultiplyMatrix(scratch, world, &node.invBind);
    return scratch;
}

void DrawObjectSphere(const QXS_OBJECT* object, const QXS_MATRIX* node0) {
    QXS_MATRIX m;
    const QXS_MATRIX* world = object->nodeCount > 0 ? PaletteMatrix(&m, object->nodes[0], node0) : node0;
    qxDrawCircumsphereCore(&object->center.x, object->radius, world, qxgObjCircumCol, 1);
}

bool DrawnAsBox(const QXS_NODE& node) {
    return (node.flags & kQxNodeClipBox) && !(node.flags & kQxNodeClipBoxOff) && !(qxsDrawCsFlag & kQxBoundSpheresOnly);
}

// A node hiding its subtree hides it for the children too.
inline uint32_t ChildInherited(const QXS_NODE& node, uint32_t inherited) {
    return inherited | ((node.flags & kQxNodeHiddenTree) ? kInheritHidden : 0);
}

// The node's clip state, coloured; drawn unless it is hidden or outside, and outside bounds
// are not asked for.
void DrawNode(const QXS_NODE& node, const QXS_MATRIX* world, uint32_t inherited) {
    const bool box = DrawnAsBox(node);
    int k = 1;  // hidden
    if (!(inherited & kInheritHidden) && !(node.flags & (kQxNodeHidden | kQxNodeHiddenTree)))
        k = FoldOutside(box ? qxCalcClipBoxNode(&node, world) : qxCalcClip(&node.boundCenter.x, node.boundRadius, world));
    if ((k & 1) && !(qxsDrawCsFlag & kQxBoundOutsideToo)) return;
    const float* color = qxgNodeCircumCol[qxEstCircumColNum(k)];
    if (box)
        qxDrawClipBoxCore(&node.boundCenter.x, node.box[0], node.box[1], node.box[2], world, color, 1);
    else
        qxDrawCircumsphereCore(&node.boundCenter.x, node.boundRadius, world, color, 1);
}

void DrawMeshSets(const QXS_OBJECT* object, int nodeIndex, const QXS_MATRIX* world) {
    const QXS_NODE& node = object->nodes[nodeIndex];
    if (node.matrix < 0) return;
    QXS_MATRIX scratch;
    const QXS_MATRIX* m = PaletteMatrix(&scratch, node, world);
    const QXS_SUBOBJ* subs = object->subObjects.get();
    for (int s = 0; s < object->subObjectCount; ++s) {
        const QXS_MESHSET* sets = subs[s].meshSets.get();
        for (int i = 0; i < subs[s].meshSetCount; ++i) {
            const QXS_MESHSET& set = sets[i];
            if (set.node != nodeIndex) continue;
            const int k = FoldOutside(qxCalcClip(&set.center.x, set.radius, m));
            if ((k & 1) && !(qxsDrawCsFlag & kQxBoundOutsideToo)) continue;
            qxDrawCircumsphereCore(&set.center.x, set.radius, m, qxsMsstCircumCol[qxEstCircumColNum(k)], 1);
        }
    }
}

// One sibling chain of the walk; kPose applies node i's transform to the pushed matrix.
template <void (*kPose)(QXS_MATRIX*, int), void (*kSelf)(int, uint32_t)>
void WalkSiblings(int nodeIndex, uint32_t inherited) {
    const QXS_OBJECT* object = qxsDrawCsObject;
    for (int i = nodeIndex; i >= 0; i = object->nodes[i].sibling) {
        const QXS_NODE& node = object->nodes[i];
        qxPushMatrix(qxsDrawCsStack, nullptr);
        QXS_MATRIX* m = qxGetCurrentMatrix(qxsDrawCsStack);
        kPose(m, i);
        if (i == 0 && (qxsDrawCsFlag & kQxBoundObject)) DrawObjectSphere(object, m);
        if (qxsDrawCsFlag & kQxBoundNodes) DrawNode(node, m, inherited);
        if (qxsDrawCsFlag & kQxBoundMeshSets) DrawMeshSets(object, i, m);
        if (node.child >= 0) kSelf(node.child, ChildInherited(node, inherited));
        qxPopMatrix(qxsDrawCsStack);
    }
}

void PoseRest(QXS_MATRIX* m, int i) { qxsNodeRestTransform(m, &qxsDrawCsObject->nodes[i], qxsDrawCsBase); }

void PoseMotion(QXS_MATRIX* m, int i) {
    qxsDrawCsSubMotIdx = qxCalcNodeMotionCore(m, nullptr, qxsDrawCsBase, &qxsDrawCsObject->nodes[i], i,
                                              qxsDrawCsMotion, qxsDrawCsSubMotIdx, qxsDrawCsFrame);
}

void PoseTRS(QXS_MATRIX* m, int i) {
    qxsNodeTRSTransform(m, &qxsDrawCsObject->nodes[i], &qxsDrawCsTRS[i], qxsDrawCsBase);
}

// Starts a walk: false when there is nothing to draw.
bool Begin(const QXS_OBJECT* object, const QXS_MATRIX* base, QXS_MATRIXSTACK* stack, uint32_t flags) {
    if (!object || flags == 0) return false;
    qxsDrawCsObject = object;
    qxsDrawCsBase = qxsBaseOrUnit(base);
    qxsDrawCsStack = stack;
    qxsDrawCsFlag = flags;
    return true;
}

// Exactly the object flag: the object sphere under node 0's matrix posed by `pose`; any other
// flags: the node walk from node 0 on the caller's stack.
template <void (*kPose)(QXS_MATRIX*, int), void (*kNode)(int, uint32_t)>
void Draw() {
    const QXS_OBJECT* object = qxsDrawCsObject;
    if (qxsDrawCsFlag == kQxBoundObject) {
        QXS_MATRIX m;
        qxCopyMatrix(&m, qxsDrawCsBase);
        if (object->nodeCount > 0) kPose(&m, 0);
        DrawObjectSphere(object, &m);
        return;
    }
    if (object->nodeCount <= 0 || !qxsDrawCsStack) return;
    qxSetCurrentMatrix(qxsDrawCsStack, qxsDrawCsBase);
    kNode(0, 0);
}

// The motion forms draw nothing for a motion of another kind or a frame outside it.
bool BeginMotion(const QXS_MOTION* motion, float frame) {
    qxsDrawCsSubMotIdx = 0;
    qxsDrawCsMotion = motion;
    return qxCalcMotionKindFrame(&qxsDrawCsFrame, motion, kQxMotionNode, frame) != 0;
}

}  // namespace

void qxDrawCircumsphereNode(int nodeIndex, uint32_t inherited) {
    WalkSiblings<PoseRest, qxDrawCircumsphereNode>(nodeIndex, inherited);
}

void qxDrawCircumsphereMotionNode(int nodeIndex, uint32_t inherited) {
    WalkSiblings<PoseMotion, qxDrawCircumsphereMotionNode>(nodeIndex, inherited);
}

void qxDrawCircumsphereTRSListNode(int nodeIndex, uint32_t inherited) {
    WalkSiblings<PoseTRS, qxDrawCircumsphereTRSListNode>(nodeIndex, inherited);
}

void qxDrawCircumsphere(const QXS_OBJECT* object, const QXS_MATRIX* base, QXS_MATRIXSTACK* stack, uint32_t flags) {
    if (Begin(object, base, stack, flags)) Draw<PoseRest, qxDrawCircumsphereNode>();
}

void qxDrawClipBound(const QXS_OBJECT* object, const QXS_MATRIX* base, QXS_MATRIXSTACK* stack, uint32_t flags) {
    qxDrawCircumsphere(object, base, stack, flags);
}

void qxDrawCircumsphereMotion(const QXS_OBJECT* object, const QXS_MOTION* motion, float frame,
                              const QXS_MATRIX* base, QXS_MATRIXSTACK* stack, uint32_t flags) {
    if (Begin(object, base, stack, flags) && BeginMotion(motion, frame))
        Draw<PoseMotion, qxDrawCircumsphereMotionNode>();
}

void qxDrawClipBoundMotion(const QXS_OBJECT* object, const QXS_MOTION* motion, float frame, const QXS_MATRIX* base,
                           QXS_MATRIXSTACK* stack, uint32_t flags) {
    qxDrawCircumsphereMotion(object, motion, frame, base, stack, flags);
}

void qxDrawCircumsphereTRSList(const QXS_OBJECT* object, const QXS_TRS* list, const QXS_MATRIX* base,
                               QXS_MATRIXSTACK* stack, uint32_t flags) {
    if (!list || !Begin(object, base, stack, flags)) return;
    qxsDrawCsTRS = list;
    Draw<PoseTRS, qxDrawCircumsphereTRSListNode>();
}

void qxDrawClipBoundTRSList(const QXS_OBJECT* object, const QXS_TRS* list, const QXS_MATRIX* base,
                            QXS_MATRIXSTACK* stack, uint32_t flags) {
    qxDrawCircumsphereTRSList(object, list, base, stack, flags);
}
