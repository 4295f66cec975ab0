// The driver zombie (type 15) and its variants: type 16 differs only by its data rows, type 17
// swings its own two-way claw. It walks in, attacks, grabs, throws and pushes down like the
// standard zombie, and can sit posed at the wheel of a vehicle until something moves it on.
#pragma once

#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemy/zako_zn.h"

class CZN11AAI : public CZakoHumanZN {
public:
    CZN11AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit under this type's table.
    ~CZN11AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_CatchMode() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZN11A_WAIT_Init();
    void ZN11A_WAIT_Exec();
    void ZN11A_WAIT_Exit() { ReleaseUnlessJumping(); }
    void ZN11A_APPROACH_Init();
    void ZN11A_APPROACH_Exec();
    void ZN11A_APPROACH_Exit();
    void ZN11A_BACKCAMERA_Init();
    void ZN11A_BACKCAMERA_Exit() { hajikiType = 1; }
    void ZN11A_ATTACK_Init();
    void ZN11A_ATTACK_Exec();
    void ZN11A_ATTACK_Exit();
    void ZN11A_ATTACK_WAIT_Init();
    void ZN11A_ATTACK_WAIT_Exec() { znband::WaitTurnExec(this); }
    void ZN11A_ATTACK_WAIT_Exit();
    void ZN11A_TSUKAMI_JUMP_Init();
    void ZN11A_TSUKAMI_JUMP_Exec();
    void ZN11A_TSUKAMI_JUMP_Exit() { znband::JumpExit(this, ZN11A_TSUKAMI); }
    void ZN11A_TSUKAMI_Init();
    void ZN11A_TSUKAMI_Exec();
    void ZN11A_TSUKAMI_Exit();
    void ZN11A_RUN_Init();
    void ZN11A_RUN_Exec() { znband::RunExec(this, znband::kWalkLead); }
    void ZN11A_RUN_Exit();
    void ZN11A_SURPRISE_TSUKAMI_Init();
    void ZN11A_SURPRISE_TSUKAMI_Exec();
    void ZN11A_SURPRISE_TSUKAMI_Exit() {}
    void ZN11A_RUN_TSUKAMI_Init();
    void ZN11A_RUN_TSUKAMI_Exec();
    void ZN11A_RUN_TSUKAMI_Exit() { ZN11A_RUN_Exit(); }
    void ZN11A_RUN_ATTACK_Init() { ZN11A_RUN_TSUKAMI_Init(); }
    void ZN11A_RUN_ATTACK_Exec();
    void ZN11A_RUN_ATTACK_Exit() { ZN11A_RUN_Exit(); }
    void ZN11A_PETITDASH_Init();
    void ZN11A_PETITDASH_Exec() { znband::DashExec(this); }
    void ZN11A_PETITDASH_Exit() { znband::DashExit(this); }
    void ZN11A_NOMOVE_Init();
    void ZN11A_MACHIBUSE_Init();
    void ZN11A_MACHIBUSE_Exit() { hajikiType = 1; }
    // The two poses at the wheel share their Exec and Exit; the Init reads its motion and its
    // floor flags by the state.
    void Driver_Init();
    void Driver_Exec() {}
    void Driver_Exit();

protected:
    void StartStand();
    void StartRun();
    void ReleaseUnlessJumping();
    void BackOffExec() { znband::BackOffExec(this); }
    void AmbushExec() { znband::AmbushExec(this); }
};

class CZN11BAI : public CZN11AAI {
public:
    CZN11BAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZN11BAI() override;
};

class CZN11XAI : public CZN11AAI {
public:
    CZN11XAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZN11XAI() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // Its own attack: a quick or a slow swing of the shared bank, wherever it stands.
    void ZN11X_ATTACK_Init();
    void ZN11X_ATTACK_Exec();
};
