// The swooping flyer (type 32): it hovers about a point near where it came, then, granted a
// turn, swoops along a curve at one player's view, strikes and is gone without dying; shot
// down, it tumbles to the ground.
#pragma once

#include "game/enemies/zt/zako_small_animal.h"

class CZM03AAI : public CZakoSmallAnimal {
public:
    CZM03AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit first.
    ~CZM03AAI() override;

    // Its hover centre (the swoop's start during a swoop), not where it is.
    void GetCenterPos(KfVectorQXGL& out) override { out = centerPos; }
    // A finished swoop cannot be shot.
    void ColliHitMsg(HitMsgParam* hit) override;

    int Change_WaitMode() override;
    int Change_AttackMode() override;
    int Change_DeadMode() override;
    int Change_EndMode() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZM03A_WAIT_Init();
    void ZM03A_WAIT_Exec();
    void ZM03A_WAIT_Exit() {}
    void ZM03A_ATTACK_Init();
    void ZM03A_ATTACK_Exec();
    void ZM03A_ATTACK_Exit();
    void ZM03A_DEAD_Init();
    void ZM03A_DEAD_Exec();
    void ZM03A_DEAD_Exit() {}
    void ZM03A_END_Init();
    void ZM03A_END_Exec();
    void ZM03A_END_Exit() {}

    int attackDone;
    int attackSide;  // 1: at player 0's view point, 0: at player 1's
    KfVectorQXGL hoverVel;
    KfVectorQXGL lastStep;
    KfVectorQXGL deathVel;
    KfVectorQXGL centerPos;
    KfVectorQXGL hoverTarget;
    KfVectorQXGL sideDir;
    float liftScale;
    float speed;
};
