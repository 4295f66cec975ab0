// The car, the trailer and the player car.
#include "game/stage/cars.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/attack_request.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

namespace {

// Drives the cars by composing m_draw from motion frames in Pre, which later steps then use to
// place the collision set, effect, body and windows. CCAR01 holds the motion slots and the
// window's change from intact to breaking to broken. The trailer and the player car run
// CCAR01::Pre first and then place their hit capsules from the new matrix. A hit on such a
// capsule, or a message for the player car, starts the window break that MakeDrawMatrix carries
// on.
constexpr int kCarBank = 161;
constexpr int kCueWindow = 393244;

bool Paused() { return g_CPauseMgr.IsPause(); }
float Step() { return FrameRateMgr_GetDiffByVcntf(); }

struct SCarRow {
    int window[3];  // intact, breaking, broken; -1 none
    int mesh;
};
// Picks window models and collision mesh by variation: 8 has all three windows, 10 has no broken
// one, and the others have none. Without a breaking model StartWindowBreak returns 0, so those
// cars take no window hits.
SCarRow CarRow(int variation) {
    switch (variation) {
    case 8: return {{3, 4, 5}, 1};
    case 10: return {{7, 8, -1}, 4};
    case 11:
    case 12: return {{-1, -1, -1}, 3};
    default: return {{-1, -1, -1}, 2};
    }
}

// B x the local matrix of node 1 of the car's model at `frame` of `motion`.
void ApplyNode1(KfMatrixQXGL* b, const QbObject3D* car, const QbMotion* motion, float frame) {
    // With no motion, no car or no local matrix, b stays as it was, so an empty slot adds nothing
    // to the chain.
    if (!motion || !car) return;
    KfMatrixQXGL local;
    if (!motion->GetLocalMatrix(reinterpret_cast<QXS_MATRIX*>(&local), car->GetModel(), frame, 1)) return;
    KfMulMatrix4x3(b, &local, b);
}

// One motion slot wrapped (looping) or held at its last frame.
void SettleSlot(CIArticle_Motion* m, int e) {
    QbMotion* motion = m->m_ppMotion[e];
    if (!motion) return;
    const float last = motion->GetMaxMotionFrame();
    // Looping keeps the overshoot: frame 62.5 with last frame 60 and start 0 becomes 2.5. One
    // length is taken off per call. A slot that does not loop stays at its last frame.
    if (m->m_pFrame[e] >= last) m->m_pFrame[e] = m->m_pLoop[e] ? m->m_pFrame[e] - last + motion->GetStartMotionFrame() : last;
}

void CountHit(const HitMsgParam* hit) {
    // A hit with part -1 is not credited to the player.
    if (hit->part != -1) ArticleCountHit(hit->player);
}

}  // namespace

// ---- CCAR01 -------------------------------------------------------------------------------------

CCAR01::CCAR01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CMountObj(parent, p, slot), m_pTrunk(nullptr), m_variation(p->variation), m_draw(), m_colliId(-1),
      m_pWindow{nullptr, nullptr, nullptr}, m_broken(0), m_finished(0), m_pWindowMotion(nullptr), m_windowFrame(0.0f) {
    m_motion.Init(this, 3);
    for (int i = 0; i < 3; ++i) m_motion.m_pObjIndex[i] = 0;
    m_motion.SetEntry(1, kCarBank, 35, 1);
    const SCarRow row = CarRow(m_variation);
    for (int i = 0; i < 3; ++i)
        if (row.window[i] >= 0) m_pWindow[i] = DataMgr_DuplicateObject3D(kCarBank, row.window[i]);
    // Variation 10 has its effect from the start, while 11 and 12 get theirs with message 9.
    if (m_variation == 10) ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), 3);
    const KfMatrixQXGL m = PoseMatrix();
    m_colliId = CBgColliMgr::CreateMoveBgCollision(kCarBank, row.mesh, &m, nullptr);
    KfUnitMatrix(&m_draw);
}

CCAR01::~CCAR01() {
    if (m_colliId >= 0) CBgColliMgr::DestroyBgCollisionMulti(m_colliId);
    // The window models are duplicates made for this car, so it must destroy them itself.
    for (QbObject3D*& w : m_pWindow) {
        if (w) w->Destroy();
        w = nullptr;
    }
    ArticleTrunkDelete(&m_pTrunk);
}

// Message 9 sets the path motion, with value as its entry in the car bank. The matrix is rebuilt
// at once, so m_draw does not keep the old place until the next Pre.
void CCAR01::Message(int type, int value) {
    if (type != 9) return;
    m_motion.SetEntry(0, kCarBank, value, 0);
    MakeDrawMatrix();
    if (m_variation == 11) ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), 2);
    if (m_variation == 12) ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), 1);
}

void CCAR01::CalcFrame() { m_motion.Advance(Step()); }

