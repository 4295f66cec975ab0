// Matrix and posture shots and the node loop that turns a TRS list into node matrices.
#include "renderer/qb_matrixshot.h"

#include <cstring>

#include "framework/zv_heap.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/Node/qxblendmotion.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/Node/qxsiik.h"
#include "qxlib/qxobject.h"
#include "renderer/internal/qb_trs_scratch.h"
#include "renderer/qb_model.h"

namespace {

// One callback shared by every model. It is tested for null before use, so without a registered
// function the node flags asking for a call have no effect.
QbModelCallback gModelCallback;

// A node with this bit is passed over by the node loop, so its slot keeps whatever matrix it
// already held.
constexpr uint32_t kKeepMatrix = 0x2000;
// Marks the root of a one-bone IK chain: the solver is handed this node's matrix and its child's
// together.
constexpr uint32_t kIk1 = 0x4000;
// Marks the root of a two-bone chain, solved over three matrices: the node, its child and that
// child's child.
constexpr uint32_t kIk2 = 0x8000;
// The middle joint of a two-bone chain. The loop writes nothing at its turn, because the chain's
// root has already handed its slot to the solver and a second write would undo that.
constexpr uint32_t kIk2Middle = 0x10000;
// The node takes its position from its parent but its axes from the root base, so it does not turn
// or scale with the parent. It takes precedence over the column bits.
constexpr uint32_t kBaseRotation = 0x1000;
// One bit for each of the X, Y and Z columns: a set bit brings that inherited axis back to unit
// length before the node's own rotation and scale.
constexpr uint32_t kColumn[3] = {0x40000, 0x80000, 0x100000};

// Rounds up to a multiple of 16: 362 gives 368, and 368 stays 368.
inline unsigned Round16(unsigned n) { return (n + 15) & ~15u; }

// Null passes through, so callers can cover a missing model and a model without an object with one
// test.
const QXS_OBJECT* ObjectOf(const QbModel* m) { return m ? m->GetQxObject() : nullptr; }
const QXS_MOTION* MotionOf(const QbMotion* m) { return m ? m->GetQxMotion() : nullptr; }

// The casts rely on both matrix types having the same layout of 16 floats; a change to either type
// breaks every use of them.
QXS_MATRIX* Qx(KfMatrixQXGL* m) { return reinterpret_cast<QXS_MATRIX*>(m); }
const QXS_MATRIX* Qx(const KfMatrixQXGL* m) { return reinterpret_cast<const QXS_MATRIX*>(m); }

using TrsBlock = QbTrsScratch;

// base translated by T, its 3x3 taken from `axes`, times rotation(Q), scaled by S: the
// translate, quaternion and scale steps in one, each element the same products and sums in
// the same order as those steps make it.
inline void NodeMatrix(QXS_MATRIX* out, const QXS_MATRIX* base, const QXS_MATRIX* axes, const QXS_TRS& t) {
    // Matrices are stored by column, with the translation in elements 12 to 14. The position goes
    // through the full base, so a parent's scale also stretches the child's offset.
    const float* b = base->m;
    const float x = t.translation.x, y = t.translation.y, z = t.translation.z;
    const float p12 = b[0] * x + b[4] * y + b[8] * z + b[12];
    const float p13 = b[1] * x + b[5] * y + b[9] * z + b[13];
    const float p14 = b[2] * x + b[6] * y + b[10] * z + b[14];
    const float* a = axes->m;
    const float a0 = a[0], a1 = a[1], a2 = a[2], a4 = a[4], a5 = a[5], a6 = a[6], a8 = a[8], a9 = a[9], a10 = a[10];
    const float qx = t.rotation.x, qy = t.rotation.y, qz = t.rotation.z, qw = t.rotation.w;
    const float xx = qx * qx, yy = qy * qy, zz = qz * qz, ww = qw * qw;
    // The quaternion as a matrix, four floats to a column. For a quarter turn about Z (z and w
    // both about 0.7071) the first column comes to (0, 1, 0), so X turns to Y. The diagonal is not
    // in the 1 - 2(...) form, so a quaternion that is not of unit length also scales the result.
    const float e[12] = {xx - yy - zz + ww,        2.0f * (qx * qy + qz * qw), 2.0f * (qx * qz - qy * qw), 0.0f,
                         2.0f * (qx * qy - qz * qw), ww - xx + yy - zz,        2.0f * (qy * qz + qx * qw), 0.0f,
                         2.0f * (qx * qz + qy * qw), 2.0f * (qy * qz - qx * qw), ww - xx - yy + zz,        0.0f};
    // Each scale multiplies a whole finished column, which means scaling acts along the node's own
    // axes, before its rotation.
    const float scale[3] = {t.scale.x, t.scale.y, t.scale.z};
    // The result is built apart from `out` and copied at the end, so `out` may be the same matrix
    // as `base` or `axes`.
    float r[16];
    for (int col = 0; col < 3; ++col) {
        const float q0 = e[col * 4], q1 = e[col * 4 + 1], q2 = e[col * 4 + 2];
        r[col * 4] = (a0 * q0 + a4 * q1 + a8 * q2) * scale[col];
        r[col * 4 + 1] = (a1 * q0 + a5 * q1 + a9 * q2) * scale[col];
        r[col * 4 + 2] = (a2 * q0 + a6 * q1 + a10 * q2) * scale[col];
        r[col * 4 + 3] = 0.0f;
    }
    // The rotation's fourth column is (0, 0, 0, 1): its zero products still decide a signed zero.
    r[12] = a0 * 0.0f + a4 * 0.0f + a8 * 0.0f;
    r[13] = a1 * 0.0f + a5 * 0.0f + a9 * 0.0f;
    r[14] = a2 * 0.0f + a6 * 0.0f + a10 * 0.0f;
    r[12] += p12;
    r[13] += p13;
    r[14] += p14;
    r[15] = 1.0f;
    std::memcpy(out->m, r, sizeof r);
}

}  // namespace

