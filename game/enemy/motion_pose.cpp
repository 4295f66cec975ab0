// The motion controller's pose: motions evaluated (remapped onto the display skeleton), their
// blend slots applied, the fading motions mixed oldest first, the mirror, the node matrices with
// the root taken out; root motion and the node queries.
#include "game/enemy/motion_union.h"

#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/Node/qxblendmotion.h"
#include "qxlib/Node/qxmotion.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

namespace {

const QbModel* ModelOf(const QbObject3D* o) { return o ? o->GetModel() : nullptr; }

// A remap table entry is the motion skeleton's node for a display node. A negative entry, or one
// past either limit, means the display node has no source there.
bool RemapValid(int g, int motionNodes) { return g >= 0 && g < kMotionRemapLimit && g < motionNodes; }

void Translation(KfVectorQXGL* out, const KfMatrixQXGL& m) { out->Set(m[12], m[13], m[14]); }

// A node of the shot, or the shot's root node (1, or 0 in a one-node shot) when outside it:
// a node the model lacks comes as -1.
int ShotNode(const QbQxMatrixShot* shot, int node) {
    if (node >= 0 && node < shot->nodeCount) return node;
    return shot->nodeCount > 1 ? 1 : 0;
}

}  // namespace

// Nonzero turns on two shortcuts: MakePrevPose may take over matrices kept by Main, and
// EvaluateMotion computes the rest pose just for nodes the motion does not reach. 0 does both jobs
// in full.
int g_MotUnion_ReuseWork = 1;

int CMotionUnion::RootNode() const {
    const QbModel* disp = ModelOf(m_dispModel);
    const QXS_OBJECT* o = disp ? disp->GetQxObject() : nullptr;
    return o && o->nodeCount > 1 ? 1 : 0;
}

void CMotionUnion::EvaluateMotion(QbPostureShot* dst, const QbMotion* motion, float frame, unsigned noRemap) {
    const QbModel* disp = ModelOf(m_dispModel);
    // Without a remap the motion is evaluated straight on the display skeleton. Otherwise it is
    // evaluated on the main model's skeleton into m_remapPosture and copied over node by node
    // through the table.
    if (noRemap || !m_remapTable) {
        QbPostureShotMakeByMotion(dst, disp, motion, frame);
        return;
    }
    // On failure dst has not been touched yet.
    if (!QbPostureShotMakeByMotion(m_remapPosture, ModelOf(m_mainModel), motion, frame)) return;
    // The table and the posture can differ in length, so the shorter one bounds the table lookups.
    const int n = dst->nodeCount < m_remapCount ? dst->nodeCount : m_remapCount;
    const int motionNodes = m_remapPosture->nodeCount;
    QXS_TRS* to = dst->Trs();
    const QXS_TRS* from = m_remapPosture->Trs();
    if (!g_MotUnion_ReuseWork) {
        QbPostureShotMakeByModel(dst, disp);
        for (int i = 0; i < n; ++i)
            if (RemapValid(m_remapTable[i], motionNodes)) to[i] = from[m_remapTable[i]];
        return;
    }
    // The rest pose only where no motion node lands: the others are overwritten at once.
    const QXS_OBJECT* object = disp->GetQxObject();
    const int nodes = object->nodeCount;
    for (int i = 0; i < nodes; ++i) {
        if (i < n && RemapValid(m_remapTable[i], motionNodes))
            to[i] = from[m_remapTable[i]];
        else
            qxCalcTRS(&to[i], object, i);
    }
}

void CMotionUnion::MakePrevPose(const QbModel* disp) {
    // Callbacks are tested again here because they may have changed since Main kept the matrices.
    const bool kept = m_poseKept && g_MotUnion_ReuseWork &&
                      !QbMatrixShotCallsBack(disp, m_dispModel->m_nodeFlags);
    // Cleared on both paths, so one kept pose serves as the previous pose once.
    m_poseKept = 0;
    if (kept) {
        // Swapping the two shots saves a rebuild; the old previous shot becomes the scratch buffer
        // that Main fills next.
        QbQxMatrixShot* last = m_prevMatShot;
        m_prevMatShot = m_scratchMatShot;
        m_scratchMatShot = last;
        return;
    }
    // m_resultPosture still holds last frame's pose here, which is why Main calls this before it
    // initialises that posture again.
    QbMatrixShotMakeByPostureShot(m_prevMatShot, disp, m_resultPosture, m_dispModel->m_nodeFlags);
}

