// The fire ball and the gas tank.
#include "game/combat/missile_fire.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_object3d.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

// Runs two projectiles that end in an effect trunk instead of a tumbling model. The fire ball gets
// its place and velocity in the constructor and carries a flame until Break starts the burst. The
// gas tank remembers which player's damage message came last, and its Break can queue a blast in
// that player's name. Both pin the closing effect to m_EffectMatrix, set once in Break from the
// middle of the capsule, while the flame follows m_Matrix.
constexpr int kFireEffectSlot = 8;
constexpr unsigned kTrunkFlame = 3, kTrunkBurst = 8, kTrunkExplosion = 7;
constexpr int kFireDamageKind = 19;
constexpr int kCueFireHit = 0x12720;
constexpr int kCueTankHit = 0x12729;
constexpr int kCueTankExplosion = 0x12718;
constexpr float kTankBlastRadius = 16.0f;
constexpr int kFrontSortGroup = 128;

}  // namespace

// ---- fire ball ----------------------------------------------------------------------------

CMissileFireBall::CMissileFireBall(MlTask* parent, KfVectorQXGL* position, KfVectorQXGL* velocity)
    : CMissile(parent, 5, 0, 0, 229, 1, 1, 12.0f), m_Vel(*velocity), m_DeadTime(0.0f), m_pFlame(nullptr), m_pBurst(nullptr) {
    m_Pos = *position;
    m_Pos.w = 1.0f;
    KfAngleToQuaternionXYZ(&m_Rot, 0, 0, 0);
    m_MatrixMode = kMissileMatrixFromPose;
    KfUnitMatrix(&m_EffectMatrix);
    m_LocalCapsule = {{0.0f, 0.1f, 0.0f, 1.0f}, {0.0f, -0.1f, 0.0f, 1.0f}, 3.0f};
    MissileRestartTrunk(&m_pFlame, kFireEffectSlot, kTrunkFlame);
}

CMissileFireBall::~CMissileFireBall() {
    delete m_pFlame;
    delete m_pBurst;
}

void CMissileFireBall::Move() {
    if (m_State == kMissileBroken) return;
    KfVectorQXGL d = m_Vel;
    d.Mul(FrameRateMgr_GetDiffByVcntf());
    m_Pos.Add(&d);
    m_MatrixMode = kMissileMatrixFromPose;
}

int CMissileFireBall::DamagePl() {
    // The manager's answer is not used: reaching the player ends the ball whether or not the
    // damage was taken.
    if (pEnemyMgr) pEnemyMgr->SetPlayerDamageForMissile(0, kFireDamageKind, this);
    return 1;
}

void CMissileFireBall::Break() {
    CMissile::Break();
    MissileRestartTrunk(&m_pBurst, kFireEffectSlot, kTrunkBurst);
    if (m_pBurst) {
        const KfVectorQXGL mid = MissileCapsuleMiddle(m_Capsule);
        // The burst gets a translation-only matrix taken from the capsule as it is now, so it
        // stays put and unrotated.
        KfUnitMatrix(&m_EffectMatrix);
        KfSetMatrixTranslation(&m_EffectMatrix, &mid);
    }
}

void CMissileFireBall::ColliHitMsg(HitMsgParam* p) {
    CMissile::ColliHitMsg(p);
    SoundMgr_SePlay(kCueFireHit, 1.0f);
}

void CMissileFireBall::Main() {
    if (g_CPauseMgr.IsPause()) return;
    CMissile::Main();
    MissileStepTrunk(&m_pFlame, &m_Matrix);
    MissileStepTrunk(&m_pBurst, &m_EffectMatrix);
}

void CMissileFireBall::Draw() {
    GetPosRot(nullptr, nullptr);
    DrawBefore();
    if (m_State == kMissileBroken) {
        // The timer runs in Draw, so it advances once per Draw call. Kill deletes the burst, hence
        // the else; DrawAfter still runs on this object afterwards, so Kill must not destroy it on
        // the spot.
        m_DeadTime += FrameRateMgr_GetDiffByVcntf();
        if (m_DeadTime > 30.0f)
            Kill();
        else
            MissileDrawTrunk(m_pBurst);
    } else if (m_pFlame) {
        // The flame stands in for the model, which is drawn only when there is no flame trunk.
        MissileDrawTrunk(m_pFlame, kFrontSortGroup);
    } else if (m_mainModel) {
        m_mainModel->Draw();
    }
    DrawAfter();
}

