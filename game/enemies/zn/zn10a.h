// The hulking zombie (type 14): the toughest and widest plain zombie, with an effect of its own
// set bound to its skeleton's nodes for as long as it lives. It strikes with one of three blows,
// the first of which the spawn may force, and ambushes, holds still and threatens before it
// runs in.
#pragma once

#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemy/zako_zn.h"

class RykCordinateObject;
class UfkTrunk;

class CZN10AAI : public CZakoHumanZN {
public:
    CZN10AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit, then deletes the effect and its object.
    ~CZN10AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    void MainOut_Extend() override;
    void Draw_Extend() override;
    void Post() override;
    void Kill() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZN10A_WAIT_Init();
    void ZN10A_WAIT_Exec();
    void ZN10A_WAIT_Exit() {}
    void ZN10A_APPROACH_Init();
    void ZN10A_APPROACH_Exec();
    void ZN10A_APPROACH_Exit() { hajikiType = 1; }
    void ZN10A_BACKCAMERA_Init();
    void ZN10A_BACKCAMERA_Exit() { hajikiType = 1; }
    void ZN10A_ATTACK_Init();
    void ZN10A_ATTACK_Exec();
    void ZN10A_ATTACK_Exit();
    void ZN10A_ATTACK_WAIT_Init();
    void ZN10A_ATTACK_WAIT_Exec();
    void ZN10A_ATTACK_WAIT_Exit() { hajikiType = 1; }
    void ZN10A_NOMOVE_Init();
    void ZN10A_NOMOVE_Exec();
    void ZN10A_NOMOVE_Exit();
    void ZN10A_MACHIBUSE_Init();
    void ZN10A_MACHIBUSE_Exec();
    void ZN10A_MACHIBUSE_Exit() { hajikiType = 1; }
    void ZN10A_IKAKU_Init();
    void ZN10A_IKAKU_Exec();
    void ZN10A_IKAKU_Exit() {}

    // The work step is the attack order (0 to 2 force the next blow, 3 a random one), the done
    // flag the chosen blow.
    float waitLeft;        // what the wait still waits
    int hitDealt;          // the current blow has struck
    float blowFrame;       // the chosen blow's hit frame
    UfkTrunk* trunk;       // trunk 0 of effect set 14 on the coordinate object
    RykCordinateObject* coordinate;  // node matrices: the current pose

private:
    void StartLoop(int motion);
    void DeleteEffect();
    void BackOffExec() { znband::BackOffExec(this); }
    // The band: ATTACK when the next attack is the claw, else the wait for the turn (unless
    // `stay`).
    void Decide(bool stay);
};
