// The grabbing and lynching zombie: construction, its claw rows and motion requests, the lynch
// entry, and its grab, lynch and push-down start as chains of sub-states.
#include "game/enemies/zn/zn07a.h"

#include "game/core/game_math.h"
#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemy/enemy_mgr.h"

namespace {

constexpr int kBank = 205;
// SetNextAttackPattern can pick the second row only while targetPlayer is 2.
constexpr SZakoAttackInfo kInfoTbl[2] = {
    {{kBank, 4, 1, 0.0f, 1.0f, 1, 0}, 82.0f, 1, 20.0f},
    {{kBank, 5, 1, 0.0f, 1.0f, 1, 0}, 110.0f, 14, 13.0f},
};
constexpr int kMotionLynchStart = 6, kMotionLynchLoop = 7, kMotionLynchStrike = 8;
// Played in this order by the grab's chain: leap, hold, hold loop, bite.
constexpr int kMotionLeap = 11, kMotionHold = 12, kMotionHoldLoop = 13, kMotionBite = 14;
constexpr float kLeapGuardFrame = 45.0f;
// The bite hands over after `frame`; the lynch strike lands after `attackFrame`.
constexpr float frame = 71.0f, attackFrame = 110.0f;
constexpr int kStrikeKind = 1;
constexpr int kFaceAtOnce = 32768;

// Expands to four arguments: the sub-state's name as text, its Init, its Exec and its Exit. A
// sub-state with an Exit method must be requested through ZN07A_SUB_EXIT, since this form passes a
// null Exit and the method would not be called.
#define ZN07A_SUB(name) "CZN07AAI::" #name, &CZN07AAI::name##_Init, &CZN07AAI::name##_Exec, nullptr
#define ZN07A_SUB_EXIT(name) "CZN07AAI::" #name, &CZN07AAI::name##_Init, &CZN07AAI::name##_Exec, &CZN07AAI::name##_Exit

}  // namespace

CZN07AAI::CZN07AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZN(parent, param, slot), m_attackInfo(kInfoTbl[0]), m_state(this) {
    Switch_Init();
    // Replaces the first row, which m_attackInfo holds only from the initialiser up to here.
    SetNextAttackPattern();
}

const CEnemyStateTable& CZN07AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZN07AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZN07A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN07A_LYNCH);
        ENEMY_STATE_OPS(t, Z, ZN07A_PUSHDOWN_START);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN07AAI::GetStateTable() const { return StateTable(); }

// ---- modes, rows and motion requests --------------------------------------------------------

int CZN07AAI::Change_LynchMode() {
    // The slot is still the previous lynch's: one that stood behind the leader lynches as all do.
    if (pushDown || pushDownAttack || lynchSlot > 0) return SetState(ZXALL_LYNCH, STATELV_LYNCH);
    return SetState(ZN07A_LYNCH, STATELV_LYNCH);
}

int CZN07AAI::Change_CatchMode() {
    const int r = SetState(ZN07A_TSUKAMI, STATELV_CATCH);
    // A refused change never enters the state, so its Exit cannot give the catch back; it has to
    // be released here.
    if (!r) ReleaseCatch();
    return r;
}

void CZN07AAI::SetNextAttackPattern() {
    // Drawn even when a one-player target does not use it.
    const uint32_t v = Kov4RandomI();
    // With targetPlayer at 2 an odd draw takes row 1 and an even one row 0; otherwise it is row 0
    // whatever was drawn.
    m_attackInfo = kInfoTbl[targetPlayer == 2 ? (v & 1) : 0];
}

const SZakoWaitInfo* CZN07AAI::GetWaitInfo() {
    static const SZakoWaitInfo kWait[2] = {{{kBank, 19, 1, 0.0f, 1.0f, 1, 0}, 0},
                                           {{znband::kSharedBank, znband::kMotionIdleAlt, 1, 0.0f, 1.0f, 1, 0}, 0}};
    // About one call in seven gives the shared alternative idle: a draw of 14 leaves remainder 0
    // and picks it, 15 picks the own motion.
    return &kWait[Kov4RandomI() % 7 != 0 ? 0 : 1];
}

