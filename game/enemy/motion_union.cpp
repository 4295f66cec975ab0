// The motion controller's life, models and shots, the per-frame advance, motion changes, frame
// positions and blend slots.
#include "game/enemy/motion_union.h"

#include <cfloat>
#include <cstring>
#include <initializer_list>

#include "framework/zv_heap.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "qxlib/Node/qxmotion.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

namespace {

// The bank entry as a motion that can be evaluated; null for a missing entry, an entry of
// another kind or one without motion data (bank files are outside input).
QbMotion* BankMotion(int bank, int motionNo) {
    // The range is checked before the entry is fetched, and the cast turns an entry of another
    // kind into null.
    if (motionNo < 0 || DataMgr_GetDataNum(bank) <= motionNo) return nullptr;
    QbMotion* motion = dynamic_cast<QbMotion*>(DataMgr_GetData(bank, motionNo));
    return motion && motion->GetQxMotion() ? motion : nullptr;
}

const QbModel* ModelOf(const QbObject3D* o) { return o ? o->GetModel() : nullptr; }

}  // namespace

// No shots exist until a display model is set, so Main does nothing before that. m_firstFrame
// starts at 1, which makes the first Pre hold the opening frame.
CMotionUnion::CMotionUnion()
    : m_matShot(nullptr),
      m_prevMatShot(nullptr),
      m_scratchMatShot(nullptr),
      m_resultPosture(nullptr),
      m_workPosture(nullptr),
      m_remapPosture(nullptr),
      m_paused(0),
      m_endWithinBlend(0),
      m_endThisFrame(0),
      m_endCount(0),
      m_firstStartFrame(0.0f),
      m_root3D(0),
      m_mainModel(nullptr),
      m_subModelBank(0),
      m_partEntry{-1, -1, -1},
      m_wholeEntry{-1, -1},
      m_partModel{},
      m_wholeModel{},
      m_partsTableNo(-1),
      m_modelIndex(-1),
      m_dispModel(nullptr),
      m_blendFrames(g_MotUnion_Hokan),
      m_frameAtStart(0.0f),
      m_motionChanged(0),
      m_defaultBank(-1),
      m_motionNo(-1),
      m_firstFrame(1),
      m_mirror(0),
      m_rootRef(nullptr),
      m_rootRemoval(1),
      m_keepBlends(0),
      m_remapTable(nullptr),
      m_remapCount(0),
      m_mirrorPairs(nullptr),
      m_mirrorPairCount(0),
      m_poseKept(0),
      m_poseReusable(0),
      m_referrers(nullptr),
      m_nextReferrer(nullptr) {
    m_root.Init();
    m_prevRoot.Init();
    m_spare.Init();
}

CMotionUnion::~CMotionUnion() {
    // Takes this controller out of its reference's list, so that list never points at a dead
    // object.
    SetRootReference(nullptr);
    // Controllers that used this one as their root reference go back to removing their own root.
    // The next pointer is read before the link is cleared.
    for (CMotionUnion* r = m_referrers; r;) {
        CMotionUnion* next = r->m_nextReferrer;
        r->m_rootRef = nullptr;
        r->m_nextReferrer = nullptr;
        r = next;
    }
    // Must come before DestroyModels, because it still removes callbacks from the display model.
    FreeShots();
    if (m_mirrorPairs) ZvHeapFree(m_mirrorPairs, 0);
    DestroyModels();
}

void CMotionUnion::FreeShots() {
    // Settled first: the share was given m_matShot's matrices, which are freed below.
    m_matShare.Settle();
    if (m_dispModel) m_dispModel->DeleteAllCallback();
    for (void* p : {static_cast<void*>(m_matShot), static_cast<void*>(m_prevMatShot),
                    static_cast<void*>(m_scratchMatShot), static_cast<void*>(m_resultPosture),
                    static_cast<void*>(m_workPosture), static_cast<void*>(m_remapPosture)})
        if (p) ZvHeapFree(p, 0);
    m_matShot = m_prevMatShot = m_scratchMatShot = nullptr;
    m_resultPosture = m_workPosture = m_remapPosture = nullptr;
    m_poseKept = m_poseReusable = 0;
}

