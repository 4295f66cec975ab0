// The bosses of stages 1 to 3 (type ids 33 to 35). The stage-1 boss, made in the state
// ST1BOSS_WAIT, fights on rails: each visit of its route places it from the camera and times its
// motions to the camera motion's frame, opens a window on its cancel gauge and attacks (grabs,
// the slope, the drop-kick); shots on its weak spot, blasts and swallowed sub-weapons wear the
// gauge and its life down. Made in any other state it is the stand-in the first stage's script
// still makes (the arena's camera motions are not yet the ones its placings are measured from):
// it keeps ahead of the camera, asks for each next block, takes hits only in the last sections
// (06 or 09), where it opens one cancel window down to half its life. The stage-2 and stage-3
// bosses have files of their own.
#pragma once

#include "game/bosses/common/boss_base.h"
#include "game/bosses/common/st1boss_cloth.h"
#include "game/bosses/common/st1boss_sound.h"
#include "game/bosses/common/st2_boss.h"
#include "game/bosses/common/st3_boss.h"
#include "game/combat/attack_request.h"
#include "game/enemy/enemy_type_class.h"

// The event manager's player word after its killing blow: by the first player, by the second.
constexpr int kSt1BossKilledByFirst = 291, kSt1BossKilledBySecond = 292;

// One record of a motion sequence: motion (-1 ends the table), effect action, timing mode,
// loops.
struct St1BossMotionSeq {
    int motion, action, mode, loops;
};
// The timing modes: the clock carried on from the motion ending, restarted with ratio 0, taken
// from the frame an action captured, the same as the first with the motion controller's flag
// word set, and a clock from 0.
enum {
    kSt1SeqCarry = 0,
    kSt1SeqRestart = 1,
    kSt1SeqCaptured = 2,
    kSt1SeqCarryFlag = 1000,
    kSt1SeqFromZero = 2000,
    kSt1SeqCarryFlag2 = 3000,
};
// The effect actions: breath, breath, saliva, the clock restarted at the camera frame, the
// drop-kick with its foot stamp.
enum {
    kSt1ActNone = -1,
    kSt1ActBreath01 = 0,
    kSt1ActBreath02 = 1,
    kSt1ActSlaver = 2,
    kSt1ActClock = 10,
    kSt1ActClock2 = 100,
    kSt1ActDropKick = 40,
    kSt1ActDropKick2 = 50,
    kSt1ActNone2 = 500,
};
// The captured clock's offset into the camera motion.
constexpr float kSt1SeqCapturedBase = 630.0f;
// The four background spheres: the nodes they ride, their radius.
constexpr int kSt1BossSpheres = 4;
constexpr float kSt1BossSphereRadius = 8.0f;
// The mouth a swallowed sub-weapon flies to.
constexpr int kSt1BossMouthNode = 116;

class CST1BOSSUFR_SLAVER;

// Enables the living stage-1 boss (its fight begins again); nothing without one.
void CST1BOSSAIMgr_Enable();

// Its cloth rig and its sound scripts are bases of their own: the sound goes first, then the
// rig, then the boss base.
class CST1BOSSAI : public CBossBase, public CST1BOSSCLOTH, public CST1BOSSSOUND {
public:
    CST1BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Its own background spheres leave the attack queue; the saliva forgets its link.
    ~CST1BOSSAI() override;

    void Main() override;
    void Draw() override;
    void ColliHitMsg(HitMsgParam* hit) override;
    // The body sphere above its base position.
    void SetCapsule() override;

    // Nonzero when the stage-1 boss swallows the sub-weapon the player throws now at
    // horizontal aim x (0..1); 0 without the boss.
    static int IsEatSubweapon(float x, int player, int);

    // The sequencer: starts the record at m_pMotionSeq (its effect, then its motion timed to
    // the camera frame) and moves on to the next; 1, changing nothing, at the table's end.
    int SetMotionManage();
    // Starts a record's effect action; the clock actions set the captured frame.
    void StartAction(int action);
    // Changes to `motion` at `ratio` of its length (0 outside 0..1), the chain rattling for the
    // chain motions and stopping for the rest.
    void ChangeSeqMotion(int motion, float ratio);
    // 1 for the motions the chain rattles on.
    static int IsChainMotion(int motion);
    // The length of motion `motion` of the boss's bank (0 without it).
    float MotionLength(int motion) const;
    // Kills the saliva play, if one runs.
    void OffUfrSlaver();
    // The mouth's position, (0, 0, 0, 1) without a model.
    KfVectorQXGL GetMouthPos();
    // The four node spheres follow the model; queued once for the boss's life.
    void RefreshSpheres();
    void QueueSpheres();

