// The side-stepping zombie (type 13): a quick zombie that keeps its distance from the camera,
// dodges the players' shots with side steps in which it vanishes for a moment, leaps at the
// camera to grab, claws with two patterns, and in the car scenes boards the players' car or
// attacks from an enemy car. Every state that is done calls one next-mode decision; the long
// states run as chains of sub-states.
#pragma once

#include "game/effects/effect_task.h"
#include "game/enemies/zn/state_util.h"
#include "game/enemy/zako_zn.h"

class CZN09AAI : public CZakoHumanZN, public IVehicleMatrixShot {
public:
    // The tuning table, 25 words (times in seconds).
    struct SDefaultInfo {
        int turnSpeed;            // 0: TurnToPlayer in every turning state
        int inScreenTurnSpeed;    // 1: TurnToInvertCamera while stepping into the screen
        float throwDistance;      // 2
        float catchDistance;      // 3: the grab of the attack decision
        float grabAhead;          // 4: the grab point ahead of the camera
        float grabHeight;         // 5: and relative to its height
        float distanceTolerance;  // 6: IsInDistance
        float centreBand;         // 7: width of the screen's centre band
        float edgeBand;           // 8: width of each edge band
        float unused;             // 9
        float runThreshold;       // 10: run rather than walk; the side runs' advance
        float sideRunRate;        // 11
        float backRate;           // 12
        float waitTime[2];        // 13, 14
        float walkTime[2];        // 15, 16
        float approachDistance;   // 17: the first approach; the step into the screen's target
        float shotProximity;      // 18: screen widths
        float moveBlend;          // 19: blend frames after a move motion
        float carWaitTime[2];     // 20, 21
        float seat[3];            // 22-24: in the car's frame
    };
    static const SDefaultInfo DefaultInfo;

    enum EMoveMotion { kMoveWait, kMoveWalk, kMoveRun, kMoveBack, kMoveStepLeft, kMoveStepRight, kMoveMotions };
    // The model is hidden from StartFrame to EndFrame of a side step.
    static const float StartFrame, EndFrame;
    // Sideways half-width of the target of the step into the screen.
    static const float MoveSideDistance;
    // The players the shot watch reads.
    static const int playerTbl[2];

    // The grab: leap, hold (three plays) and strike, the strike's hand-over frame, its damage
    // kind, the approach distance of a planned grab and the share of the leap spent travelling.
    struct STsukamiInfo {
        SMotionParam leap, hold, strike;
        float strikeFrame;
        int damageKind;
        float catchDistance;
        float leapFraction;
    };

    CZN09AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Off a mount it still rides, out of its state, then the effect goes with the members.
    ~CZN09AAI() override;

    void RunState() override;
    void Main() override;
    void MainOut() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void ColliHitMsg(HitMsgParam* hit) override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_AttackMode() override;
    int Change_CatchMode() override;
    // The decision every state calls when it is done (its requests' results are not kept).
    void SetNextMode() override;
    void SetNextAttackPattern() override;
    int GetMyNextAttack() override { return 5; }

    // The draw matrix, and the node matrices of the current pose (null without a pose).
    KfMatrixQXGL* VehicleGetMatrix() override { return &drawMatrix; }
    KfMatrixQXGL* VehicleGetMatrixShot() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // ---- decisions (zn09a.cpp); each 1 when it started something ----
    int SetNextMode_Attack();
    int SetNextMode_AimToStep();
    int SetNextMode_MoveBaseDistance();
    int IsInDistance(float v);
    int IsEdgeScreen();
    // 0 the centre band, 1 off the screen, 2 the left band, 3 the right band.
    int GetScreenSide();
    int GetScreenSide(float x, float y);
    int Change_RightMode();
    int Change_LeftMode();
    int Change_RunRightMode();
    int Change_RunLeftMode();
    // The zombie's position on screen 5 as fractions of the screen rectangle from its origin;
    // 0 when there is no camera or screen, the projection fails or the rectangle has no size.
    int ProjectOnScreen(float* x, float* y);

    // ---- movement and the step effect (zn09a_move.cpp) ----
    static const SMotionParam* MoveMotionTbl();
    void ChangeMoveMotion(EMoveMotion m);
    void EffectInit();
    void EffectMain();
    void EffectDraw() { m_effect.Draw(); }
    void EffectPost() { m_effect.Post(); }
    void MotionWithMove_Init() {}
    void MotionWithMove_Exec();
    void MotionWithMove_Exit() {}
    void ZN09A_RUN_Init();
    void ZN09A_RUN_Exec() { SequencedExec(); }
    void ZN09A_RUN_Exit() {}
    void ZN09A_RUN_RIGHT_Init();
    void ZN09A_RUN_RIGHT_Exec() { SequencedExec(); }
    void ZN09A_RUN_RIGHT_Exit() { m_current.speed = 0.0f; }
    void ZN09A_RUN_LEFT_Init();
    void ZN09A_RUN_LEFT_Exec() { SequencedExec(); }
    void ZN09A_RUN_LEFT_Exit() { m_current.speed = 0.0f; }
    void ZN09A_STEP_BACK_Init();
    void ZN09A_STEP_BACK_Exec();
    void ZN09A_STEP_BACK_Exit() {}
    void ZN09A_STEP_RIGHT_Init();
    void ZN09A_STEP_RIGHT_Exec() { SequencedExec(); }
    void ZN09A_STEP_RIGHT_Exit() {}
    void ZN09A_STEP_LEFT_Init();
    void ZN09A_STEP_LEFT_Exec() { SequencedExec(); }
    void ZN09A_STEP_LEFT_Exit() {}
    void ZN09A_STEP_INSCREEN_Init();
    void ZN09A_STEP_INSCREEN_Exec();
    void ZN09A_STEP_INSCREEN_Exit() {}
    void ZN09A_WAIT_Init();
    void ZN09A_WAIT_Exec();
    void ZN09A_WAIT_Exit() {}
    void ZN09A_WAIT_BUSY_Init() { ChangeMoveMotion(kMoveWait); }
    void ZN09A_WAIT_BUSY_Exec();
    void ZN09A_WAIT_BUSY_Exit() {}
    void ZN09A_WALK_Init();
    void ZN09A_WALK_Exec();
    void ZN09A_WALK_Exit() {}