void QbCallbackSetModelFunction(QbModelCallback callback) { gModelCallback = callback; }
QbModelCallback QbCallbackGetModelFunction() { return gModelCallback; }

// Bytes for a whole shot: 64 for each node and palette matrix, 6 more for each node, and 24 on
// top. With 3 nodes and 2 palette matrices that is 320 + 18 + 24 = 362, rounded to 368. It must
// stay in step with the offsets QbInitMatrixShot lays out.
unsigned QbMatrixShotGetSize(const QXS_OBJECT* o) {
    if (!o) return 0;
    return Round16(unsigned(o->nodeCount + o->matrixCount) * 64 + unsigned(o->nodeCount) * 6 + 24);
}
// With 3 nodes, 150 + 16 = 166 is rounded to 176; a null object gives 0.
unsigned QbPostureShotGetSize(const QXS_OBJECT* o) { return o ? Round16(unsigned(o->nodeCount) * 50 + 16) : 0; }
unsigned QbMatrixShotGetSize(const QbModel* model) { return QbMatrixShotGetSize(ObjectOf(model)); }
unsigned QbPostureShotGetSize(const QbModel* model) { return QbPostureShotGetSize(ObjectOf(model)); }

// Lays out a block the caller has already allocated with at least QbMatrixShotGetSize bytes.
// Places are kept as byte offsets from the shot's start, not as pointers. A null argument leaves
// the block unchanged.
void QbInitMatrixShot(QbQxMatrixShot* shot, const QXS_OBJECT* o) {
    if (!shot || !o) return;
    shot->nodeCount = o->nodeCount;
    shot->paletteCount = o->matrixCount;
    shot->matricesAt = sizeof(QbQxMatrixShot);
    shot->paletteAt = shot->matricesAt + unsigned(o->nodeCount) * 64;
    shot->hideAt = shot->paletteAt + unsigned(o->matrixCount) * 64;
    // The status words sit on a 4-byte boundary (two bytes of padding after an odd count of
    // hide words, which the size's rounding always leaves room for).
    shot->statusAt = (shot->hideAt + unsigned(o->nodeCount) * 2 + 3) & ~3u;
    // Only the hide words are cleared. Node matrices, palette and status words keep the memory's
    // old contents, so matrices must be made or copied in before they are read.
    std::memset(shot->Hide(), 0, size_t(o->nodeCount) * 2);
}
void QbInitMatrixShot(QbQxMatrixShot* shot, const QbModel* model) { QbInitMatrixShot(shot, ObjectOf(model)); }

