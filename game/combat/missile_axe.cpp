// The thrown axe and the laser disc.
#include "game/combat/missile_axe.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_object3d.h"

namespace {

// Flies two spinning projectiles on top of CMissile and plays out their end. SetFree releases one
// with a velocity, Move advances the pose and spends m_FlyTime, DamagePl settles a contact with
// the player, and DeadMove animates what remains until m_DeadTime runs out. After the break m_Life
// alone picks the ending: above zero the model sticks to the screen at m_CamPose, otherwise it
// tumbles. Unhold runs on release, on Kill and on destruction, so a carrier's pointer never
// outlasts its projectile.
constexpr int kAxeBank = 204, kAxeModel = 3;
constexpr int kLaserBank = 226, kLaserModel = 2;
constexpr int kAxeTrailSlot = 11;
constexpr int kLaserEffectSlot = 29;
constexpr int kDamageKind = 17;
constexpr int kCueAxeThrow = 0x160004;
constexpr int kCueHitHolding = 0x12729;  // the hit left it some life
constexpr int kCueAxeBroken = 0x160001;
constexpr int kCueLaserBroken = 0x1272B;
constexpr int kLaserBranch = 1000;
constexpr float kFlySpeedFactor = 0.8f;
constexpr float kFallPerFrame = 0.13611111f;

KfMatrixQXGL CameraInverse() {
    KfMatrixQXGL inv;
    GetCameraInvMatrix(&inv);
    return inv;
}

// The camera matrix, the unit matrix without a camera.
KfMatrixQXGL Camera() {
    KfMatrixQXGL c;
    if (!CamCtrlMgr_GetCamMatrix(&c)) KfUnitMatrix(&c);
    return c;
}

// The stuck pose: the camera-space pose taken back to the world by the camera of now.
void StickToScreen(CMissile* m, const KfMatrixQXGL& camPose) {
    // DeadMove calls this each frame with the same camera-space pose, so the model holds its place
    // in view while the camera moves. m_Pos and m_Rot are left alone, hence the direct matrix
    // mode.
    const KfMatrixQXGL inv = CameraInverse();
    KfMulMatrix4x3(&m->m_Matrix, &camPose, &inv);
    m->m_MatrixMode = kMissileMatrixDirect;
}

void HitCueAndEffect(const CMissile* m, const HitMsgParam* p, int brokenCue) {
    // Both callers run CMissile::ColliHitMsg first, so the m_Life tested below is what that
    // handler left.
    if (p->kind != kHitMsgDamage || p->part == -1) return;
    SoundMgr_SePlay(m->m_Life > 0.0f ? kCueHitHolding : brokenCue, 1.0f);
    MissileHitEffect(p);
}

float Length(const KfVectorQXGL& v) { return KfSqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

void MissileTumble(KfVectorQXGL* axis, KfVectorQXGL* vel) {
    const float r1 = Kov4RandomF(), r2 = Kov4RandomF(), r3 = Kov4RandomF();
    *axis = {r1, r2, r3, 1.0f};
    KfNormalizeVector(axis, axis);
    const float r4 = Kov4RandomF(), r5 = Kov4RandomF(), r6 = Kov4RandomF();
    *vel = {0.4f * r4 - 0.2f, r5, 0.4f * r6 - 0.2f, 1.0f};
}

// ---- axe ----------------------------------------------------------------------------------

CMissileAxe::CMissileAxe(MlTask* parent)
    : CMissile(parent, 1, 20, 1, kAxeBank, kAxeModel, 0, 7.0f),
      m_Vel{0.0f, 0.0f, 0.0f, 1.0f},
      m_CamPos{0.0f, 0.0f, 0.0f, 1.0f},
      m_CamMode(0),
      m_DeadTime(0.0f),
      m_FlyTime(kMissileFlyTimeUnset),
      m_SpinAxis{0.0f, 0.0f, 0.0f, 1.0f},
      m_SpinSpeed(0.0f),
      m_pTrunk(nullptr),
      m_ppHolder(nullptr) {
    KfUnitMatrix(&m_CamPose);
    m_LocalCapsule = {{0.0f, 2.0f, 0.0f, 1.0f}, {0.0f, 0.5f, 0.0f, 1.0f}, 1.0f};
}

CMissileAxe::~CMissileAxe() {
    Unhold();
    delete m_pTrunk;
}

// The thrower places its held axes every frame, while an axe may go on its own (every
// projectile killed at once): the thrower's pointer goes with it.
void CMissileAxe::Unhold() {
    // The carrier may already have put another axe in its slot, so the slot is cleared only while
    // it still names this one. A second call finds m_ppHolder null and does nothing, which lets
    // Kill and the destructor both call it.
    if (m_ppHolder && *m_ppHolder == this) *m_ppHolder = nullptr;
    m_ppHolder = nullptr;
}

void CMissileAxe::SetFree(KfVectorQXGL* velocity, float distance, int camMode) {
    // This nulls the carrier's own pointer, so a caller that reached the axe through it must not
    // use it again after SetFree.
    Unhold();
    if (m_State == kMissileHeld) {
        m_State = kMissileFlying;
        m_Hold = 0;
        SetRootReference(nullptr);
    }
    GetPosRot(nullptr, nullptr);
    m_Vel = *velocity;
    m_CamMode = camMode;
    // Mode 1 keeps m_CamPos and m_Vel in camera space from here on. Move adds them up there and
    // converts back with the current camera, so the axe follows the view.
    if (camMode == 1) {
        const KfMatrixQXGL c = Camera();
        KfCalcPoint(&m_CamPos, &c, &m_Pos);
        KfCalcVector(&m_Vel, &c, velocity);
    }
    m_SpinAxis = {1.0f, 0.1f, 0.0f, 1.0f};
    m_SpinSpeed = 40.0f;
    // The budget covers twice the distance: 100 units at speed 2 give about 100, and Move scales
    // both travel and budget by 0.8, so the axe goes some 200 units in 125 steps. The small addend
    // keeps a zero velocity from dividing by zero.
    m_FlyTime = 2.0f * distance / (Length(*velocity) + 0.00001f);
    MissileRestartTrunk(&m_pTrunk, kAxeTrailSlot, 0);
    SoundMgr_SePlay(kCueAxeThrow, 1.0f);
}

void CMissileAxe::Move() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    GetPosRot(nullptr, nullptr);
    MissileSpin(&m_Rot, m_SpinAxis, m_SpinSpeed, step);
    KfVectorQXGL d = m_Vel;
    d.Mul(step * kFlySpeedFactor);
    if (m_CamMode == 1) {
        m_CamPos.Add(&d);
        const KfMatrixQXGL inv = CameraInverse();
        KfCalcPoint(&m_Pos, &inv, &m_CamPos);
    } else {
        m_Pos.Add(&d);
    }
    m_MatrixMode = kMissileMatrixFromPose;
    m_FlyTime -= kFlySpeedFactor * step;
    if (m_FlyTime < 0.0f) Kill();
}

int CMissileAxe::DamagePl() {
    // A refused hit, or no manager, zeroes the life so that Break and DeadMove choose the tumble;
    // an accepted one leaves the life as it is.
    if (!pEnemyMgr || !pEnemyMgr->SetPlayerDamageForMissile(0, kDamageKind, this)) m_Life = 0.0f;
    // m_CamPose is frozen here, at the moment of contact, and read later by StickToScreen. By
    // kMissileDegToAngle the three turns are 180, 90 and 270 degrees.
    MissileFaceCamera(&m_Rot, m_Pos, 0x8000, 0x4000, 0xC000, &m_CamPose);
    m_MatrixMode = kMissileMatrixFromPose;
    return 1;
}

void CMissileAxe::Break() {
    if (m_Life <= 0.0f) {
        m_SpinSpeed = 20.0f;
        MissileTumble(&m_SpinAxis, &m_Vel);
    }
    CMissile::Break();
}

void CMissileAxe::DeadMove() {
    if (m_Life > 0.0f) {
        StickToScreen(this, m_CamPose);
        return;
    }
    GetPosRot(nullptr, nullptr);
    MissileSpin(&m_Rot, m_SpinAxis, m_SpinSpeed, FrameRateMgr_GetDiffByVcntf());
    // The fall is per frame, not per step.
    m_Vel.y -= kFallPerFrame;
    // An upward speed of 0.5 becomes 0.36, 0.23, 0.09 and then -0.04, so the axe rises for three
    // frames and drops from the fourth.
    m_Pos.Add(&m_Vel);
    m_MatrixMode = kMissileMatrixFromPose;
}

void CMissileAxe::ColliHitMsg(HitMsgParam* p) {
    // In the hand a hit counts for the player but costs no life.
    if (m_State == kMissileHeld && p->kind == kHitMsgDamage) m_Life += 1.0f;
    // The extra point has to be in before the base handles the hit: a fresh axe has a life of just
    // 1.
    CMissile::ColliHitMsg(p);
    HitCueAndEffect(this, p, kCueAxeBroken);
}

void CMissileAxe::Main() {
    if (g_CPauseMgr.IsPause()) return;
    CMissile::Main();
    if (m_pTrunk) {
        if (m_State == kMissileFlying) {
            MissileStepTrunk(&m_pTrunk, &m_Matrix);
        } else {
            // Held and broken axes show no trail. The pointer is nulled because Draw, Post, Kill
            // and the destructor still look at it.
            delete m_pTrunk;
            m_pTrunk = nullptr;
        }
    }
    if (m_State == kMissileBroken) {
        m_DeadTime += FrameRateMgr_GetDiffByVcntf();
        if (m_DeadTime > kMissileStickTime) Kill();
    }
}

void CMissileAxe::Draw() {
    DrawBefore();
    if (m_mainModel) m_mainModel->Draw();
    DrawAfter();
    MissileDrawTrunk(m_pTrunk);
}

void CMissileAxe::Post() {
    if (!g_CPauseMgr.IsPause() && m_pTrunk) m_pTrunk->ServerPostExec();
}

void CMissileAxe::Kill() {
    Unhold();
    delete m_pTrunk;
    m_pTrunk = nullptr;
    CMissile::Kill();
}

// ---- laser disc ---------------------------------------------------------------------------

CMissileLaser::CMissileLaser(MlTask* parent, int life)
    : CMissile(parent, life, 20, 1, kLaserBank, kLaserModel, 0, 9.0f),
      m_Vel{0.0f, 0.0f, 0.0f, 1.0f},
      m_SpinAxis{0.0f, 0.0f, 0.0f, 1.0f},
      m_SpinSpeed(0.0f),
      m_DeadTime(0.0f),
      m_FlyTime(kMissileFlyTimeUnset) {
    KfUnitMatrix(&m_CamPose);
    m_LocalCapsule = {{0.0f, 0.0f, 2.0f, 1.0f}, {0.0f, 0.0f, -2.0f, 1.0f}, 1.0f};
    const CAvpDiamante* set = EnemyMgr_GetDiamante(kLaserEffectSlot);
    m_Element[0].Start(set, 0, &m_Matrix, nullptr, nullptr, 8);
    m_Element[1].Start(set, 2, &m_Matrix, nullptr, nullptr, 8);
}

CMissileLaser::~CMissileLaser() { Unhold(); }

// As the axe's: a blade may go on its own while carried.
void CMissileLaser::Unhold() {
    if (m_ppHolder && *m_ppHolder == this) *m_ppHolder = nullptr;
    m_ppHolder = nullptr;
}

void CMissileLaser::SetFree(KfVectorQXGL* velocity, unsigned reverse) {
    Unhold();
    m_State = kMissileFlying;
    m_Vel = *velocity;
    m_SpinAxis = {0.0f, 1.0f, 0.0f, 1.0f};
    m_SpinSpeed = reverse ? -40.0f : 40.0f;
    // This branch runs from release until DamagePl finishes it at contact; a disc shot down has
    // element 0 hidden in Break instead.
    if (m_Element[0].m_pTrunk && m_Element[0].m_Enable) m_Element[0].m_pTrunk->StartBranch(kLaserBranch, 1);
}

void CMissileLaser::SetFadeAlpha(float value) {
    m_Element[0].SetFade(value);
    m_FadeAlpha = value;
    for (float& c : m_AddColor) c = -value;
}

void CMissileLaser::Move() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    GetPosRot(nullptr, nullptr);
    KfVectorQXGL d = m_Vel;
    d.Mul(step);
    m_Pos.Add(&d);
    MissileSpin(&m_Rot, m_SpinAxis, m_SpinSpeed, step);
    m_MatrixMode = kMissileMatrixFromPose;
    // SetFree sets no flight time, so the budget counts down from 999.9: at step 1 the disc is
    // killed on about its 1250th move unless it breaks first.
    m_FlyTime -= kFlySpeedFactor * step;
    if (m_FlyTime < 0.0f) Kill();
}

