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
// The common states' motions, and the motions every human zombie family shares.
constexpr int kHumanMotionBank = 193;
constexpr int kHumanSharedBank = 210;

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

// The flight and landing rows of one death state (zxall_dead.cpp).
struct SZakoFlightSet;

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

    // The shared states of every human zombie; the derived types replace entries of the table.
    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();
    void ZXALL_WAIT_Init();
    void ZXALL_WAIT_Exec();
    void ZXALL_WAIT_Exit();
    void ZXALL_APPROACH_Init();
    void ZXALL_APPROACH_Exec();
    void ZXALL_APPROACH_Exit();
    void ZXALL_BACKCAMERA_Init();
    void ZXALL_BACKCAMERA_Exec();
    void ZXALL_BACKCAMERA_Exit();
    void ZXALL_ATTACK_Init();
    void ZXALL_ATTACK_Exec();
    void ZXALL_ATTACK_Exit();
    void ZXALL_ATTACK_WAIT_Init();
    void ZXALL_ATTACK_WAIT_Exec();
    void ZXALL_ATTACK_WAIT_Exit();
    void ZXALL_TSUKAMI_JUMP_Init();
    void ZXALL_TSUKAMI_JUMP_Exec();
    void ZXALL_TSUKAMI_JUMP_Exit();
    void ZXALL_TSUKAMI_Init();
    void ZXALL_TSUKAMI_Exec();
    void ZXALL_TSUKAMI_Exit();
    void ZXALL_TSUKAMI_FAILURE_Init();
    void ZXALL_TSUKAMI_FAILURE_Exec();
    void ZXALL_TSUKAMI_FAILURE_Exit();
    void ZXALL_RUN_Init();
    void ZXALL_RUN_Exec();
    void ZXALL_RUN_Exit();
    void ZXALL_THROW_Init();
    void ZXALL_THROW_Exec();
    void ZXALL_THROW_Exit();
    void ZXALL_LYNCH_Init();
    void ZXALL_LYNCH_Exec();
    void ZXALL_LYNCH_Exit();
    void ZXALL_DAMAGE_Init();
    void ZXALL_DAMAGE_Exec();
    void ZXALL_DAMAGE_Exit();
    void ZXALL_DOMINO_Init();
    void ZXALL_DOMINO_Exec();
    void ZXALL_DOMINO_Exit();
    void ZXALL_DEAD_Init();
    void ZXALL_DEAD_Exec();
    void ZXALL_DEAD_Exit();
    void ZXALL_DEAD_BOMB_Init();
    void ZXALL_DEAD_BOMB_Exec();
    void ZXALL_DEAD_BOMB_Exit();
    void ZXALL_DEAD_WALL_Init();
    void ZXALL_DEAD_WALL_Exec();
    void ZXALL_DEAD_WALL_Exit();
    void ZXALL_END_Init();
    void ZXALL_END_Exec();
    void ZXALL_END_Exit();
    void ZXALL_NOMOVE_Init();
    void ZXALL_NOMOVE_Exec();
    void ZXALL_NOMOVE_Exit();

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
    // The walk to the push-down place ends within this radius of it; the push timer counts down
    // by the push weight to the next push.
    float arrivalRadius;
    float pushTimer;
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

protected:
    // Helpers of the states: a motion of a bank with node remap, a looping motion's random start,
    // the walk permission, damage to the players, and the next move from the distance.
    int StartMotion(int motion, unsigned blend, float ratio, float speed, int bank) {
        return ChangeMotion(motion, blend, ratio, speed, bank, 0);
    }
    void RandomPhase();
    int ProbeWalls(const int* nodes, const float* radii, int count);
    // After a probe hit: the wall's unit normal into `normal` and the push out of it (the step
    // moved, at least 0.15 a frame) into `push`; 1 (and `wallNormal` set) for an upright wall.
    int TakeWallNormal(KfVectorQXGL* normal, float* push);
    void NextHitVariant();
    int WalkGranted();
    void HurtPlayers(int who, int direction);
    void BodyImpact();
    // One frame of a blown-away body's flight by its set of rows: `limit` frames at most;
    // `strikes` for a body that may still hit a wall or the camera.
    void FlightExec(const SZakoFlightSet& set, float limit, bool strikes);
    // The shake of a body's impact on the ground (heavier for the big zombies).
    float impactShake = 0.24f;

private:
    void TwistStep(float step);
    void CountPartDamage(int node);
    void KnockedByNeighbour(const HitMsgParam* hit);
};