void CMotionUnion::DestroyModels() {
    QbObject3D** owned[] = {&m_mainModel, &m_partModel[0], &m_partModel[1], &m_partModel[2],
                            &m_wholeModel[0], &m_wholeModel[1]};
    for (QbObject3D** o : owned)
        if (*o) {
            (*o)->Destroy();
            *o = nullptr;
        }
    // The display model is a plain pointer to a model held elsewhere, usually one of those just
    // destroyed, so it is cleared and not destroyed itself.
    m_dispModel = nullptr;
}

int CMotionUnion::AttachModel(QbObject3D* main, QbObject3D* const* parts, QbObject3D* const* wholes) {
    // Runs while the old display model is still alive, since it removes that model's callbacks.
    FreeShots();
    m_dispModel = nullptr;
    // Models held before and not given again die here: the controller owns what it holds.
    QbObject3D* given[1 + kMotionPartModels + kMotionWholeModels] = {main};
    for (int i = 0; i < kMotionPartModels; ++i) given[1 + i] = parts ? parts[i] : nullptr;
    for (int i = 0; i < kMotionWholeModels; ++i) given[1 + kMotionPartModels + i] = wholes ? wholes[i] : nullptr;
    QbObject3D** held[] = {&m_mainModel, &m_partModel[0], &m_partModel[1], &m_partModel[2],
                           &m_wholeModel[0], &m_wholeModel[1]};
    for (QbObject3D** h : held) {
        bool kept = false;
        // A model given again counts as kept whichever slot it moves to, so it is not destroyed
        // when main, part and whole models change places.
        for (QbObject3D* g : given) kept = kept || (*h && *h == g);
        if (*h && !kept) (*h)->Destroy();
        *h = nullptr;
    }
    m_mainModel = given[0];
    for (int i = 0; i < kMotionPartModels; ++i) m_partModel[i] = given[1 + i];
    for (int i = 0; i < kMotionWholeModels; ++i) m_wholeModel[i] = given[1 + kMotionPartModels + i];
    // The first part model is displayed when there is one, else the main model. The models stay
    // attached even when this returns 0 because the shots could not be built.
    return SetDispObject(m_partModel[0] ? m_partModel[0] : m_mainModel);
}

int CMotionUnion::SetDispObject(QbObject3D* dispModel) {
    FreeShots();
    m_dispModel = dispModel;
    const QbModel* disp = ModelOf(m_dispModel);
    const QbModel* mainModel = ModelOf(m_mainModel);
    const unsigned matSize = QbMatrixShotGetSize(disp);
    const unsigned postureSize = QbPostureShotGetSize(disp);
    // Sized by the main model, not the displayed one: motions that need the remap are evaluated on
    // the main model's skeleton.
    const unsigned remapSize = QbPostureShotGetSize(mainModel);
    // A size of 0 for any of the three leaves the controller without shots, though m_dispModel is
    // already set.
    if (!matSize || !postureSize || !remapSize) return 0;
    QbQxMatrixShot** mats[] = {&m_matShot, &m_prevMatShot, &m_scratchMatShot};
    for (QbQxMatrixShot** m : mats) *m = static_cast<QbQxMatrixShot*>(ZvHeapAlloc(matSize, 0));
    m_resultPosture = static_cast<QbPostureShot*>(ZvHeapAlloc(postureSize, 0));
    m_workPosture = static_cast<QbPostureShot*>(ZvHeapAlloc(postureSize, 0));
    m_remapPosture = static_cast<QbPostureShot*>(ZvHeapAlloc(remapSize, 0));
    // All six blocks or none: a partial set is freed, so no method meets half-built shots.
    if (!m_matShot || !m_prevMatShot || !m_scratchMatShot || !m_resultPosture || !m_workPosture ||
        !m_remapPosture) {
        FreeShots();
        return 0;
    }
    // The pose operations write x, y and z of each record and copy all 16 bytes: cleared here,
    // the unused lanes hold nothing of the block's earlier owner.
    std::memset(m_resultPosture, 0, postureSize);
    std::memset(m_workPosture, 0, postureSize);
    std::memset(m_remapPosture, 0, remapSize);
    for (QbQxMatrixShot** m : mats) QbInitMatrixShot(*m, disp);
    QbInitPostureShot(m_resultPosture, disp);
    QbInitPostureShot(m_workPosture, disp);
    QbInitPostureShot(m_remapPosture, mainModel);
    // The result starts in the rest pose, which gives the first MakePrevPose a pose to build from.
    QbPostureShotMakeByModel(m_resultPosture, disp);
    // Worked out once per display model; Main keeps its matrices for the next frame just when this
    // allows it.
    m_poseReusable = !QbMatrixShotReadsEarlier(disp);
    return 1;
}

