// Whole-object view test in the rest pose: the object's bounding sphere under node 0's matrix.
#include "qxlib/System/qxclip.h"
#include "qxlib/System/qxcheckobjectclip_internal.h"

int qxsObjectSphereCode(const QXS_OBJECT* object, const QXS_MATRIX* node0) {
    QXS_MATRIX m;
    const QXS_MATRIX* world = node0;
    if (object->nodeCount > 0 && !(object->nodes[0].flags & kQxNodePaletteIsNodeMatrix)) {
        qxMultiplyMatrix(&m, node0, &object->nodes[0].invBind);
        world = &m;
    }
    const int code = qxCalcClip(&object->center.x, object->radius, world);
    return (code & kQxClipOutside) ? 1 : (code & 3);
}

int qxCheckObjectClip(const QXS_OBJECT* object, const QXS_MATRIX* base) {
    QXS_MATRIX m;
    qxCopyMatrix(&m, base ? base : &qxgUnitMatrix);
    if (object->nodeCount > 0) {
        // Translation and rotation only: the object sphere is measured without node 0's scale.
        const QXS_NODE& n = object->nodes[0];
        if (!(n.flags & kQxNodeNoTranslation)) qxTranslateMatrixFast(&m, n.translation.x, n.translation.y, n.translation.z);
        if (!(n.flags & kQxNodeNoRotation)) {
            switch (n.flags & kQxNodeOrderMask) {
                case kQxNodeOrderXZY: qxRotateXZYMatrixFast(&m, n.rotation[0], n.rotation[1], n.rotation[2]); break;
                case kQxNodeOrderZXY: qxRotateZXYMatrixFast(&m, n.rotation[0], n.rotation[1], n.rotation[2]); break;
                default: qxRotateXYZMatrixFast(&m, n.rotation[0], n.rotation[1], n.rotation[2]); break;
            }
        }
    }
    return qxsObjectSphereCode(object, &m);
}