// Builds m_draw in a fixed order: the base, the path in slot 0, the extra motion in slot 2, then
// the local motion in slot 1. Placed cars, variations 11 and 12, start from their pose and skip
// slot 2; the others start from a unit matrix and take their place from the motions. The matrix
// products depend on order, so swapping steps moves the car.
void CCAR01::MakeDrawMatrix() {
    CalcFrame();
    SettleSlot(&m_motion, 0);
    KfMatrixQXGL b = Placed() ? PoseMatrix() : KfMatrixQXGL();
    if (!Placed()) KfUnitMatrix(&b);
    const QbObject3D* car = GetObj(0);
    ApplyNode1(&b, car, m_motion.m_ppMotion[0], m_motion.m_pFrame[0]);
    if (!Placed()) ApplyNode1(&b, car, m_motion.m_ppMotion[2], m_motion.m_pFrame[2]);
    SettleSlot(&m_motion, 1);
    ApplyNode1(&b, car, m_motion.m_ppMotion[1], m_motion.m_pFrame[1]);
    m_draw = b;
    if (m_broken && !m_finished) {
        m_windowFrame += Step();
        // A break with no motion ends on the first update. Clearing the pointer also blocks a
        // second break, because StartWindowBreak needs this model.
        if (!m_pWindowMotion || m_windowFrame >= m_pWindowMotion->GetMaxMotionFrame()) {
            if (m_pWindow[kBreaking]) m_pWindow[kBreaking]->Destroy();
            m_pWindow[kBreaking] = nullptr;
            m_finished = 1;
        } else if (m_pWindow[kBreaking]) {
            m_pWindow[kBreaking]->SetFrameMotion(m_windowFrame);
        }
    }
}

// Does not look at m_broken itself, so callers test it first; a call during a break would start
// the motion again. The start frame is applied here so the model is posed before its first draw.
int CCAR01::StartWindowBreak(int entry) {
    if (!m_pWindow[kBreaking]) return 0;
    m_pWindowMotion = ArticleMotionOf(kCarBank, entry);
    m_pWindow[kBreaking]->SetMotion(m_pWindowMotion);
    m_windowFrame = m_pWindowMotion ? m_pWindowMotion->GetStartMotionFrame() : 0.0f;
    m_pWindow[kBreaking]->SetFrameMotion(m_windowFrame);
    m_finished = 0;
    m_broken = 1;
    return 1;
}

// The frames move first, the matrix is built from them, and the collision set follows last, so it
// matches what is drawn.
void CCAR01::Pre() {
    if (Paused()) return;
    m_motion.m_pFrame[1] += Step();
    if (m_motion.m_ppMotion[2]) m_motion.m_pFrame[2] += Step();
    MakeDrawMatrix();
    if (m_colliId >= 0) CBgColliMgr::MoveBg(m_colliId, &m_draw);
}

void CCAR01::Main() {
    if (Paused() || !m_pTrunk) return;
    KfMatrixQXGL m = m_draw;
    // A placed car's effect gets a unit matrix; for the others the effect moves with the car.
    if (Placed()) KfUnitMatrix(&m);
    ArticleTrunkExec(&m_pTrunk, &m, false);
}

void CCAR01::Draw() {
    if (!IsReady()) return;
    DrawCoreAt(m_pObj, m_draw, kLightSceneBackground, kEnvGameScene);
    if (m_broken) {
        DrawCoreAt(m_pWindow[kBreaking], m_draw, kLightSceneBackground, kEnvGameScene);
        DrawCoreAt(m_pWindow[kBroken], m_draw, kLightSceneBackground, kEnvGameScene);
    } else {
        DrawCoreAt(m_pWindow[kIntact], m_draw, kLightSceneBackground, kEnvGameScene);
    }
    if (m_pTrunk) ArticleTrunkDraw(m_pTrunk);
}

void CCAR01::Post() {
    if (!Paused()) ArticleTrunkPost(m_pTrunk);
}

void CCAR01::Kill() {
    // The trunk is deleted ahead of the base class's Kill; the destructor calls the same delete
    // again.
    ArticleTrunkDelete(&m_pTrunk);
    CArticleBase::Kill();
}

// ---- CTRAILER01 ---------------------------------------------------------------------------------

CTRAILER01::CTRAILER01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CCAR01(parent, p, slot), CCharaCollision(&m_capsule, kBodyArticle), m_capsule() {
    // Set in the body because the initialiser m_capsule() has just zeroed the radius.
    m_capsule.radius = 11.0f;
}

void CTRAILER01::Pre() {
    // Must come first, since GetMountMatrix returns the m_draw this call builds.
    CCAR01::Pre();
    const KfMatrixQXGL m = GetMountMatrix(0);
    const KfVectorQXGL window = {0, 19, 25, 1};
    KfCalcPoint(&m_capsule.start, &m, &window);
    m_capsule.end = m_capsule.start;
    // The end lies 0.1 above the start, so the capsule is almost a sphere of radius 11 but its
    // axis is not of zero length.
    m_capsule.end.y += 0.1f;
}

