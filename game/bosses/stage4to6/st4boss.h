// The stage-4 boss (type 36): a scripted boss the event script and its arena command. Each state
// runs a sub-state machine of one motion per sub-state; attacks land on both players unless
// the players use up the attack's cancel amount by shooting the weak point first. Shots never
// lower its hit points. Every motion carries a timeline of cues, effects and camera shakes.
#pragma once

#include "game/bosses/common/boss_base.h"

class CTrunk;
class CUfrCoordinate;

// What the stage-4 arena tells its boss.
enum eSt4BossMessage : int {
    ST4BOSSMSG_AREA01_REPEAT = 0,
    ST4BOSSMSG_TO_AREA02 = 1,
    ST4BOSSMSG_AREA02_SHIFT = 2,
    ST4BOSSMSG_AREA02_ATTACK = 3,
    ST4BOSSMSG_AREA02_LEAVE = 4,
    ST4BOSSMSG_TO_AREA03 = 5,
};
constexpr int kSt4BossMessages = 6;

constexpr int kSt4BossSubStates = 41;
constexpr int kSt4BossPoolSlots = 20;
constexpr int kSt4BossSoundRows = 21;
constexpr int kSt4BossSoundEntries = 15;
// The weak point's collision part and node, the body-wobble node and the capsule's nodes.
constexpr int kSt4BossWeakPart = 53, kSt4BossWeakNode = 53, kSt4BossBodyNode = 90;
constexpr int kSt4BossCentreNode = 51, kSt4BossFootNode = 3;
constexpr float kSt4BossCapsuleRadius = 40.0f;
constexpr float kSt4BossGaugeHold = 120.0f;
// Damage kinds of its strikes: areas 1 to 3, area 4.
constexpr int kSt4BossStrike = 13, kSt4BossStrikeArea4 = 14;
constexpr int kSt4BossCatchPoints = 1500;

// One row of the motion timelines: the motion it belongs to, then per entry the cue (sheet in
// the high half, -1 none), the motion frame (negative ends the row), the effect and the shake.
struct St4BossSoundRow {
    int32_t motion;
    int32_t cue[kSt4BossSoundEntries];
    float frame[kSt4BossSoundEntries];
    int32_t effect[kSt4BossSoundEntries];
    int32_t shake[kSt4BossSoundEntries];
};
static_assert(sizeof(St4BossSoundRow) == 244, "61 words");
extern const St4BossSoundRow St4BossSoundTable[kSt4BossSoundRows];

// One row of the sub-state motion table.
struct St4BossSubStateMotion {
    int blend;
    float speed;
    int motion;  // -1: the sub-state keeps the motion that plays
};
extern const St4BossSubStateMotion ST4BOSS_SubStateMotionTable[kSt4BossSubStates];

// The six cancel tables, [two players][game rank].
extern const float St4BossDifficultyTable0101[2][16], St4BossDifficultyTable0102[2][16],
    St4BossDifficultyTable0201[2][16], St4BossDifficultyTable0202[2][16], St4BossDifficultyTable0301[2][16],
    St4BossDifficultyTable0302[2][16];

class CST4BOSSAI : public CBossBase {
public:
    CST4BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Runs the current state's Exit, deletes the pool's trunks, then forgets the global pointer.
    ~CST4BOSSAI() override;
    CST4BOSSAI(const CST4BOSSAI&) = delete;
    CST4BOSSAI& operator=(const CST4BOSSAI&) = delete;

    void Pre() override { CEnemyBase::Pre(); }
    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void GetCenterPos(KfVectorQXGL& out) override { GetNodePos(out, kSt4BossCentreNode); }
    int GetBloodLevel(int) override { return 0; }
    void ColliHitMsg(HitMsgParam* hit) override;
    void SetCapsule() override;
    int Change_DeadMode() override { return SetState(ST4BOSS_DEAD, STATELV_DEAD); }
    void SetUserCallBack() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // Takes a message of the arena; values outside 0..5 are ignored.
    void SendMessage(eSt4BossMessage message);

    // 1 when the weak-point marker may show now.
    int CheckWeakDispMotion();
    // The motion timeline: walked once a frame, restarted by every motion change.
    void SndProc();
    void SndInit();

    // The node callback on nodes 90, 53 and 51: the hit wobbles.
    static void St4BossCallback(int node, KfMatrixQXGL* matrix, uint32_t user);

