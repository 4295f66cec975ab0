// The common body of every zako and boss: a task of the task tree that carries its collision
// body and its motion controller, built from a spawn record and the type tables, with the
// two-level behaviour machine (a mode that outside code sets, a state whose Init, Exec and Exit
// the concrete classes implement), placement, node queries, turning, drawing and hit reception.
//
// States are dispatched through three tables of 609 operations per class (CEnemyStateTable):
// a class that implements states builds its tables once from its base's and replaces the
// entries of its families; a number outside 0 .. 608 calls nothing.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"
#include "framework/zv_collision.h"
#include "game/combat/chara_collision.h"
#include "game/enemy/enemy_def.h"
#include "game/enemy/enemy_mgr_place.h"
#include "game/enemy/enemy_mgr_tally.h"
#include "game/enemy/enemy_param.h"
#include "game/enemy/motion_union.h"

struct HitMsgParam;
class QbEnv;

// Enemy-to-enemy messages of the type classes.
typedef int TENEMYMESSAGE;

constexpr float kEnemyCapsuleRadius = 4.5f;
constexpr int kEnemyKindBoss = 1;
constexpr float kEnemyCapsuleHalf = 0.1f;
// An enemy in mode END is removed once it has spent this long in its state.
constexpr float kEnemyEndFrames = 50.0f;
// A rider whose ride has ended goes once it is this far below the camera.
constexpr float kEnemyMountFallDepth = 44.0f;
// Outside stage 3 an enemy that checks its shutter stands behind it beyond this z.
constexpr float kEnemyShutterZ = -710.0f;
// Article ids that answer the enemies' questions: the stage-3 shutter (query 1, the side of a
// point) and the car whose heading single-player enemies walk in by (query 4).
constexpr int kEnemyShutterArticleId = 209;
constexpr int kEnemyShutterSideQuery = 1;
constexpr int kEnemyHeadingArticleId = 276;
constexpr int kEnemyHeadingQuery = 4;
// Body nodes of the human skeletons.
constexpr int kEnemyNodeRoot = 1;
constexpr int kEnemyNodeCenter = 29;
constexpr int kEnemyNodeTop = 31;

class CEnemyBase;
typedef void (CEnemyBase::*EnemyStateOp)();

// The Init, Exec and Exit operations of every state as one class answers them.
struct CEnemyStateTable {
    EnemyStateOp init[kEnemyStateCount];
    EnemyStateOp exec[kEnemyStateCount];
    EnemyStateOp exit[kEnemyStateCount];

    // Puts a class's own triple at `state` (the class must derive from CEnemyBase).
    template <class C>
    void Set(int state, void (C::*i)(), void (C::*e)(), void (C::*x)()) {
        init[state] = static_cast<EnemyStateOp>(i);
        exec[state] = static_cast<EnemyStateOp>(e);
        exit[state] = static_cast<EnemyStateOp>(x);
    }
};
// table.Set of the three operations named after a state of class C.
#define ENEMY_STATE_OPS(table, C, S) (table).Set<C>(S, &C::S##_Init, &C::S##_Exec, &C::S##_Exit)

class CEnemyBase : public MlTask, public CEnemyPlaceLink, public CCharaCollision, public CMotionUnion {
public:
    CEnemyBase(MlTask* parent, SEnemyCreateParam* param);
    ~CEnemyBase() override;

    // Task phases (Pre and Main also stand for the controller's: its own are called by name).
    void Pre() override;
    void Main() override;
    void MainOut() override;
    void Draw() override;
    void Kill() override;

