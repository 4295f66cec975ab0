// A palette straight from two motions at two frames and a ratio: both motions are evaluated
// node by node in one walk, without intermediate TRS lists.
#include "qxlib/Node/qxblendmotion.h"
#include "qxlib/Node/qxnode_internal.h"
#include "qxlib/Node/qxnodetree_internal.h"

namespace {
// Blends two motions into one palette by evaluating both at each node and mixing translation,
// rotation and scale before the matrix is built. The inputs sit in file-level variables because
// the walk's callbacks receive only a matrix and a node index. Each motion has its own track
// position, since their tracks differ. When only one motion can be used, the work goes to
// qxCalcMatrixPaletteMotion.
const QXS_MOTION* qxsMot0 = nullptr;
const QXS_MOTION* qxsMot1 = nullptr;
float qxsFrame0 = 0.0f;
float qxsFrame1 = 0.0f;
float qxsRatio = 0.0f;
int qxsSubMotIdx0 = 0;
int qxsSubMotIdx1 = 0;

inline bool qxsIsNodeMotion(const QXS_MOTION* m) {
    return m && (m->flags & kQxMotionNode);
}

// With a = 2, b = 6 and r = 0.25 this gives 1.5 + 1.5 = 3. For finite input, r = 1 yields exactly
// b.
inline void qxsMix(QXS_VECTORFAST* out, const QXS_VECTORFAST& a, const QXS_VECTORFAST& b, float r) {
    out->x = a.x * (1.0f - r) + b.x * r;
    out->y = a.y * (1.0f - r) + b.y * r;
    out->z = a.z * (1.0f - r) + b.z * r;
}

void qxsLinkNodeMatrix(QXS_MATRIX* m, int i) {
    const QXS_NODE* node = &qxsNodeList[i];
    int t0, r0, s0, t1, r1, s1;
    QXS_VECTORFAST tr0, sc0, tr1, sc1;
    QXS_QUATERNION q0, q1;
    // The returned index is where the next node's search begins, so it must be stored even if this
    // node had no tracks.
    qxsSubMotIdx0 = qxCalcNodeMotionTRSCore(&t0, &r0, &s0, &tr0, &sc0, &q0, nullptr, node, i, qxsMot0, qxsSubMotIdx0,
                                            qxsFrame0);
    qxsSubMotIdx1 = qxCalcNodeMotionTRSCore(&t1, &r1, &s1, &tr1, &sc1, &q1, nullptr, node, i, qxsMot1, qxsSubMotIdx1,
                                            qxsFrame1);
    const float r = qxsRatio;
    QXS_VECTORFAST t = tr0;
    // One touched side is enough to mix; if neither is, motion 0's value is used as it stands.
    if (t0 | t1) qxsMix(&t, tr0, tr1, r);
    qxTranslateMatrixFast(m, t.x, t.y, t.z);
    // Has to come between the translation and the node's own rotation, as each step multiplies
    // onto m.
    qxsNodeBaseRotationOrNormalize(m, node->flags, qxsBaseMtx);
    QXS_QUATERNION q = q0;
    if (r0 | r1) qxSlerpQuaternion(&q, &q0, &q1, r);
    qxQuaternionMatrix(m, m, &q);
    QXS_VECTORFAST s = sc0;
    if (s0 | s1) qxsMix(&s, sc0, sc1, r);
    qxScaleMatrixFast(m, s.x, s.y, s.z);
}
}  // namespace

void qxCalcMatrixPaletteLinkMotionNode(int nodeIndex) {
    // IK chain members are ordinary nodes here, and hide tracks are not read.
    qxsWalkSiblings<qxsLinkNodeMatrix, qxCalcMatrixPaletteLinkMotionNode>(nodeIndex);
}

void qxCalcMatrixPaletteLinkMotion(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object,
                                   const QXS_MOTION* motion0, float frame0, const QXS_MOTION* motion1, float frame1,
                                   float ratio, const QXS_MATRIX* base, QXS_MATRIXSTACK* stack,
                                   uint32_t rootScaleFlag) {
    const bool valid0 = qxsIsNodeMotion(motion0);
    const bool valid1 = qxsIsNodeMotion(motion1);
    if (!valid0 || !valid1) {
        if (valid0)
            qxCalcMatrixPaletteMotion(palette, status, object, motion0, frame0, base, stack, rootScaleFlag);
        else if (valid1)
            qxCalcMatrixPaletteMotion(palette, status, object, motion1, frame1, base, stack, rootScaleFlag);
        // If neither is a node motion, palette and status are left unwritten.
        return;
    }
    float mapped0, mapped1;
    if (!qxsMapMotionHeader(motion0, frame0, &mapped0)) {
        // Motion 0 gives nothing at this frame, so motion 1 is used alone and the ratio is
        // ignored. The unmapped frame is passed because the callee maps it itself; if that fails
        // too, the result is the rest pose.
        qxCalcMatrixPaletteMotion(palette, status, object, motion1, frame1, base, stack, rootScaleFlag);
        return;
    }
    if (!qxsMapMotionHeader(motion1, frame1, &mapped1)) {
        qxCalcMatrixPaletteMotion(palette, status, object, motion0, frame0, base, stack, rootScaleFlag);
        return;
    }
    qxsBeginWalk(palette, status, object, base, stack, rootScaleFlag, &qxsRootScaleTRS);
    qxsMot0 = motion0;
    qxsMot1 = motion1;
    qxsFrame0 = mapped0;
    qxsFrame1 = mapped1;
    qxsRatio = ratio;
    // Left over from an earlier walk, these would start the search partway through the tracks.
    qxsSubMotIdx0 = 0;
    qxsSubMotIdx1 = 0;
    qxsNodeMotionObject = object;
    if (object->nodeCount > 0) qxCalcMatrixPaletteLinkMotionNode(0);
}
