// The side-stepping zombie's claw and grab: the claw as a wind-up and a follow-through whose
// first frame hits, the grab as a leap to a point before the camera, three holds, a strike and
// the drop back to the zombie's own height.
#include "game/enemies/zn/zn09a.h"

#include "game/enemy/enemy_mgr.h"

namespace {

// Runs the claw and the grab as chains of sub-states in m_state: the outer Init starts the chain,
// the outer Exec turns the zombie and steps it, and a finished chain makes the outer state request
// what follows. Damage is dealt in the Init of each chain's last sub-state, so it lands once
// however many frames that sub-state lasts. The claw reads m_attackInfo, which must be filled
// before the state starts; its sub-states also serve the attack from the enemy car. The grab keeps
// its start and target points in m_startPos and m_targetPos from the leap to the final drop.
constexpr int kOwnBank = 206;
constexpr int kGrabDamageKind = 13;
constexpr int kReachTarget = -2;  // the nearer player
// Move kinds of the push-apart pass while attacking and while grabbing; 1 walking about.
constexpr int kHajikiAttack = 6, kHajikiGrab = 8, kHajikiNormal = 1;
constexpr float kCoolDown = 120.0f;
constexpr float kCamWeightRiding = 1000.0f, kCamWeightAttack = 2.0f;
constexpr int kCarRowLeftMotion = 90, kCarRowRightMotion = 89;

}  // namespace

const CZN09AAI::STsukamiInfo* CZN09AAI::GetTsukamiInfo() {
    // The strike motion hands over after frame 50 but plays on through TsukamiEnd, which starts no
    // motion of its own.
    static const STsukamiInfo info = {
        {kOwnBank, 9, 1, 0.0f, 1.0f, 1, 1}, {kOwnBank, 10, 0, 0.0f, 1.0f, 1, 3}, {kOwnBank, 11, 0, 0.0f, 1.0f, 1, 1},
        50.0f, kGrabDamageKind, 40.0f, 0.682353f,
    };
    return &info;
}

// ---- 270 the claw ---------------------------------------------------------------------------

void CZN09AAI::ZN09A_ATTACK_Init() {
    attacking = 1;
    hajikiType = kHajikiAttack;
    camWeight = riding ? kCamWeightRiding : kCamWeightAttack;
    m_state.RequestNow("CZN09AAI::AttackStart", &CZN09AAI::AttackStart_Init, &CZN09AAI::AttackStart_Exec,
                       &CZN09AAI::AttackStart_Exit);
}

void CZN09AAI::ZN09A_ATTACK_Exec() {
    TurnToPlayer(m_pDefaultInfo->turnSpeed, 0);
    if (m_state.Update()) SetNextMode();
}

void CZN09AAI::ZN09A_ATTACK_Exit() {
    // A riding zombie keeps the high weight, since it stays on the car after the claw.
    if (!riding) camWeight = 1.0f;
    attacking = 0;
    // Set here as well as in AttackEnd_Init, so a claw broken off before its hit also starts the
    // cool-down.
    attackTimer = kCoolDown;
    hajikiType = kHajikiNormal;
}

void CZN09AAI::AttackStart_Init() { ChangeMotion2(m_attackInfo.motion); }

void CZN09AAI::AttackStart_Exec() {
    // The level test keeps this from replacing a pending sub-state request of a higher level.
    if (GetFrameNo() >= m_attackInfo.hitFrame && m_state.m_next.level <= STATELV_NORMAL)
        m_state.Request("CZN09AAI::AttackEnd", &CZN09AAI::AttackEnd_Init, &CZN09AAI::AttackEnd_Exec,
                        &CZN09AAI::AttackEnd_Exit);
}

void CZN09AAI::AttackEnd_Init() {
    // Only the car rows' motions name a player. The ground claws, motions 6 and 7, fall through to
    // kReachTarget. The motion is still the one AttackStart began, so its number tells which row
    // was played.
    const int target = m_motionNo == kCarRowLeftMotion ? 0 : m_motionNo == kCarRowRightMotion ? 1 : kReachTarget;
    EnemyMgr_SetPlayerDamage(target, m_attackInfo.damageDir, this);
    attacking = 0;
    attackTimer = kCoolDown;
}

void CZN09AAI::AttackEnd_Exec() {
    TurnToPlayer(m_pDefaultInfo->turnSpeed, 0);
    if (m_endThisFrame) m_state.End();
}

// ---- 271 the grab ---------------------------------------------------------------------------

