// The big zombie of doors and shutters (type 22): it comes through hinged and sliding doors or
// out of a vehicle, pulls a stage shutter down while the players watch, and otherwise moves as
// the plain big zombie with its own two swipes, a heavy grab and throw that shake the camera,
// and a beating of its own.
#pragma once

#include "game/enemy/zako_zt.h"

class CZT04AAI : public CZakoHumanZT {
public:
    CZT04AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit first.
    ~CZT04AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_ThrowMode() override;
    int Change_LynchMode() override;
    int Change_CatchMode() override;
    // Shots at it in a door or a vehicle change nothing; a hit during the shutter pull resumes it.
    void ColliHitMsg(HitMsgParam* hit) override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZT04A_WAIT_Init();
    void ZT04A_WAIT_Exec();
    void ZT04A_WAIT_Exit();
    void ZT04A_LYNCH_Init();
    void ZT04A_LYNCH_Exec();
    void ZT04A_LYNCH_Exit();
    void ZT04A_APPROACH_Init();
    void ZT04A_APPROACH_Exec();
    void ZT04A_BACKCAMERA_Init();
    void ZT04A_BACKCAMERA_Exec();
    void ZT04A_ATTACK_Init();
    void ZT04A_ATTACK_Exec();
    void ZT04A_ATTACK_Exit();
    void ZT04A_ATTACK_WAIT_Init();
    void ZT04A_ATTACK_WAIT_Exec();
    void ZT04A_ATTACK_WAIT_Exit();
    void ZT04A_TSUKAMI_JUMP_Init();
    void ZT04A_TSUKAMI_JUMP_Exec();
    void ZT04A_TSUKAMI_JUMP_Exit();
    void ZT04A_TSUKAMI_Init();
    void ZT04A_TSUKAMI_Exec();
    void ZT04A_TSUKAMI_Exit();
    void ZT04A_RUN_Init();
    void ZT04A_RUN_Exec();
    void ZT04A_THROW_Init();
    void ZT04A_THROW_Exec();
    void ZT04A_THROW_Exit();
    void ZT04A_RUN_TSUKAMI_Init();
    void ZT04A_RUN_TSUKAMI_Exec();
    void ZT04A_RUN_ATTACK_Exec();
    void RunExit();
    void MoveExit();
    void ZT04A_NOMOVE_Init();
    void ZT04A_NOMOVE_Exec();
    void ZT04A_NOMOVE_Exit();
    void ZT04A_MACHIBUSE_Init();
    void ZT04A_MACHIBUSE_Exec();
    void ZT04A_SHUTTER_DOWN_Init();
    void ZT04A_SHUTTER_DOWN_Exec();
    void ZT04A_SHUTTER_DOWN_Exit();
    // The door and shutter entrances, each by its row: its motion and how it ends.
    void EntranceInit();
    void EntranceExec();
    void EntranceExit();
    void Nothing() {}

    float shutterPos;  // where the pull stopped when a hit broke it
    int shutterLoop;   // the pull's loops, -1 until it first starts
    int lowered;       // the shutter came down
    int once;          // bit 0: the grab's camera offset, a door's first motion

private:
    void ShakeOffset(float z, bool again);
    void HandShake();
};
