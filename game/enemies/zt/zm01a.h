// The ground-running small animal (type 30): it scurries about its home point by a table of
// turns, and when it is close, in view and granted a turn, it aims, leaps at the screen, bites
// the player and drops back to the ground.
#pragma once

#include "game/enemies/zt/internal/zm_shared.h"
#include "game/enemies/zt/zako_small_animal.h"

class CZM01AAI : public CZakoSmallAnimal {
public:
    CZM01AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit first.
    ~CZM01AAI() override;

    void GetCenterPos(KfVectorQXGL& out) override { CEnemyBase::GetCenterPos(out); }
    int IsJumpAttack(KfVectorQXGL* target) override;

    int Change_WaitMode() override;
    int Change_AttackMode() override;
    int Change_DeadMode() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZM01A_WAIT_Init();
    void ZM01A_WAIT_Exec();
    void ZM01A_WAIT_Exit() {}
    void ZM01A_DEAD_Init();
    void ZM01A_DEAD_Exec();
    void ZM01A_DEAD_Exit() {}
    void ZM01A_APPEAR_A_Init();
    void ZM01A_APPEAR_A_Exec();
    void ZM01A_APPEAR_A_Exit();
    void ZM01A_APPEAR_B_Init() {}
    void ZM01A_APPEAR_B_Exec() {}
    void ZM01A_APPEAR_B_Exit() {}
    void ZM01A_ATTACK_READY_Init();
    void ZM01A_ATTACK_READY_Exec();
    void ZM01A_ATTACK_READY_Exit();
    void ZM01A_ATTACK_JUMPING_Init();
    void ZM01A_ATTACK_JUMPING_Exec();
    void ZM01A_ATTACK_JUMPING_Exit();
    void ZM01A_ATTACK_CATCHING_Init();
    void ZM01A_ATTACK_CATCHING_Exec();
    void ZM01A_ATTACK_CATCHING_Exit();
    void ZM01A_ATTACK_FALLING_Init();
    void ZM01A_ATTACK_FALLING_Exec();
    void ZM01A_ATTACK_FALLING_Exit();

    // The turn table's 20 rows and its end.
    static const zm::STurnRow g_ZM01AAI_DirTable[21];

    KfVectorQXGL homePos;
    int deadSpin;  // signed: yaw per frame step while it falls dying
    int wanderMode;
    const zm::STurnRow* turnRow;
    int turnKind;
    float speed;
    float runSpeed;
    float turnRate;
    float turnTime;
    float appearRate;
    float appearRunTime;
    float appearWaitTime;
    int altMotions;
    float wallTime;

private:
    // Turns towards `point`; true once it faces it.
    bool TurnTo(const KfVectorQXGL& point);
    void Vanish30();
};
