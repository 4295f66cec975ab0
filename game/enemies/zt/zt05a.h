// The brute big zombie (type 23): it walks, backs off and waits by its own rules, charges and
// swings at both players or brings a long overhead blow down on one, grabs, and in its scripted
// starts stands still, lies in ambush, pushes a car, or holds a shutter up with brute strength
// while others pass, letting it drop when none are left before it.
#pragma once

#include "game/enemy/zako_zt.h"

class CZT05AAI : public CZakoHumanZT {
public:
    CZT05AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit first.
    ~CZT05AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_CatchMode() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZT05A_WAIT_Init();
    void ZT05A_WAIT_Exec();
    void ZT05A_APPROACH_Init();
    void ZT05A_APPROACH_Exec();
    void ZT05A_BACKCAMERA_Init();
    void ZT05A_BACKCAMERA_Exec();
    void ZT05A_ATTACK_01_Init();
    void ZT05A_ATTACK_01_Exec();
    void ZT05A_ATTACK_02_Init();
    void ZT05A_ATTACK_02_Exec();
    void AttackExit();
    void ZT05A_ATTACK_WAIT_Init();
    void ZT05A_ATTACK_WAIT_Exec();
    void ZT05A_TSUKAMI_JUMP_Init();
    void ZT05A_TSUKAMI_JUMP_Exec();
    void ZT05A_TSUKAMI_JUMP_Exit();
    void ZT05A_TSUKAMI_Init();
    void ZT05A_TSUKAMI_Exec();
    void ZT05A_TSUKAMI_Exit();
    void ZT05A_NOMOVE_Init();
    void ZT05A_NOMOVE_Exec();
    void ZT05A_NOMOVE_Exit();
    void ZT05A_MACHIBUSE_Init();
    void ZT05A_MACHIBUSE_Exec();
    void CarInit();
    void ZT05A_MOVECAR_Exec();
    void ZT05A_KAIRIKI_START_Init();
    void ZT05A_KAIRIKI_START_Exec();
    void ZT05A_KAIRIKI_START_Exit();
    void ZT05A_KAIRIKI_LOOP_Init();
    void ZT05A_KAIRIKI_LOOP_Exec();
    void ZT05A_KAIRIKI_LOOP_Exit();
    void ZT05A_KAIRIKI_END_Init();
    void ZT05A_KAIRIKI_END_Exec();
    void ZT05A_KAIRIKI_END_Exit();
    void PushExit();

    int attackStep;
    float swingDelay;  // frames before the charge starts
    int strikeDone;
    int swingStarted;
    int charging;

private:
    // In front: in the cone or far enough, and not too close.
    bool InFront(float d);
    bool BothTargeted() const { return playerNo == 2; }
    // The grab when the catch draw and the jump permission agree.
    bool TryCatch();
    // Lifting the shutter begins: its motion once, the shutter told.
    void StartLifting();
    // The hold's state ends: the shutter is let go if its holder died.
    void HoldExit();
};
