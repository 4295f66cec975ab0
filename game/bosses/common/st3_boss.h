// The stage-3 boss (type 35), fought on the train of the stage-3 arena. Its whole fight is data:
// a graph of 79 cells, each naming the motion to play, where to stand, whether the weak point is
// open and when an attack lands, with up to four branches that test a condition every frame and
// act when it holds (most often: go to another cell). The code walks the graph, takes hits on the
// weak point, opens and breaks the cancel windows, tells the arena which scratch effects run, and
// throws the extinguishers and the debris of its third phase.
#pragma once

#include <cstdint>

#include "game/bosses/common/boss_base.h"
#include "game/bosses/common/boss_ufr.h"
#include "game/enemy/enemy_type_class.h"

class CTrunk;
class QbObject3D;
class QbMotion;
class CMissileSt3Boss;
struct ST3BOSS_THROWTABLE;

constexpr int kSt3BossType = 35;
constexpr int kSt3BossCells = 79, kSt3BossBranches = 4;
constexpr int kSt3BossMotionRows = 29, kSt3BossMotionCues = 5, kSt3BossPlaces = 17;
constexpr int kSt3BossHitTrunks = 30, kSt3BossMissileSlots = 10;
constexpr int kSt3BossFightParts = 8, kSt3BossDifficulties = 16;
// The weak point, the armour parts, the blast.
constexpr int kSt3BossWeakPart = 35;
constexpr int kSt3BossNoCell = -1;

// One branch of a cell: ten words.
struct Boss3AIBranch {
    int32_t cond;  // -1 none
    int32_t arg;
    int32_t spare0;
    float dist;
    float spare1;
    int32_t action;
    int32_t target;
    int32_t alt;  // -1 none
    float a, b;
};
// A cell: 47 words. `motion` and `place` are rows of their tables (-1 keeps).
struct Boss3AICell {
    int32_t display;
    int32_t flags;
    int32_t motion;
    int32_t place;
    int32_t strike;
    int32_t spare[2];
    Boss3AIBranch branch[kSt3BossBranches];
};
static_assert(sizeof(Boss3AICell) == 47 * 4, "47 words a cell");
extern const Boss3AICell Boss3AICellTable[kSt3BossCells];

// Conditions and actions of the branches.
enum {
    kSt3CondAlways = 0,
    kSt3CondMotionEnd = 1,
    kSt3CondCameraEnd = 3,
    kSt3CondCameraFrame = 4,
    kSt3CondCancelled = 5,
    kSt3CondDistance = 7,
    kSt3CondFreed = 8,
};
enum {
    kSt3ActGoTo = 0,
    kSt3ActCancelFraction = 1,
    kSt3ActCancelAmount = 2,
    kSt3ActShowBar = 3,
    kSt3ActCameraCut = 4,
    kSt3ActCameraBlend = 5,
    kSt3ActEventStep = 6,
    kSt3ActSeparate = 7,
    kSt3ActSawsStart = 8,
    kSt3ActSawsStop = 9,
};
// Display bits and flags of a cell.
enum {
    kSt3DispHide = 0x1,
    kSt3DispProp = 0x2,
    kSt3DispClosed = 0x4,
    kSt3DispCamera10 = 0x20,
    kSt3DispCamera9 = 0x40,
};
enum {
    kSt3FlagFaceLine = 0x1,
    kSt3FlagBackToLine = 0x2,
    kSt3FlagAttack = 0x4,
    kSt3FlagMotionChange = 0x8,
};

// The motion table: a motion number, then five (frame, cue) pairs (frame -1: none).
struct St3BossMotionRow {
    int32_t motion;
    struct {
        float frame;
        int32_t cue;
    } cue[kSt3BossMotionCues];
};
extern const St3BossMotionRow m_UseMotionTable[kSt3BossMotionRows];
// Places: position, rotation in degrees, scale.
extern const float m_TrsTable[kSt3BossPlaces][9];
// The row of a motion number in m_UseMotionTable, -1 for none.
int St3BossMotionRowOf(int motion);

// The cell a go-to branch picks for a random draw r of 0..99: the alternative when there is one
// and its value a <= r / 100, else the target.
int Boss3AIPick(const Boss3AIBranch& b, int r);
// The graph's start-up check: every go-to target 0..78, every alternative -1 or 0..78, every motion
// and place row -1 or in its table. False names the first fault in `why` (at least 96 bytes).
bool Boss3AICheckGraph(const Boss3AICell* cells, int count, char* why, int whySize);

// Damage tables: one weak-point shot by [part of the fight][one player, both][difficulty]; a blast.
extern const float DifficultyTableForWeakPoint[kSt3BossFightParts][2][kSt3BossDifficulties];
extern const float DifficultyTableForSubweapon[kSt3BossFightParts];
// The part of the fight of a cell.
int St3BossFightPart(int cell);
// The scratch effect's branches by cell: first cell, second cell (-1), first and second branch id,
// momentum-stop index.
extern const int branch_id_table[5][5];

// The boss's effect plays, held by links the plays clear as they go.
template <class Base>
class CSt3BossLinkedUfr final : public Base {
public:
    CSt3BossLinkedUfr(MlTask* parent, KfMatrixQXGL* matrix, QbObject3D* model, CSt3BossLinkedUfr** link)
        : Base(parent, matrix, model), m_ppLink(link) {
        if (link) *link = this;
    }
    ~CSt3BossLinkedUfr() override {
        if (m_ppLink && *m_ppLink == this) *m_ppLink = nullptr;
    }
    CSt3BossLinkedUfr** m_ppLink;
};
typedef CSt3BossLinkedUfr<CBossUfrCoordinate<10, 0, kSt3BossUfrMode>> CSt3BossEyeBlur;
typedef CSt3BossLinkedUfr<CBossUfrSawSmoke<12>> CSt3BossSawSmokeL;
typedef CSt3BossLinkedUfr<CBossUfrSawSmoke<13>> CSt3BossSawSmokeR;