int CMissileLaser::DamagePl() {
    if (m_Element[0].m_pTrunk && m_Element[0].m_Enable) m_Element[0].m_pTrunk->FinishBranch(kLaserBranch, 0);
    if (pEnemyMgr && pEnemyMgr->SetPlayerDamageForMissile(0, kDamageKind, this)) {
        // Only an accepted hit is announced: each enemy in a filled slot gets message 0, the boss
        // only when its spawnId is -1.
        for (CEnemyBase* e : pEnemyMgr->m_pZako)
            if (e) e->OnEnemyMessage(TENEMYMESSAGE(0), -1, -1);
        if (pEnemyMgr->m_pBoss && pEnemyMgr->m_pBoss->spawnId == -1)
            pEnemyMgr->m_pBoss->OnEnemyMessage(TENEMYMESSAGE(0), -1, -1);
    } else {
        m_Life = 0.0f;
    }
    MissileFaceCamera(&m_Rot, m_Pos, 0x4000, 0x8000, 0xA000, &m_CamPose);
    m_MatrixMode = kMissileMatrixFromPose;
    return 1;
}

void CMissileLaser::Break() {
    if (m_Life <= 0.0f) {
        m_Element[0].m_Visible = 0;
        m_SpinSpeed = 16.0f + 10.0f * Kov4RandomF();
        MissileTumble(&m_SpinAxis, &m_Vel);
    }
    CMissile::Break();
}

