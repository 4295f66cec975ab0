// The last boss's axe attack: the axe conjured with the boss's swing, shootable after 137 frames,
// brought down on both players 350 frames after the command unless the gauge is emptied first.
#include <new>

#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/bosses/stage4to6/st6boss_axe.h"
#include "game/core/frame_rate.h"
#include "game/enemy/enemy_mgr.h"

namespace {

typedef CST6BOSSAI B;

constexpr int kLifeBlockAxe = 0;
constexpr float kAppearFrames = 137.0f;
constexpr float kHitAfter = 350.0f;
constexpr float kLookFrom = 240.0f, kLookUntil = 400.0f;
constexpr float kBreakFrames = 30.0f, kSettleFrames = 60.0f;
constexpr int kBothPlayers = 2, kHitAxe = 10;

const SMotionParam kMotionAxe[1] = {{kSt6BossBank, 67, 1, 0.0f, 1.0f, 1, 1}};

}  // namespace

// The attack runs as sub-states of m_action: AxeStart, AxeAttack, AxeEnd, AxeMotionEnd, then idle.
// m_pAxe must be set before ChangeNow because AxeStart_Init starts it. If the allocation fails,
// the null checks let the attack run on its timers without an axe.
void CST6BOSSAI::ST6BOSS_Axe_Init() {
    m_motionPlay.Start(kMotionAxe, 1);
    m_pAxe = new (std::nothrow) CAxe(this);
    m_action.ChangeNow("CST6BOSSAI::AxeStart", &B::AxeStart_Init, &B::AxeStart_Exec, nullptr);
    m_camTargetEnable = 0;
}

void CST6BOSSAI::ST6BOSS_Axe_Exec() {
    m_action.Run();
    // AxeMotionEnd_Exec stops m_action, and that idle state is what ends the attack here.
    if (m_action.IsIdle()) {
        SetNextMode_Wait();
        return;
    }
    if (m_pAxe) {
        KfVectorQXGL at;
        m_pAxe->GetTargetPos(at);
        // Only the height comes from the axe; x and z stay 0, so the camera target moves up and
        // down without following the swing sideways.
        CameraTargetSetGlobal({0.0f, at.y, 0.0f, 1.0f});
        m_camTargetEnable = stateTime > kLookFrom && stateTime < kLookUntil ? 1 : 0;
    }
    m_motionPlay.Exec();
}

// This also covers an attack cut short by a cancel, where AxeEnd never ran and the axe is still
// held.
void CST6BOSSAI::ST6BOSS_Axe_Exit() {
    m_action.Stop();
    BossMgr_BossAttackEnd();
    if (m_pAxe) {
        m_pAxe->Destroy();
        m_pAxe = nullptr;
    }
}

void CST6BOSSAI::AxeStart_Init() {
    m_actionTimer = 0.0f;
    if (m_pAxe) m_pAxe->Start();
}

void CST6BOSSAI::AxeStart_Exec() {
    m_actionTimer += FrameRateMgr_GetDiffByVcntf();
    if (m_actionTimer > kAppearFrames)
        m_action.Request("CST6BOSSAI::AxeAttack", &B::AxeAttack_Init, &B::AxeAttack_Exec, &B::AxeAttack_Exit);
}

void CST6BOSSAI::AxeAttack_Init() {
    if (m_pAxe) m_pAxe->Normal();
    // The gauge is filled as the axe becomes shootable, so AxeAttack_Exec starts from a full one.
    // With one player at rank 0 that is 21 ordinary hits within roughly 213 frames (350 - 137).
    CancelStart(m_attackLife = AttackLife(kLifeBlockAxe));
}

void CST6BOSSAI::AxeAttack_Exec() {
    // The cancel is tested before the hit time, so a gauge emptied on the very frame the axe would
    // land still spares the players.
    if (CancelIsSuccess()) {
        CancelSuccess();
        BossMgr_BossAttackCancel();
        SetState(ST6BOSS_Damage_A, static_cast<STATELVDEF>(1));
        return;
    }
    if (!(stateTime > kHitAfter)) return;
    if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kBothPlayers, kHitAxe, this);
    // An axe that lands breaks the run of cancels that leads to kSt6CancelLimit.
    m_cancelCount = 0;
    m_action.Request("CST6BOSSAI::AxeEnd", &B::AxeEnd_Init, &B::AxeEnd_Exec, &B::AxeEnd_Exit);
}

void CST6BOSSAI::AxeEnd_Init() {
    m_actionTimer = 0.0f;
    BossMgr_BossAttackEnd();
}

void CST6BOSSAI::AxeEnd_Exec() {
    m_actionTimer += FrameRateMgr_GetDiffByVcntf();
    if (m_actionTimer > kBreakFrames)
        m_action.Request("CST6BOSSAI::AxeMotionEnd", &B::AxeMotionEnd_Init, &B::AxeMotionEnd_Exec, nullptr);
}

// The axe stays up for 30 frames after the hit and breaks when this sub-state is left. Clearing
// the pointer keeps ST6BOSS_Axe_Exit from destroying it again.
void CST6BOSSAI::AxeEnd_Exit() {
    if (m_pAxe) {
        m_pAxe->Destroy();
        m_pAxe = nullptr;
    }
}

void CST6BOSSAI::AxeMotionEnd_Exec() {
    m_actionTimer += FrameRateMgr_GetDiffByVcntf();
    if (m_actionTimer > kSettleFrames || m_motionPlay.IsEnded()) m_action.Stop();
}