void CZN09AAI::ZN09A_TSUKAMI_Init() {
    hajikiType = kHajikiGrab;
    m_state.RequestNow("CZN09AAI::TsukamiStart", &CZN09AAI::TsukamiStart_Init, &CZN09AAI::TsukamiStart_Exec,
                       &CZN09AAI::TsukamiStart_Exit);
    // The leap crosses the air: neither floor nor walls hold it.
    floorTestOn = wallTestOn = 0;
}

void CZN09AAI::ZN09A_TSUKAMI_Exec() {
    TurnToPlayer(m_pDefaultInfo->turnSpeed, 0);
    // The grab ends in a wait instead of going straight into SetNextMode.
    if (m_state.Update()) SetState(ZN09A_WAIT, STATELV_NORMAL);
}

void CZN09AAI::ZN09A_TSUKAMI_Exit() {
    // A grab broken off part way also leaves through here, so the floor and wall tests come back
    // and the catch is released wherever the chain stopped.
    floorTestOn = wallTestOn = 1;
    m_state.End();
    ReleaseCatch();
}

void CZN09AAI::TsukamiStart_Init() {
    ChangeMotion2(GetTsukamiInfo()->leap);
    // Serves twice: as the start of the leap and as the height TsukamiEnd returns to.
    GetBasePos(m_startPos);
}

void CZN09AAI::TsukamiStart_Exec() {
    if (m_endThisFrame) {
        // Permission is asked again on landing. A refusal ends the chain here, so there is no
        // hold, strike or damage.
        if (!EnemyMgr_GetCatchPermission(this)) {
            m_state.End();
            return;
        }
        if (m_state.m_next.level <= STATELV_NORMAL)
            m_state.Request("CZN09AAI::TsukamiLoop", &CZN09AAI::TsukamiLoop_Init, &CZN09AAI::TsukamiLoop_Exec,
                            &CZN09AAI::TsukamiLoop_Exit);
    }
    // Worked out anew each frame, so the leap follows a moving camera. The value of the last leap
    // frame stays for the drop in TsukamiEnd_Exec.
    m_targetPos = CameraAhead(m_pDefaultInfo->grabAhead);
    m_targetPos.y = CameraPosition().y + m_pDefaultInfo->grabHeight;
    const float f = GetFramePer(), s = GetTsukamiInfo()->leapFraction;
    KfVectorQXGL p = m_targetPos;
    // Travel fills the first 0.682353 of the motion: at a progress of 0.341 the zombie is halfway,
    // and from 0.682353 on it stays on the target.
    if (!(f >= s)) {
        p.x = m_startPos.x + (m_targetPos.x - m_startPos.x) * f / s;
        p.y = m_startPos.y + (m_targetPos.y - m_startPos.y) * f / s;
        p.z = m_startPos.z + (m_targetPos.z - m_startPos.z) * f / s;
    }
    p.w = 1.0f;
    SetBasePos(p);
}

void CZN09AAI::TsukamiLoop_Init() { ChangeMotion2(GetTsukamiInfo()->hold); }

void CZN09AAI::TsukamiLoop_Exec() {
    if (m_endThisFrame && m_state.m_next.level <= STATELV_NORMAL)
        m_state.Request("CZN09AAI::TsukamiAttack", &CZN09AAI::TsukamiAttack_Init, &CZN09AAI::TsukamiAttack_Exec,
                        &CZN09AAI::TsukamiAttack_Exit);
}

void CZN09AAI::TsukamiAttack_Init() { ChangeMotion2(GetTsukamiInfo()->strike); }

void CZN09AAI::TsukamiAttack_Exec() {
    if (GetFrameNo() > GetTsukamiInfo()->strikeFrame && m_state.m_next.level <= STATELV_NORMAL)
        m_state.Request("CZN09AAI::TsukamiEnd", &CZN09AAI::TsukamiEnd_Init, &CZN09AAI::TsukamiEnd_Exec,
                        &CZN09AAI::TsukamiEnd_Exit);
}

void CZN09AAI::TsukamiEnd_Init() { EnemyMgr_SetPlayerDamage(kReachTarget, GetTsukamiInfo()->damageKind, this); }

void CZN09AAI::TsukamiEnd_Exec() {
    KfVectorQXGL p;
    GetBasePosQuick(p);
    // Only the height changes; x and z stay as they are. From a target height of 4 to a start
    // height of 0, a progress of 0.75 gives 1.
    p.y = m_targetPos.y + (m_startPos.y - m_targetPos.y) * GetFramePer();
    SetBasePosQuick(p);
    if (m_endWithinBlend) m_state.End();
}

void CZN09AAI::TsukamiEnd_Exit() {
    KfVectorQXGL p;
    GetBasePosQuick(p);
    // Sets the exact start height, because the chain can be left before the progress reaches 1.
    p.y = m_startPos.y;
    SetBasePosQuick(p);
}
