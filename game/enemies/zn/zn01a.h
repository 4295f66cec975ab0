// The zombie with roving eyes (type 3), its weaker data variant (type 4) and the derived type 9:
// the two eyes on the accessory nodes after the head glance about on their own while it walks,
// claws with one of two claws and jumps to grab like the standard zombie.
#pragma once

#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemy/zako_zn.h"

class CZN01AAI : public CZakoHumanZN {
public:
    CZN01AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit first, so a zombie removed mid-grab lets go.
    ~CZN01AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_CatchMode() override;
    // Poses eye 0 at node 1001 and eye 1 at 1002 from the head; other nodes stay as they are.
    void CalcAccessory(int node, KfMatrixQXGL* out) override;
    void Draw_Extend() override {}

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // All eye angles and targets at rest.
    void InitEyes();

    void ZN01A_WAIT_Init();
    void ZN01A_WAIT_Exec();
    void ZN01A_WAIT_Exit() { ReleaseUnlessJumping(); }
    void ZN01A_APPROACH_Init();
    void ZN01A_APPROACH_Exec();
    void ZN01A_APPROACH_Exit();
    void ZN01A_BACKCAMERA_Init();
    void ZN01A_BACKCAMERA_Exec();
    void ZN01A_BACKCAMERA_Exit() { hajikiType = 1; }
    void ZN01A_ATTACK_Init();
    void ZN01A_ATTACK_Exec();
    void ZN01A_ATTACK_Exit();
    void ZN01A_ATTACK_WAIT_Init();
    void ZN01A_ATTACK_WAIT_Exec() { znband::WaitTurnExec(this); }
    void ZN01A_ATTACK_WAIT_Exit();
    void ZN01A_TSUKAMI_JUMP_Init();
    void ZN01A_TSUKAMI_JUMP_Exec();
    void ZN01A_TSUKAMI_JUMP_Exit() { znband::JumpExit(this, ZN01A_TSUKAMI); }
    void ZN01A_TSUKAMI_Init();
    void ZN01A_TSUKAMI_Exec();
    void ZN01A_TSUKAMI_Exit();
    void ZN01A_RUN_Init();
    void ZN01A_RUN_Exec() { znband::RunExec(this, znband::kRunLead); }
    void ZN01A_RUN_Exit();
    void ZN01A_SURPRISE_TSUKAMI_Init();
    void ZN01A_SURPRISE_TSUKAMI_Exec();
    void ZN01A_SURPRISE_TSUKAMI_Exit() {}
    void ZN01A_RUN_TSUKAMI_Init();
    void ZN01A_RUN_TSUKAMI_Exec();
    void ZN01A_RUN_TSUKAMI_Exit() { ZN01A_RUN_Exit(); }
    void ZN01A_RUN_ATTACK_Init();
    void ZN01A_RUN_ATTACK_Exec();
    void ZN01A_RUN_ATTACK_Exit() { ZN01A_RUN_Exit(); }
    void ZN01A_PETITDASH_Init();
    void ZN01A_PETITDASH_Exec() { znband::DashExec(this); }
    void ZN01A_PETITDASH_Exit() { znband::DashExit(this); }
    void ZN01A_NOMOVE_Init();
    void ZN01A_MACHIBUSE_Init();
    void ZN01A_MACHIBUSE_Exit() { hajikiType = 1; }

    // Eye 0 and eye 1: their tilt about x and turn about y, and where each eases to (both eyes
    // share the turn's target).
    int eyePitch[2];
    int eyeYaw[2];
    int eyePitchTarget[2];
    int eyeYawTarget[2];

private:
    void StartIdle();
    void StartRun();
    void StartOwnRun();
    void StartStand();
    void ReleaseUnlessJumping();
    void AmbushExec() { znband::AmbushExec(this); }
};

class CZN01ZAI : public CZN01AAI {
public:
    CZN01ZAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZN01ZAI() override;
};

class CZN04AAI : public CZN01AAI {
public:
    CZN04AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZN04AAI() override;
};
