// Whole-object view test in the pose of a node motion: node 0's matrix at the frame.
#include "qxlib/Node/qxnode_internal.h"
#include "qxlib/System/qxcheckobjectclip_internal.h"
#include "qxlib/System/qxclip.h"

// Tests an object's bounding sphere against the view volume in a motion's pose, using the
// rest-pose test when motion is null or qxCalcMotionFrame returns 0. qxCheckObjectClipMotion
// zeroes this shared index first; direct core calls continue from the value the last one left.
int qxgSubMotIdx = 0;

int qxCheckObjectClipMotionCore(const QXS_OBJECT* object, const QXS_MOTION* motion, float frame,
                                const QXS_MATRIX* base) {
    if (!base) base = &qxgUnitMatrix;
    QXS_MATRIX m;
    qxCopyMatrix(&m, base);
    qxsNodeMotionObject = object;
    // Without nodes m stays a copy of base, so the sphere is tested under base alone.
    if (object->nodeCount > 0)
        qxgSubMotIdx = qxCalcNodeMotionCore(&m, nullptr, base, &object->nodes[0], 0, motion, qxgSubMotIdx, frame);
    return qxsObjectSphereCode(object, &m);
}

int qxCheckObjectClipMotion(const QXS_OBJECT* object, const QXS_MOTION* motion, float frame,
                            const QXS_MATRIX* base) {
    if (!motion) return qxCheckObjectClip(object, base);
    if (!(motion->flags & kQxMotionNode)) return -1;
    qxgSubMotIdx = 0;
    float mapped;
    if (!qxCalcMotionFrame(&mapped, motion->flags & kQxPlayModeMask, motion->start, motion->end, frame))
        return qxCheckObjectClip(object, base);
    return qxCheckObjectClipMotionCore(object, motion, mapped, base);
}
