// The last stage's boss-stage controller: its phases, the choice of the next action, turns,
// attacks and the two deaths.
#include "game/bosses/stage4to6/boss_stage_st6.h"

#include <new>

#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/director/evt_mgr.h"
#include "game/director/game_mgr.h"
#include "game/enemy/enemy_mgr.h"

// Builds the last fight's controller and runs its states. Each MainProc turns a pending next-block
// request into a phase change, runs the main machine, then steps the camera. The states' Exec
// functions poll the boss, the camera and the attack's end and cancel flags, and queue the next
// state; SetNextState makes the choice between last attack, cry, attack and turn. A turn runs a
// second machine inside the main one. The phase objects supply the attacks and the A or B form of
// the boss's commands, so the shared states need not know the phase. The free functions at the end
// pass the boss's reports to the live controller.
CBossStageBase* BossStage6_Create(MlTask* parent) { return new (std::nothrow) NBossStage06::CBossStage_St6(parent); }

namespace NBossStage06 {

namespace {

typedef CBossStage_St6 D;
constexpr int kMsgRankUp = 2;

// The boss's commands; nothing without a boss.
template <void (CST6BOSSAI::*command)()>
void Boss() {
    // The boss is looked up again for each command, so the controller holds no pointer of its own
    // to it.
    if (CST6BOSSAI* b = CST6BOSSAI::m_pCurrent) (b->*command)();
}

}  // namespace

// Expands to one braced initializer, so Request gets a single state record: the name as text, then
// the entry, run and exit functions.
#define ST6_STATE(name, init, exec, exit) \
    { "CBossStage_St6::" #name, init, exec, exit }

CBossStage_St6* CBossStage_St6::m_pCurrent = nullptr;

// Index 2 is neither phase; being nonzero it makes the first next-block request start phase 1, and
// m_pPhase stays null until then. With the last kind at 0, the fight's first attack can only be
// kind 1 or 2.
CBossStage_St6::CBossStage_St6(MlTask* parent)
    : CBossStageBase(parent),
      m_phaseIndex(2),
      m_pPhase(nullptr),
      m_phase01(this),
      m_phase02(this),
      m_main(this),
      m_cryPending(1),
      m_lastAttackKind(0),
      m_attackNext(1),
      m_waitTimer(0.0f),
      m_attackEnded(0),
      m_turn(this),
      m_turnTimer(0.0f),
      m_turnDir(kTurnLeft) {
    m_pCurrent = this;
    ChangeBlock(kBlockST06_INIT);
    m_camera.Event_Reset();
    BossMgr_InitDiamante();
    if (pBossMgr) pBossMgr->SetDiamante(0, kSt6BossBank, 0, 1);
    // Raised from 300 to 1200 for as long as this controller lives; the destructor sets the fixed
    // default, not a value remembered here.
    AttackColliMgr_SetShotLength(kSt6ShotLength);
}

CBossStage_St6::~CBossStage_St6() {
    AttackColliMgr_SetShotLength(kDefaultShotLength);
    // The test keeps a newer controller's registration when an older one is destroyed after it was
    // built.
    if (m_pCurrent == this) m_pCurrent = nullptr;
}

// Only raises the flag: the running attack's Exec sees it at its next run. The flag then stands
// until the next attack's start clears it.
void CBossStage_St6::BossAttackCancel() {
    m_bAttackCancelReq = 1;
    if (pGameMgr) pGameMgr->NotifyMessage(kMsgRankUp);
}

// The request is cleared before it is served and served before the machine runs, so the new
// phase's state is in place for this run. The camera steps last, after any events the states have
// raised.
void CBossStage_St6::MainProc() {
    if (m_bNextBlockReq) {
        m_bNextBlockReq = 0;
        Event_PhaseNext();
    }
    m_main.Run();
    m_camera.Main();
}

// ---- phases ---------------------------------------------------------------------------------

void CBossStage_St6::Event_PhaseNext() {
    // Index 2 leads to 0 and 0 leads to 1; a further request at 1 would go back to the first
    // phase.
    if (m_phaseIndex != 0)
        Event_Phase01();
    else
        Event_Phase02();
}

void CBossStage_St6::Event_Phase01() {
    // Index and phase object must be set before PhaseInit: the Wait state picks Wait_A or Wait_B
    // by the index, and the next action is asked of the object.
    m_phaseIndex = 0;
    m_pPhase = &m_phase01;
    Boss<&CST6BOSSAI::Phase01>();
    PhaseInit();
}

void CBossStage_St6::Event_Phase02() {
    m_phaseIndex = 1;
    m_pPhase = &m_phase02;
    Boss<&CST6BOSSAI::Phase02>();
    PhaseInit();
}

// Restarts the cycle of wait, cry, attack, turn, attack, turn. The last attack kind is not reset,
// so the rule against repeats reaches across the phases: after Axe (2) the second phase cannot
// open with DragonSix (2).
void CBossStage_St6::PhaseInit() {
    m_cryPending = 1;
    m_bEnd = 0;
    m_attackNext = 1;
    m_camera.Event_Reset();
    m_main.ChangeNow("CBossStage_St6::Wait", &D::Wait_Init, &D::Wait_Exec, nullptr);
}

// The limit itself counts: in phase 1 a life of 120 is already low, 120.5 is not. Before the first
// phase there is no limit and the answer is false.
bool CBossStage_St6::IsLastAttack() const { return m_pPhase && EnemyMgr_GetBossNowHP() <= m_pPhase->GetLastAttackHp(); }

// Low life outranks everything, even a cry still pending, and leaves the flags alone, so the last
// attack comes again at each choice. Life is looked at only here, so falling below the limit does
// not break off an attack already running.
void CBossStage_St6::SetNextState() {
    if (IsLastAttack()) {
        Event_LastAttack();
    } else if (m_cryPending == 1) {
        m_cryPending = 0;
        Event_Cry();
    } else if (m_attackNext) {
        m_attackNext = 0;
        Event_NormalAttack();
    } else {
        m_attackNext = 1;
        if (Kov4RandomI() & 1)
            Event_TurnRight();
        else
            Event_TurnLeft();
    }
}

// A repeat is moved on by 1 or 2 and wrapped: with 2 last, a drawn 2 becomes 3 or 4, thus 0 or 1.
// Given even draws, both other kinds come up equally often, 1/3 directly plus 1/6 by the move.
int CBossStage_St6::ChooseAttackKind() {
    int k = static_cast<int>(Kov4RandomI() % kSt6AttackKinds);
    if (k == m_lastAttackKind) k += 1 + static_cast<int>(Kov4RandomI() & 1);
    k %= kSt6AttackKinds;
    m_lastAttackKind = k;
    return k;
}

// Left and right rocks share kind 0 and are split by a second draw, so a left rock is never
// followed by a right one as the next attack.
void CBossStage_St6_Phase01::Event_NormalAttack() {
    switch (m_pDirector->ChooseAttackKind()) {
    case 1: m_pDirector->Event_IceRockDouble(); break;
    case 2: m_pDirector->Event_Axe(); break;
    default: Kov4RandomF() > 0.5f ? m_pDirector->Event_IceRockLeft() : m_pDirector->Event_IceRockRight(); break;
    }
}

void CBossStage_St6_Phase02::Event_NormalAttack() {
    switch (m_pDirector->ChooseAttackKind()) {
    case 1: m_pDirector->Event_DragonDouble(); break;
    case 2: m_pDirector->Event_DragonSix(); break;
    default: Kov4RandomF() > 0.5f ? m_pDirector->Event_DragonOneRight() : m_pDirector->Event_DragonOneLeft(); break;
    }
}

void CBossStage_St6_Phase01::Event_LastAttack() { m_pDirector->Event_Lump(); }
void CBossStage_St6_Phase02::Event_LastAttack() { m_pDirector->Event_DragonBig(); }
void CBossStage_St6_Phase01::Event_BossTurnLeft() { Boss<&CST6BOSSAI::Turn_A_Left>(); }
void CBossStage_St6_Phase01::Event_BossTurnRight() { Boss<&CST6BOSSAI::Turn_A_Right>(); }
void CBossStage_St6_Phase01::Event_BossCry() { Boss<&CST6BOSSAI::Cry_A>(); }
void CBossStage_St6_Phase02::Event_BossTurnLeft() { Boss<&CST6BOSSAI::Turn_B_Left>(); }
void CBossStage_St6_Phase02::Event_BossTurnRight() { Boss<&CST6BOSSAI::Turn_B_Right>(); }
void CBossStage_St6_Phase02::Event_BossCry() { Boss<&CST6BOSSAI::Cry_B>(); }

// ---- requests ------------------------------------------------------------------------------

void CBossStage_St6::Event_TurnLeft() {
    m_main.Request(ST6_STATE(TurnLeft, &D::TurnLeft_Init, &D::TurnExec, &D::TurnExit));
}
void CBossStage_St6::Event_TurnRight() {
    m_main.Request(ST6_STATE(TurnRight, &D::TurnRight_Init, &D::TurnExec, &D::TurnExit));
}
void CBossStage_St6::Event_Cry() { m_main.Request(ST6_STATE(Cry, &D::Cry_Init, &D::Cry_Exec, nullptr)); }
// Has no entry function because it starts nothing; it only polls until boss and camera are both at
// rest.
void CBossStage_St6::Event_WaitReset() { m_main.Request(ST6_STATE(WaitReset, nullptr, &D::WaitReset_Exec, nullptr)); }
// Without a run function this state never asks for another, so the controller stays in it until a
// phase change or an outside request.
void CBossStage_St6::Event_Dead() { m_main.Request(ST6_STATE(Dead, &D::Dead_Init, nullptr, nullptr)); }
void CBossStage_St6::Event_IceRockLeft() {
    m_main.Request(ST6_STATE(IceRockLeft, &D::IceRockLeft_Init, &D::DefaultAttackExec, nullptr));
}
void CBossStage_St6::Event_IceRockRight() {
    m_main.Request(ST6_STATE(IceRockRight, &D::IceRockRight_Init, &D::DefaultAttackExec, nullptr));
}
void CBossStage_St6::Event_IceRockDouble() {
    m_main.Request(ST6_STATE(IceRockDouble, &D::IceRockDouble_Init, &D::DefaultAttackExec, nullptr));
}
void CBossStage_St6::Event_Axe() { m_main.Request(ST6_STATE(Axe, &D::Axe_Init, &D::DefaultAttackExec, nullptr)); }
void CBossStage_St6::Event_Lump() { m_main.Request(ST6_STATE(Lump, &D::Lump_Init, &D::Lump_Exec, nullptr)); }
void CBossStage_St6::Event_DragonOneLeft() {
    m_main.Request(ST6_STATE(DragonOneLeft, &D::DragonOneLeft_Init, &D::DefaultAttackExec, nullptr));
}
void CBossStage_St6::Event_DragonOneRight() {
    m_main.Request(ST6_STATE(DragonOneRight, &D::DragonOneRight_Init, &D::DefaultAttackExec, nullptr));
}
void CBossStage_St6::Event_DragonSix() {
    m_main.Request(ST6_STATE(DragonSix, &D::DragonSix_Init, &D::DefaultAttackExec, nullptr));
}
void CBossStage_St6::Event_DragonDouble() {
    m_main.Request(ST6_STATE(DragonDouble, &D::DragonDouble_Init, &D::DragonDouble_Exec, nullptr));
}
void CBossStage_St6::Event_DragonBig() {
    m_main.Request(ST6_STATE(DragonBig, &D::DragonBig_Init, &D::DragonBig_Exec, nullptr));
}

// The first death's end lets the script go on to ask for the second phase; the second's ends
// the boss stage at the next Post.
void CBossStage_St6::Event_End() {
    if (m_phaseIndex == 0)
        EvtMgr_SetWaitValue(0);
    else if (m_phaseIndex == 1)
        m_bEndReq = 1;
}

// ---- states --------------------------------------------------------------------------------

void CBossStage_St6::Wait_Init() {
    if (m_phaseIndex == 0)
        Boss<&CST6BOSSAI::Wait_A>();
    else if (m_phaseIndex == 1)
        Boss<&CST6BOSSAI::Wait_B>();
    m_waitTimer = 0.0f;
}

void CBossStage_St6::Wait_Exec() {
    m_waitTimer += FrameRateMgr_GetDiffByVcntf();
    // The timer adds frame steps, not calls, and must pass 60: with a step of 1 that is the 61st
    // run, with a step of 2 the 31st.
    if (m_waitTimer > kSt6WaitFrames) SetNextState();
}

void CBossStage_St6::Cry_Init() {
    m_camera.Event_Enemy();
    m_pPhase->Event_BossCry();
}

void CBossStage_St6::Cry_Exec() {
    // Only the boss is awaited here; WaitReset then also waits for the camera, so the next action
    // starts from the rest view.
    if (!St6BossAI_IsEmpty()) return;
    m_camera.Event_ToWait();
    Event_WaitReset();
}

void CBossStage_St6::WaitReset_Exec() {
    if (St6BossAI_IsEmpty() && m_camera.IsWait()) SetNextState();
}

// Clearing the flags drops an end or cancel left from before, which would otherwise finish this
// attack at its first run. It follows the command, so a report made during the command is dropped
// too.
void CBossStage_St6::AttackStart(void (CST6BOSSAI::*command)()) {
    if (CST6BOSSAI* b = CST6BOSSAI::m_pCurrent) (b->*command)();
    BossAttackReset();
}

void CBossStage_St6::IceRockLeft_Init() { AttackStart(&CST6BOSSAI::IceRock_Left); }
void CBossStage_St6::IceRockRight_Init() { AttackStart(&CST6BOSSAI::IceRock_Right); }
void CBossStage_St6::IceRockDouble_Init() { AttackStart(&CST6BOSSAI::IceRock_Double); }
void CBossStage_St6::Axe_Init() { AttackStart(&CST6BOSSAI::Axe); }
void CBossStage_St6::DragonOneLeft_Init() { AttackStart(&CST6BOSSAI::Dragon_One_Left); }
void CBossStage_St6::DragonOneRight_Init() { AttackStart(&CST6BOSSAI::Dragon_One_Right); }
void CBossStage_St6::DragonSix_Init() { AttackStart(&CST6BOSSAI::Dragon_Six); }

// The camera follows the boss while the attack asks for it; the attack's end or cancel sends
// it back to the rest view.
void CBossStage_St6::DefaultAttackExec() {
    // The IsEnemy tests send each camera event only on a change, not at every run; a target other
    // than 0 or 1 leaves the camera as it is.
    const int target = St6BossAI_CameraTargetIsEnable();
    if (target == 1 && !m_camera.IsEnemy())
        m_camera.Event_Enemy();
    else if (target == 0 && m_camera.IsEnemy())
        m_camera.Event_ToWait();
    if (m_attackEnded || m_bAttackCancelReq) {
        m_camera.Event_ToWait();
        Event_WaitReset();
    }
}

// A cancel wins when both flags are set, and with neither the attack goes on. The camera event
// goes out before WaitReset is requested, so that state waits for the closing camera move as well.
void CBossStage_St6::RunEnd(void (CCamera::*cancel)(), void (CCamera::*second)()) {
    if (m_bAttackCancelReq)
        (m_camera.*cancel)();
    else if (m_attackEnded)
        (m_camera.*second)();
    else
        return;
    Event_WaitReset();
}

void CBossStage_St6::Lump_Init() {
    BossAttackReset();
    Boss<&CST6BOSSAI::Lump>();
    m_camera.Event_LumpFirst();
}
void CBossStage_St6::Lump_Exec() { RunEnd(&CCamera::Event_LumpCancel, &CCamera::Event_LumpSecond); }

void CBossStage_St6::DragonBig_Init() {
    BossAttackReset();
    Boss<&CST6BOSSAI::Dragon_Big>();
    m_camera.Event_DragonBigFirst();
}
void CBossStage_St6::DragonBig_Exec() { RunEnd(&CCamera::Event_DragonBigCancel, &CCamera::Event_DragonBigSecond); }

void CBossStage_St6::DragonDouble_Init() {
    Boss<&CST6BOSSAI::Dragon_Double>();
    m_camera.Event_DragonDoubleFirst();
    BossAttackReset();
}
void CBossStage_St6::DragonDouble_Exec() {
    RunEnd(&CCamera::Event_DragonDoubleCancel, &CCamera::Event_DragonDoubleSecond);
}

// The second death lets the script go on at once; the first only at the death's end.
void CBossStage_St6::Dead_Init() {
    if (m_phaseIndex == 0) {
        Boss<&CST6BOSSAI::Dead_A>();
    } else if (m_phaseIndex == 1) {
        EvtMgr_SetWaitValue(0);
        Boss<&CST6BOSSAI::Dead_B>();
    }
    m_camera.Event_Enemy();
}

// ---- turns ---------------------------------------------------------------------------------

void CBossStage_St6::TurnInit(ETurn d) {
    // The direction must be stored first, since TurnCamera_Init reads it.
    m_turnDir = d;
    m_turn.ChangeNow("CBossStage_St6::TurnCamera", &D::TurnCamera_Init, &D::TurnCamera_Exec, nullptr);
}

// Drives the nested machine until TurnBoss_Exec has stopped it. The state's exit stops it too, so
// a death that cuts the turn short leaves no half-done turn behind.
void CBossStage_St6::TurnExec() {
    m_turn.Run();
    if (m_turn.IsIdle()) SetNextState();
}

void CBossStage_St6::TurnCamera_Init() {
    if (m_turnDir == kTurnLeft)
        m_camera.Event_Left();
    else
        m_camera.Event_Right();
    m_turnTimer = 0.0f;
}

void CBossStage_St6::TurnCamera_Exec() {
    m_turnTimer += FrameRateMgr_GetDiffByVcntf();
    // Gives the camera a lead of just over 40 frames before the boss starts to turn.
    if (m_turnTimer > kSt6TurnCameraFrames)
        m_turn.Request("CBossStage_St6::TurnBoss", &D::TurnBoss_Init, &D::TurnBoss_Exec, nullptr);
}

// The camera's move left and the boss's turn right both step the arena position on by one.
void CBossStage_St6::TurnBoss_Init() {
    if (m_turnDir == kTurnLeft)
        Event_BossTurnRight();
    else
        Event_BossTurnLeft();
}

void CBossStage_St6::TurnBoss_Exec() {
    if (St6BossAI_IsEmpty()) m_turn.Stop();
}

#undef ST6_STATE

}  // namespace NBossStage06

void BossStage_St6_Dead() {
    if (NBossStage06::CBossStage_St6::m_pCurrent) NBossStage06::CBossStage_St6::m_pCurrent->Event_Dead();
}

// Event_End acts at once, whereas Event_Dead only queues a state for the machine's next run.
void BossStage_St6_End() {
    if (NBossStage06::CBossStage_St6::m_pCurrent) NBossStage06::CBossStage_St6::m_pCurrent->Event_End();
}
