// The stage-5 boss (type 37): a cloaked figure hovering round the players' camera. It orbits the
// camera at a height above it, always turned towards it, with six glowing bits circling it and
// two auras on its body, and its cloak is a second animated model drawn at its chest. After its
// entrance it chooses each next attack itself from a fight phase its life sets; its arena only
// waits for the defeat.
#pragma once

#include "game/bosses/common/boss_base.h"

class CUfrCoordinate;

constexpr int kSt5BossType = 37;
constexpr int kSt5BossDataBank = 186;
constexpr int kSt5BossCueSheet = 12;
constexpr int St5Cue(int cue) { return (kSt5BossCueSheet << 16) | cue; }
// The boss's models (objects of bank 186): normal and damaged body, whole and torn cloak.
constexpr int kSt5BossModelNormal = 0, kSt5BossModelCloak = 1, kSt5BossModelDamaged = 2, kSt5BossModelTorn = 3;
// Its nodes: the body's centre, the hands the bits gather into.
constexpr int kSt5BossCentreNode = 22, kSt5BossHandL = 50, kSt5BossHandR = 96;
constexpr int kSt5BossBits = 6;
constexpr int kSt5CloakPoints = 35;
constexpr int kSt5MotionPairs = 31;
// The cloak's motions cross-blend over this many frames.
constexpr float kSt5CloakBlend = 24.0f;
constexpr float kSt5BossLife = 240.0f;
// The attack-collision manager's shot length while the boss lives, and after.
constexpr float kSt5ShotLength = 700.0f, kSt5ShotLengthAfter = 300.0f;
// Degrees to 16-bit binary angles.
constexpr float kSt5DegToAngle = 182.04445f;

// One (body, cloak) motion pair of bank 186; -1: no cloak motion.
struct St5BossMotionPair {
    int body, cloak;
};
extern const St5BossMotionPair st5bmottbl[kSt5MotionPairs];

// A value moving linearly from its start to its end over a duration (frame-step units).
struct CalcInterpolate {
    float end = 0.0f, start = 0.0f, value = 0.0f;
    float running = 0.0f;
    float elapsed = 0.0f, duration = 0.0f, ratio = 0.0f;

    // One frame; a value that does not run keeps its last value.
    void Step(float frameStep);
    // From the current value to `to` over `frames`.
    void MoveTo(float to, float frames);
};

// A cosine sway whose amplitude moves linearly over a duration; its angle steps once a call.
struct CalcSimpleCurve {
    float ampEnd = 0.0f, ampStart = 0.0f, amp = 0.0f;
    int angle = 0;
    float speed = 0.0f;  // degrees a call
    int running = 0;
    float elapsed = 0.0f, duration = 0.0f;
    float output = 0.0f;

    void Step(float frameStep);
    // From the current amplitude to `to` over `frames`, the angle stepping `degrees` a call.
    void SwayTo(float to, float frames, float degrees);
};

// The damage table [both players in play][game rank], the flinch motions, the cloak triangles
// over the cloak points.
constexpr int kSt5FlinchMotions = 6, kSt5CloakTriangles = 36;
extern const float vitaltbl[2][16];
extern const int dmgmotblend[kSt5FlinchMotions];
extern const int kSt5CloakTriangle[kSt5CloakTriangles][3];

// A cloak triangle over three cloak points (read at every scan): a shot it stops sounds the
// cloth and counts as a hit, whatever the record's kind, and hurts nothing.
class CCharaCollisionSt5Boss : public CCharaCollision {
public:
    CCharaCollisionSt5Boss(const KfVectorQXGL* a, const KfVectorQXGL* b, const KfVectorQXGL* c) : CCharaCollision(a, b, c) {}
    void ColliHitMsg(HitMsgParam* hit) override;
};

// The cloak: a motion controller of its own beside the boss's, posed by the boss's phases and
// drawn at its chest. Its node 1 never leaves the draw matrix's origin.
class CST5BOSSCLOAK : public CMotionUnion {
public:
    CST5BOSSCLOAK();
    ~CST5BOSSCLOAK() override;

    void Pre() override { CMotionUnion::Pre(); }
    void Main() override { CMotionUnion::Main(); }
    // Installs EraseTraslate on node 1 of the model shown (the controller clears it after).
    void SetUserCallBack() override;

