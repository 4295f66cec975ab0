// The ragdoll walk: each node's matrix N from its tracks as the library's node core makes it,
// and beside it the ragdoll matrix R, which takes the override's ragdoll matrix and only those
// steps of the node's own animation that the override mode keeps.
#include "renderer/qb_ragdoll.h"

#include "qxlib/Math/qxmath.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/System/qxclip.h"
#include "qxlib/qxobject.h"

namespace {

// The evaluation state of one call; only the root scale is kept between calls.
struct Walk {
    QXS_MATRIX* palette;
    uint32_t* status;
    uint32_t statusFlag;
    const QXS_OBJECT* object;
    const QXS_NODE* nodes;
    QXS_MATRIXSTACK* sub;
    QXS_MATRIXSTACK* rag;
    const QXS_MOTION* motion;
    float frame;
    const QXS_MATRIX* base;
    const QbRagdollOverride* cursor;
    const QXS_MATRIX* ragdoll;
    int subIndex;
};
float gRootScale = 1.0f;

void Copy33(QXS_MATRIX* dst, const QXS_MATRIX* src) { qxCopyMatrix33(dst, src); }

void Core(Walk& w, int n, QXS_MATRIX* N, QXS_MATRIX* R, int* hide) {
    const QXS_NODE& node = w.nodes[n];
    // 1. The override for this node, when the cursor names it.
    QXS_MATRIX L = qxgUnitMatrix;
    int o = 0;
    if (w.cursor && w.cursor->node >= 0 && w.cursor->node == n) {
        const QXS_MATRIX& k = w.ragdoll[w.cursor->matrix];
        switch (w.cursor->mode) {
            case 0:
                L.m[12] = k.m[12];
                L.m[13] = k.m[13];
                L.m[14] = k.m[14];
                qxMultiplyMatrix(R, R, &L);
                o = 1;
                break;
            case 1:
                Copy33(&L, &k);
                qxMultiplyMatrix(R, R, &L);
                o = 1;
                break;
            case 2:
                Copy33(&L, &k);
                qxMultiplyMatrix(&L, w.base, &L);
                Copy33(R, &L);
                o = 1;
                break;
            case 3:
                Copy33(&L, &k);
                qxMultiplyMatrix(&L, w.base, &L);
                o = 2;
                break;
            default:
                break;
        }
        ++w.cursor;
    }
    // 2. The node's tracks: N as the library's core builds it, the same values for R.
    int tTouched = 0, rTouched = 0, sTouched = 0;
    QXS_VECTORFAST t, s;
    QXS_QUATERNION q;
    qxCalcNodeMotionTRSCore(&tTouched, &rTouched, &sTouched, &t, &s, &q, nullptr, &node, n, w.motion, w.subIndex,
                            w.frame);
    w.subIndex = qxCalcNodeMotionCore(N, hide, w.base, &node, n, w.motion, w.subIndex, w.frame);
    // 3. R takes the translation unless the override keeps only its own orientation, and the
    // rest of the node's steps only without an override.
    const uint32_t f = node.flags;
    if ((o == 0 || o == 2) && !(f & kQxNodeNoTranslation)) {
        if (f & kQxNodeBaseTranslation) {
            const QXS_VECTOR v = {t.x, t.y, t.z};
            QXS_VECTOR p;
            qxTransformVector(&p, w.base, &v);
            qxCopyVectorMatrixTranslation(R, &p);
        } else {
            qxTranslateMatrixFast(R, t.x, t.y, t.z);
        }
    }
    if (o == 0) {
        if (f & kQxNodeBaseRotation) Copy33(R, w.base);
        if (f & kQxNodeNormalizeColumn0) qxNormalizeColumn(R, 0);
        if (f & kQxNodeNormalizeColumn1) qxNormalizeColumn(R, 1);
        if (f & kQxNodeNormalizeColumn2) qxNormalizeColumn(R, 2);
        if (!(f & kQxNodeNoRotation)) qxQuaternionMatrix(R, R, &q);
        if (!(f & kQxNodeNoScale)) qxScaleMatrixFast(R, s.x, s.y, s.z);
    }
    // 4. Mode 3: the orientation is the ragdoll's in the base's frame.
    if (o == 2) Copy33(R, &L);
}

void Visit(Walk& w, int n) {
    // Links were checked at set-up: every index below is a node of the object.
    for (int i = n; i >= 0; i = w.nodes[i].sibling) {
        qxPushMatrix(w.sub, nullptr);
        qxPushMatrix(w.rag, nullptr);
        QXS_MATRIX* N = qxGetCurrentMatrix(w.sub);
        QXS_MATRIX* R = qxGetCurrentMatrix(w.rag);
        int hide = 0;
        Core(w, i, N, R, &hide);
        const QXS_NODE& node = w.nodes[i];
        if (node.matrix >= 0) {
            if (node.flags & kQxNodePaletteIsNodeMatrix)
                w.palette[node.matrix] = *R;
            else
                qxMultiplyMatrix(&w.palette[node.matrix], R, &node.invBind);
        }
        if (w.status) {
            if (i == 0 && w.statusFlag) gRootScale = qxEstimateMatrixScaling(N);
            if (hide) w.status[i] |= kQxNodeStatusHidden;
            qxCalcClipSetNodeStatus(w.status, w.nodes, i, N, gRootScale, w.statusFlag);
        }
        if (node.child >= 0) Visit(w, node.child);
        qxPopMatrix(w.sub);
        qxPopMatrix(w.rag);
    }
}

}  // namespace

void qxCalcMatrixPaletteRagdoll(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object,
                                const QXS_MOTION* motion, float frame, const QXS_MATRIX* base,
                                QXS_MATRIXSTACK* subStack, uint32_t statusFlag, const QXS_MATRIX* ragdoll,
                                QXS_MATRIXSTACK* ragdollStack, const QbRagdollOverride* overrides) {
    if (!object || !motion || !subStack || !ragdollStack || !(motion->flags & kQxMotionNode)) return;
    float mapped;
    if (!qxCalcMotionFrame(&mapped, motion->flags & kQxPlayModeMask, motion->start, motion->end, frame)) {
        qxCalcMatrixPalette(palette, status, object, base, subStack, statusFlag);
        return;
    }
    Walk w = {palette, status, statusFlag, object, object->nodes.get(), subStack, ragdollStack, motion, mapped,
              base ? base : &qxgUnitMatrix, overrides, ragdoll, 0};
    qxSetCurrentMatrix(subStack, w.base);
    qxSetCurrentMatrix(ragdollStack, w.base);
    if (object->nodeCount > 0) Visit(w, 0);
}
