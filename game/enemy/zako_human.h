// The base of every human-shaped zombie: body regions of hit nodes, the waist twist of a hit
// and the lean while a player is pushed down (node callbacks of the pose), floor snapping and
// wall sliding, the shadow between the feet, the screen test, the motion requests of the
// common states, the choice of the next attack and the generic modes mapped onto the common
// states.
#pragma once

#include "game/enemy/motion_union.h"
#include "game/enemy/zako_base.h"

// Skeleton nodes of the human zombies.
constexpr int kHumanNodeWaist = 19;
constexpr int kHumanNodeChest = 20;
constexpr int kHumanNodeNeck = 29;
constexpr int kHumanNodeHead = 31;
constexpr int kHumanNodeFootL = 8;
constexpr int kHumanNodeFootR = 15;
constexpr int kHumanNodeLegL = 24;
constexpr int kHumanNodeLegR = 35;
// The common states' motions.
constexpr int kHumanMotionBank = 193;

// The attack request with the hit frame, the damage direction and the attack distance.
struct SZakoAttackInfo {
    SMotionParam motion;
    float hitFrame;
    int damageDir;
    float attackDist;
};
// The wait request with its spare word.
struct SZakoWaitInfo {
    SMotionParam motion;
    int spare;
};

class CZakoHuman : public CZakoBase {
public:
    CZakoHuman(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZakoHuman() override;

    void Main() override;
    void MainOut() override;
    void ColliHitMsg(HitMsgParam* hit) override;
    int IsInScreen(float radius) override;
    int GetNodeName(int node) override;
    int GetBloodLevel(int node) override;
    void CalcShadowMatrix() override;
    int IsBgColiEnable() override { return wallTestOn; }
    int GetFinishDmgType(int region) override;
    int GetMyNextAttack() override;
    void ResetAllFlags() override;
    void SetUserCallBack() override;

    virtual int ColiCheckFloor();
    virtual int ColiCheckWall();
    virtual const SZakoWaitInfo* GetWaitInfo();
    virtual const SMotionParam* GetApproachInfo();
    virtual const SMotionParam* GetBackInfo();
    virtual const SMotionParam* GetRunInfo();
    virtual const SZakoAttackInfo* GetAttackInfo();
    virtual void SetNextMode();

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_DamageMode() override;
    int Change_ThrowMode() override;
    int Change_LynchMode() override;
    int Change_CatchMode() override;
    int Change_Catch_failureMode() override;
    int Change_DominoMode() override;
    int Change_DeadMode() override;
    int Change_Dead_bombMode() override;
    int Change_Dead_wallMode() override;
    int Change_EndMode() override;

    void MoveWaistInit();
    void MoveWaistCalc();
    static void HumanCallback(int node, KfMatrixQXGL* matrix, uint32_t user);

    ZvCollisionSphere wallSphere;
    int wallTestOn;
    int floorTestOn;
    int typeFlag;
    int spareFlag;
    float leanFollower;
    int lastHitNode;
    int hitVariant;
    int dyingReHit;
    int grabPhase;
    int pushDownPlace;
    KfVectorQXGL pushDownTarget;
    float countdown;
    int wallProbeCount;
    int twistHitNode;
    KfVectorQXGL hitVector;
    KfVectorQXGL shooterPos;
    int twistActive;
    float twistAmountX;
    float twistAmountZ;
    float twistTime;
    int twistAngleX;
    int twistAngleZ;
    int twistStartX;
    int twistStartZ;
    KfMatrixQXGL waistMatrix;
    int twistEnabled;
    float lean;

private:
    void TwistStep(float step);
    void CountPartDamage(int node);
    void KnockedByNeighbour(const HitMsgParam* hit);
};