void CMotionUnion::ApplyBlends(QbPostureShot* work, const SMotionLinkParts& part) {
    const QbModel* disp = ModelOf(m_dispModel);
    const int n = work->nodeCount < m_remapCount ? work->nodeCount : m_remapCount;
    const int motionNodes = m_remapPosture->nodeCount;
    // The slots work in order, each blending onto the pose the slots before it left in work.
    for (const SMotionBlendParts& b : part.blend) {
        if (!b.motion) continue;
        if (b.noRemap || !m_remapTable) {
            QbPostureShotMakeByMotionBlend(work, disp, work, b.motion, b.frame);
            continue;
        }
        // Blended on the motion's own skeleton: the display pose goes there and comes back.
        QXS_TRS* display = work->Trs();
        QXS_TRS* motionPose = m_remapPosture->Trs();
        // Motion nodes that no display node maps to keep what m_remapPosture already held, such as
        // the pose EvaluateMotion left there for this part. That is why EvaluateMotion runs before
        // this method.
        for (int i = 0; i < n; ++i)
            if (RemapValid(m_remapTable[i], motionNodes)) motionPose[m_remapTable[i]] = display[i];
        QbPostureShotMakeByMotionBlend(m_remapPosture, ModelOf(m_mainModel), m_remapPosture, b.motion, b.frame);
        for (int i = 0; i < n; ++i)
            if (RemapValid(m_remapTable[i], motionNodes)) display[i] = motionPose[m_remapTable[i]];
    }
}

void CMotionUnion::Mirror(QbPostureShot* posture) const {
    const int n = posture->nodeCount;
    QXS_TRS* trs = posture->Trs();
    auto flip = [](QXS_TRS& t) {
        t.rotation.z = -t.rotation.z;
        t.rotation.w = -t.rotation.w;
    };
    for (int i = 0; i < m_mirrorPairCount; ++i) {
        const int a = m_mirrorPairs[2 * i], b = m_mirrorPairs[2 * i + 1];
        // Pairs name skeleton nodes of the owner's table: nodes the model lacks are skipped.
        if (a < 0 || a >= n || b >= n) continue;
        // A pair swaps its two nodes and flips both. A node without a partner needs a negative b:
        // written as a pair with itself it would be flipped twice and end up unchanged.
        if (b >= 0) {
            const QXS_TRS t = trs[a];
            trs[a] = trs[b];
            trs[b] = t;
            flip(trs[a]);
            flip(trs[b]);
        } else {
            flip(trs[a]);
        }
    }
    // Node 1 is the root, so its sideways travel is mirrored too; GetMotionDiff negates x to
    // match.
    if (n > 1) trs[1].translation.x = -trs[1].translation.x;
}

void CMotionUnion::Main() {
    if (!HasShots()) {
        m_motionChanged = 0;
        return;
    }
    const QbModel* disp = ModelOf(m_dispModel);
    MakePrevPose(disp);
    // Saved now because EditMatrixShot below overwrites m_root with this frame's root.
    m_prevRoot = m_root;

    SetUserCallBack();
    QbInitPostureShot(m_resultPosture, disp);
    const int n = m_resultPosture->nodeCount;
    QXS_TRS* result = m_resultPosture->Trs();
    const QXS_TRS* work = m_workPosture->Trs();

    // Oldest first, each mixed over the older ones by the older one's weight.
    bool empty = true;
    for (int i = kMotionEarlierParts - 1; i >= 0; --i) {
        const SMotionLinkParts& p = m_earlier[i];
        // A faded-out part breaks the chain: marking the result empty makes the next newer part
        // start it afresh by copying, so nothing older than the gap shows through.
        if (!p.motion || p.weight <= 0.0f) {
            empty = true;
            continue;
        }
        EvaluateMotion(m_workPosture, p.motion, p.frame, p.noRemap);
        ApplyBlends(m_workPosture, p);
        // A part's weight says how much it still counts against the next newer one, so the weight
        // used here is that of the older neighbour, not the part's own.
        if (i < kMotionEarlierParts - 1 && m_earlier[i + 1].weight > 0.0f && !empty) {
            qxLinkMotion(result, work, result, n, m_earlier[i + 1].easedWeight);
        } else {
            std::memcpy(result, work, sizeof(QXS_TRS) * size_t(n));
            empty = false;
        }
    }
    // Without a current motion the mix of the earlier parts stands as the result.
    if (m_current.motion) {
        EvaluateMotion(m_workPosture, m_current.motion, m_current.frame, m_current.noRemap);
        ApplyBlends(m_workPosture, m_current);
        if (m_earlier[0].weight > 0.0f && !empty)
            qxLinkMotion(result, work, result, n, m_earlier[0].easedWeight);
        else
            std::memcpy(result, work, sizeof(QXS_TRS) * size_t(n));
    }
    // Mirrored after the mixing, so the current and the fading motions are all turned by one pass.
    if (m_mirror && m_mirrorPairs) Mirror(m_resultPosture);

    EditPostureShotMaster(m_resultPosture);
    // Without callbacks this build is next frame's previous pose as well: kept before the root
    // removal changes it.
    const bool keep = g_MotUnion_ReuseWork && m_poseReusable && !QbMatrixShotCallsBack(disp, m_dispModel->m_nodeFlags);
    // m_matShare was handed these matrices at the end of an earlier Main, so it is settled before
    // they are rewritten, just as FreeShots settles it before freeing them.
    m_matShare.Settle();
    QbMatrixShotMakeByPostureShot(m_matShot, disp, m_resultPosture, m_dispModel->m_nodeFlags);
    if (keep) {
        std::memcpy(m_scratchMatShot->Matrices(), m_matShot->Matrices(), sizeof(KfMatrixQXGL) * size_t(m_matShot->nodeCount));
        m_poseKept = 1;
    }
    // The callbacks SetUserCallBack installed live only for this controller's matrices.
    m_dispModel->DeleteAllCallback();
    QbCallbackSetModelFunction(nullptr);
    EditMatrixShot(m_matShot);
    // Shared after EditMatrixShot, so the display model gets the matrices with the root already
    // taken out.
    if (m_current.motion) m_dispModel->ShareNodeMatrix(&m_matShare, m_matShot->Matrices(), m_matShot->nodeCount);
    // From ChangeMotion until this point GetMotionDiff reports no movement.
    m_motionChanged = 0;
}

