// Model instances: resources, texture-layer scroll, link and blend, node matrices rebuilt when
// dirty, per-node calculation, callbacks and hiding.
#include "renderer/qb_object3d.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/DrawObj/qxpliable.h"
#include "qxlib/qxobject.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_morph.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"

static_assert(offsetof(QbEnvEntryModel, model) == offsetof(QbEnvEntryModelHead, model),
              "a model record starts with the head the environment reads");

namespace {

// The instance whose pure top matrix the rebuild's callback captures.
KfMatrixQXGL* gPureTopTarget;

void* Take(size_t bytes) { return QbSystemHeapAlloc(int(bytes)); }
// Takes the pointer by reference and nulls it, so giving a block twice is harmless and the
// "allocate if null" checks elsewhere see that it is gone.
template <class T>
void Give(T*& p) {
    if (p) QbSystemHeapFree(p);
    p = nullptr;
}

// Elements 12, 13 and 14 hold the x, y and z translation; the rotation part is left alone.
void ZeroTranslation(KfMatrixQXGL* m, bool x, bool y, bool z) {
    if (x) m->m[12] = 0.0f;
    if (y) m->m[13] = 0.0f;
    if (z) m->m[14] = 0.0f;
}

// The calculation types applied to a node's matrix M with the record's matrix C.
void ApplyCalculation(KfMatrixQXGL* m, const QbNodeCalculate* r) {
    switch (r->type) {
        case kQbCalcMultiply: {
            KfMatrixQXGL out;
            KfMulMatrix4x3(&out, &r->matrix, m);  // M x C: C applies first
            *m = out;
            break;
        }
        case kQbCalcReplace: *m = r->matrix; break;
        case kQbCalcTranslation: KfCopyMatrixTranslation(m, &r->matrix); break;
        case kQbCalcRotation: KfCopyMatrixRotation(m, &r->matrix); break;
        case kQbCalcZeroTranslation: ZeroTranslation(m, true, true, true); break;
        case kQbCalcUnitRotation: KfUnitMatrixRotation(m); break;
        case kQbCalcZeroXY: ZeroTranslation(m, true, true, false); break;
        case kQbCalcZeroYZ: ZeroTranslation(m, false, true, true); break;
        case kQbCalcZeroXZ: ZeroTranslation(m, true, false, true); break;
        case kQbCalcZeroX: ZeroTranslation(m, true, false, false); break;
        case kQbCalcZeroY: ZeroTranslation(m, false, true, false); break;
        case kQbCalcZeroZ: ZeroTranslation(m, false, false, true); break;
        // kQbCalcNone and unknown types leave the matrix as the node loop built it.
        default: break;
    }
}

void NodeCallback(int node, KfMatrixQXGL* m, uint32_t user) {
    // Node 0 is captured here before CalculateCallback applies its record, which is what makes the
    // top matrix pure.
    if (node == 0 && gPureTopTarget) *gPureTopTarget = *m;
    // The rebuild hands each flagged node its calculation record by index.
    (void)user;
}

}  // namespace

// ---- construction ---------------------------------------------------------------------------

void QbObject3D::_initialize() {
    m_type = kQbTagObject3D;
    m_lightMask = kQbLightMaskAll;
    m_model = nullptr;
    m_texture = nullptr;
    m_motion = nullptr;
    m_frame = 0.0f;
    m_textureSurface = -1;
    m_morph = nullptr;
    m_morphMotion = nullptr;
    m_morphFrame = 0.0f;
    m_linkMotion = nullptr;
    m_linkFrame = m_linkRatio = 0.0f;
    std::memset(m_u, 0, sizeof m_u);
    std::memset(m_v, 0, sizeof m_v);
    m_drawShot = nullptr;
    m_nodeFlags = nullptr;
    m_pliable = nullptr;
    m_duplicate = 0;
    m_ragdoll = 0;
    m_ragdollMatrices = nullptr;
    m_ragdollOverrides = nullptr;
    m_ragdollFrame = 0.0f;
    std::memset(m_drawControl, 0, sizeof m_drawControl);
    m_drawControlIndex = 0;
    m_child = m_sibling = nullptr;
    m_userData = nullptr;
    m_userSize = 0;
    m_higherRank = 0;
    m_blendMotion = nullptr;
    m_blendFrame = 0.0f;
    m_prevMotion = nullptr;
    m_prevFrame = 0.0f;
    m_nodeShot = nullptr;
    m_share = nullptr;
    m_shareNext = nullptr;
    m_sharedNodes = nullptr;
    m_sharedCount = 0;
    // Starts dirty so that the first _calculateNodeMatrix builds the matrices.
    m_dirty = 1;
    m_linkScratch = 0;
    m_postureA = m_postureB = nullptr;
    m_postureMotion = nullptr;
    m_postureLink = 0;
    m_hide = nullptr;
    m_calc = nullptr;
    KfUnitMatrix(&m_pureTop);
    m_duplicateSource = 0;
}