class CST3BOSSAI : public CBossBase {
public:
    CST3BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CST3BOSSAI() override;

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Post() override;
    // The trunks go (their slots nulled), then every child play and missile, then the enemy.
    void Kill() override;

    void ColliHitMsg(HitMsgParam* hit) override;
    void ReleaseCatchMsg() override;
    int OnEnemyMessage(TENEMYMESSAGE type, int, int) override;
    int GetBloodLevel(int) override { return 0; }
    void GetCenterPos(KfVectorQXGL& out) override;
    void SetCapsule() override;
    void SetUserCallBack() override;
    int Change_DeadMode() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // One frame of the graph.
    void ExecSubState();
    // Enters cell `cell`: place, motion, counters.
    void EnterCell(int cell);
    // Whether branch `b` of the cell holds now; `first`/`second` the range's points.
    bool Holds(const Boss3AIBranch& b, const KfVectorQXGL& first, const KfVectorQXGL& second);
    void Act(const Boss3AIBranch& b);
    void CancelByFraction(float a, float b);
    void CancelByAmount(float a);
    void CancelTail();
    void ShowBar();
    void WaitFlagUp(int step);
    void ApplyDisplay(int cell);
    void Strike(int cell);
    void SetBasePosTRS(int row);
    // The range's two reference points of a cell (the second may be the camera's position).
    void RangePoints(int cell, KfVectorQXGL* first, KfVectorQXGL* second) const;
    void Visible(unsigned prop);
    void Invisible();
    void SetChainsawLoopSound(unsigned on, int type);
    void WeakPointDisp(unsigned show);
    void BossScratchEffectCheck();
    // A hit effect of trunk `trunk` at `pos` facing `dir`; the slot, -1 when all 30 are busy.
    int CreateEffect(const KfVectorQXGL* pos, const KfVectorQXGL* dir, int trunk);
    // The damage of a hit on `part` now: the weak point's table value, a tenth elsewhere.
    float WeakPointDamage() const;
    // Damage `c` through the cancel window and the life floor; returns whether it was dealt.
    bool ApplyDamage(HitMsgParam* hit, float c);
    void Flinch();
    // The throw of cell 26 between motion frames `from` and `to`.
    void HoldAndThrow(float from, float to);
    void ThrowMissile(CMissileSt3Boss** slot, const ST3BOSS_THROWTABLE* entry);

    static void St3BossCallback(int node, KfMatrixQXGL* matrix, uint32_t user);

#define ST3BOSS_STATE_OPS(S) \
    void S##_Init();         \
    void S##_Exec();         \
    void S##_Exit();
    ST3BOSS_STATE_OPS(ST3BOSS_BOSS01)
    ST3BOSS_STATE_OPS(ST3BOSS_ZAKOWAIT)
    ST3BOSS_STATE_OPS(ST3BOSS_DEAD)
#undef ST3BOSS_STATE_OPS

    const Boss3AICell* m_pCells;  // null: the graph was refused
    int m_iCell, m_iPrevCell;
    int m_iGuard;
    int m_bStrikePending;
    int m_bCancelled;
    int m_bNotified;
    int m_bHeld;
    float m_fPrevFrame;
    int m_iBlendSlot;
    int m_iFlinchWait;
    float m_fLifeFloor;
    int m_iEventStep;
    int m_iCellFrames;
    int m_bWeakShown;
    int m_bPlaysMade;
    int m_bWeakHit;      // the weak point was hit since the graph last looked
    int m_iScratchRepeat;  // frames of the scratch repeat left
    int m_bCell39Struck;
    int m_bCellChanged;  // this frame
    KfVectorQXGL m_vDeadPos;
    // The held prop's model pair and motions (bank 184).
    QbObject3D* m_pSubObj[2];  // owned
    QbMotion* m_pSubMotion[2];  // the bank's
    float m_fSubFrame;
    float m_fFlinchWeight[3];
    int m_iFlinchAngle[3];
    CSt3BossEyeBlur* m_pEyeBlur;  // cleared by the play when it goes
    CSt3BossSawSmokeL* m_pSawSmokeL;
    CSt3BossSawSmokeR* m_pSawSmokeR;
    CTrunk* m_pLooseTrunk[2];  // owned
    CTrunk* m_pHitTrunk[kSt3BossHitTrunks];  // owned
    KfMatrixQXGL m_mHitTrunk[kSt3BossHitTrunks];
    int m_bHitTrunkNoStep[kSt3BossHitTrunks];
    CMissileSt3Boss* m_pMissile[kSt3BossMissileSlots];  // held; cleared by the missile when it goes
    int m_iMissileEntry[kSt3BossMissileSlots];
    int m_iMissileNode[kSt3BossMissileSlots];
    KfVectorQXGL m_vMissileOffset[kSt3BossMissileSlots];
    int m_iMissileRot[kSt3BossMissileSlots][3];
    int m_iSawHandle;  // the boss's own sound player, -1 none
    int m_bSawPlaying;
    int m_iSawType;

    // Sprite players 3 and 4 (the cancel gauge) leave by their disappear animation.
    void HideGauge();

private:
    bool MotionEnded() const;
    float Frame() const;
    void RunTrunk(CTrunk*& trunk, const KfMatrixQXGL* matrix, float step);
    void DeleteTrunks();
    void KillMissiles();
    void HeldMissileMatrices();
};

// The running stage-3 boss, null without it.
CST3BOSSAI* St3Boss();
