// The stage-2 boss (type 34): a large creature that fights the players on the elevator of the
// stage-2 arena. Its eight states follow the controller's blocks; inside each a sub-state drives
// its motions, attacks, the catch and the cancel windows. Hits cost it by body part, guard,
// state, game difficulty and player count; a per-motion timeline plays its cues and body
// effects, and a node callback shows its flinches.
#pragma once

#include "game/bosses/common/boss_base.h"
#include "game/bosses/common/boss_ufr.h"
#include "game/enemy/enemy_type_class.h"

class CTrunk;
class CST2BOSSAI;

constexpr int kSt2BossType = 34;
constexpr int kSt2BossEffectSlots = 20;
constexpr int kSt2BossSoundRows = 18, kSt2BossSoundEntries = 15;
// The swing gauge's bank (scene 0, texture crops 1, texture list 2).
constexpr int kSt2BossGaugeBank = 141;
// The blood level while guarded (else 0).
constexpr int kSt2BossGuardBlood = 13;
// Hit damage: a blast, the head (part 49), any other part.
constexpr float kSt2BossBlastDamage = 2400.0f, kSt2BossHeadDamage = 120.0f, kSt2BossBodyDamage = 10.0f;
constexpr int kSt2BossHeadPart = 49;
constexpr int kSt2BossBodyHitCue = 641837;
constexpr int kSt2BossEpilogueCue = 641838;

// One timeline entry: the cue, the motion frame it waits for (-1 ends the row), the body effect.
struct St2BossSoundEntry {
    int cue;
    float frame;
    int kind;
};
struct St2BossSoundRow {
    int motion;
    St2BossSoundEntry entry[kSt2BossSoundEntries];
};
extern const St2BossSoundRow St2BossSoundTable[kSt2BossSoundRows];

// Damage factors by [players: one, both][game difficulty 0..15].
extern const float St2BossDifficultyTable0101[2][16], St2BossDifficultyTable0102[2][16],
    St2BossDifficultyTable03[2][16], St2BossDifficultyTable04[2][16];

// The attack effect: the boss holds it by a link the play clears when it goes.
class CST2BOSSUFR_ATTACK final : public CBossUfrCoordinate<0, 0, 1> {
public:
    CST2BOSSUFR_ATTACK(MlTask* parent, KfMatrixQXGL* matrix, QbObject3D* model, CST2BOSSUFR_ATTACK** link)
        : CBossUfrCoordinate(parent, matrix, model), m_ppLink(link) {}
    ~CST2BOSSUFR_ATTACK() override;
    CST2BOSSUFR_ATTACK** m_ppLink;
};
BOSS_UFR_CLASS(CST2BOSSUFR_SMOKE, CBossUfrCoordinate<3, 0, 1>);
BOSS_UFR_CLASS(CST2BOSSUFR_BREAK, CBossUfrCoordinate<5, 0, 1>);
BOSS_UFR_CLASS(CST2BOSSUFR_SMOKE00, CBossUfrCoordinate<9, 0, 1>);

class CST2BOSSAI : public CBossBase {
public:
    CST2BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CST2BOSSAI() override;

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Post() override;
    // The trunks and effect slots go, then every child play, then the enemy.
    void Kill() override;

    void ColliHitMsg(HitMsgParam* hit) override;
    void ReleaseCatchMsg() override;
    int GetBloodLevel(int) override { return guarded ? kSt2BossGuardBlood : 0; }
    void GetCenterPos(KfVectorQXGL& out) override;
    // The node where the figure is drawn (the enemy's own stands a root height above it, which on
    // the roof, its root far below its place, would put the marker hundreds of units off).
    void GetNodeMatrix(KfMatrixQXGL& out, int node) override;
    void SetCapsule() override;
    void SetUserCallBack() override;
    int Change_DeadMode() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // Opens the cancel window of `state` at its hit-point line.
    void SetNextCancelGauge(int state);
    // The difficulty factor of a hit now (1 outside the fighting states).
    float DamageFactor() const;
    // Steps the current motion's timeline: at most one entry a frame.
    void SndProc();
    // The timeline at motion frame `frame`: the cue it played, 0 none.
    int SndStep(float frame);
    // Places body effect `kind` 1..5 in free effect slots; a full set skips it.
    void PlaceBodyEffect(int kind);
    // The first free effect slot takes `matrix` and a trunk of slot 0's `trunkData`; 0 when full
    // (or without data).
    int StartSlotEffect(const KfMatrixQXGL& matrix, int trunkData);

    static void St2BossCallback(int node, KfMatrixQXGL* matrix, uint32_t user);

#define ST2BOSS_STATE_OPS(S) \
    void S##_Init();         \
    void S##_Exec();         \
    void S##_Exit();
    ST2BOSS_STATE_OPS(ST2BOSS_AREA00_1)
    ST2BOSS_STATE_OPS(ST2BOSS_AREA00_2)
    ST2BOSS_STATE_OPS(ST2BOSS_AREA01A)
    ST2BOSS_STATE_OPS(ST2BOSS_AREA02)
    ST2BOSS_STATE_OPS(ST2BOSS_AREA03)
    ST2BOSS_STATE_OPS(ST2BOSS_AREA04)
    ST2BOSS_STATE_OPS(ST2BOSS_DEAD)
    ST2BOSS_STATE_OPS(ST2BOSS_EPILOGUE)
#undef ST2BOSS_STATE_OPS

    int subState;
    int guarded;
    float cancelFloor;
    float damageScale;
    KfVectorQXGL spawnPos;
    int loopMark;
    int attackArmed;
    int caught;
    int breakStep;
    int cancelSteps;
    int cancelled;
    int lastWindow;
    CTrunk* trunkA;  // owned
    CTrunk* trunkB;  // owned
    CST2BOSSUFR_ATTACK* attackEffect;  // cleared by the play when it goes
    CTrunk* effectSlot[kSt2BossEffectSlots];  // owned
    KfMatrixQXGL effectMatrix[kSt2BossEffectSlots];
    // The swing gauge: its crops and scene are its own (none without bank 141); the player lets
    // go of them before they are deleted.
    CCsTextureCrops* swingGaugeCrops;
    ZeroZedozo::CScene* swingGaugeScene;
    CCsPlayer swingGauge;
    int swingGaugeShown;
    float swingGaugeFrame;  // the swing gauge's fill: (1 - swing rate), 0 before the catch
    float hitFlash;
    int flinchAngle[4];
    float flinchTimer;
    float rideShakeTimer;
    int soundEntry;
    int motionNo;  // the motion last started

    // Shows the swing gauge from its appearing bank; steps it while shown.
    void ShowSwingGauge();
    void StepSwingGauge();

private:
    // Starts motion `m` from its start (or frame `from`), once or looping; the timeline restarts.
    void Motion(int m, float from = -1.0f);
    bool MotionEnded() const;
    int LoopCount() const;
    float Frame() const;
    // shaft offset + (x, y, z)
    void AtShaft(float x, float y, float z);
    int RideLoops() const;
    void ShowCancelGauge();
    void HideCancelGauge();
    void ShowMarker();
    void HideMarker();
    void RunTrunk(CTrunk*& trunk, const KfMatrixQXGL* matrix);
    void DeleteTrunks();
};
