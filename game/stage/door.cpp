// The table-driven door and the glass door.
#include "game/stage/door.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_error.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_object3d.h"

namespace {

// Moves a door between its open and closed rest as its table row says. Message picks a motion,
// sets its frame range and the new state, and DoorMain advances it until the range ends and the
// state comes to rest. AddQuads and DrawDoor read that same state to decide which collision quads
// stand and whether the door is seen. A door without a row skips all of this and is drawn as a
// plain article.
constexpr int kCueKnock = 228612;
constexpr int kCueKnockKind29 = 331690;
constexpr int kCueBurst = 228625;
constexpr int kKnockQuiet = 20;  // Main calls a knock needs after the last one
constexpr int kReflectPlanes = 3;
constexpr int kReflectDrawsArticles = 0x2;

bool Paused() { return g_CPauseMgr.IsPause(); }

}  // namespace

CDOOR01::CDOOR01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_pTrunk(nullptr), m_pRow(DoorRowOf(p->variation)), m_variation(p->variation),
      m_first(0), m_last(0), m_running(0), m_knock(0), m_facing(0), m_material(0), m_world() {
    m_motion.Init(this, 1);
    // A door of no kind cannot move, block or play: it stands as a plain article.
    if (!m_pRow) ZvErrorPrint("door of kind %d has no row in the door table; it stays inert", m_variation);
    if (m_pRow) m_material = m_pRow->material;
    // A rest pose can come from either motion: the end of the one leading to it or the start of
    // the one leading away. A door without a row is sent to the default case.
    switch (m_pRow ? m_state : 0) {
    case kDoorOpen:
        // Kind 34 has only a closing motion, so it stands open on that motion's start. Kind 33 has
        // both and stands on the last frame of its opening.
        if (!HasOpening()) {
            SetOpenCloseMotion(0, m_first, m_last);
        } else if (HasClosing()) {
            SetOpenCloseMotion(1, m_first, m_last);
            m_motion.m_pFrame[0] = m_last;
        }
        break;
    case kDoorClosed:
        // The mirror case: kind 16 has only an opening motion, whose start serves as the closed
        // pose.
        if (!HasClosing()) {
            SetOpenCloseMotion(1, m_first, m_last);
        } else if (HasOpening()) {
            SetOpenCloseMotion(0, m_first, m_last);
            m_motion.m_pFrame[0] = m_last;
        }
        break;
    case kDoorStartPose:
        if (!HasOpening())
            SetOpenCloseMotion(0, m_first, m_last);
        else if (HasClosing())
            SetOpenCloseMotion(1, m_first, m_last);
        break;
    default: break;
    }
    m_motion.Apply();
    // Taken once, after the starting pose is applied. DoorMain runs the effect at this matrix, so
    // the effect does not follow the moving leaves.
    m_world = PoseMatrix();
}

CDOOR01::~CDOOR01() { ArticleTrunkDelete(&m_pTrunk); }

void CDOOR01::SetOpenCloseMotion(unsigned opening, float& first, float& last) {
    if (!m_pRow) return;
    const int bank = opening ? m_pRow->openBank : m_pRow->closeBank;
    const int index = opening ? m_pRow->openIndex : m_pRow->closeIndex;
    if (bank == -1 || index == -1) {
        first = last = 0.0f;
        return;
    }
    // The entry must be set first, since StartFrame and LastFrame below ask it for the motion's
    // own limits.
    m_motion.SetEntry(0, bank, index, 0);
    const int rowFirst = opening ? m_pRow->openFirst : m_pRow->closeFirst;
    const int rowLast = opening ? m_pRow->openLast : m_pRow->closeLast;
    // Kind 9 closes with frames 30 and -1 in its row: first becomes 30 and last the motion's own
    // last frame.
    first = rowFirst == -1 ? m_motion.StartFrame(0) : float(rowFirst);
    last = rowLast == -1 ? m_motion.LastFrame(0) : float(rowLast);
}

void CDOOR01::StartRowEffect(int entry) {
    if (entry >= 0) ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), entry);
}

void CDOOR01::Message(int type, int value) {
    if (!m_pRow) return;
    switch (type) {
    case 16:
        // m_knock starts at 0 and grows by one per unpaused Main, so a knock sounds from the 21st
        // call on, after creation as well as after another knock.
        if (m_knock <= kKnockQuiet) return;
        SoundMgr_SePlay(m_variation == 29 ? kCueKnockKind29 : kCueKnock, 1.0f);
        m_knock = 0;
        break;
    case 17:
        SoundMgr_SePlay(kCueBurst, 1.0f);
        SetOpenCloseMotion(1, m_first, m_last);
        // Only half the opening is played: for kind 9 the last frame 30 becomes 15, and DoorMain
        // then stops the door at frame 14 or later.
        m_last *= 0.5f;
        m_state = kDoorOpening;
        m_running = 1;
        break;
    case 19: m_facing ^= 1; break;
    case 20: m_material = value; break;
    case 1:
    case 2:
        // Only a door already at rest open ignores this; one still opening starts again from its
        // first frame.
        if (m_state == kDoorOpen) return;
        if (HasOpening()) {
            SetOpenCloseMotion(1, m_first, m_last);
            m_motion.m_pFrame[0] = m_first;
            m_state = kDoorOpening;
            m_running = 1;
        } else if (HasClosing()) {
            // The start of the closing motion is the open pose.
            SetOpenCloseMotion(0, m_first, m_last);
            m_motion.m_pFrame[0] = m_first;
            m_running = 0;
            m_state = kDoorOpen;
        }
        // Reached by both branches above, so the effect also starts for a door that jumps straight
        // to its open pose.
        StartRowEffect(m_pRow->effect);
        break;
    case 3:
        if (m_state == kDoorClosed) return;
        // With no closing motion the door jumps shut: it takes the first frame of its opening and
        // never enters the closing state.
        if (!HasClosing() && HasOpening()) {
            SetOpenCloseMotion(1, m_first, m_last);
            m_motion.m_pFrame[0] = m_first;
            m_running = 0;
            m_state = kDoorClosed;
        } else if (HasClosing()) {
            SetOpenCloseMotion(0, m_first, m_last);
            m_motion.m_pFrame[0] = m_first;
            m_state = kDoorClosing;
            m_running = 1;
        }
        break;
    default: break;
    }
}

