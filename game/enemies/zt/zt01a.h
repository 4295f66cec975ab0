// The plain big zombie (type 19): it walks or runs at the players, swipes, jumps to grab and
// holds, throws a player down and beats the fallen player, and steps out of doors, dashes out of
// a doorway, rises behind an opening shutter, lies in ambush or stands still as its script says.
#pragma once

#include "game/enemy/zako_zt.h"

class CZT01AAI : public CZakoHumanZT {
public:
    CZT01AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit first.
    ~CZT01AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_ThrowMode() override;
    int Change_LynchMode() override;
    int Change_CatchMode() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZT01A_WAIT_Init();
    void ZT01A_WAIT_Exec();
    void ZT01A_WAIT_Exit();
    void ZT01A_LYNCH_Init();
    void ZT01A_LYNCH_Exec();
    void ZT01A_LYNCH_Exit();
    void ZT01A_APPROACH_Init();
    void ZT01A_APPROACH_Exec();
    void ZT01A_APPROACH_Exit();
    void ZT01A_BACKCAMERA_Init();
    void ZT01A_BACKCAMERA_Exec();
    void ZT01A_BACKCAMERA_Exit();
    void ZT01A_ATTACK_Init();
    void ZT01A_ATTACK_Exec();
    void ZT01A_ATTACK_Exit();
    void ZT01A_ATTACK_WAIT_Init();
    void ZT01A_ATTACK_WAIT_Exec();
    void ZT01A_ATTACK_WAIT_Exit();
    void ZT01A_TSUKAMI_JUMP_Init();
    void ZT01A_TSUKAMI_JUMP_Exec();
    void ZT01A_TSUKAMI_JUMP_Exit();
    void ZT01A_TSUKAMI_Init();
    void ZT01A_TSUKAMI_Exec();
    void ZT01A_TSUKAMI_Exit();
    void ZT01A_RUN_Init();
    void ZT01A_RUN_Exec();
    void ZT01A_RUN_Exit();
    void ZT01A_THROW_Init();
    void ZT01A_THROW_Exec();
    void ZT01A_THROW_Exit();
    void ZT01A_RUN_TSUKAMI_Init();
    void ZT01A_RUN_TSUKAMI_Exec();
    void ZT01A_RUN_ATTACK_Exec();
    void ZT01A_PETITDASH_DOOR_Init();
    void ZT01A_PETITDASH_DOOR_Exec();
    void ZT01A_PETITDASH_DOOR_Exit();
    void ZT01A_NOMOVE_Init();
    void ZT01A_NOMOVE_Exec();
    void ZT01A_NOMOVE_Exit();
    // The two doors share their Init and Exit.
    void DoorInit();
    void ZT01A_APPEAR_DOOR_LEFT_Exec();
    void ZT01A_APPEAR_DOOR_RIGHT_Exec();
    void DoorExit();
    void ZT01A_MACHIBUSE_Init();
    void ZT01A_MACHIBUSE_Exec();
    void ZT01A_MACHIBUSE_Exit();
    void ZT01A_SHUTTER_WAIT_UP_Init();
    void ZT01A_SHUTTER_WAIT_UP_Exec();
    void ZT01A_SHUTTER_WAIT_UP_Exit();

private:
    void DoorExec(bool toApproach);
};
