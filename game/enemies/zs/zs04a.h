// The hovering creature (type 28): it comes in by one of its scripted entrances, hovers about a
// home point near where it came in, playing the flight motion of the way it drifts, and when it
// may attack it runs a curved route at the player, strikes and sways back to its place. It moves
// by a velocity of its own, steered towards what its states wish, held up against gravity, slowed
// by drag and kept off floors and walls by its own probes. Hits add a short flinch over what it
// does and push it away; killed, it falls to the floor and lies along it.
#pragma once

#include "game/camera/route_point.h"
#include "game/enemies/zn/state_util.h"
#include "game/enemy/zako_zn.h"

class CZS04AAI : public CZakoHumanZN {
public:
    // The tuning every creature copies (words 0 to 39); entrances change a few words of the copy.
    struct TDefaultInfo {
        int turnStep;
        float speedLimit, steer, steerFast, gravityComp, drag, floorFriction;
        float heightLow, heightHigh;  // the body's clearance over the floor; heightHigh also the home point's
        float hitMotionGap, knockBack, deathPush;
        float unread[3];
        float hop, approachSpeed, strikeSpeedLeast, speedChange, strikeSlowFrame, strikeFrame;
        float routeX, routeY, routeZ, routeShort, strikeRemain;
        int rollPerOffset;
        float rollSpring, rollDamper, rollLeast;
        float swayAmplitude, retreatSpeed, retreatRemain;
        float waitShortest, waitLongest;  // seconds; the shortest is also the entrance's last wait
        float homeSpread, homeSpeed, homeReach;
        float walkStart, walkKeep;
    };
    static const TDefaultInfo DefaultInfo;

    // A flight direction in the creature's frame and its motions (-1 none).
    struct TWalkInfo {
        float dir[3];
        int start, loop, end;
        int flag;  // not read
    };
    // A hit part and the flinch it plays.
    struct TDamageInfo {
        int part;
        const SMotionParam* motion;
    };

    CZS04AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZS04AAI() override;

    int Change_DeadMode() override { return SetState(ZS04A_DEAD, STATELV_DEAD); }
    int Change_Dead_bombMode() override { return SetState(ZS04A_DEAD_BOMB, STATELV_DEAD); }
    int Change_EndMode() override { return SetState(ZS04A_END, STATELV_DEAD); }
    // The human receiver, then a flinch at most every 20 frames of age and, unless it attacks,
    // the push of the shot.
    void ColliHitMsg(HitMsgParam* hit) override;
    int GetMyNextAttack() override;
    // The wishes cleared, the states run, then the movement step.
    void RunState() override;
    void CalcMatrix(KfMatrixQXGL& out) override;
    int CalcCollisionMatrix() override;
    int CalcDrawMatrix() override;
    void GetCenterPos(KfVectorQXGL& out) override;
    int ColiCheckFloor() override;
    int ColiCheckWall() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

#define ZS04A_STATE(S) \
    void S##_Init();   \
    void S##_Exec();   \
    void S##_Exit();
    ZS04A_STATE(ZS04A_APPEAR)
    ZS04A_STATE(ZS04A_APPEAR_ST4_BS_04_00_L)
    ZS04A_STATE(ZS04A_APPEAR_ST4_BS_04_00_R)
    ZS04A_STATE(ZS04A_APPEAR_ST4_SC05_00_L)
    ZS04A_STATE(ZS04A_APPEAR_ST4_SC05_00_R)
    ZS04A_STATE(ZS04A_APPEAR_ST4_SC05_01_A)
    ZS04A_STATE(ZS04A_APPEAR_ST4_SC05_01_B)
    ZS04A_STATE(ZS04A_APPEAR_ST4_SC02_00)
    ZS04A_STATE(ZS04A_APPEAR_END)
    ZS04A_STATE(ZS04A_DEAD)
    ZS04A_STATE(ZS04A_DEAD_BOMB)
    ZS04A_STATE(ZS04A_END)
    ZS04A_STATE(ZS04A_WAIT)
    ZS04A_STATE(ZS04A_ATTACK)
    ZS04A_STATE(ZS04A_ATTACK_SEPARATE)
    ZS04A_STATE(ZS04A_WALK)
    ZS04A_STATE(ZS04A_FALL)
#undef ZS04A_STATE