// Apply comes before Advance, so a frame just set by Message is posed once before time moves it
// on. A resting door is still posed on each call.
void CDOOR01::DoorMain() {
    m_motion.Apply();
    if (m_running) {
        m_motion.Advance(FrameRateMgr_GetDiffByVcntf());
        // The range counts as finished one frame early: with a last frame of 30, the door comes to
        // rest at 29 or beyond.
        if (m_motion.m_pFrame[0] >= m_last - 1.0f) {
            if (m_state == kDoorOpening) m_state = kDoorOpen;
            if (m_state == kDoorClosing) m_state = kDoorClosed;
            m_running = 0;
        }
    }
    m_motion.Settle();
    ArticleTrunkExec(&m_pTrunk, &m_world, false);
    ++m_knock;
}

void CDOOR01::Main() {
    if (m_pRow && !Paused()) DoorMain();
}

void CDOOR01::AddQuads(CColliHitMsg* receiver) {
    if (!m_pRow) return;
    const KfMatrixQXGL w = QuadBase();
    QbObject3D* model = GetObj(0);
    for (const SDoorQuad& q : m_pRow->quad) {
        ZvVectorXYZ c[4];
        if (q.node >= 0) {
            KfMatrixQXGL n, m;
            // Without a model or the named node, the quad falls back to the door's own space.
            if (!model || !model->GetNodeMatrix(&n, q.node)) KfUnitMatrix(&n);
            if (m_pRow->flags & kDoorFlagNodePosition) KfUnitMatrixRotation(&n);
            KfMulMatrix4x3(&m, &n, &w);
            // Two turns cancel out: a door with m_facing set and the reverse flag has its plain
            // order again once open. The second order swaps the vertical edges, which flips the
            // quad's facing but leaves its area where it was.
            const bool reversed = (m_facing != 0) != (m_state == kDoorOpen && (m_pRow->flags & kDoorFlagReverseOpen));
            static const int kOrder[2][4] = {{0, 1, 2, 3}, {2, 3, 0, 1}};
            for (int i = 0; i < 4; ++i) {
                const float* f = q.corner[kOrder[reversed][i]];
                c[i] = {f[0], f[1], f[2]};
            }
            CBgColliMgr::QuadCollisionAdd(&m, c, m_material, receiver);
        } else if (q.node == kDoorQuadClosed && m_state == kDoorClosed) {
            // These quads go as soon as the door starts to open, since the state then leaves
            // closed, and m_facing does not turn them.
            for (int i = 0; i < 4; ++i) c[i] = {q.corner[i][0], q.corner[i][1], q.corner[i][2]};
            KfMatrixQXGL m = w;
            CBgColliMgr::QuadCollisionAdd(&m, c, m_material, receiver);
        }
    }
}

void CDOOR01::Pre() { AddQuads(this); }

// Needs a row, which Draw checks beforehand. A hidden door skips its effect and reflections too.
void CDOOR01::DrawDoor() {
    const int flags = m_pRow->flags;
    if ((m_state == kDoorClosed && (flags & kDoorFlagHideClosed)) || (m_state == kDoorOpen && (flags & kDoorFlagHideOpen)))
        return;
    DrawCore(m_pObj, kLightSceneBackground, kEnvGameScene);
    if (m_pTrunk) ArticleTrunkDraw(m_pTrunk);
    if (m_state == kDoorOpen && m_variation == 12) return;
    for (int plane = 0; plane < kReflectPlanes; ++plane) {
        int env = -1, mask = 0;
        // The model is drawn again for each active plane whose mask admits articles, using that
        // plane's environment; the effect is not repeated.
        if (ReflectMgr_IsReflect(plane, &env, &mask, nullptr) && (mask & kReflectDrawsArticles))
            DrawCore(m_pObj, kLightSceneBackground, env);
    }
}

void CDOOR01::Draw() {
    if (m_pRow)
        DrawDoor();
    else
        CArticleBase::Draw();
}

void CDOOR01::Post() {
    if (!Paused()) ArticleTrunkPost(m_pTrunk);
}

void CDOOR01::Kill() {
    ArticleTrunkDelete(&m_pTrunk);
    CArticleBase::Kill();
}

// Draws the model alone: the row's hide flags, the effect and the reflection passes do not apply
// here.
void CACRYLDOOR01::Draw() { DrawCore(m_pObj, kLightSceneBackground, kEnvGameScene); }