// The TRS list follows the header directly and the words follow the list; the list itself is left
// unfilled until one of the posture makers runs.
void QbInitPostureShot(QbPostureShot* shot, const QbModel* model) {
    const QXS_OBJECT* o = ObjectOf(model);
    if (!shot || !o) return;
    shot->nodeCount = o->nodeCount;
    shot->trsAt = sizeof(QbPostureShot);
    shot->wordsAt = shot->trsAt + unsigned(o->nodeCount) * sizeof(QXS_TRS);
    shot->reserved = 0;
}

KfMatrixQXGL* QbMatrixShotGetMatrix(QbQxMatrixShot* shot, int node) {
    if (!shot || node < 0 || node >= shot->nodeCount) return nullptr;
    return shot->Matrices() + node;
}

// Returns 1 even when the arguments are refused and nothing is copied, so the result does not show
// whether matrices were written.
int QbCopyMatrixShotMatrix(QbQxMatrixShot* shot, int first, const KfMatrixQXGL* matrices, int count) {
    if (!shot || !matrices || first < 0 || count <= 0 || first >= shot->nodeCount) return 1;
    // Cut to the nodes that remain: with 10 nodes, first 8 and count 5, two matrices are copied.
    // Subtracting here avoids the overflow that first + count could reach.
    if (count > shot->nodeCount - first) count = shot->nodeCount - first;
    std::memcpy(shot->Matrices() + first, matrices, size_t(count) * sizeof(KfMatrixQXGL));
    return 1;
}

// ---- node loop ------------------------------------------------------------------------------

int QbMatrixShotReadsEarlier(const QbModel* model) {
    // A result of 0 for a valid model means the node loop writes every matrix afresh; 1 means some
    // slot may depend on what the shot held before.
    const QXS_OBJECT* o = ObjectOf(model);
    if (!o) return 0;
    const QXS_NODE* nodes = o->nodes.get();
    for (int i = 0; i < o->nodeCount; ++i)
        if (nodes[i].flags & (kKeepMatrix | kIk1 | kIk2 | kIk2Middle)) return 1;
    return 0;
}

int QbMatrixShotCallsBack(const QbModel* model, const QbNodeFlag* flags) {
    const QXS_OBJECT* o = ObjectOf(model);
    if (!o || !flags || !gModelCallback) return 0;
    for (int i = 0; i < o->nodeCount; ++i)
        if (flags[i].flags & (kQbNodeCallback | kQbNodeCallback2)) return 1;
    return 0;
}

