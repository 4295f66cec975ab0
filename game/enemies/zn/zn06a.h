// The axe-throwing zombie (type 11): created holding two axes on its hands, it throws them at
// the players from its throw and stairs states, strikes with them at close range and otherwise
// acts as a standard zombie; once both axes are gone it may also throw the player or jump to
// grab.
#pragma once

#include "game/enemy/zako_zn.h"

class CMissileAxe;

class CZN06AAI : public CZakoHumanZN {
public:
    CZN06AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit and kills the axes still held; thrown axes fly
    // on.
    ~CZN06AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_DamageMode() override;
    int Change_DeadMode() override;
    int Change_EndMode() override;
    void MainOut_Extend() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // Throws the held axe `*axe` at the target player and forgets it.
    void ThrowAxe(CMissileAxe** axe);

    void ZN06A_WAIT_Init();
    void ZN06A_WAIT_Exec();
    void ZN06A_WAIT_Exit() {}
    void ZN06A_DAMAGE_Init() { ZXALL_DAMAGE_Init(); }
    void ZN06A_DAMAGE_Exec();
    void ZN06A_DAMAGE_Exit() {}
    void ZN06A_DEAD_Init();
    void ZN06A_DEAD_Exec() { ZXALL_DEAD_Exec(); }
    void ZN06A_DEAD_Exit() {}
    void ZN06A_APPROACH_Init();
    void ZN06A_APPROACH_Exec();
    void ZN06A_APPROACH_Exit() { hajikiType = 1; }
    void ZN06A_BACKCAMERA_Init();
    void ZN06A_BACKCAMERA_Exec();
    void ZN06A_BACKCAMERA_Exit() { hajikiType = 1; }
    void ZN06A_ATTACK_Init();
    void ZN06A_ATTACK_Exec();
    void ZN06A_ATTACK_Exit();
    void ZN06A_ATTACK_WAIT_Init();
    void ZN06A_ATTACK_WAIT_Exec();
    void ZN06A_ATTACK_WAIT_Exit() { hajikiType = 1; }
    void ZN06A_RUN_Init();
    void ZN06A_RUN_Exec();
    void ZN06A_RUN_Exit();
    // The two throws and the two stairs appearances share their Exec; each Init reads its
    // motions by the state it enters.
    void Throw_Init();
    void Throw_Exit() { damageReaction = 1; }
    void Stairs_Init();
    void Stairs_Exit();
    void Throwing_Exec();
    void ZN06A_NOMOVE_Init();
    void ZN06A_NOMOVE_Exec();
    void ZN06A_NOMOVE_Exit() {}
    void ZN06A_RIDE_ESCALATOR_Init();
    void ZN06A_RIDE_ESCALATOR_Exec();
    void ZN06A_RIDE_ESCALATOR_Exit();
    void Ticket_Init();
    void Ticket_Exec();
    void Ticket_Exit();

    int noMove;      // after an appearance or a throw it holds still for good
    int axeCamera;   // its axes fly in the camera's frame
    // The axes on nodes 27 (A) and 38 (B); cleared when thrown or when an axe goes.
    CMissileAxe* axeA;
    CMissileAxe* axeB;

private:
    bool BothHeld() const { return axeA && axeB; }
    bool NoneHeld() const { return !axeA && !axeB; }
    // The band's decision: with no axe a throw or a grab, then the attack. Returns 1 when a
    // mode was set; with `waitIfRefused` a refused attack waits its turn.
    int Decide(bool waitIfRefused);
    int AttackGranted();
    void StartIdle();
    void KillHeldAxes();
};