// The model, motion and texture are kept by pointer and not freed by the destructor, so they must
// outlive the instance. Without a model the done bit stays unset. A failed allocation does not
// stop the start; it leaves m_drawShot or m_nodeFlags null for later code to test.
void QbObject3D::Start(QbModel* model, QbMotion* motion, QbTexture* texture) {
    if (Failed() || !model) return;
    m_model = model;
    m_motion = motion;
    m_texture = texture;
    m_textureSurface = -1;
    const QXS_OBJECT* o = model->GetQxObject();
    if (o) {
        m_drawShot = static_cast<QbQxMatrixShot*>(Take(QbMatrixShotGetSize(model)));
        if (m_drawShot) QbInitMatrixShot(m_drawShot, model);
        // Room for one flag is taken even for a model with 0 nodes; the clear below uses the real
        // count.
        m_nodeFlags = static_cast<QbNodeFlag*>(Take(sizeof(QbNodeFlag) * size_t(o->nodeCount ? o->nodeCount : 1)));
        if (m_nodeFlags) std::memset(m_nodeFlags, 0, sizeof(QbNodeFlag) * size_t(o->nodeCount));
    }
    m_status |= kZvStatusDone;
    m_delayCount = 0;
}

QbObject3D::QbObject3D() : QbContainer(nullptr, 0) {
    _initialize();
    if (!Failed()) m_status |= kZvStatusDone;
}
QbObject3D::QbObject3D(QbModel* model) : QbContainer(nullptr, 0) {
    _initialize();
    Start(model, nullptr, nullptr);
}
QbObject3D::QbObject3D(QbModel* model, QbMotion* motion) : QbContainer(nullptr, 0) {
    _initialize();
    Start(model, motion, nullptr);
}
QbObject3D::QbObject3D(QbModel* model, QbTexture* texture) : QbContainer(nullptr, 0) {
    _initialize();
    Start(model, nullptr, texture);
}
QbObject3D::QbObject3D(QbModel* model, QbMotion* motion, QbTexture* texture) : QbContainer(nullptr, 0) {
    _initialize();
    Start(model, motion, texture);
}
// Shares the source's model, motion and texture but gets its own shot and flags. The frame, link,
// blend, hide words and calculation records are not carried over.
QbObject3D::QbObject3D(const QbObject3D* source) : QbContainer(nullptr, 0) {
    _initialize();
    if (!source) return;
    Start(source->m_model, source->m_motion, source->m_texture);
    m_duplicate = 1;
    m_duplicateSource = 1;
}

void QbObject3D::FreeLinkMemory() {
    Give(m_postureA);
    Give(m_postureB);
}

// Frees the blocks sized by the model's node count, except m_nodeFlags, which callers give back
// themselves. Leaving the share comes first, so that its list no longer reaches an instance whose
// node shot is gone.
void QbObject3D::FreeNodeBlocks() {
    LeaveShare();
    Give(m_nodeShot);
    FreeLinkMemory();
    Give(m_calc);
    Give(m_drawShot);
    Give(m_hide);
}

QbObject3D::~QbObject3D() {
    // The buffers are deleted through the pliable object, so this must come before its memory is
    // given back.
    if (m_pliable) qxDeleteBufferPliableObjectGL(m_pliable);
    Give(m_pliable);
    Give(m_nodeFlags);
    FreeNodeBlocks();
}

// ---- resources ------------------------------------------------------------------------------

