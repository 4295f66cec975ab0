// The last stage's boss-stage controller (boss-stage type 5). It runs no numbered blocks: its
// own machine paces both phases of the fight. Each phase waits, lets the boss cry, then
// alternates an attack chosen at random (never the kind before) with a turn of camera and
// boss to the next arena position, and once the boss's life is low repeats the phase's last
// attack until the boss dies. The event script's next-block requests start the phases; the
// controller releases the script's wait word at the end of the first and ends the boss stage
// at the end of the second. It commands the boss only through the boss's command methods.
#pragma once

#include "game/bosses/common/boss_stage_base.h"
#include "game/bosses/stage4to6/st6_camera.h"
#include "game/enemies/zn/state_util.h"

class CST6BOSSAI;

namespace NBossStage06 {

class CBossStage_St6;

// What differs between the phases: the attacks, the last attack's life and the boss's turns
// and cry.
class CBossStage_St6_Phase {
public:
    explicit CBossStage_St6_Phase(CBossStage_St6* director) : m_pDirector(director) {}
    virtual ~CBossStage_St6_Phase() = default;
    virtual void Event_LastAttack() = 0;
    virtual void Event_NormalAttack() = 0;
    virtual float GetLastAttackHp() const = 0;
    virtual void Event_BossTurnLeft() = 0;
    virtual void Event_BossTurnRight() = 0;
    virtual void Event_BossCry() = 0;

protected:
    CBossStage_St6* m_pDirector;
};

class CBossStage_St6_Phase01 : public CBossStage_St6_Phase {
public:
    using CBossStage_St6_Phase::CBossStage_St6_Phase;
    void Event_LastAttack() override;
    void Event_NormalAttack() override;
    float GetLastAttackHp() const override { return 120.0f; }
    void Event_BossTurnLeft() override;
    void Event_BossTurnRight() override;
    void Event_BossCry() override;
};

class CBossStage_St6_Phase02 : public CBossStage_St6_Phase {
public:
    using CBossStage_St6_Phase::CBossStage_St6_Phase;
    void Event_LastAttack() override;
    void Event_NormalAttack() override;
    float GetLastAttackHp() const override { return 80.0f; }
    void Event_BossTurnLeft() override;
    void Event_BossTurnRight() override;
    void Event_BossCry() override;
};

constexpr float kSt6ShotLength = 1200.0f, kDefaultShotLength = 300.0f;
constexpr float kSt6WaitFrames = 60.0f, kSt6TurnCameraFrames = 40.0f;
constexpr int kSt6AttackKinds = 3;

class CBossStage_St6 : public CBossStageBase {
public:
    enum ETurn { kTurnLeft = 0, kTurnRight = 1 };

    explicit CBossStage_St6(MlTask* parent);
    ~CBossStage_St6() override;

    static CBossStage_St6* m_pCurrent;

    void MainProc() override;
    void BossAttackEnd() override { m_attackEnded = 1; }
    void BossAttackCancel() override;
    void BossCatchCancel() override { m_bCatchCancelReq = 1; }
    int CanBossAttackCancel() override { return 1; }
    int CanBossCatchCancel() override { return 1; }

    void Event_PhaseNext();
    void Event_Phase01();
    void Event_Phase02();
    void PhaseInit();
    void SetNextState();
    bool IsLastAttack() const;
    // The next attack kind 0 .. 2, never the last one.
    int ChooseAttackKind();

    void Event_NormalAttack() { m_pPhase->Event_NormalAttack(); }
    void Event_LastAttack() { m_pPhase->Event_LastAttack(); }
    void Event_BossTurnLeft() { m_pPhase->Event_BossTurnLeft(); }
    void Event_BossTurnRight() { m_pPhase->Event_BossTurnRight(); }

    // Requests of the main machine, carried out at its next run.
    void Event_TurnLeft();
    void Event_TurnRight();
    void Event_Cry();
    void Event_WaitReset();
    void Event_Dead();
    void Event_End();
    void Event_IceRockLeft();
    void Event_IceRockRight();
    void Event_IceRockDouble();
    void Event_Axe();
    void Event_Lump();
    void Event_DragonOneLeft();
    void Event_DragonOneRight();
    void Event_DragonSix();
    void Event_DragonDouble();
    void Event_DragonBig();

    // The states.
    void Wait_Init();
    void Wait_Exec();
    void TurnLeft_Init() { TurnInit(kTurnLeft); }
    void TurnRight_Init() { TurnInit(kTurnRight); }
    void TurnExec();
    void TurnExit() { m_turn.Stop(); }
    void Cry_Init();
    void Cry_Exec();
    void WaitReset_Exec();
    void IceRockLeft_Init();
    void IceRockRight_Init();
    void IceRockDouble_Init();
    void Axe_Init();
    void DragonOneLeft_Init();
    void DragonOneRight_Init();
    void DragonSix_Init();
    void DefaultAttackExec();
    void Lump_Init();
    void Lump_Exec();
    void DragonBig_Init();
    void DragonBig_Exec();
    void DragonDouble_Init();
    void DragonDouble_Exec();
    void Dead_Init();
    void TurnCamera_Init();
    void TurnCamera_Exec();
    void TurnBoss_Init();
    void TurnBoss_Exec();

    void TurnInit(ETurn d);
    void BossAttackReset() { m_attackEnded = 0, m_bAttackCancelReq = 0; }

    int m_phaseIndex;  // 2 before the first phase
    CBossStage_St6_Phase* m_pPhase;
    CBossStage_St6_Phase01 m_phase01;
    CBossStage_St6_Phase02 m_phase02;
    StateUtil<CBossStage_St6> m_main;
    CCamera m_camera;
    int m_cryPending;
    int m_lastAttackKind;
    int m_attackNext;
    float m_waitTimer;
    int m_attackEnded;
    StateUtil<CBossStage_St6> m_turn;
    float m_turnTimer;
    ETurn m_turnDir;

private:
    // The attack's command to the boss, then the attack's end and cancel forgotten.
    void AttackStart(void (CST6BOSSAI::*command)());
    // An attack run's end: its camera's cancel event after a cancel, its second after the end.
    void RunEnd(void (CCamera::*cancel)(), void (CCamera::*second)());
};

}  // namespace NBossStage06

// The boss's reports to the live stage-6 director; nothing without one.
void BossStage_St6_Dead();
void BossStage_St6_End();

// The stage-6 director as a child of `parent`; null without memory.
CBossStageBase* BossStage6_Create(MlTask* parent);