// Needs a non-null object, and `matrices` and `trs` with an entry for each node. A null base
// stands for the unit matrix. Nodes are handled in index order, since each reads its parent's
// finished matrix from the same array.
void QbQxCalcMatrixListTRSList(KfMatrixQXGL* matrices, const QXS_OBJECT* object, const QXS_TRS* trs,
                               const KfMatrixQXGL* base, const QbNodeFlag* flags) {
    const QXS_MATRIX* unit = &qxgUnitMatrix;
    const QXS_MATRIX* rootBase = base ? Qx(base) : unit;
    const QXS_NODE* nodes = object->nodes.get();
    QXS_MATRIX* m = Qx(matrices);
    for (int i = 0; i < object->nodeCount; ++i) {
        const QXS_NODE& n = nodes[i];
        const uint32_t f = n.flags;
        // The check at set-up guarantees parents before children and complete IK chains.
        if (f & (kKeepMatrix | kIk1 | kIk2 | kIk2Middle)) {
            // An IK root starts from its parent's matrix (the base for a root node).
            const QXS_MATRIX& start = n.parent < 0 ? *rootBase : m[n.parent];
            // The two-bone test comes first, so a node with both bits is solved as a two-bone
            // chain.
            if (f & kIk2) {
                m[i] = start;
                const int j = n.child;
                qxCalcMatrixTRSList2BoneSIIK(&m[i], &m[j], &m[nodes[j].child], object, trs, unit, i);
            } else if (f & kIk1) {
                m[i] = start;
                qxCalcMatrixTRSList1BoneSIIK(&m[i], &m[n.child], object, trs, unit, i);
            }
            // IK and keep nodes leave here, before the callback, so a callback flag on them has no
            // effect in this loop.
            continue;
        }
        const QXS_MATRIX* b = n.parent < 0 ? rootBase : &m[n.parent];
        const QXS_TRS& t = trs[i];
        // The steps run one by one here because the position must use the parent's axes before
        // they are normalized. With a parent X axis of length 2, a translation of 3 along X still
        // moves the node by 6, while its own X axis starts again from length 1.
        if (!(f & kBaseRotation) && (f & (kColumn[0] | kColumn[1] | kColumn[2]))) {
            qxTranslateMatrix(&m[i], b, t.translation.x, t.translation.y, t.translation.z);
            for (int c = 0; c < 3; ++c)
                if (f & kColumn[c]) qxNormalizeColumn(&m[i], c);
            qxQuaternionMatrix(&m[i], &m[i], &t.rotation);
            qxScaleMatrix(&m[i], &m[i], t.scale.x, t.scale.y, t.scale.z);
        } else {
            NodeMatrix(&m[i], b, (f & kBaseRotation) ? rootBase : b, t);
        }
        // The callback may change the matrix in place, and since children come later in the array,
        // they inherit the change.
        if (flags && (flags[i].flags & (kQbNodeCallback | kQbNodeCallback2)) && gModelCallback)
            gModelCallback(i, &matrices[i], flags[i].user);
    }
}

// ---- posture shots --------------------------------------------------------------------------

int QbPostureShotMakeByModel(QbPostureShot* shot, const QbModel* model) {
    qxCalcTRSList(shot->Trs(), ObjectOf(model));
    return 1;
}

int QbPostureShotMakeByMotion(QbPostureShot* shot, const QbModel* model, const QbMotion* motion, float frame) {
    qxCalcTRSListMotion(shot->Trs(), ObjectOf(model), MotionOf(motion), frame);
    return 1;
}

// The model must have an object, as its node count is read unchecked. Both motions are evaluated
// into scratch lists first; if either list cannot be had, 0 is returned and the shot is left as it
// was.
int QbPostureShotMakeByMotionLink(QbPostureShot* shot, const QbModel* model, const QbMotion* a, float frameA,
                                  const QbMotion* b, float frameB, float ratio) {
    const QXS_OBJECT* o = ObjectOf(model);
    TrsBlock ta(o->nodeCount), tb(o->nodeCount);
    if (!ta.get() || !tb.get()) return 0;
    qxCalcTRSListMotion(ta.get(), o, MotionOf(a), frameA);
    qxCalcTRSListMotion(tb.get(), o, MotionOf(b), frameB);
    // The link functions here all pass 1 - ratio, so a ratio of 0.25 reaches the library as 0.75;
    // keep them alike or the same ratio would mean different mixes.
    qxLinkMotion(shot->Trs(), ta.get(), tb.get(), o->nodeCount, 1.0f - ratio);
    return 1;
}

int QbPostureShotMakeByPostureShotLink(QbPostureShot* shot, const QbModel* model, QbPostureShot* source,
                                       const QbMotion* motion, float frame, float ratio) {
    const QXS_OBJECT* o = ObjectOf(model);
    TrsBlock t(o->nodeCount);
    if (!t.get()) return 0;
    qxCalcTRSListMotion(t.get(), o, MotionOf(motion), frame);
    qxLinkMotion(shot->Trs(), source->Trs(), t.get(), o->nodeCount, 1.0f - ratio);
    return 1;
}