void QbObject3D::SetModel(QbModel* model) {
    // Read while m_model is still the old model; after the assignment below both counts would be
    // the same.
    const int before = GetNodeCount();
    const int after = model && model->GetQxObject() ? model->GetQxObject()->nodeCount : 0;
    // Blocks are sized by node count, so a new model with the same count keeps them, along with
    // the hide words and calculation records. Going from 30 nodes to 31, or to no model, frees
    // them.
    if (m_model && (!model || after != before)) {
        FreeNodeBlocks();
        Give(m_nodeFlags);
    }
    m_model = model;
    // A model of another node count gets its own draw shot and node flag work.
    if (model && model->GetQxObject() && !m_drawShot) {
        m_drawShot = static_cast<QbQxMatrixShot*>(Take(QbMatrixShotGetSize(model)));
        if (m_drawShot) QbInitMatrixShot(m_drawShot, model);
    }
    if (model && model->GetQxObject() && !m_nodeFlags) {
        m_nodeFlags = static_cast<QbNodeFlag*>(Take(sizeof(QbNodeFlag) * size_t(after ? after : 1)));
        if (m_nodeFlags) std::memset(m_nodeFlags, 0, sizeof(QbNodeFlag) * size_t(after));
    }
    m_dirty = 1;
}

void QbObject3D::Set(QbModel* model, QbMotion* motion, QbTexture* texture) {
    SetModel(model);
    SetMotion(motion);
    SetTexture(texture);
}

// Saves the outgoing motion and frame for the SetLink forms that take no motion. Call it before
// SetFrameMotion: at frame 12 of one motion it saves 12, whereas after a new frame is set that old
// position is lost.
void QbObject3D::SetMotion(QbMotion* motion) {
    m_prevMotion = m_motion;
    m_prevFrame = m_frame;
    if (motion != m_motion) m_dirty = 1;
    m_motion = motion;
}

void QbObject3D::SetTexture(QbTexture* texture) {
    m_texture = texture;
    m_textureSurface = -1;
}

void QbObject3D::SetMorph(QbMorph* morph) {
    m_morph = morph;
    m_morphMotion = nullptr;
    // The morph needs this object before its SetTarget can succeed. A later SetModel does not pass
    // the new object on, so the morph has to be set again then.
    if (morph) morph->SetQxObj(m_model ? m_model->GetQxObject() : nullptr);
}

void QbObject3D::SetMorphMotion(QbMorphMotion* morph) {
    m_morphMotion = morph;
    m_morph = nullptr;
    if (morph) morph->SetQxObj(m_model ? m_model->GetQxObject() : nullptr);
}

void QbObject3D::SetFrameMotion(float frame) {
    // A NaN counts as the same frame.
    const bool same = frame == m_frame || (std::isnan(frame) && std::isnan(m_frame)) || std::isnan(frame);
    if (!same) m_dirty = 1;
    m_frame = frame;
}

float QbObject3D::GetFrameMotionMax() const { return m_motion ? m_motion->GetMaxMotionFrame() : 0.0f; }
float QbObject3D::GetFrameMorphMotionMax() const { return m_morphMotion ? m_morphMotion->GetMaxMotionFrame() : 0.0f; }

int QbObject3D::GetNodeCount() const {
    const QXS_OBJECT* o = m_model ? m_model->GetQxObject() : nullptr;
    return o ? o->nodeCount : 0;
}

// ---- scroll ---------------------------------------------------------------------------------

void QbObject3D::SetUvOffset(int layer, float u, float v) {
    // The layer counts from 0 here and a negative one means all layers, unlike the two methods
    // below, whose index counts from 1.
    if (layer >= kQbUvLayers) return;
    for (int i = 0; i < kQbUvLayers; ++i)
        if (layer < 0 || i == layer) {
            m_u[i] = u;
            m_v[i] = v;
        }
}

void QbObject3D::GetUvOffset(int index, float* u, float* v) const {
    // Index 0 and index 1 both read layer 0, and index 2 reads layer 1. Past the last layer, u and
    // v are left unwritten.
    const int layer = index <= 0 ? 0 : index - 1;
    if (layer >= kQbUvLayers) return;
    if (u) *u = m_u[layer];
    if (v) *v = m_v[layer];
}

void QbObject3D::AddUvOffset(int index, float du, float dv) {
    // Index 0 scrolls the first two layers together; from 1 on, index - 1 names a single layer.
    if (index == 0) {
        for (int i = 0; i < 2; ++i) {
            m_u[i] += du;
            m_v[i] += dv;
        }
        return;
    }
    const int layer = index - 1;
    if (layer < 0 || layer >= kQbUvLayers) return;
    m_u[layer] += du;
    m_v[layer] += dv;
}

