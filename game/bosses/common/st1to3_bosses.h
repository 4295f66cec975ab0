// The bosses of stages 1 to 3 (type ids 33 to 35). The stage-1 boss stands in for the real one:
// it wears its cloth rig, keeps ahead of the camera along the arena, asks for each next block,
// takes hits only in the last section of its route (06 or 09: only those leave for the end once
// it is dead), where it opens one cancel window down to half its life, and fades out when its
// hit points are gone. The stage-2 boss has its own file; the stage-3 one is the boss base for now.
#pragma once

#include "game/bosses/common/boss_base.h"
#include "game/bosses/common/st1boss_cloth.h"
#include "game/bosses/common/st1boss_sound.h"
#include "game/bosses/common/st2_boss.h"
#include "game/combat/attack_request.h"
#include "game/enemy/enemy_type_class.h"

// How far ahead of the camera the stage-1 boss stands, and what a shot costs it.
constexpr float kSt1BossAhead = 80.0f;
constexpr float kSt1BossShotDamage = 10.0f;
// Its swaying stance: motion 0 of its bank, at half speed.
constexpr int kSt1BossStanceMotion = 0;
constexpr float kSt1BossStanceSpeed = 0.5f;
// The event manager's player word after its killing blow: by the first player, by the second.
constexpr int kSt1BossKilledByFirst = 291, kSt1BossKilledBySecond = 292;
// Where its cancel window ends (a share of its life).
constexpr float kSt1BossCancelLine = 0.5f;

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

    // Nonzero when the stage-1 boss swallows the sub-weapon the player throws now at
    // horizontal aim x (0..1); 0 without the boss.
    static int IsEatSubweapon(float x, int player, int);

    // 1 in the blocks of the last sections, 06 and 09.
    static int IsLastSection(int block);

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

    int m_bWindowOpened;  // the cancel window of the last section has opened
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

private:
    void KeepAhead();
};

ENEMY_TYPE_CLASS(CST3BOSSAI, CBossBase);