// Blends straight from the source posture into the shot, so no scratch list is needed and there is
// no failure path.
int QbPostureShotMakeByMotionBlend(QbPostureShot* shot, const QbModel* model, QbPostureShot* source,
                                   const QbMotion* motion, float frame) {
    qxBlendMotion(shot->Trs(), source->Trs(), ObjectOf(model), MotionOf(motion), frame, 0);
    return 1;
}

// ---- matrix shots ---------------------------------------------------------------------------

int QbMatrixShotMakeByModel(QbQxMatrixShot* shot, const QbModel* model, const QbNodeFlag* flags) {
    const QXS_OBJECT* o = ObjectOf(model);
    TrsBlock t(o->nodeCount);
    if (!t.get()) return 0;
    qxCalcTRSList(t.get(), o);
    // The null base leaves the matrices in the model's own space. Only node matrices are written;
    // the palette is not touched.
    QbQxCalcMatrixListTRSList(shot->Matrices(), o, t.get(), nullptr, flags);
    return 0;
}

int QbMatrixShotMakeByMotion(QbQxMatrixShot* shot, const QbModel* model, const QbMotion* motion, float frame,
                             const QbNodeFlag* flags) {
    const QXS_OBJECT* o = ObjectOf(model);
    TrsBlock t(o->nodeCount);
    if (!t.get()) return 0;
    qxCalcTRSListMotion(t.get(), o, MotionOf(motion), frame);
    QbQxCalcMatrixListTRSList(shot->Matrices(), o, t.get(), nullptr, flags);
    return 0;
}

int QbMatrixShotMakeByMotionLink(QbQxMatrixShot* shot, const QbModel* model, const QbMotion* a, float frameA,
                                 const QbMotion* b, float frameB, float ratio, const QbNodeFlag* flags) {
    const QXS_OBJECT* o = ObjectOf(model);
    TrsBlock ta(o->nodeCount), tb(o->nodeCount), out(o->nodeCount);
    if (!ta.get() || !tb.get() || !out.get()) return 0;
    qxCalcTRSListMotion(ta.get(), o, MotionOf(a), frameA);
    qxCalcTRSListMotion(tb.get(), o, MotionOf(b), frameB);
    qxLinkMotion(out.get(), ta.get(), tb.get(), o->nodeCount, 1.0f - ratio);
    QbQxCalcMatrixListTRSList(shot->Matrices(), o, out.get(), nullptr, flags);
    return 0;
}

// Uses the posture's TRS list as it stands, so one posture can serve several matrix shots without
// evaluating its motion again.
int QbMatrixShotMakeByPostureShot(QbQxMatrixShot* shot, const QbModel* model, QbPostureShot* posture,
                                  const QbNodeFlag* flags) {
    QbQxCalcMatrixListTRSList(shot->Matrices(), ObjectOf(model), posture->Trs(), nullptr, flags);
    return 1;
}

int QbMatrixShotMakeByPostureShotLink(QbQxMatrixShot* shot, const QbModel* model, QbPostureShot* posture,
                                      const QbMotion* motion, float frame, float ratio) {
    const QXS_OBJECT* o = ObjectOf(model);
    TrsBlock t(o->nodeCount), out(o->nodeCount);
    if (!t.get() || !out.get()) return 0;
    qxCalcTRSListMotion(t.get(), o, MotionOf(motion), frame);
    qxLinkMotion(out.get(), posture->Trs(), t.get(), o->nodeCount, 1.0f - ratio);
    // Goes through the library's own node loop, not the one above: no node flags are taken and
    // gModelCallback is not handed on.
    qxCalcMatrixListTRSList(Qx(shot->Matrices()), o, out.get(), nullptr);
    return 1;
}