void CMotionUnion::LinkInit(unsigned blendInit) {
    // Drops every fade at once. With blendInit 0 the parts' blend slots are left as they are.
    for (SMotionLinkParts& p : m_earlier) p.Init(blendInit);
}

int* CMotionUnion::AllocMirrorPairs(int count) {
    if (m_mirrorPairs) ZvHeapFree(m_mirrorPairs, 0);
    m_mirrorPairs = nullptr;
    m_mirrorPairCount = 0;
    // The cap keeps the byte size far from overflow: 1 << 20 pairs of two ints take 8 MiB with
    // 4-byte ints.
    if (count <= 0 || count > 1 << 20) return nullptr;
    // The block comes back unfilled, two ints per pair, and the caller writes the node numbers
    // before mirroring is used. It stays owned by the controller.
    m_mirrorPairs = static_cast<int*>(ZvHeapAlloc(unsigned(count) * 2 * sizeof(int), 0));
    if (m_mirrorPairs) m_mirrorPairCount = count;
    return m_mirrorPairs;
}

void CMotionUnion::SetRootReference(CMotionUnion* reference) {
    // Returning early keeps a repeated call from linking this controller into the same list twice.
    if (reference == m_rootRef) return;
    if (m_rootRef) {
        // Walking by the address of each link lets the first entry and a later one be removed in
        // the same way.
        CMotionUnion** link = &m_rootRef->m_referrers;
        while (*link && *link != this) link = &(*link)->m_nextReferrer;
        if (*link) *link = m_nextReferrer;
        m_nextReferrer = nullptr;
    }
    m_rootRef = reference;
    if (reference) {
        // The list runs through the controllers themselves with one link each, which is enough
        // because a controller has a single reference at a time.
        m_nextReferrer = reference->m_referrers;
        reference->m_referrers = this;
    }
}

// ---- per frame ------------------------------------------------------------------------------

void CMotionUnion::Pre() {
    // Each part works out its step before any part moves, since FrameInc below uses the stored
    // step and end flag.
    for (SMotionLinkParts& p : m_earlier) p.LoopCheck();
    // Counts ends reached, not finished loops: a motion held on its last frame reaches it again on
    // each call, paused or not.
    if (m_current.LoopCheck()) ++m_endCount;
    m_endThisFrame = m_current.endThisFrame;
    m_endWithinBlend = m_current.endWithinBlend;
    m_frameAtStart = m_current.frame;
    // The first call ever holds, so the starting frame is shown before time moves on.
    const unsigned hold = m_firstFrame ? 1u : unsigned(m_paused != 0);
    for (SMotionLinkParts& p : m_earlier) p.FrameInc(hold, 0);
    m_current.FrameInc(hold, 0);
    m_firstFrame = 0;
}

// ---- motion changes -------------------------------------------------------------------------