// ---- link and blend -------------------------------------------------------------------------

void QbObject3D::SetLink(QbMotion* motion, float frame, float ratio) {
    // The ratio is the link motion's share, held to 0 to 1: 0.25 gives a quarter of the link
    // motion and three quarters of m_motion, and 1.5 counts as 1.
    ratio = ratio < 0.0f ? 0.0f : ratio > 1.0f ? 1.0f : ratio;
    if (motion != m_linkMotion || frame != m_linkFrame || ratio != m_linkRatio) m_dirty = 1;
    m_linkMotion = motion;
    m_linkFrame = frame;
    m_linkRatio = ratio;
}

void QbObject3D::SetLink(float frame, float ratio) { SetLink(m_prevMotion, frame, ratio); }

void QbObject3D::SetLink(float ratio) {
    if (!m_linkMotion) SetLink(m_prevMotion, m_prevFrame, ratio);
}

void QbObject3D::ResetLink() {
    if (m_linkMotion || m_linkScratch) m_dirty = 1;
    m_linkMotion = nullptr;
    m_linkScratch = 0;
}

void QbObject3D::SetMotionBlend(QbMotion* motion, float frame) {
    // The rebuild mixes in the blend motion only on paths that go through m_postureA, so the
    // posture shots have to exist first. If they cannot be had, the blend motion is stored but has
    // no effect on the pose.
    SetHigherRankMotionLink(1);
    m_blendMotion = motion;
    m_blendFrame = frame;
    m_dirty = 1;
}

void QbObject3D::SetMotionBlend(float frame) {
    if (m_blendMotion) SetMotionBlend(m_blendMotion, frame);
}

void QbObject3D::ResetMotionBlend() {
    // Frees the posture shots, which sends the next rebuild back to the direct motion paths.
    SetHigherRankMotionLink(0);
    m_blendMotion = nullptr;
    m_blendFrame = 0.0f;
    m_dirty = 1;
}

void QbObject3D::SetHigherRankMotionLink(uint32_t flag) {
    m_higherRank = flag;
    if (!flag) {
        FreeLinkMemory();
        return;
    }
    // Existing posture shots are kept, so repeated calls, as from SetMotionBlend each frame, do
    // not allocate again.
    if (m_postureA || !m_model || !m_model->GetQxObject()) return;
    const unsigned bytes = QbPostureShotGetSize(m_model);
    m_postureA = static_cast<QbPostureShot*>(Take(bytes));
    m_postureB = static_cast<QbPostureShot*>(Take(bytes));
    // Both shots and the node shot are needed together. If one is missing the posture shots are
    // both freed, so a non-null m_postureA means that m_postureB exists too.
    if (!m_postureA || !m_postureB || !MakeNodeShot()) {
        FreeLinkMemory();
        return;
    }
    QbInitPostureShot(m_postureA, m_model);
    QbInitPostureShot(m_postureB, m_model);
}

int QbObject3D::MakeHigherRankMotionLinkShot() {
    if (!m_higherRank) return 0;
    _calculateNodeMatrix();
    if (m_model && m_postureA && m_postureMotion) m_postureLink = 1;
    return m_postureA ? 1 : 0;
}

// ---- node matrices --------------------------------------------------------------------------

bool QbObject3D::MakeNodeShot() {
    if (m_nodeShot) return true;
    if (!m_model || !m_model->GetQxObject()) return false;
    m_nodeShot = static_cast<QbQxMatrixShot*>(Take(QbMatrixShotGetSize(m_model)));
    if (!m_nodeShot) return false;
    QbInitMatrixShot(m_nodeShot, m_model);
    return true;
}

int QbObject3D::GetNodeMatrix(KfMatrixQXGL* out, int node) {
    QbQxObject* qx = m_model ? m_model->m_qxObject : nullptr;
    if (!qx || node < 0 || node >= GetNodeCount()) {
        if (out) KfUnitMatrix(out);
        return 0;
    }
    QXS_MATRIX* m = reinterpret_cast<QXS_MATRIX*>(out);
    // With a motion set, the matrix is computed from the model and motion at the current frame, so
    // links, blends, calculation records and copied matrices do not show in it. Without one, the
    // node shot is used if there is one, else the rest pose.
    if (m_motion && m_motion->m_qxMotion)
        qx->GetNodeMatrixMotion(m, node, m_motion->m_qxMotion, m_frame);
    else if (m_nodeShot) {
        // Matrices still pending from ShareNodeMatrix have to be in the shot before it is read.
        SettleNodeMatrix();
        *out = m_nodeShot->Matrices()[node];
    }
    else
        qx->GetNodeMatrix(m, node);
    return 1;
}