void CTRAILER01::ColliHitMsg(HitMsgParam* hit) {
    // Only the hit that breaks the window is counted; later ones stop at m_broken.
    if (!hit || m_broken || hit->kind == kHitMsgFictitious || !m_pWindow[kBreaking]) return;
    StartWindowBreak(46);
    SoundMgr_SePlay(kCueWindow, 1.0f);
    CountHit(hit);
}

// ---- CPLAYERCAR01 -------------------------------------------------------------------------------

CPLAYERCAR01::CPLAYERCAR01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CCAR01(parent, p, slot), CCharaCollision(&m_capsule, kBodyArticle), m_ram(0), m_ramSphere(), m_capsule() {
    m_capsule.radius = 3.0f;
}

// Replaces the timed advance: the path frame is the camera motion's frame, so car and camera
// cannot drift apart. Slots 1 and 2 still move by the step that CCAR01::Pre adds.
void CPLAYERCAR01::CalcFrame() { m_motion.m_pFrame[0] = CamCtrlMgr_GetCamMotionFrame(); }

// Messages 4 to 6 swap the extra motion in slot 2, and 7 and 8 turn the ram on and off. Types not
// listed, among them the path message 9, go on to CCAR01.
void CPLAYERCAR01::Message(int type, int value) {
    switch (type) {
    case 4: m_motion.SetEntry(2, kCarBank, 52, 1); break;
    case 5: m_motion.SetEntry(2, kCarBank, 51, 0); break;
    case 6: m_motion.SetEntry(2, kCarBank, 53, 0); break;
    case 7: m_ram = 1; break;
    case 8: m_ram = 0; break;
    case 12:
        if (pCamCtrlMgr) {
            const KfVectorQXGL shake = {0, 0.8f, 0, 1};
            pCamCtrlMgr->SetShake(&shake, 30.0f, 0, 2, 0.0f);
        }
        break;
    case 15: BreakGlass(); break;
    default: CCAR01::Message(type, value); break;
    }
}

void CPLAYERCAR01::Pre() {
    CCAR01::Pre();
    // While the ram is on, each call places the sphere again from the new m_draw and sends a fresh
    // attack request.
    if (m_ram) {
        const KfVectorQXGL front = {0, 10, 10, 1};
        KfCalcPoint(&m_ramSphere.center, &m_draw, &front);
        m_ramSphere.radius = 15.0f;
        if (g_pCAttackColliMgr) {
            CAttackRequest req(-1, &m_ramSphere, 1);
            g_pCAttackColliMgr->ReqAttack(&req);
        }
    }
    const KfMatrixQXGL m = GetMountMatrix(0);
    // The capsule lies across the car, its ends 7.5 apart in car space, at the height of the
    // glass.
    const KfVectorQXGL left = {3.75f, 11.447f, 0.407f, 1}, right = {-3.75f, 11.447f, 0.407f, 1};
    KfCalcPoint(&m_capsule.start, &m, &left);
    KfCalcPoint(&m_capsule.end, &m, &right);
    m_capsule.radius = 3.0f;
}

// Reached from message 15 as well as from a hit. m_Disable and the sound follow only a break that
// really started, so a repeated call changes nothing.
void CPLAYERCAR01::BreakGlass() {
    if (m_broken || !StartWindowBreak(36)) return;
    m_Disable = 1;
    SoundMgr_SePlay(kCueWindow, 1.0f);
}

void CPLAYERCAR01::ColliHitMsg(HitMsgParam* hit) {
    // The same conditions that would stop BreakGlass are tested here, so CountHit runs only for
    // the hit that breaks the glass.
    if (!hit || hit->kind == kHitMsgFictitious || m_broken || !m_pWindow[kBreaking]) return;
    BreakGlass();
    CountHit(hit);
}

// The kind fixes what out must point to: a float for 3, an int for 4. Kind 3 gives the straight
// distance from the car's origin, held in elements 12 to 14 of m_draw; a point 3 and 4 units off
// on two axes gives 5. Kind 4 gives the direction in the car's own space from x and z, so height
// has no effect. Other kinds leave out untouched.
void CPLAYERCAR01::GetParam(int kind, void* in, void* out) {
    if (!in || !out) return;
    const KfVectorQXGL& p = *static_cast<const KfVectorQXGL*>(in);
    if (kind == 3) {
        const KfVectorQXGL d = {p.x - m_draw[12], p.y - m_draw[13], p.z - m_draw[14], 0};
        *static_cast<float*>(out) = KfSqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    } else if (kind == 4) {
        const KfVectorQXGL local = MountLocalPoint(m_draw, p);
        *static_cast<int*>(out) = KfArcTan2(local.x, local.z);
    }
}