const SMotionParam* CZN07AAI::GetApproachInfo() {
    static const SMotionParam kInfo = {kBank, 20, 1, 0.0f, 1.0f, 1, 0};
    return &kInfo;
}

const SMotionParam* CZN07AAI::GetBackInfo() {
    static const SMotionParam kInfo = {kBank, 9, 1, 0.0f, 1.0f, 1, 0};
    return &kInfo;
}

const SMotionParam* CZN07AAI::GetRunInfo() {
    static const SMotionParam kInfo = {kBank, 10, 1, 0.0f, 1.0f, 1, 0};
    return &kInfo;
}

const SMotionParam* CZN07AAI::GetPushDownInfo() {
    // The scripted start plays row 1 and then row 2, so the order of the rows must not change.
    static const SMotionParam kInfo[3] = {
        {kBank, 17, 0, 0.0f, 1.0f, 1, 0}, {kBank, 15, 1, 0.0f, 1.0f, 1, 1}, {kBank, 16, 0, 0.0f, 1.0f, 1, 1}};
    return kInfo;
}

void CZN07AAI::Play(int motion, unsigned blend, int plays) {
    ChangeMotion(motion, blend, 0.0f, 1.0f, kBank, 1);
    // Set after ChangeMotion, so that the count applies to the motion just started.
    m_current.loopCount = plays;
}

// ---- 257 the grab ---------------------------------------------------------------------------

void CZN07AAI::ZN07A_TSUKAMI_Init() {
    hajikiType = 8;
    m_state.RequestNow(ZN07A_SUB_EXIT(TsukamiStart));
}

void CZN07AAI::ZN07A_TSUKAMI_Exec() {
    if (m_state.Update()) SetMode(ENEMYMODE_WAIT);
}

void CZN07AAI::ZN07A_TSUKAMI_Exit() {
    // The clean-up covers a grab broken off at any point. After a complete one TsukamiHitEnd_Init
    // has already released the catch, so ReleaseCatch then runs a second time.
    znband::FloorFlags(this, 0, 0);
    ReleaseCatch();
    hajikiType = 1;
    m_state.End();
}

void CZN07AAI::TsukamiStart_Init() { Play(kMotionLeap, 1, 1); }

void CZN07AAI::TsukamiStart_Exec() {
    if (m_endThisFrame) {
        // Permission is asked for only when the leap has ended. A refusal ends the chain, and
        // ZN07A_TSUKAMI_Exec then goes back to waiting.
        if (EnemyMgr_GetCatchPermission(this))
            m_state.Request(ZN07A_SUB_EXIT(TsukamiHit));
        else
            m_state.End();
        // Keeps the floor flags from being raised again once the leap is over.
        return;
    }
    if (GetFrameNo() > kLeapGuardFrame && !noKillByPart) znband::FloorFlags(this, 1, 0);
}

void CZN07AAI::TsukamiStart_Exit() {
    jumping = 0;
    znband::FloorFlags(this, 0, 0);
}

void CZN07AAI::TsukamiHit_Init() {
    Play(kMotionHold, 1, 1);
    // The leap's Exit lowers these flags, so the hold raises them for itself and lowers them in
    // its own Exit.
    znband::FloorFlags(this, 1, 0);
}

void CZN07AAI::TsukamiHit_Exec() {
    if (m_endThisFrame) m_state.Request(ZN07A_SUB(TsukamiHitLoop));
}

void CZN07AAI::TsukamiHit_Exit() { znband::FloorFlags(this, 0, 0); }

void CZN07AAI::TsukamiHitLoop_Init() { Play(kMotionHoldLoop, 1, 1); }