int QbObject3D::GetNodeConverted(KfMatrixQXGL* out, const KfMatrixQXGL* matrix, int node) {
    KfMatrixQXGL n;
    if (!GetNodeMatrix(&n, node)) return 0;
    // The node's matrix applies first and the caller's second, so the node's pose is carried into
    // the space the caller's matrix describes. On failure out is not written.
    KfMulMatrix4x3(out, &n, matrix);
    return 1;
}

int QbObject3D::GetNodeConverted(KfMatrixQXGL* out, const KfVectorQXGL* position, const KfRotationWIN* rotation,
                                 const KfVectorQXGL* scale, int node) {
    KfMatrixQXGL n;
    if (!GetNodeMatrix(&n, node)) return 0;
    const KfMatrixQXGL m = Compose(position, rotation, scale);
    KfMulMatrix4x3(out, &n, &m);
    return 1;
}

int QbObject3D::CopyNodeMatrix(const KfMatrixQXGL* matrices, int count) {
    if (!m_model || !MakeNodeShot()) return 0;
    if (m_share) {
        // A copy over every pending node makes the pending one moot.
        if (matrices && count >= m_sharedCount)
            LeaveShare();
        else
            SettleShared();
    }
    QbCopyMatrixShotMatrix(m_nodeShot, 0, matrices, count);
    // The copied matrices now count as the pose; left dirty, the next rebuild would overwrite
    // them.
    m_dirty = 0;
    return 1;
}

// Puts off the copy: only the caller's pointer and count are noted, and the instance joins the
// share's list. The buffer must stay alive and unchanged until the matrices are settled or
// replaced.
int QbObject3D::ShareNodeMatrix(QbNodeShare* share, const KfMatrixQXGL* matrices, int count) {
    if (!share) return CopyNodeMatrix(matrices, count);
    if (!m_model || !MakeNodeShot()) return 0;
    // The model's count, not the shot's: the shot's memory is left alone until it is read.
    const int nodes = GetNodeCount();
    if (count > nodes) count = nodes;
    m_dirty = 0;
    if (!matrices || count <= 0) return 1;  // nothing to copy, as CopyNodeMatrix
    // Fewer nodes than are pending: the rest are taken first. As many or more: the pending ones
    // would never be seen, whichever buffer they were in.
    if (m_share && count < m_sharedCount)
        SettleShared();
    else if (m_share && m_share != share)
        LeaveShare();
    // Both branches above end outside a share, so the instance joins at the head here. If it is
    // already in this share, only the pointer and count below change, and it is not listed twice.
    if (!m_share) {
        m_share = share;
        m_shareNext = share->m_first;
        share->m_first = this;
    }
    m_sharedNodes = matrices;
    m_sharedCount = count;
    return 1;
}

void QbObject3D::SettleShared() {
    // Taken before LeaveShare clears it. LeaveShare does not touch m_sharedCount, so the count is
    // still good for the copy below.
    const KfMatrixQXGL* from = m_sharedNodes;
    LeaveShare();
    QbCopyMatrixShotMatrix(m_nodeShot, 0, from, m_sharedCount);
}

void QbObject3D::LeaveShare() {
    if (!m_share) return;
    // Walks the links themselves rather than the instances, so the head is unlinked in the same
    // way as a later entry.
    for (QbObject3D** p = &m_share->m_first; *p; p = &(*p)->m_shareNext)
        if (*p == this) {
            *p = m_shareNext;
            break;
        }
    m_share = nullptr;
    m_shareNext = nullptr;
    m_sharedNodes = nullptr;
}