    // The whole (0) or the torn (1) cloak; nothing when it is shown already. A model that is
    // missing is not bound (its node queries give the origin).
    void ChangeModel(int model);
    QbObject3D* Model(int model) const { return model == 0 ? m_mainModel : m_partModel[1]; }

    static void EraseTraslate(int node, KfMatrixQXGL* matrix, uint32_t user);

    int m_nCloakModel;
    static CST5BOSSCLOAK* ms_pCST5BOSSCLOAK;
};

class CST5BOSSAI : public CBossBase {
public:
    CST5BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Release (in the family's file, which anchors the class and its registrar).
    ~CST5BOSSAI() override;
    // Restores the shot length, frees the sound handles, kills the effects it tracks, deletes the
    // cloak and runs its state's Exit.
    void Release();
    CST5BOSSAI(const CST5BOSSAI&) = delete;
    CST5BOSSAI& operator=(const CST5BOSSAI&) = delete;

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Post() override {}
    void Kill() override;
    void GetCenterPos(KfVectorQXGL& out) override { GetNodePos(out, kSt5BossCentreNode); }
    // The body capsule stands on the base position (Main sets it).
    void SetCapsule() override;
    // By part, inside and outside the cancel window; the cancel and the defeat.
    void ColliHitMsg(HitMsgParam* hit) override;
    // The defeat is the hit receiver's: the boss stays, rising, until its arena ends.
    int Change_DeadMode() override { return 1; }

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ST5BOSS_WAIT_Init();
    void ST5BOSS_WAIT_Exec();
    void ST5BOSS_WAIT_Exit() {}
    void ST5BOSS_PRESTART_Init() {}
    void ST5BOSS_PRESTART_Exec();
    void ST5BOSS_PRESTART_Exit() {}
    void ST5BOSS_ATK01A_Init();
    void ST5BOSS_ATK01A_Exec();
    void ST5BOSS_ATK01A_Exit();
    void ST5BOSS_ATK01A_CANCEL_Init();
    void ST5BOSS_ATK01A_CANCEL_Exec() { CancelEnd(); }
    void ST5BOSS_ATK01A_CANCEL_Exit() { m_bNoFlinch = 0; }
    void ST5BOSS_ATK01B_Init();
    void ST5BOSS_ATK01B_Exec();
    void ST5BOSS_ATK01B_Exit();
    void ST5BOSS_ATK01B_CANCEL_Init();
    void ST5BOSS_ATK01B_CANCEL_Exec() { CancelEnd(); }
    void ST5BOSS_ATK01B_CANCEL_Exit() { m_bNoFlinch = 0; }
    void ST5BOSS_ATK02_Init();
    void ST5BOSS_ATK02_Exec();
    void ST5BOSS_ATK02_Exit();
    void ST5BOSS_ATK02_CANCEL_Init();
    void ST5BOSS_ATK02_CANCEL_Exec() { CancelEnd(); }
    void ST5BOSS_ATK02_CANCEL_Exit() { m_bNoFlinch = 0; }
    void ST5BOSS_OTHERMODEWAIT_Init() {}
    void ST5BOSS_OTHERMODEWAIT_Exec();
    void ST5BOSS_OTHERMODEWAIT_Exit() {}

    // Chooses the next attack from the phase and the current state, and requests it.
    void SetNextState();
    // The phase a life gives: 0 above 70 % of the maximum, 1 above 40 %, else 2.
    int PhaseOf(float life) const;
    void OnCancelMode(float amount);
    void OffCancelMode();
    void InitNormal();
    void ChoiceNormal();
    void ChoiceDamaged();
    void PlayMant() { PlayLoop(m_nMantSe, m_bMantSeNone, m_bMantSePlaying, kCueMant); }
    void StopMant() { StopLoop(m_nMantSe, m_bMantSeNone, m_bMantSePlaying); }
    void PlayWhirl() { PlayLoop(m_nWhirlSe, m_bWhirlSeNone, m_bWhirlSePlaying, kCueWhirl); }
    void StopWhirl() { StopLoop(m_nWhirlSe, m_bWhirlSeNone, m_bWhirlSePlaying); }
    void PlayCharge() { PlayLoop(m_nChargeSe, m_bChargeSeNone, m_bChargeSePlaying, kCueCharge); }
    void StopCharge() { StopLoop(m_nChargeSe, m_bChargeSeNone, m_bChargeSePlaying); }
    // Starts row `row` of st5bmottbl: the body cross-blends, the cloak follows.
    void ChangeMotionPair(int row);
    int ChkMotionEnd() const;

    // Attack 3 (the missile volleys) and attack 4 (the whirl).
    void ST5BOSS_ATK03_Init();
    void ST5BOSS_ATK03_Exec();
    void ST5BOSS_ATK03_Exit();
    void ST5BOSS_ATK03_CANCEL_Init();
    void ST5BOSS_ATK03_CANCEL_Exec();
    void ST5BOSS_ATK03_CANCEL_Exit();
    void ST5BOSS_ATK04_Init();
    void ST5BOSS_ATK04_Exec();
    void ST5BOSS_ATK04_Exit();
    void ST5BOSS_ATK04_CANCEL_Init();
    void ST5BOSS_ATK04_CANCEL_Exec();
    void ST5BOSS_ATK04_CANCEL_Exit();
    static void SetAttack34States(CEnemyStateTable& t);
    // A wave missile from node `node` along the curve of `type`, its ratio falling `step` a frame.
    void ShootMissile(int node, int type, float step);
    // The orbit from standstill towards `k` times the phase's speed.
    void OrbitRestart(float k);
    // The camera's lock speeds, all four.
    static void LockSpeed(float speed);
    // Row `row` of st5bmottbl with the body's motion starting at once (no cross-blend).
    void ChangeMotionPairUnblended(int row);
    // An attack cancel's way back to the orbit, and its end once the stagger's motion has ended.
    void CancelReturn();
    void CancelEnd();

    // Movement.
    void CircleMove();
    void ReqCircleStop(float frames);
    void CalcAndSetPos();
    void InitInterp(float frames, const int* angleStep, unsigned jump);
    void CalcInterp();
    void CalcJump();
    void CalcAndSetRotatiton();
    // Where the cloak is drawn: the chest's point on the base position, without rotation. One
    // static matrix, overwritten by each call.
    const KfMatrixQXGL* GetDrawMatrixSt5Boss();
    void InitAtk02Ypos(float frames);
    float CalcAtk02Ypos() const;

    // The bits and auras.
    void MakeBitPos();
    void ReqDischarge();
    void NewBitOrbit(int i);
    // The first aura, the second and the six bits, each made again when it is missing.
    void KeepPermanentEffects();
    void StepBitTimers();
    // The 35 cloak points of this frame's pose.
    void CalcCloakPoints();

    // The attacks' steps: the height and radius moves, an orbit restarted at k times the phase's
    // speed, a body and cloak motion pair (the body at `speed`), the attack-start pair by the
    // orbit's direction, the dash, the strike on both players, the bits gathering from their
    // times, a cancel state's start (the knife killed) and its end.
    void HeightTo(float to, float frames);
    void RadiusTo(float to, float frames);
    void Motions(int body, int cloak, float speed = 1.0f);
    void AttackStartMotions();
    // Back towards the orbit: the height to 60 (its sway to `heightSway`) over `heightFrames`,
    // the radius to 180 (its sway to 20) over 60.
    void BackToOrbit(float heightFrames, float heightSway);
    // An attack's start: its cue, back towards the orbit, the orbit going again at the phase's
    // speed, the start motions, the attack's time, step, strike and bits cleared.
    void AttackStart(float heightFrames, float heightSway);
    void Dash();
    // An afterimage of the leap: the dash raised by 20.
    void Afterimage();
    void Strike(int kind);
    void ChargeBits(float left, float right);
    void CancelInit(CUfrCoordinate*& knife);
    // Kills the effect a pointer names (when it names one) and clears the pointer.
    static void KillEffect(CUfrCoordinate*& effect);
    // The camera's lock speed now: its start, target and present value at once (the knife
    // attacks leave the lock's own speed).
    static void LockNowSpeed(float speed);

    // Hits: the cancel window's state factor, a flinch in a free blend slot, the cancel gauge, the
    // closing check and the stagger (cancel or defeat).
    float StateFactor() const;
    void Flinch(int motion);
    void GaugeStep(float damage);
    void ClosingCheck();
    void Stagger();

    float m_fMaxLife;
    int m_nPhase;
    int m_bFirstAttack;
    CalcInterpolate m_HeightInterp;
    CalcSimpleCurve m_HeightSway;
    CalcInterpolate m_RadiusInterp;
    CalcSimpleCurve m_RadiusSway;
    int m_nChargeSe, m_bChargeSeNone, m_bChargeSePlaying;
    int m_nMantSe, m_bMantSeNone, m_bMantSePlaying;
    int m_nWhirlSe, m_bWhirlSeNone, m_bWhirlSePlaying;
    float m_fDamageVoiceWait;
    int m_bDamagedModel;
    int m_nSubState;
    float m_fStateTime;
    float m_fTime, m_fPrevTime, m_fTimeStep;
    int m_bCircleDir;
    int m_bMotionChanged;
    int m_bCircling, m_bCircleStop;
    float m_fCircleSpeed, m_fCircleSpeedTarget, m_fCircleAccelFrames, m_fCircleDecel;
    int m_nCircleAngle;
    float m_fCircleSpeedByPhase[3];
    int m_bCancelMode;
    int m_bDefeated, m_bCancelLock, m_bNoFlinch, m_bWeakPointOpen, m_nHitCount;
    int m_nPosMode;
    KfVectorQXGL m_vInterpStart, m_vInterpEnd;
    float m_fInterpRatio, m_fInterpStep, m_fJumpRatio, m_fJumpStep;
    int m_nRotX, m_nRotY, m_nRotZ;
    int m_bAttackOnce;
    int m_bAtk01AHigh;
    int m_nAfterImage;
    float m_fJumpHeight;
    int m_bEvade;
    float m_fEvadeTime;
    int m_nTornadoFade;
    float m_fTornadoFadeTime;
    float m_fStepStart;
    int m_bShotDone[3];
    KfVectorQXGL m_vCloakPoint[kSt5CloakPoints];
    CCharaCollisionSt5Boss* m_CloakBody[kSt5CloakTriangles];
    KfMatrixQXGL m_BitMatrix[kSt5BossBits];
    KfMatrixQXGL m_BitPlane[kSt5BossBits];
    int m_nBitAngle[kSt5BossBits];
    KfVectorQXGL m_vBitRadius[kSt5BossBits];
    int m_bBitDir[kSt5BossBits];
    float m_fBitSpeed[kSt5BossBits];
    float m_fBitPlaneSpin[kSt5BossBits];
    CST5BOSSCLOAK* m_pCloak;

    // Camera easing speeds the attacks set; Pre hands two of them to the camera each frame.
    static float sfEnmLockCamSpeed, sfEnmLockNowCamSpeed_Org, sfEnmLockNowCamSpeed_Tgt, sfEnmLockNowCamSpeed_Now;
    // The one stage-5 boss; null when there is none.
    static CST5BOSSAI* m_pCurrent;

    static constexpr int kCueCharge = St5Cue(0x0), kCueDischarge = St5Cue(0x1), kCueMant = St5Cue(0x4),
                         kCueEntrance = St5Cue(0x5), kCueWhirl = St5Cue(0x6);

private:
    void PlayLoop(int handle, int none, int& playing, int cue);
    static void StopLoop(int handle, int none, int& playing);
    // Makes `model` the model drawn and posed (when it exists), then the first matrix shot is the
    // model's rest pose.
    void BindModel(QbObject3D* model);
    void OpenCancelMarker();
    void CloakMotion(int motion);
};

// The bits' program-wide timers and flags (one stage-5 boss at a time).
extern float sfCST5BOSSUFR_BIT_TimeL, sfCST5BOSSUFR_BIT_TimeR;
extern int sbCST5BOSSUFR_BIT_ChargeL, sbCST5BOSSUFR_BIT_ChargeR;
extern int sbCST5BOSSUFR_BIT_DischargeL, sbCST5BOSSUFR_BIT_DischargeR;
extern int sbCST5BOSSUFR_BIT_ATKChargeL, sbCST5BOSSUFR_BIT_ATKChargeR;
extern float sfCST5BOSSUFR_AURA01_Time;
extern int sbCST5BOSSUFR_AURA01_Flg;