    virtual void RunState();
    virtual void RotateVector(KfVectorQXGL* v);
    virtual int CreateDispObj();
    virtual void Draw_Extend() {}
    virtual float PlusHP(float amount) { return amount; }
    virtual void Main_Extend() {}
    virtual void MainOut_Extend() {}
    virtual int IsDeleteOK() { return 1; }
    virtual float GetAttackDist() { return attackDist; }
    virtual float GetGachaLimitTime() { return gachaLimitTime; }
    // No class answers this otherwise: the manager's walk check and nearest distance read the
    // place rows themselves.
    virtual void GetPos(KfVectorQXGL& out);
    virtual void GetCenterPos(KfVectorQXGL& out);
    virtual void GetCenterPosForLynch(KfVectorQXGL& out);
    virtual void SetPos(KfVectorQXGL& pos, unsigned keepHeight);
    virtual void SetPosQuick(KfVectorQXGL& pos);
    virtual void RotateNodeVector(KfVectorQXGL& v);
    int ChangeMotion(int motionNo, unsigned blend, float startRatio, float speed, int bank, unsigned noRemap) override;
    virtual float GetDistance();
    virtual float GetDistanceToTarget(KfVectorQXGL* target);
    virtual int GetNearestPlayer();
    virtual int ConvertPlusRot(int speed);
    virtual int IsInScreen(float radius);
    void GetNodePos(KfVectorQXGL& out, int node) override;
    void GetPrevNodePos(KfVectorQXGL& out, int node) override;
    void GetNodePosByFrameNo(KfVectorQXGL& out, int node, float frame) override;
    virtual void GetEndNodePos(KfVectorQXGL& out, int node);
    void GetNodeMatrix(KfMatrixQXGL& out, int node) override;
    void GetPrevNodeMatrix(KfMatrixQXGL& out, int node) override;
    int Approach() override;
    void FirstApproach(KfVectorQXGL* move) override;
    virtual int SetState(ENEMYSTATEDEF state, STATELVDEF level);
    // Every hit costs 1.0 in the base.
    virtual void SetDamage(HitMsgParam* hit, float) { SetSpecialDamage(hit, 1.0f, 0); }
    virtual void SetSpecialDamage(HitMsgParam* hit, float damage, int points);
    // Takes `damage` off the hit points (not below 0) as the last damage, with the trace's hit
    // line and, when they are gone now, its kill line; the hit points before.
    float TakeDamage(const HitMsgParam* hit, float damage);
    virtual int GetNodeName(int) { return -1; }
    virtual int GetBloodLevel(int) { return 1; }
    // A damaging shot: the blood splash (none for a blast or a level outside 0..14) and the hit
    // sound.
    void ColliHitMsg(HitMsgParam* hit) override;
    virtual void ReleaseCatchMsg() {}
    virtual void PushDownCancelMsg(unsigned) {}
    virtual int CalcCollisionMatrix();
    virtual int CalcDrawMatrix();
    virtual void CalcMatrix(KfMatrixQXGL& out);
    virtual void SetCapsule();
    // The capsule from the head to the hips (about the position for a model without nodes),
    // mirrored about the hips' x and z raised by `lift`, at the base height plus lift.y.
    void SetCapsuleLifted(const KfVectorQXGL& lift);
    virtual int OnEnemyMessage(TENEMYMESSAGE, int, int) { return 1; }

    // The mode handlers, each 0 to refuse the mode.
    virtual int Change_WaitMode() { return 0; }
    virtual int Change_WalkMode() { return 0; }
    virtual int Change_RunMode() { return 0; }
    virtual int Change_BackMode() { return 0; }
    virtual int Change_Attack_waitMode() { return 0; }
    virtual int Change_AttackMode() { return 0; }
    virtual int Change_DamageMode() { return 0; }
    virtual int Change_PushdownMode() { return 0; }
    virtual int Change_Pushdown_walkMode() { return 0; }
    virtual int Change_ThrowMode() { return 0; }
    virtual int Change_LynchMode() { return 0; }
    virtual int Change_CatchMode() { return 0; }
    virtual int Change_Catch_failureMode() { return 0; }
    virtual int Change_DominoMode() { return 0; }
    virtual int Change_DeadMode() { return 0; }
    virtual int Change_Dead_bombMode() { return 0; }
    virtual int Change_Dead_wallMode() { return 0; }
    virtual int Change_EndMode() { return 0; }

    // The class's state operations; the base's answers every state with the defaults.
    virtual const CEnemyStateTable& GetStateTable() const;
    static const CEnemyStateTable& StateTable();

    // Removes the enemy at once: forgotten as grabber and thrower, then killed.
    void Vanish();
    int SetMode(ENEMYMODEDEF mode);
    void Switch_Init();
    void Switch_Exec();
    void Switch_Exit();
    // The defaults of every state: nothing on entry and exit, mode WAIT each frame.
    void Default_Init() {}
    void Default_Exec() { SetMode(ENEMYMODE_WAIT); }
    void Default_Exit() {}

    // Placement (not virtual).
    void GetBasePos(KfVectorQXGL& out);
    void SetBasePos(KfVectorQXGL& pos);
    void GetBasePosQuick(KfVectorQXGL& out) { out = basePos; }
    void SetBasePosQuick(KfVectorQXGL& pos) { basePos = pos; }
    int TurnToPlayer(int speed, int unused);
    int TurnToInvertCamera(int speed, int offset);
    int TurnToTarget(const KfVectorQXGL* target, int speed, int offset);
    int TurnToPlayerForward(int, int, float lead);
    int IsFrontCamera(int halfAngle, unsigned unused);

    // Drawing, pattern animation and riding (not virtual).
    int DrawCheck();
    void DrawBefore();
    void DrawAfter();
    void PatAnimInitialize();
    void PatAnimProcess();
    void MountInit();
    int MountRideRequest(int vehicle, int attachPoint, int options);
    void MountExec();
    void MountAlight();