void QbNodeShare::Settle(QbObject3D* const* again, const int* counts, int n) {
    for (QbObject3D* o = m_first; o;) {
        // Read ahead, because settling takes the instance out of the list and nulls its
        // m_shareNext.
        QbObject3D* next = o->m_shareNext;
        bool kept = false;
        // An instance about to be shared again with at least as many nodes is not copied: with 20
        // pending, a new count of 24 keeps it waiting and 12 settles it. A kept one still points
        // at the old buffer, so the caller must share it again before it is read or that buffer
        // reused.
        for (int i = 0; i < n && !kept; ++i) kept = again[i] == o && counts[i] >= o->m_sharedCount;
        if (!kept) o->SettleShared();
        o = next;
    }
}

int QbObject3D::GetNodePureTopMatrix(KfMatrixQXGL* out) {
    if (m_dirty) _calculateNodeMatrix();
    *out = m_pureTop;
    return 1;
}

namespace {
// The records of the instance being rebuilt, reached by the callback through node indices.
const QbNodeCalculate* gCalcRecords;
void CalculateCallback(int node, KfMatrixQXGL* m, uint32_t user) {
    // Must come before the record is applied, as it stores node 0's matrix for the pure top. A
    // user value of 0 means the node has no record to apply.
    NodeCallback(node, m, user);
    if (gCalcRecords && user) ApplyCalculation(m, &gCalcRecords[node]);
}
}  // namespace

int QbObject3D::_calculateNodeMatrix() {
    if (!m_model || !m_model->GetQxObject()) return 0;
    // Pending matrices go in before a rebuild, because nodes that keep their matrix or use IK read
    // what the shot held before, and a later settle would overwrite the new pose.
    SettleNodeMatrix();
    const int n = GetNodeCount();
    if (m_dirty) {
        if (!MakeNodeShot()) return 0;
        // The callback receives no instance, so it finds this one through file globals. They and
        // the saved callback are put back after the build; an early return added in between would
        // leave them pointing at this instance.
        gPureTopTarget = &m_pureTop;
        gCalcRecords = m_calc;
        const QbModelCallback saved = QbCallbackGetModelFunction();
        QbCallbackSetModelFunction(CalculateCallback);
        if (m_calc && m_nodeFlags)
            for (int i = 0; i < n; ++i)
                if (m_calc[i].type != kQbCalcNone) {
                    m_nodeFlags[i].flags |= kQbNodeCallback;
                    m_nodeFlags[i].user = 1;  // this node has a record
                }
        const QbNodeFlag* flags = m_nodeFlags;
        if (!m_motion) {
            QbMatrixShotMakeByModel(m_nodeShot, m_model, flags);
        } else if (!m_linkMotion && !m_postureA) {
            QbMatrixShotMakeByMotion(m_nodeShot, m_model, m_motion, m_frame, flags);
            m_postureMotion = nullptr;
            m_postureLink = 0;
        } else if (!m_linkMotion) {
            // The pose is built as a TRS list first, so that the blend motion can be mixed in
            // before the node matrices are made from it.
            QbPostureShotMakeByMotion(m_postureA, m_model, m_motion, m_frame);
            if (m_blendMotion) QbPostureShotMakeByMotionBlend(m_postureA, m_model, m_postureA, m_blendMotion, m_blendFrame);
            QbMatrixShotMakeByPostureShot(m_nodeShot, m_model, m_postureA, flags);
            m_postureMotion = nullptr;
            m_postureLink = 0;
        } else if (m_postureLink && m_postureA) {
            QbPostureShotMakeByPostureShotLink(m_postureA, m_model, m_postureB, m_motion, m_frame, m_linkRatio);
            if (m_blendMotion) QbPostureShotMakeByMotionBlend(m_postureA, m_model, m_postureA, m_blendMotion, m_blendFrame);
            QbMatrixShotMakeByPostureShot(m_nodeShot, m_model, m_postureA, flags);
        } else if (!m_postureA) {
            // The link motion goes first, which is what makes m_linkRatio its share.
            QbMatrixShotMakeByMotionLink(m_nodeShot, m_model, m_linkMotion, m_linkFrame, m_motion, m_frame, m_linkRatio,
                                         flags);
        } else {
            QbPostureShotMakeByMotionLink(m_postureA, m_model, m_linkMotion, m_linkFrame, m_motion, m_frame, m_linkRatio);
            // Remembers that m_postureA holds a linked pose; MakeHigherRankMotionLinkShot tests
            // this before it switches to posture linking.
            m_postureMotion = m_motion;
            QbMatrixShotMakeByPostureShot(m_nodeShot, m_model, m_postureA, flags);
        }
        m_dirty = 0;
        QbCallbackSetModelFunction(saved);
        gPureTopTarget = nullptr;
        gCalcRecords = nullptr;
        // Flags are raised afresh from the records on each rebuild, so a node whose type went back
        // to none is not called next time. This also ends callbacks set through AddCallback.
        if (m_nodeFlags)
            for (int i = 0; i < n; ++i) m_nodeFlags[i].flags &= ~kQbNodeCallback;
    }
    // Outside the dirty test on purpose of order: SetNodeHide does not mark the instance dirty, so
    // the words are copied on each call, after any rebuild of the shot.
    if (m_nodeShot && m_hide) std::memcpy(m_nodeShot->Hide(), m_hide, sizeof(uint16_t) * size_t(n));
    return 1;
}

