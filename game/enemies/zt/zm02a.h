// The elevator-riding small animal (type 31): it lives on the stage-2 elevator's floor, every
// position of it in the elevator's own space and carried into the world by the elevator's
// matrix, so that it rides along. It runs between eight check points of the floor with pauses
// and turns, leaps at the screen, bites and drops back. It is drawn as a flip-book of 60 models
// (60 more once dead).
#pragma once

#include "game/enemies/zt/internal/zm_shared.h"
#include "game/enemies/zt/zako_small_animal.h"

class QbObject3D;

// One check point of the elevator floor: where it is, how far about it the runner aims, the
// points it goes on to (-1 none).
struct SElevCheckPoint {
    float x, z, radius;
    int nextA, nextB, spare;
};

class CZM02AAI : public CZakoSmallAnimal {
public:
    static constexpr int kFrames = 60;

    CZM02AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit first, then lets go of its 120 models.
    ~CZM02AAI() override;

    void TranslateNorimonoVector(KfVectorQXGL& v, int back) override;
    void GetCenterPos(KfVectorQXGL& out) override;
    float GetDistance() override;
    float GetDistanceToTarget(KfVectorQXGL* target) override;
    int CalcCollisionMatrix() override;
    int CalcDrawMatrix() override;
    int IsJumpAttack(KfVectorQXGL* target) override;

    int Change_WaitMode() override;
    int Change_AttackMode() override;
    int Change_DeadMode() override;
    int Change_EndMode() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZM02A_WAIT_Init();
    void ZM02A_WAIT_Exec();
    void ZM02A_WAIT_Exit() {}
    void ZM02A_DEAD_Init();
    void ZM02A_DEAD_Exec();
    void ZM02A_DEAD_Exit() {}
    void ZM02A_END_Init() { rot.x = 180; }
    void ZM02A_END_Exec() {}
    void ZM02A_END_Exit() {}
    void ZM02A_APPEAR_Init();
    void ZM02A_APPEAR_JUMP_Init();
    void ZM02A_APPEAR_Exec();
    void ZM02A_APPEAR_Exit();
    void ZM02A_APPEAR_JUMP_Exit();
    void ZM02A_ATTACK_READY_Init();
    void ZM02A_ATTACK_READY_Exec();
    void ZM02A_ATTACK_READY_Exit();
    void ZM02A_ATTACK_JUMPING_Init();
    void ZM02A_ATTACK_JUMPING_Exec();
    void ZM02A_ATTACK_JUMPING_Exit();
    void ZM02A_ATTACK_CATCHING_Init();
    void ZM02A_ATTACK_CATCHING_Exec();
    void ZM02A_ATTACK_CATCHING_Exit();
    void ZM02A_ATTACK_FALLING_Init();
    void ZM02A_ATTACK_FALLING_Exec();
    void ZM02A_ATTACK_FALLING_Exit();

    // Picks the next point to run to about a check point near the one it is at.
    void DecideNextMovePoint();

    static const zm::STurnRow g_ZM02AAI_DirTable[21];
    static const SElevCheckPoint g_fElevChkPnts[8];
    // The bank's model of each flip-book frame, alive and dead; -1 ends each.
    static const int g_ZM02AAI_ModelTbl[kFrames + 1];
    static const int g_ZM02AAI_ModelTbl_Yarare[kFrames + 1];

    KfVectorQXGL movePoint;
    int wanderMode;
    const zm::STurnRow* turnRow;
    int turnKind;
    float speed;
    float runSpeed;
    float turnRate;
    float turnTime;
    float pauseCountdown;
    float pauseTime;
    float wallTime;
    int extraYaw;
    int jumpSpin;
    float jumpLength;
    float jumpTime;
    float jumpHeight;
    int deadLanded;
    QbObject3D* models[kFrames];
    QbObject3D* deadModels[kFrames];

private:
    bool TurnTo(const KfVectorQXGL& point);
    // The check point nearest the base position, heights taken equal.
    int NearestCheckPoint() const;
    void ElevatorMatrix(KfMatrixQXGL* out);
    void ShowFrames(QbObject3D** set, float speed);
    void AppearInit(int motion);
};