    static const St1BossMotionSeq m_PRESTARTtbl[], m_AREA01tbla[], m_AREA01tblb[], m_AREA01tblc[], m_AREA01Release[],
        m_AREA03tbl[], m_AREA03Release[], m_AREA04tbl04a[], m_AREA04tbl04b[], m_AREA04Release[], m_AREA06tbl03a[],
        m_AREA06tbl03b[], m_AREA06tbl03c[], m_AREA06tbl03d[], m_02Down[], m_SUBWEAPONtblC[], m_SUBWEAPONtblL[],
        m_SUBWEAPONtblR[];

    static CST1BOSSAI* ms_pCST1BOSSAI;
    static int s_iGachatimes;
    static CST1BOSSUFR_SLAVER* spSlaver;

    const St1BossMotionSeq* m_pMotionSeq;
    const St1BossMotionSeq* m_pAreaSeq;
    int m_iVisit;
    float m_fKickSync;
    float m_fVisitGauge, m_fMaxLife;
    float m_fMotionStart;
    int m_iMotionLoops;
    float m_fCapturedFrame;  // the camera frame a clock action took
    float m_fCamFrame;
    int m_iMotionNo;
    // The motion controller's word that modes 1000 and 3000 and the death motion set.
    int m_iMotionFlagWord;
    KfVectorQXGL m_avSpherePos[kSt1BossSpheres];
    CAttackRequest m_aSphere[kSt1BossSpheres];
    int m_bSpheresQueued;

    // ---- the fight ----
    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();
    void Pre() override;
    void MainOut() override;
    void Post() override {}
    void Kill() override;
    void ReleaseCatchMsg() override;

    void Enable();
    void Init();
    // A new cancel window of the visit's gauge, its line at `lines` visit gauges of the life.
    void OpenCancelWindow(float lines);
    void OnImmortal(unsigned show);
    void OffImmortal(unsigned);
    void OnLeftHand();
    void OffLeftHand();
    void CalcCancel();
    int IsEnableDamageState() const;
    // Swallowing now: 1 accepted; the window by state, visit, block and camera frame.
    int EatSubweapon(float aim, int player);
    // Back on its line: the base position with the area's restored coordinate.
    void PutBackOnLine();
    // The cancel gauge shown from its appear animation, or hidden by its disappear one.
    void ShowCancelGauge();
    void HideCancelGauge();
    void BreakGauge();
    int MotionEnded() const { return m_endThisFrame != 0; }
    int LoopCount() const { return m_endCount; }

    // The area scripts.
    void SetLocalState(int local);
    void CalcAreaMoveVal(int area);
    void CalcOneHandedSetPos();
    void CalcTwoHandedSetPos();
    void CalcDropKickSetPos();
    void StartRecordByHand(const St1BossMotionSeq& record);
    void RestartIdle();
    void PlaceAt(const KfVectorQXGL& at, int yaw, bool setYaw);
    // The camera position plus (x, y, z).
    KfVectorQXGL FromCamera(float x, float y, float z) const;
    void GrabStep(int area);
    void AreaCommonInit();
    // An area's frame: its window opens once at `open`; in phase 0 a broken gauge goes to phase
    // `broken` (asking for the next block), else from `close` on the gauge cannot break. 1 when
    // the local state runs.
    int AreaWindow(float open, float close, int broken);

#define ST1BOSS_STATE_OPS(S) \
    void S##_Init();         \
    void S##_Exec();         \
    void S##_Exit();
    ST1BOSS_STATE_OPS(ST1BOSS_WAIT)
    ST1BOSS_STATE_OPS(ST1BOSS_PRESTART)
    ST1BOSS_STATE_OPS(ST1BOSS_AREA01)
    ST1BOSS_STATE_OPS(ST1BOSS_AREA03)
    ST1BOSS_STATE_OPS(ST1BOSS_AREA04)
    ST1BOSS_STATE_OPS(ST1BOSS_AREA06)
    ST1BOSS_STATE_OPS(ST1BOSS_SUBWEAPON)
    ST1BOSS_STATE_OPS(ST1BOSS_EPILOGUE)
#undef ST1BOSS_STATE_OPS

    int m_bDisable;
    float m_fRestoreCoord;
    int m_iLocalState, m_iPrevLocalState;
    int m_iPhase;
    int m_bBroken;
    float m_fEatFrame;
    int m_iStep;
    int m_bImmortal;
    int m_bOpened;
    int m_iArea01Entries;
    KfVectorQXGL m_vBasePos;
    int m_iEater;
    int m_bStruggled;
    int m_bBackFromEat;
    int m_bEating;
    int m_bGaugeShowReq, m_bGaugeHideReq;
    float m_fGaugeDelay;
    int m_bSecond01, m_bSecond04, m_bSecond06;
    int m_bKickCue;
    KfVectorQXGL m_vAreaA, m_vAreaB, m_vAreaC;
    // Model part 14's draw switches: the renderer draws every part, so they are kept here.
    int m_aiLeftHand[4];
};

