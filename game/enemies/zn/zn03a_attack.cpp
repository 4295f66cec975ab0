// The gas-tank zombie's attacks: the plain, two-part and close-range blows, the two fire-ball
// sequences, and the fire ball's launch at the nearer player's aim point.
#include "game/enemies/zn/zn03a.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/env_mgr.h"
#include "game/combat/missile_fire.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zn/internal/zn03a_parts.h"
#include "game/enemies/zn/internal/zn_shared.h"
#include "game/enemy/enemy_mgr.h"
#include "utility/ulfrex/ufk_trunk.h"

using namespace zn03a;

namespace {

constexpr int kDamagePlain = 13, kDamageBlow = 20;
constexpr float kHitPlain = 110.0f, kHitBlow = 35.0f;
constexpr float kBlowSpeed = 1.5f;
// The two-part blow's trunk starts at this frame of its first part.
constexpr float kBlowTrunkFrame = 80.0f;
// The close-range blow's effect starts this many frames advanced.
constexpr int kBlowTrunkAdvance = 20;
constexpr float kFireBallSpeed = 1.8f;
constexpr float kFireBallDrop = -4.0f;

}  // namespace

// ---- the blows ------------------------------------------------------------------------------

void CZN03AAI::BlowStart(int motion, float speed, unsigned blend) {
    ChangeMotion(motion, blend, 0.0f, speed, kOwnBank, kDirect);
    TurnToPlayer(kTurnSpeed, 0);
    camWeight = 2.0f;
    workStep = 0;
    hajikiType = 6;
}

void CZN03AAI::BlowHit(float frame, int kind) {
    if (GetFrameNo() < frame || workStep != 0) return;
    if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(-2, kind, this);
    attacking = 0;
    attackTimer = kAttackCoolDown;
    workStep = 1;
}

void CZN03AAI::AttackExit() {
    camWeight = 1.0f;
    attacking = 0;
    attackTimer = kAttackCoolDown;
    hajikiType = 1;
    attackVariant = Kov4RandomI() & 1;
}

void CZN03AAI::ZN03A_ATTACK_Init() {
    BlowStart(kMotionBlow, kBlowSpeed, 1);
    attacking = 1;
}

void CZN03AAI::ZN03A_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    BlowHit(kHitPlain, kDamagePlain);
    if (m_endThisFrame) SetMode(ENEMYMODE_BACK);
}

void CZN03AAI::ZN03A_ATTACK3A_Init() {
    BlowStart(kMotionBlow3A, 1.0f, 1);
    secondFlag = 0;
    attacking = 1;
}

void CZN03AAI::ZN03A_ATTACK3A_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    if (GetFrameNo() >= kBlowTrunkFrame && workStep == 0) {
        workStep = 1;
        StartStateTrunk(kTrunkBlow);
    }
    // The attacking mark stays on into the second part.
    if (m_endWithinBlend) SetState(ZN03A_ATTACK3B, STATELV_NORMAL);
}

void CZN03AAI::ZN03A_ATTACK3B_Init() {
    BlowStart(kMotionBlow3B, 1.0f, 0);
    secondFlag = 0;
    SoundMgr_SePlay(kCueBlow, 1.0f);
}

void CZN03AAI::ZN03A_ATTACK3B_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    BlowHit(kHitBlow, kDamageBlow);
    if (m_endThisFrame) SetMode(ENEMYMODE_BACK);
}

void CZN03AAI::ZN03A_ATTACK_CC_Init() {
    closeRange = 1;
    ChangeMotion(kMotionBlow3B, 1, 0.0f, 1.0f, kOwnBank, kDirect);
    // A quick blend into the blow: the cross-fade just started shortened too.
    SetHokanFrame(0.5f * g_MotUnion_Hokan);
    m_earlier[0].weightRate = 1.0f / m_blendFrames;
    if (StartStateTrunk(kTrunkBlow)) {
        EnvMgr_SetEnv(kEnvGameScene);
        NodeWorldMatrix(stateTrunk->GetCoordinateMatrix(), kNodeTrunk);
        // The trunk's clock moves in its post-execution: each frame of the advance needs both.
        for (int i = 0; i < kBlowTrunkAdvance; ++i) {
            stateTrunk->ServerExec(1.0f);
            stateTrunk->ServerPostExec();
        }
    }
    TurnToPlayer(kTurnSpeed, 0);
    camWeight = 2.0f;
    workStep = 0;
    attacking = 1;
    secondFlag = 0;
    hajikiType = 6;
    SoundMgr_SePlay(kCueBlow, 1.0f);
}

void CZN03AAI::ZN03A_ATTACK_CC_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    BlowHit(kHitBlow, kDamageBlow);
    if (m_endThisFrame) SetMode(ENEMYMODE_WALK);
}

// ---- 210-216 the fire-ball sequences ------------------------------------------------------