// ---- per node -------------------------------------------------------------------------------

bool QbObject3D::MakeCalcRecords() {
    if (m_calc) return true;
    const int n = GetNodeCount();
    if (n <= 0) return false;
    m_calc = static_cast<QbNodeCalculate*>(Take(sizeof(QbNodeCalculate) * size_t(n)));
    if (!m_calc) return false;
    for (int i = 0; i < n; ++i) {
        m_calc[i].type = kQbCalcNone;
        KfUnitMatrix(&m_calc[i].matrix);
    }
    return true;
}

// Returns the live matrix for the caller to fill in. Dirty is set now, not when the caller writes,
// so a change made after the next rebuild needs another call. The pointer ends when SetModel frees
// the records; with reset 0 the former matrix is kept.
KfMatrixQXGL* QbObject3D::GetNodeCalculateMatrix(int node, int reset, int type) {
    if (node < 0 || node >= GetNodeCount() || !MakeCalcRecords()) return nullptr;
    m_calc[node].type = type;
    m_dirty = 1;
    if (reset) KfUnitMatrix(&m_calc[node].matrix);
    return &m_calc[node].matrix;
}

void QbObject3D::SetNodeCalculateMatrixType(int node, int type) {
    if (node < 0 || node >= GetNodeCount() || !MakeCalcRecords()) return;
    // Only a real change of type costs a rebuild. The matrix is kept, so a node can be switched to
    // none and back.
    if (m_calc[node].type != type) m_dirty = 1;
    m_calc[node].type = type;
}

void QbObject3D::ResetNodeCalculateMatrixTypeAll() {
    if (!MakeCalcRecords()) return;
    for (int i = 0; i < GetNodeCount(); ++i) SetNodeCalculateMatrixType(i, kQbCalcNone);
}

int QbObject3D::AddCallback(int node, uint32_t value) {
    if (!m_nodeFlags || node < 0 || node >= GetNodeCount()) return 0;
    // Shares its flag and user word with the calculation records: for a node that has one, the
    // rebuild overwrites value with 1. The instance is not marked dirty, so nothing runs until
    // something else causes a rebuild.
    m_nodeFlags[node].flags |= kQbNodeCallback;
    m_nodeFlags[node].user = value;
    return 1;
}

int QbObject3D::DeleteAllCallback() {
    if (!m_nodeFlags) return 0;
    // Clears just this one bit; kQbNodeCallback2 and the user words stay.
    for (int i = 0; i < GetNodeCount(); ++i) m_nodeFlags[i].flags &= ~kQbNodeCallback;
    return 1;
}

// Works on the instance's own words, made zeroed on first use; the node shot gets them at the next
// _calculateNodeMatrix. A node out of range gives 0 with code 108, lack of memory 0 without a
// code.
int QbObject3D::SetNodeHide(int node, int hide) {
    const int n = GetNodeCount();
    if (!m_model || node < 0 || node >= n) return QbNotify(3, 108), 0;
    if (!m_hide) {
        m_hide = static_cast<uint16_t*>(Take(sizeof(uint16_t) * size_t(n)));
        if (!m_hide) return 0;
        std::memset(m_hide, 0, sizeof(uint16_t) * size_t(n));
    }
    // Only the hide bit changes; other bits in the node's word are kept.
    if (hide)
        m_hide[node] = uint16_t(m_hide[node] | kQbNodeHideBit);
    else
        m_hide[node] = uint16_t(m_hide[node] & ~kQbNodeHideBit);
    return 1;
}