int CMotionUnion::ChangeMotion(int motionNo, unsigned blend, float startRatio, float speed, int bank,
                               unsigned noRemap) {
    if (bank < 0) bank = m_defaultBank;
    QbMotion* motion = BankMotion(bank, motionNo);
    if (!motion) {
        // A failed change leaves the running motion alone but still drops a length set by
        // SetHokanFrame, so it cannot leak into a later change.
        m_blendFrames = g_MotUnion_Hokan;
        return 0;
    }
    const bool hadMotion = m_current.motion != nullptr;
    // Runs while the old motion and its number are still in place.
    if (hadMotion) Approach();
    m_motionNo = motionNo;
    if (hadMotion) {
        const unsigned blendInit = m_keepBlends ? 0u : 1u;
        // A hard cut clears the earlier parts as well, so an older fade cannot go on under the new
        // motion.
        if (!blend) {
            LinkInit(blendInit);
            MyInit(blendInit);
        } else {
            // Shifted from the oldest end so that nothing is overwritten before it is copied; what
            // was in the last part is dropped. The outgoing motion is copied whole and so keeps
            // its frame, speed and slots while it fades.
            m_earlier[2] = m_earlier[1];
            m_earlier[1] = m_earlier[0];
            m_earlier[0] = m_current;
            MyInit(blendInit);
            // A fade of no length is gone at the first step.
            m_earlier[0].weightRate = m_blendFrames > 0.0f ? 1.0f / m_blendFrames : FLT_MAX;
        }
    }

    m_current.motion = motion;
    m_current.noRemap = noRemap;
    const float start = motion->GetStartMotionFrame();
    const float last = motion->GetMaxMotionFrame();
    // m_firstStartFrame counts just for the very first motion and from 1 up. Otherwise the ratio
    // picks the place: start 10, last 50 and 0.25 give frame 20.
    float frame = !hadMotion && m_firstStartFrame >= 1.0f ? start + m_firstStartFrame : start + (last - start) * startRatio;
    if (frame > last) frame = last;
    // Equal frames mean the jump to the new motion does not read as root travel.
    m_current.frame = m_current.prevFrame = frame;
    m_motionChanged = 1;

    const QbModel* disp = ModelOf(m_dispModel);
    if (HasShots()) {
        // The kept matrices belong to the old motion; left marked, they would be swapped in as the
        // new motion's previous pose.
        m_poseKept = 0;
        EvaluateMotion(m_resultPosture, motion, frame, noRemap);
        EditPostureShotMaster(m_resultPosture);
        // The previous pose is rebuilt from the new motion, so comparing previous and current
        // nodes does not span two different motions.
        QbMatrixShotMakeByPostureShot(m_prevMatShot, disp, m_resultPosture, m_dispModel->m_nodeFlags);
        EditMatrixShot(m_prevMatShot);
    }
    m_prevRoot = m_root;

    KfVectorQXGL atLast, atStart;
    RootTranslation(&atLast, motion, last);
    RootTranslation(&atStart, motion, start);
    // The root's travel over one full pass, which RootDiff adds or takes away when the frame
    // wraps.
    m_current.cycleShift = atLast - atStart;
    m_current.cycleShift.w = 0.0f;

    // This weight takes effect once the motion is pushed into m_earlier. At 1/24 per frame, 0.999
    // drops below zero on the 24th one-frame step and is then set to 0.
    m_current.weight = 0.999f;
    m_current.speed = speed;
    // Cleared so that a caller such as CMotionPlay does not take the old motion's end for the new
    // one's.
    m_endThisFrame = m_endWithinBlend = m_endCount = 0;
    m_current.loopCount = 0;
    m_prevRoot = m_root;
    // A length from SetHokanFrame serves one change; the next one starts from the default again.
    m_blendFrames = g_MotUnion_Hokan;
    if (hadMotion) return 1;

    // The very first motion: this frame's matrices exist at once, with the root taken out.
    if (!HasShots()) return 1;
    EvaluateMotion(m_resultPosture, motion, frame, noRemap);
    EditPostureShotMaster(m_resultPosture);
    m_matShare.Settle();
    QbMatrixShotMakeByPostureShot(m_matShot, disp, m_resultPosture, m_dispModel->m_nodeFlags);
    KfMatrixQXGL* matrices = m_matShot->Matrices();
    KfVectorQXGL move;
    move.Init();
    // Taken before the root is removed, so FirstApproach receives the root's original position.
    move.Set(matrices[RootNode()][12], matrices[RootNode()][13], matrices[RootNode()][14]);
    if (m_matShot->nodeCount > 1) {
        m_root.Set(matrices[1][12], matrices[1][13], matrices[1][14]);
        const KfVectorQXGL& ref = m_rootRef ? m_rootRef->m_root : m_root;
        const float rx = ref.x, rz = ref.z;
        for (int i = 1; i < m_matShot->nodeCount; ++i) {
            // Height stays in the matrices here; the loop takes out x and z.
            matrices[i][12] -= rx;
            matrices[i][14] -= rz;
        }
    }
    FirstApproach(&move);
    return 1;
}

void CMotionUnion::ChangeMotion2(const SMotionParam& p) {
    ChangeMotion(p.motionNo, p.blend, p.startRatio, p.speed, p.bank, p.noRemap);
    // Set afterwards because ChangeMotion resets the count to 0. 0 or a negative value loops
    // without end, 1 plays once and 3 plays three passes.
    m_current.loopCount = p.loopCount < 0 ? 0 : p.loopCount;
}