void CZN03AAI::FireWait_Init() {
    if (nextState == ZN03A_ATTACK2A_1)
        fireBallSeq1 = 1;
    else
        fireBallSeq2 = 1;
    ClearTankHitProof();
    IdleChoice(0.8f);
    // Two draws: waits near 60 frames are the likeliest.
    const float r1 = Kov4RandomF(), r2 = Kov4RandomF();
    fireBallDelay = 30.0f + 30.0f * r1 + 30.0f * r2;
}

void CZN03AAI::FireWait_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (stateTime > fireBallDelay && AttackGranted())
        SetState(state == ZN03A_ATTACK2A_1 ? ZN03A_ATTACK2B_1 : ZN03A_ATTACK2B_2, STATELV_NORMAL);
}

void CZN03AAI::FireWait_Exit() {
    hajikiType = 1;
    camWeight = 1.0f;
}

void CZN03AAI::FireWindUp_Init() {
    ChangeMotion(kMotionWindUp, 1, 0.0f, 1.0f, kOwnBank, kDirect);
    StartStateTrunk(kTrunkWindUp);
    if (nextState == ZN03A_ATTACK2B_2) attacking = 1;
    hajikiType = 4;
}

void CZN03AAI::FireWindUp_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    if (m_endThisFrame) SetState(state == ZN03A_ATTACK2B_1 ? ZN03A_ATTACK2C_1 : ZN03A_ATTACK2C_2, STATELV_NORMAL);
}

void CZN03AAI::FireWindUp_Exit() {
    if (state == ZN03A_ATTACK2B_1) {
        fireBallSeq1 = 0;
    } else {
        attacking = 0;
        attackTimer = kAttackCoolDown;
    }
    hajikiType = 1;
}

void CZN03AAI::FireThrow_Init() {
    ChangeMotion(kMotionThrow, 1, 0.0f, 1.0f, kOwnBank, kDirect);
    StartStateTrunk(kTrunkThrow);
    fireBallPending = 1;
    if (nextState == ZN03A_ATTACK2C_2) {
        camWeight = 2.0f;
        attacking = 1;
        hajikiType = 6;
    } else {
        hajikiType = 4;
    }
}

void CZN03AAI::FireThrow_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    const bool second = state == ZN03A_ATTACK2C_2;
    if (fireBallPending) {
        fireBallPending = 0;
        // A thrower riding a carrier goes through the throw but throws nothing.
        if (!(second && riding && mountRideTime > 0.0f)) CreateFireBall();
    }
    if (!m_endThisFrame) return;
    if (second)
        SetState(ZN03A_ATTACK2D_2, STATELV_NORMAL);
    else
        SetMode(ENEMYMODE_RUN);
}

void CZN03AAI::FireThrow_Exit() {
    if (state == ZN03A_ATTACK2C_2) {
        attacking = 0;
        attackTimer = kAttackCoolDown;
        camWeight = 1.0f;
    }
    hajikiType = 1;
}

void CZN03AAI::ZN03A_ATTACK2D_2_Init() {
    ChangeMotion(kMotionRecover, 1, 0.0f, 1.0f, kOwnBank, kDirect);
    hajikiType = 4;
}

void CZN03AAI::ZN03A_ATTACK2D_2_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // The sequence flag still set, the attack is the next round of the sequence.
    if (m_endThisFrame) SetMode(ENEMYMODE_ATTACK);
}

void CZN03AAI::ZN03A_ATTACK2D_2_Exit() {
    hajikiType = 1;
    camWeight = 1.0f;
}

// ---- the fire ball --------------------------------------------------------------------------

void CZN03AAI::CreateFireBall() {
    KfMatrixQXGL hand;
    NodeWorldMatrix(&hand, kNodeLaunch);
    const KfVectorQXGL below = {0.0f, kFireBallDrop, 0.0f, 1.0f};
    KfVectorQXGL launch;
    KfCalcPoint(&launch, &hand, &below);
    launch.w = 1.0f;
    // Each player's aim point is halfway between the player and the camera.
    const KfVectorQXGL cam = zn::CameraPoint();
    KfVectorQXGL v[2];
    float length[2];
    for (int p = 0; p < 2; ++p) {
        const KfVectorQXGL at = (zn::PlayerPoint(p, 1.0f) + cam) * 0.5f;
        v[p] = at - launch;
        v[p].w = 1.0f;
        length[p] = KfGetVectorScalar(&v[p]);
    }
    KfVectorQXGL velocity = v[zn::ChooseTarget(targetPlayer, length[0], length[1])];
    KfNormalizeVector(&velocity, &velocity);
    velocity.Mul(kFireBallSpeed);
    velocity.w = 1.0f;
    SoundMgr_SePlay(kCueFireBall, 1.0f);
    // The zombie keeps nothing of it: the ball flies, hurts or is shot down on its own.
    new CMissileFireBall(m_parent, &launch, &velocity);
}