    // ---- the claw and the grab (zn09a_attack.cpp) ----
    static const STsukamiInfo* GetTsukamiInfo();
    void ZN09A_ATTACK_Init();
    void ZN09A_ATTACK_Exec();
    void ZN09A_ATTACK_Exit();
    void ZN09A_TSUKAMI_Init();
    void ZN09A_TSUKAMI_Exec();
    void ZN09A_TSUKAMI_Exit();
    void AttackStart_Init();
    void AttackStart_Exec();
    void AttackStart_Exit() {}
    void AttackEnd_Init();
    void AttackEnd_Exec();
    void AttackEnd_Exit() {}
    void TsukamiStart_Init();
    void TsukamiStart_Exec();
    void TsukamiStart_Exit() {}
    void TsukamiLoop_Init();
    void TsukamiLoop_Exec();
    void TsukamiLoop_Exit() { jumping = 0; }
    void TsukamiAttack_Init();
    void TsukamiAttack_Exec();
    void TsukamiAttack_Exit() { ReleaseCatch(); }
    void TsukamiEnd_Init();
    void TsukamiEnd_Exec();
    void TsukamiEnd_Exit();

    // ---- the car scenes (zn09a_car.cpp) ----
    int CarCanRide();
    void CarRideOn();
    void CarRideOnReal();
    void Car_SetNextAttackPattern();
    void ZN09A_ENEMY_CAR_APPEAR_Init();
    void ZN09A_ENEMY_CAR_APPEAR_Exec() {}
    void ZN09A_ENEMY_CAR_APPEAR_Exit() {}
    void ZN09A_ENEMY_CAR_ATTACK_Init();
    void ZN09A_ENEMY_CAR_ATTACK_Exec();
    void ZN09A_ENEMY_CAR_ATTACK_Exit();
    void ZN09A_CAR_RIDE_Init();
    void ZN09A_CAR_RIDE_Exec();
    void ZN09A_CAR_RIDE_Exit() {}
    void ZN09A_CAR_WAIT_Init();
    void ZN09A_CAR_WAIT_Exec();
    void ZN09A_CAR_WAIT_Exit() { camWeight = 1.0f; }
    void ZN09A_CAR_ALIGHT_Init();
    void ZN09A_CAR_ALIGHT_Exec();
    void ZN09A_CAR_ALIGHT_Exit();
    void CarRideStart_Init();
    void CarRideStart_Exec();
    void CarRideStart_Exit() {}
    void CarRideLoop_Init();
    void CarRideLoop_Exec();
    void CarRideLoop_Exit() {}
    void CarRideEnd_Init();
    void CarRideEnd_Exec();
    void CarRideEnd_Exit() {}

    const SDefaultInfo* m_pDefaultInfo;
    int m_carRider;
    int m_enemyCarMode;
    CEffect m_effect;
    int m_stepEffectMotion;
    float m_stepEffectTimer;
    int m_stepEffectActive;
    StateUtil<CZN09AAI> m_state;
    KfVectorQXGL m_startPos;
    KfVectorQXGL m_targetPos;
    float m_moveDistance;
    float m_waitTime;
    float m_approachDistance;
    SZakoAttackInfo m_attackInfo;
    int m_moveCount;
    int m_aimed;
    float m_aimOffset;

private:
    // The Exec of the sequenced movement states: turn, step the chain, decide when it is done.
    void SequencedExec();
    // A sequenced movement state's Init: the move motion, the advance, the chain.
    void SequencedInit(EMoveMotion m, float moveDistance);
    // The shot watch of the Post phase.
    void ShotWatch();
    // The camera position (the players' middle) and target; without a camera (0, 0, 0).
    static KfVectorQXGL CameraPosition();
    static KfVectorQXGL CameraTarget();
    // The point `ahead` in front of the camera along its view.
    static KfVectorQXGL CameraAhead(float ahead);
    // A time drawn from bounds (a, b) in seconds, in frames.
    static float DrawTime(const float (&bounds)[2]);

    // While the special-attack period parks the zombie its pending request is held here, out
    // of reach of the commit that follows the state step, and put back after the frame's Main.
    ENEMYSTATEDEF m_parkedState;
    STATELVDEF m_parkedLevel;
};