// The four methods here are hooks with empty defaults. ChangeMotion ignores what Approach returns,
// so an override cannot stop the change with it.
int CMotionUnion::Approach() { return 1; }
void CMotionUnion::FirstApproach(KfVectorQXGL*) {}
void CMotionUnion::SetUserCallBack() {}
void CMotionUnion::EditPostureShotMaster(QbPostureShot*) {}

void CMotionUnion::SetHokanFrame(float frames) {
    const float step = FrameRateMgr_GetDiffByVcntf();
    // A fade lasts at least one frame step, which also keeps the rate computed in ChangeMotion
    // finite.
    if (frames < step) frames = step;
    m_blendFrames = frames;
    // The running motion's end prediction uses the new length too, so a sequencer waiting for the
    // blend range starts the next motion in time for it.
    m_current.blendFrames = frames;
}

// ---- frame positions ------------------------------------------------------------------------

namespace {
// The current part's frame, held to its motion's frames.
void SetClamped(SMotionLinkParts& part, float frame) {
    const float start = part.motion->GetStartMotionFrame(), last = part.motion->GetMaxMotionFrame();
    if (frame > last) frame = last;
    // The lower bound is applied last, so start wins if the two are ever the wrong way round. The
    // part must have a motion; both callers check.
    if (frame < start) frame = start;
    part.frame = frame;
}
}  // namespace

void CMotionUnion::SetFrameNo(float frameNo) {
    // Frame numbers count from the motion's start. prevFrame is not moved, so root travel asked
    // for before the next Pre includes the jump.
    if (m_current.motion) SetClamped(m_current, m_current.motion->GetStartMotionFrame() + frameNo);
}

float CMotionUnion::GetFrameNo() const {
    const QbMotion* m = m_current.motion;
    if (!m) return 0.0f;
    return float(double(m_current.frame) - double(m->GetStartMotionFrame()));
}

void CMotionUnion::SetFramePer(float ratio) {
    const QbMotion* m = m_current.motion;
    if (!m) return;
    const float start = m->GetStartMotionFrame();
    SetClamped(m_current, start + (m->GetMaxMotionFrame() - start) * ratio);
}

float CMotionUnion::GetFramePer() const {
    const QbMotion* m = m_current.motion;
    if (!m) return 0.0f;
    const double start = m->GetStartMotionFrame();
    const double length = double(m->GetMaxMotionFrame()) - start;
    // A motion of one frame is always at its start.
    if (length == 0.0) return 0.0f;
    // The inverse of SetFramePer: frame 20 in a motion from 10 to 50 gives 0.25.
    return float((double(m_current.frame) - start) / length);
}

float CMotionUnion::GetNowFrameLength() const {
    const QbMotion* m = m_current.motion;
    if (!m) return 0.0f;
    return float(double(m->GetMaxMotionFrame()) - double(m->GetStartMotionFrame()));
}

// ---- blend slots ----------------------------------------------------------------------------

void CMotionUnion::StartBlendMotion(int bank, int motionNo) {
    for (SMotionBlendParts& b : m_current.blend) {
        // Takes the first free slot. With all slots busy the request is dropped, and the caller is
        // not told either way.
        if (b.motion) continue;
        // The bank is used as given; a negative one is not replaced by the default as it is in
        // ChangeMotion.
        QbMotion* motion = BankMotion(bank, motionNo);
        if (!motion) return;
        b.motion = motion;
        b.noRemap = 0;
        const float start = motion->GetStartMotionFrame(), last = motion->GetMaxMotionFrame();
        b.frame = start > last ? last : start;
        b.speed = 1.0f;
        // The slot stays on its last frame and goes on shaping the pose, so it also stays
        // occupied.
        b.endMode = kMotionBlendEndHold;
        return;
    }
}

void CMotionUnion::SetBlendMotSpeed(float speed, int slot) {
    if (slot >= 0 && slot < kMotionBlendSlots) m_current.blend[slot].speed = speed;
}

float CMotionUnion::GetBlendMotSpeed(int slot) const {
    return slot >= 0 && slot < kMotionBlendSlots ? m_current.blend[slot].speed : 0.0f;
}

int CMotionUnion::IsBlendMotionEnded(int slot) const {
    // A slot that holds its end reports 1 again at each step, since the next advance meets the end
    // once more. While the motion is paused the last answer stands.
    return slot >= 0 && slot < kMotionBlendSlots ? m_current.blend[slot].ended : 0;
}