void CMotionUnion::EditMatrixShot(QbQxMatrixShot* shot) {
    if (!m_rootRemoval || !shot || shot->nodeCount <= 1) return;
    KfMatrixQXGL* m = shot->Matrices();
    // The root is recorded before the loop changes node 1. Node 0 keeps its matrix.
    Translation(&m_root, m[1]);
    // With a reference set, that controller's root is subtracted instead of this one's, which
    // keeps the offset between the two. Its m_root is whatever its latest build left, so the order
    // in which the controllers run decides which frame it belongs to.
    const KfVectorQXGL ref = m_rootRef ? m_rootRef->m_root : m_root;
    for (int i = 1; i < shot->nodeCount; ++i) {
        m[i][12] -= ref.x;
        // Height stays in the pose unless m_root3D is set: a root at (2, 1, 5) turns a node at (3,
        // 2, 5) into (1, 2, 0), or into (1, 1, 0) with it.
        if (m_root3D) m[i][13] -= ref.y;
        m[i][14] -= ref.z;
    }
}

// ---- root motion ----------------------------------------------------------------------------

void CMotionUnion::RootTranslation(KfVectorQXGL* out, const QbMotion* motion, float frame) const {
    out->Init();
    const QbModel* disp = ModelOf(m_dispModel);
    if (!motion || !disp || !disp->GetQxObject()) return;
    KfMatrixQXGL local;
    if (motion->GetLocalMatrix(reinterpret_cast<QXS_MATRIX*>(&local), disp, frame, RootNode()))
        Translation(out, local);
}

void CMotionUnion::RootDiff(KfVectorQXGL* out, const SMotionLinkParts& part) const {
    KfVectorQXGL now, before;
    RootTranslation(&now, part.motion, part.frame);
    RootTranslation(&before, part.motion, part.prevFrame);
    *out = now - before;
    // A wrap makes the plain difference jump back by a whole cycle. If the root travels from 0 to
    // 10, going from 9.9 to 0.2 gives -9.7, and adding the cycle's 10 restores the true step of
    // 0.3.
    if (part.wrapped > 0) *out += part.cycleShift;
    if (part.wrapped < 0) *out -= part.cycleShift;
}

int CMotionUnion::GetMotionDiff(KfVectorQXGL* out) {
    // Returns before writing out, so the caller must check the result before using the vector.
    if (m_motionChanged || !m_current.motion) return 0;
    KfVectorQXGL v, d;
    v.Init();
    // A newest fading motion with speed 0 adds no travel of its own; the current motion's share
    // below is still scaled by the fade.
    if (m_earlier[0].easedWeight > 0.0f && m_earlier[0].speed != 0.0f) {
        for (int i = kMotionEarlierParts - 1; i >= 0; --i) {
            const SMotionLinkParts& p = m_earlier[i];
            if (!(p.easedWeight > 0.0f)) continue;
            RootDiff(&d, p);
            if (i == kMotionEarlierParts - 1) {
                v = d;
            } else {
                const float w = m_earlier[i + 1].easedWeight;
                // The same chain of weights as the pose mix in Main, so the travel matches what is
                // seen. With an older eased weight of 0.18, the older travel counts 0.18 and this
                // part's 0.82.
                v = v * w + d * (1.0f - w);
            }
        }
    }
    const float w0 = m_earlier[0].easedWeight;
    RootDiff(&d, m_current);
    // Without a fade w0 is 0 and the current motion's travel passes through whole.
    v = v * w0 + d * (1.0f - w0);
    if (m_mirror) v.x = -v.x;
    out->Set(&v);
    return 1;
}