    // Damage decisions (not virtual).
    void SetHeal(float amount);
    int LetsAngry();
    int LetsCatch();
    int LetsThrow();
    int CanThrowChara();
    int IsSaigomade();
    float GetPushDownWeight();
    // The place to stand in the push-down formation and the index to take: 0 the first pusher,
    // 1 or 2 beside it, -1 refused (also without a camera, `out` then untouched).
    int GetPushDownPos(KfVectorQXGL& out);
    void ReleaseCatch();
    // A class without states for its dying still ends when its hit points are gone: mode END
    // from now, its body fading, so that the base removes it once its class agrees. Nothing
    // when it is in END already.
    void EndWithoutDeathState();
    void ReverseMyMode();
    int GetInfoToPlayer(KfRotationWIN& dir, float& dist);

    // The controller's free-height flag: the root moves the enemy in y too, and no root
    // height is kept.
    bool FreeHeight() const { return m_root3D != 0; }
    // The render environment the enemy draws into: 5, or 4 once its scene is fading out.
    int DrawEnvNo() const { return crossFadeEnv ? 5 : 4; }

    // Kept in the enemy's row of the place table (as basePos, reqPos, the request flags, the
    // root height and the hit points are).
    ZvCollisionCapsule& capsule;
    KfMatrixQXGL colliMatrix;
    KfMatrixQXGL drawMatrix;
    int damageReaction;
    float drawAlpha;
    float drawColor[3];
    float deadTime;
    int fadeOut;
    int modelBank;
    float waitTime;
    float appearTime;
    float turnStartTime;
    int turnLock;
    float attackTimer;
    int vanishRequest;
    int stateChanged;
    int floorHit;
    int wallHit;
    KfVectorQXGL wallNormal;
    float lastDamage;
    int targetPlayer;
    // Riding.
    int riding;
    int vehicleNo;
    int mountNo;
    KfMatrixQXGL mountMatrix;
    KfVectorQXGL mountPos;
    KfRotationWIN mountRot;
    float mountEndTime;
    float mountRideTime;  // frames ridden since the ride began
    int mountReached;
    int alightOnReach;
    int followVehicleRot;
    KfVectorQXGL approachMove;
    int behindShutter;
    int shutterCheck;
    int shutterSide;
    int saigomade;
    // Pattern animation: the first part model cycles through a list.
    QbObject3D* patSavedModel;
    int patEnable;
    QbObject3D** patModels;
    int patIndex;
    int patCount;
    float patPhase;
    float patSpeed;
    KfVectorQXGL& reqPos;
    int& posRequest;
    int& posRequestAbove;
    int directCatch;
    int spawnId;
    int typeId;
    int enemyKind;  // 0 base, kEnemyKindBoss, 2 zombie, 3 human, 4 ZT, 5 ZH, 6 spider, 7 small animal
    float& hp;
    float hpMax;
    int smallBody;
    const SEnemyDamageRow* damageTable;
    float catchRate;
    float angryRate;
    float throwRate;
    int gachaGaugeType;
    float gachaRate;
    float gachaLimitTime;
    KfVectorQXGL& basePos;
    KfVectorQXGL prevPos;
    float moveLength;
    float& rootHeight;
    ENEMYSTATEDEF state;
    ENEMYSTATEDEF nextState;
    ENEMYSTATEDEF prevState;
    STATELVDEF stateLevel;
    float lifeTime;
    float stateTime;
    KfRotationWIN rot;
    int damageEnable;
    int noKillByPart;
    int noKill;
    // The group flags: the manager keeps their counts as they are written.
    CEnemyTallied<kTallyAttacking> attacking;
    CEnemyTallied<kTallyCatching> catching;
    CEnemyTallied<kTallyJumping> jumping;
    CEnemyTallied<kTallyPushDown> pushDown;
    int pushDownSlot;
    CEnemyTallied<kTallyPushDownAttack> pushDownAttack;
    float pushDownWeight;
    int dominoFlag;
    int dominoEnable;
    int throwEnable;
    int lynchSlot;
    float dominoCoolTime;
    int catchDone;
    int pushDownStarted;
    int pushedDownOnce;  // has pushed the player down before: never the first pusher again
    float camWeight;
    int hajikiType;
    int approachOnFirst;
    int hidden;
    int hajikiEnable;
    int hajikiClass;  // the push-apart pass: 0 none, 1 ground, 2 free (set by the zombie classes)
    int poolSlot;
    float attackDist;
    int voiceWait;
    int voiceDamageS;
    int voiceDamageM;
    int voiceDamageL;
    int bloodLevel;
    int playerNo;
    int deadEffect;
    int crossFadeEnv;
    CEnemyTallied<kTallyLynch, ENEMYMODEDEF> mode;
    ENEMYMODEDEF prevMode;
    // The event script's count of present enemies (its enemy waits): a living enemy with
    // notPresent set is left out; one with presentUntilEnd set counts, living or not, until
    // it reaches mode END.
    int notPresent;
    int presentUntilEnd;

private:
    void ShutterCheck();
};