    // The sub-states.
    void WalkWait_Init();
    void WalkWait_Exec();
    void WalkStart_Init();
    void WalkStart_Exec();
    void WalkLoop_Init();
    void WalkLoop_Exec();
    void WalkEnd_Init();
    void WalkEnd_Exec();
    void AttackStart_Init();
    void AttackStart_Exec();
    void AttackApproach_Init();
    void AttackApproach_Exec();
    void AttackAttack_Init();
    void AttackAttack_Exec();
    void AttackAttack_Exit();
    void DeadStart_Init();
    void DeadStart_Exec();
    void DeadLoop_Init();
    void DeadLoop_Exec();
    void DeadEnd_Init();
    void DeadEnd_Exec();

    // The movement modes: steered and pulled (normal), only pulled (fall), carried by the motion.
    void MoveSetNormal() { moveDisabled = 0, moveSteering = 1, movePhysics = 1; }
    void MoveSetFall() { moveDisabled = 0, moveSteering = 0, movePhysics = 1; }
    void MoveSetMotion() { moveDisabled = 1, moveSteering = 0, movePhysics = 0; }
    // The world wish towards `target`, no longer than `limit`; the facing stays.
    void MoveRequestNoTurn(const KfVectorQXGL& target, float limit);
    // One movement step (after the states).
    void Move();
    // The velocity in the creature's frame.
    void GetLocalVel(KfVectorQXGL* out);
    // The heading from model node 3's y axis, as an entrance leaves the body.
    void SyncHipRotY();
    // One of the two attack routes, mirrored or not, in route space (z 0 to 1 from here to the end).
    void AttackRootSelect(SMovePoint& path);
    // The roll of the attack run by how far the body is off the route's middle, on a spring.
    void AttackCalcRotZ();
    float GetBodyHeight();
    // The path's point at progress `d` (its last point past its end) and its length.
    KfVectorQXGL PathPoint(float d) const;
    float PathLength() const;

    void StateSetNext();
    void AppearInit(const SMotionParam& motion, ENEMYSTATEDEF next);
    void AppearExec();
    void AppearExit();

    void DamageMotionBlend(HitMsgParam* hit);
    static const TDamageInfo* GetDamageInfo(int part);
    static const TDamageInfo* GetDamageInfoAttack();

    TDefaultInfo tuning;
    float pathProgress;
    float waitFrames;  // of the waiting and the entrance's end
    float runSpeed;
    int onceFlag;  // the hop of the attack start, the strike's damage
    KfVectorQXGL homePoint;
    KfMatrixQXGL attackFrameMatrix;  // world to the attack route's space
    float attackStartTime;
    ENEMYSTATEDEF appearNext;  // the state after the running entrance
    SMovePoint movePath;
    float rollSpeed;
    // 0 hover, 1 to 3 a flight's start, loop and end, 4 entrance, 5 attack start, 6 approach,
    // 7 strike, 8 to 10 the death's start, fall and end.
    int subStateCode;
    float lastHitMotionTime;
    int hitBlendSlot;  // -1 none
    int strikeActive;
    KfVectorQXGL velocity;  // per frame step
    KfVectorQXGL prevVelocity;
    int fastFlag;
    KfVectorQXGL localWish;
    KfVectorQXGL worldWish;
    int moveDisabled, moveSteering, movePhysics;
    KfVectorQXGL territory;
    StateUtil<CZS04AAI> m_state;
    TWalkInfo walkEntry;
    KfVectorQXGL framePos;  // where this frame began: the wall check's motion line starts there

private:
    // Carries the path's points by `m` and sums their lengths.
    void PlacePath(const KfMatrixQXGL& m);
};