void CMissileLaser::DeadMove() {
    if (m_Life > 0.0f) {
        StickToScreen(this, m_CamPose);
        return;
    }
    const float step = FrameRateMgr_GetDiffByVcntf();
    GetPosRot(nullptr, nullptr);
    m_Vel.y -= kFallPerFrame;
    KfVectorQXGL d = m_Vel;
    d.Mul(step);
    m_Pos.Add(&d);
    MissileSpin(&m_Rot, m_SpinAxis, m_SpinSpeed, step);
    m_MatrixMode = kMissileMatrixFromPose;
}

void CMissileLaser::ColliHitMsg(HitMsgParam* p) {
    // Offsets the hit in advance, as in the axe's handler, so it must stay ahead of the base call.
    if (m_State == kMissileHeld && p->kind == kHitMsgDamage) m_Life += 1.0f;
    CMissile::ColliHitMsg(p);
    HitCueAndEffect(this, p, kCueLaserBroken);
}

void CMissileLaser::Main() {
    CMissile::Main();
    // The elements play on while the game is paused.
    for (CEffectElement& e : m_Element) e.Execute(&m_Matrix);
    if (g_CPauseMgr.IsPause()) return;
    if (m_State == kMissileBroken) {
        m_DeadTime += FrameRateMgr_GetDiffByVcntf();
        if (m_DeadTime > kMissileStickTime) Kill();
    }
}

void CMissileLaser::Draw() {
    DrawBefore();
    if (m_mainModel) m_mainModel->Draw();
    DrawAfter();
    for (CEffectElement& e : m_Element) e.Draw();
}

void CMissileLaser::Post() {
    // No pause test here, matching Main, which executes the elements during a pause.
    for (CEffectElement& e : m_Element) e.PostExecute();
}

void CMissileLaser::Kill() {
    Unhold();
    for (CEffectElement& e : m_Element) e.Exit();
    CMissile::Kill();
}