void CMissileFireBall::Post() {
    if (g_CPauseMgr.IsPause()) return;
    if (m_pFlame) m_pFlame->ServerPostExec();
    if (m_pBurst) m_pBurst->ServerPostExec();
}

void CMissileFireBall::Kill() {
    delete m_pFlame;
    delete m_pBurst;
    m_pFlame = m_pBurst = nullptr;
    CMissile::Kill();
}

// ---- gas tank -----------------------------------------------------------------------------

CMissileGasTank::CMissileGasTank(MlTask* parent)
    : CMissile(parent, 6, 20, 1, 201, 1, 2, 12.0f),
      m_NoHit(1),
      m_pTrunk(nullptr),
      m_BlastSphere{},
      m_ShotPlayer(0),
      m_ppHolder(nullptr) {
    KfUnitMatrix(&m_EffectMatrix);
    m_LocalCapsule = {{3.5f, 1.5f, 0.0f, 1.0f}, {2.0f, 1.5f, 0.0f, 1.0f}, 2.0f};
}

CMissileGasTank::~CMissileGasTank() {
    Unhold();
    delete m_pTrunk;
}

// The carrier reads its tank every frame, while the tank may go on its own (the carrier's end,
// every projectile killed at once): the carrier's pointer goes with it.
void CMissileGasTank::Unhold() {
    if (m_ppHolder && *m_ppHolder == this) *m_ppHolder = nullptr;
    m_ppHolder = nullptr;
}

void CMissileGasTank::ColliHitMsg(HitMsgParam* p) {
    // While m_NoHit is set the message stops here and the base never sees it. The flag starts at
    // 1, so the tank cannot be shot until it is cleared.
    if (m_NoHit) return;
    if (p->kind == kHitMsgDamage && p->part != -1 && m_State != kMissileBroken) {
        SoundMgr_SePlay(kCueTankHit, 1.0f);
        if (!p->noPoint) MissileHitEffect(p);
    }
    // Recorded ahead of the base call, because that may break the tank and Break reads
    // m_ShotPlayer to credit the blast.
    if (p->kind == kHitMsgDamage) m_ShotPlayer = p->player;
    CMissile::ColliHitMsg(p);
}

void CMissileGasTank::Break() {
    CMissile::Break();
    SoundMgr_SePlay(kCueTankExplosion, 1.0f);
    MissileRestartTrunk(&m_pTrunk, kFireEffectSlot, kTrunkExplosion);
    if (!m_pTrunk) return;
    const KfVectorQXGL mid = MissileCapsuleMiddle(m_Capsule);
    KfUnitMatrix(&m_EffectMatrix);
    KfSetMatrixTranslation(&m_EffectMatrix, &mid);
    m_BlastSphere = {mid, kTankBlastRadius};
    // Just players 0 and 1 can own a blast; with another value the explosion still sounds and
    // plays, but no attack is queued and the camera is not shaken.
    if (m_ShotPlayer != 0 && m_ShotPlayer != 1) return;
    // The request copies the sphere when queued: the tank may be deleted before the scan.
    CAttackRequest blast(m_ShotPlayer, &m_BlastSphere, 1);
    if (g_pCAttackColliMgr) g_pCAttackColliMgr->ReqAttackAfterLoop(&blast);
    const KfVectorQXGL shake = {0.0f, 3.0f, 0.0f, 1.0f};
    if (pCamCtrlMgr) pCamCtrlMgr->SetShake(&shake, 30.0f, 0, 2, 0.0f);
}

void CMissileGasTank::Main() {
    CMissile::Main();
    // The explosion plays on while the game is paused.
    MissileStepTrunk(&m_pTrunk, &m_EffectMatrix);
}

void CMissileGasTank::Draw() {
    DrawBefore();
    // The model goes at once on breaking and the explosion plays alone.
    if (m_State != kMissileBroken && m_mainModel) m_mainModel->Draw();
    DrawAfter();
    MissileDrawTrunk(m_pTrunk, kFrontSortGroup);
}

void CMissileGasTank::Post() {
    if (!g_CPauseMgr.IsPause() && m_pTrunk) m_pTrunk->ServerPostExec();
}

void CMissileGasTank::Kill() {
    Unhold();
    delete m_pTrunk;
    // Kill and the destructor both delete the trunk, so the pointer must be null in between.
    m_pTrunk = nullptr;
    CMissile::Kill();
}