void CZN07AAI::TsukamiHitLoop_Exec() {
    if (m_endThisFrame) m_state.Request(ZN07A_SUB(TsukamiHitAttack));
}

void CZN07AAI::TsukamiHitAttack_Init() { Play(kMotionBite, 1, 0); }

void CZN07AAI::TsukamiHitAttack_Exec() {
    // Goes by the frame, not the motion's end: TsukamiHitEnd starts no motion, so the bite plays
    // on underneath while the damage is dealt.
    if (GetFrameNo() > frame) m_state.Request(ZN07A_SUB(TsukamiHitEnd));
}

void CZN07AAI::TsukamiHitEnd_Init() {
    // Dealt in the Init, so once for each bite however long the sub-state lasts.
    EnemyMgr_SetPlayerDamage(2, kStrikeKind, this);
    ReleaseCatch();
}

void CZN07AAI::TsukamiHitEnd_Exec() {
    if (m_endWithinBlend) m_state.End();
}

// ---- 258 the lynch --------------------------------------------------------------------------

void CZN07AAI::ZN07A_LYNCH_Init() {
    TurnToPlayer(kFaceAtOnce, 0);
    hajikiType = 8;
    // Both tests stay off for the whole lynch; ZN07A_LYNCH_Exit must turn them on again.
    floorTestOn = wallTestOn = 0;
    m_state.RequestNow(ZN07A_SUB(LynchStart));
}

void CZN07AAI::ZN07A_LYNCH_Exit() {
    m_state.End();
    floorTestOn = wallTestOn = 1;
    hajikiType = 1;
}

void CZN07AAI::LynchStart_Init() { Play(kMotionLynchStart, 1, 1); }

void CZN07AAI::LynchStart_Exec() {
    if (m_endThisFrame) m_state.Request(ZN07A_SUB(LynchAttackStart));
}

void CZN07AAI::LynchAttackStart_Init() { Play(kMotionLynchStrike, 0, 1); }

void CZN07AAI::LynchAttackStart_Exec() {
    // After frame 110 the next sub-state deals the damage in its Init, so each strike hurts once.
    if (GetFrameNo() > attackFrame) m_state.Request(ZN07A_SUB(LynchAttackHit));
}

// The strike's motion goes on.
void CZN07AAI::LynchAttackHit_Init() { EnemyMgr_SetPlayerDamage(2, kStrikeKind, this); }

void CZN07AAI::LynchAttackHit_Exec() {
    if (m_endThisFrame) m_state.Request(ZN07A_SUB(LynchLoop));
}

void CZN07AAI::LynchLoop_Init() { Play(kMotionLynchLoop, 0, 1); }

void CZN07AAI::LynchLoop_Exec() {
    // Back to the strike: the lynch sub-states form a ring and none of them ends the chain, so it
    // stops when ZN07A_LYNCH_Exit does so.
    if (m_endThisFrame) m_state.Request(ZN07A_SUB(LynchAttackStart));
}

// ---- 259 the scripted push-down start -------------------------------------------------------

void CZN07AAI::ZN07A_PUSHDOWN_START_Init() { m_state.RequestNow(ZN07A_SUB(PushDownStartA)); }

void CZN07AAI::ZN07A_PUSHDOWN_START_Exec() {
    // Once both parts have played, the common push-down state takes over.
    if (m_state.Update()) SetState(ZNALL_PUSHDOWN, STATELV_NORMAL);
}

void CZN07AAI::PushDownStartA_Init() { ChangeMotion2(GetPushDownInfo()[1]); }

void CZN07AAI::PushDownStartA_Exec() {
    if (m_endThisFrame) m_state.Request(ZN07A_SUB(PushDownStartB));
}

void CZN07AAI::PushDownStartB_Init() { ChangeMotion2(GetPushDownInfo()[2]); }

void CZN07AAI::PushDownStartB_Exec() {
    if (m_endThisFrame) m_state.End();
}