// ---- queries --------------------------------------------------------------------------------

QbObject3D* CMotionUnion::GetQbObject3D() { return m_mainModel; }
QbQxMatrixShot* CMotionUnion::GetMatShot() { return m_matShot; }

void CMotionUnion::NodeOffset(KfVectorQXGL& out, QbQxMatrixShot* shot, int node) const {
    if (!shot) {
        out.Set(0.0f, 0.0f, 0.0f);
        return;
    }
    const KfMatrixQXGL* m = shot->Matrices();
    const KfMatrixQXGL& a = m[ShotNode(shot, node)];
    const KfMatrixQXGL& root = m[ShotNode(shot, 1)];
    // Both positions come from the same shot, so the result is the same whether or not the root
    // was taken out of it. A node outside the shot falls back to the root and gives zero.
    out.Set(a[12] - root[12], a[13] - root[13], a[14] - root[14]);
    if (m_mirror) out.x = -out.x;
}

void CMotionUnion::GetNodePos(KfVectorQXGL& out, int node) { NodeOffset(out, m_matShot, node); }
void CMotionUnion::GetPrevNodePos(KfVectorQXGL& out, int node) { NodeOffset(out, m_prevMatShot, node); }

void CMotionUnion::PrefetchPrevNodes(const int* nodes, int count) const {
    if (!m_prevMatShot) return;
    const KfMatrixQXGL* m = m_prevMatShot->Matrices();
    // Warms the root and the listed nodes, the entries GetPrevNodePos reads; it changes no state.
    __builtin_prefetch(&m[ShotNode(m_prevMatShot, 1)]);
    for (int i = 0; i < count; ++i) __builtin_prefetch(&m[ShotNode(m_prevMatShot, nodes[i])]);
}

void CMotionUnion::GetNodePosByFrameNo(KfVectorQXGL& out, int node, float frameNo) {
    const QbMotion* motion = m_current.motion;
    if (!motion || !HasShots()) {
        // The qualified name pins the call to this class's version even where a derived class has
        // its own.
        CMotionUnion::GetNodePos(out, node);
        return;
    }
    const float frame = motion->GetStartMotionFrame() + frameNo;
    // The current frame is already built in m_matShot, with fades and blend slots included; other
    // frames below are evaluated from the current motion alone.
    if (frame == m_current.frame) {
        CMotionUnion::GetNodePos(out, node);
        return;
    }
    const QbModel* disp = ModelOf(m_dispModel);
    // The scratch shot is about to be overwritten. If the flag stayed set, MakePrevPose would swap
    // in this queried frame as the previous pose.
    m_poseKept = 0;
    EvaluateMotion(m_workPosture, motion, frame, m_current.noRemap);
    QbMatrixShotMakeByPostureShot(m_scratchMatShot, disp, m_workPosture, m_dispModel->m_nodeFlags);
    KfVectorQXGL ref;
    // The root is taken at the current frame, not the queried one, so the result includes the
    // root's travel between the two.
    RootTranslation(&ref, motion, m_current.frame);
    // Without m_root3D the height reference is the root height of the matrices already built.
    if (!m_root3D) ref.y = m_matShot->Matrices()[ShotNode(m_matShot, 1)][13];
    const KfMatrixQXGL& a = m_scratchMatShot->Matrices()[ShotNode(m_scratchMatShot, node)];
    out.Set(a[12] - ref.x, a[13] - ref.y, a[14] - ref.z);
    if (m_mirror) out.x = -out.x;
}

namespace {
void ShotMatrix(KfMatrixQXGL& out, QbQxMatrixShot* shot, int node) {
    if (shot)
        out = shot->Matrices()[ShotNode(shot, node)];
    else
        KfUnitMatrix(&out);
}
}  // namespace

void CMotionUnion::GetNodeMatrix(KfMatrixQXGL& out, int node) { ShotMatrix(out, m_matShot, node); }
void CMotionUnion::GetPrevNodeMatrix(KfMatrixQXGL& out, int node) { ShotMatrix(out, m_prevMatShot, node); }

void CMotionUnion::GetNodePostureShot(QXS_TRS& out, int node) {
    // Without shots out keeps the caller's value.
    if (!m_resultPosture) return;
    const int n = m_resultPosture->nodeCount;
    out = m_resultPosture->Trs()[node >= 0 && node < n ? node : (n > 1 ? 1 : 0)];
}

void CMotionUnion::DrawObjDisp(int all) {
    // The first whole model found stands in for all the parts. With none set, or with all nonzero,
    // the parts are drawn instead.
    if (!all) {
        for (QbObject3D* whole : m_wholeModel)
            if (whole) {
                whole->Draw();
                return;
            }
    }
    for (QbObject3D* part : m_partModel)
        if (part) part->Draw();
}