    void ST4BOSS_AREA01_Init();
    void ST4BOSS_AREA01_Exec();
    void ST4BOSS_AREA01_Exit() {}
    void ST4BOSS_AREA02_Init();
    void ST4BOSS_AREA02_Exec();
    void ST4BOSS_AREA02_Exit();
    void ST4BOSS_AREA03_Init();
    void ST4BOSS_AREA03_Exec();
    void ST4BOSS_AREA03_Exit() {}
    void ST4BOSS_AREA04_START_Init();
    void ST4BOSS_AREA04_START_Exec();
    void ST4BOSS_AREA04_START_Exit() {}
    void ST4BOSS_AREA04_Init();
    void ST4BOSS_AREA04_Exec();
    void ST4BOSS_AREA04_Exit() {}
    void ST4BOSS_AREA04_LOOP_Init();
    void ST4BOSS_AREA04_LOOP_Exec() { ST4BOSS_AREA04_Exec(); }
    void ST4BOSS_AREA04_LOOP_Exit() {}
    void ST4BOSS_AREA04_DMG_Init();
    void ST4BOSS_AREA04_DMG_Exec() {}
    void ST4BOSS_AREA04_DMG_Exit() {}
    void ST4BOSS_DEAD_Init() {}
    void ST4BOSS_DEAD_Exec() {}
    void ST4BOSS_DEAD_Exit() {}

    // The attack budget of `fraction` of the maximum hit points (nothing for none).
    void NewCancelAmount(float fraction);
    // Sub-state `s` with its motion, from frame `from` (its timeline entries before it skipped).
    void ChangeSubState(int s, float from = 0.0f);
    // Starts motion `motion` with the timeline restarted.
    void StartMotion(int motion, int blend, float from = 0.0f);
    void PlayOnce();
    // Yaw first, then the base position.
    void Place(int yaw, float x, float y, float z);
    // The strike reaches both players when it is still pending and nothing was cancelled.
    bool AttackMayLand() const { return m_bAttackPending && !m_bCancelReport; }
    void LandAttack(int kind);
    // Effect kinds 1 to 10 and shake kinds 1 to 5 of the timeline.
    void RunEffect(int kind);
    void RunShake(int kind);
    // A new trunk of the boss effect set in the first free pool slot at `matrix`; 0 when the
    // pool is full or there is no set.
    int PoolEffect(int trunk, const KfMatrixQXGL& matrix, int env);
    // Pool trunk at node `node` plus `offset`, its rotation dropped.
    int PoolEffectAtNode(int trunk, int node, const KfVectorQXGL& offset);
    // The effect-command slot's task, killed.
    void KillEffectCommand();

    int m_iSubState;
    int m_bGuard;
    int m_bHitEffect;
    int m_bMarkerOpen;
    float m_fGaugeHold;
    float m_fDamageClamp;
    float m_fDamageRate;
    int m_bAttackPending;
    int m_bArticleMsgPending;
    int m_iSoundHandle;
    int m_bCancelReport;
    float m_fFallHeight;
    KfVectorQXGL m_vFallVelocity;
    KfVectorQXGL m_vCachedPos;
    float m_fArea3Timer;
    int m_iSoundIndex;
    // The effect command that follows the boss (the wait effects); its task clears the link
    // when it is destroyed.
    CUfrCoordinate* m_pEffectCmd;
    CTrunk* m_pPoolTrunk[kSt4BossPoolSlots];
    KfMatrixQXGL m_PoolMatrix[kSt4BossPoolSlots];
    int m_iPoolEnv[kSt4BossPoolSlots];
    // The hit wobbles.
    float m_fBodyWobble;
    float m_vBodyWobble[4];
    float m_fWeakWobble;
    int m_iWobbleTarget[4];
    int m_iWobbleAngle[4];

private:
    // The hit's amount against the cancel budget, the spark and wobbles (the hit receiver).
    float HitTableValue() const;
    void Spark(const HitMsgParam* hit, int trunk);
    void DecayWobbles();
    void MarkerAndGauge();
    void StepPool();
    void Fall();
    void JumpTo(const KfVectorQXGL (&places)[3]);
    // Sub-states 25-27 and 30-32 and the jumps: the lock eases from rest, the motion plays once.
    void Area3Step();
    void Area4Flags();
    static CST4BOSSAI* s_callbackOwner;
};

// The one stage-4 boss; null when there is none.
extern CST4BOSSAI* pST4BOSSAI;
// The arena's message to the boss; skipped without one.
void St4Boss_SendMessage(eSt4BossMessage message);
