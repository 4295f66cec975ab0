// The stage-3 boss: its states, the walk of its cell graph, its effect plays, chainsaw sound and
// node callback.
#include "game/bosses/common/st3_boss.h"

#include <cmath>
#include <initializer_list>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_error.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/common/boss_stage_st3.h"
#include "game/bosses/common/st3_boss_missile.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/director/evt_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/article_base.h"
#include "game/stage/article_mgr.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

constexpr int kBossBank = 184;
constexpr int kSubMotion[2] = {3, 4};
constexpr int kPropNode = 44, kNodeCentre = 1, kNodeCapsuleEnd = 3;
constexpr int kHiddenNodes[3] = {28, 29, 44};
constexpr int kFlinchNodes[3] = {35, 33, 20};
constexpr float kCapsuleRadius = 20.0f, kCentreLift = 5.0f;
constexpr float kCameraWeight = 0.001f;
constexpr int kTurnSpeed = 720, kTurnBack = 0x8000;
constexpr float kFlinchDecay = 0.85f;
constexpr int kMotionAttackPlay = 26;
constexpr int kMotionDeath = 33, kMotionDead = 34;
constexpr int kCueDeath = 0xa0006, kCueStrike = 0xa0004;
constexpr int kCueSaw[3] = {0xa0009, 0xa0008, 0xa000e};
constexpr int kMsgReleased = 11;
constexpr int kArticleHold = 196;
constexpr int kEveryPlayer = 2;
constexpr int kAttackGrab = 27, kAttackSecond = 28, kAttackSaw = 29, kAttackSweep = 30, kAttackStab = 31;
constexpr float kModeBlendFrames = 10.0f;
constexpr int kCameraBank = 142;
// The saw smokes' branches: left 200, 210, 220, right 100, 110, 120.
constexpr int kSmokeL[3] = {200, 210, 220}, kSmokeR[3] = {100, 110, 120};

// The node callback is a static function and is registered with a user value of 0, so it finds its
// boss through this pointer. SetUserCallBack sets it and the destructor clears it, which keeps the
// callback from reading a deleted boss.
CST3BOSSAI* s_callbackOwner = nullptr;

// Turns degrees into the engine's integer angle, where half a turn is 32768: 90 degrees gives
// 16384 and -45 gives -8192. The fraction is cut off towards zero.
int Degrees(float d) { return int(d * 32768.0f / 180.0f); }

bool IsAttackCell(const Boss3AICell& c) { return (c.flags & kSt3FlagAttack) != 0; }

bool In(int cell, std::initializer_list<int> cells) {
    for (int c : cells)
        if (c == cell) return true;
    return false;
}

void Tell(int player, int message) {
    if (pPlayerMgr) pPlayerMgr->SendMessage(player, message, 0, 0);
}

// Reads a place's position without a range check, so the caller must pass a valid row. RangePoints
// passes only fixed row numbers.
void Row(int row, KfVectorQXGL* out) {
    const float* r = m_TrsTable[row];
    *out = {r[0], r[1], r[2], 1.0f};
}

// Plays the trunk's branches: -1 all of them.
template <class P>
void Branch(P* play, bool sleep, int branch) {
    if (!play || !play->m_pTrunk) return;
    if (sleep)
        play->m_pTrunk->SleepBranch(branch);
    else
        play->m_pTrunk->ResumeBranch(branch);
}

// The check runs once, on the first boss made, and its result is kept for later ones. A refused
// graph leaves m_pCells null; EnterCell and ExecSubState then return at once and Draw takes its
// display flags as 0.
bool GraphChecked() {
    static const bool ok = [] {
        char why[128] = "";
        if (Boss3AICheckGraph(Boss3AICellTable, kSt3BossCells, why, sizeof why)) return true;
        ZvErrorPrint("[CST3BOSSAI] the cell graph is refused: %s", why);
        return false;
    }();
    return ok;
}

}  // namespace

// The type number is compared before the cast, so a boss of another stage gives null rather than a
// wrongly typed pointer.
CST3BOSSAI* St3Boss() {
    CEnemyBase* b = pEnemyMgr ? pEnemyMgr->m_pBoss : nullptr;
    return b && b->typeId == kSt3BossType ? static_cast<CST3BOSSAI*>(b) : nullptr;
}

CST3BOSSAI::CST3BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CBossBase(parent, param, slot), m_pCells(GraphChecked() ? Boss3AICellTable : nullptr), m_iCell(0),
      m_iPrevCell(0), m_iGuard(0), m_bStrikePending(0), m_bCancelled(0), m_bNotified(0), m_bHeld(1),
      m_fPrevFrame(0.0f), m_iBlendSlot(-1), m_iFlinchWait(0), m_fLifeFloor(hpMax), m_iEventStep(-1),
      m_iCellFrames(0), m_bWeakShown(0), m_bPlaysMade(0), m_bWeakHit(0), m_iScratchRepeat(0), m_bCell39Struck(0),
      m_bCellChanged(0), m_vDeadPos{0.0f, 0.0f, 0.0f, 1.0f}, m_pSubObj{}, m_pSubMotion{}, m_fSubFrame(0.0f),
      m_fFlinchWeight{}, m_iFlinchAngle{-1, -1, -1}, m_pEyeBlur(nullptr), m_pSawSmokeL(nullptr),
      m_pSawSmokeR(nullptr), m_pLooseTrunk{}, m_pHitTrunk{}, m_bHitTrunkNoStep{}, m_pMissile{}, m_iMissileEntry{},
      m_iMissileNode{}, m_iMissileRot{}, m_iSawHandle(SoundMgr_SeGetPlyHandle()), m_bSawPlaying(0), m_iSawType(-1) {
    for (KfMatrixQXGL& m : m_mHitTrunk) KfUnitMatrix(&m);
    for (KfVectorQXGL& v : m_vMissileOffset) v = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 2; ++i) {
        m_pSubObj[i] = DataMgr_DuplicateObject3D(kBossBank, i);
        m_pSubMotion[i] = ArticleMotionOf(kBossBank, kSubMotion[i]);
        // Either the object or its motion may be null, so the two are joined only when both were
        // found. Main and Draw test the pointers again before using them.
        if (m_pSubObj[i] && m_pSubMotion[i]) m_pSubObj[i]->SetMotion(m_pSubMotion[i]);
    }
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamMotion(kCameraBank, 2, 0, 0.0f, nullptr, 0);
    // The fight opens with a player in the boss's grip.
    catching = 1;
    catchDone = 1;
    if (pPlayerMgr) pPlayerMgr->CatchPlayer(2, 8, 15, 1.0f, 165.0f, -1, -1, -1, -1.0f);
    camWeight = kCameraWeight;
    // No cancel gauge until a window opens.
    m_fCancelGaugeMax = 0.0f;
    Switch_Init();
    if (m_pCells) EnterCell(0);
    // EnterCell(0) already writes this value when there is a graph. Without one it returns early,
    // and this line still resets the global.
    g_St3BossSubState = 0;
}

CST3BOSSAI::~CST3BOSSAI() {
    DeleteTrunks();
    for (CMissileSt3Boss*& m : m_pMissile) MissileLetGo(&m, false);
    // The plays were given the address of the boss's own pointers. Clearing the link here means a
    // play that outlives the boss has no address left through which to write into freed memory.
    if (m_pEyeBlur) m_pEyeBlur->m_ppLink = nullptr;
    if (m_pSawSmokeL) m_pSawSmokeL->m_ppLink = nullptr;
    if (m_pSawSmokeR) m_pSawSmokeR->m_ppLink = nullptr;
    // A negative handle means none was obtained. A valid one is stopped first and then given back,
    // since the looping saw sound would otherwise have no owner left to stop it.
    if (m_iSawHandle >= 0) {
        SoundMgr_SeStop(m_iSawHandle);
        SoundMgr_SeFreePlyHandle(m_iSawHandle);
    }
    for (QbObject3D*& o : m_pSubObj) {
        if (o) o->Destroy();
        o = nullptr;
    }
    if (s_callbackOwner == this) s_callbackOwner = nullptr;
}

void CST3BOSSAI::DeleteTrunks() {
    for (CTrunk*& t : m_pLooseTrunk) ArticleTrunkDelete(&t);
    for (CTrunk*& t : m_pHitTrunk) ArticleTrunkDelete(&t);
}

void CST3BOSSAI::KillMissiles() {
    for (CMissileSt3Boss*& m : m_pMissile) MissileLetGo(&m, true);
}

// The boss's own trunks and missiles go first, then the child tasks, among them the eye blur and
// saw smoke plays made with the boss as parent, and the enemy itself last.
void CST3BOSSAI::Kill() {
    DeleteTrunks();
    KillMissiles();
    for (MlTask* c = m_child; c; c = c->m_next) c->Kill();
    CEnemyBase::Kill();
}

// ---- the state table --------------------------------------------------------------------------

const CEnemyStateTable& CST3BOSSAI::StateTable() {
    // Built once, on first use: it starts as a copy of the base enemy's table, so the base states
    // stay reachable, and then the rows of this boss's three states are filled in.
    static const CEnemyStateTable table = [] {
        typedef CST3BOSSAI Z;
        CEnemyStateTable t = CEnemyBase::StateTable();
        ENEMY_STATE_OPS(t, Z, ST3BOSS_BOSS01);
        ENEMY_STATE_OPS(t, Z, ST3BOSS_ZAKOWAIT);
        ENEMY_STATE_OPS(t, Z, ST3BOSS_DEAD);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CST3BOSSAI::GetStateTable() const { return StateTable(); }

int CST3BOSSAI::Change_DeadMode() { return SetState(ST3BOSS_DEAD, STATELV_DEAD); }

// Entering the state makes Exec look for the plays again. Those that still exist are not made
// twice, because Exec tests each pointer before creating one.
void CST3BOSSAI::ST3BOSS_BOSS01_Init() { m_bPlaysMade = 0; }

void CST3BOSSAI::ST3BOSS_BOSS01_Exec() {
    // The plays start once the arena has loaded the effect data they play.
    const CAvpDiamante* set = BossMgr_GetDiamantePtr(0);
    if (!m_bPlaysMade && set && set->m_pDataInst) {
        m_bPlaysMade = 1;
        QbObject3D* model = GetDispModel();
        // The new play is not stored here. It receives the address of the boss's pointer, and the
        // same pointers are read just below to start the smoke branches.
        if (!m_pEyeBlur) new CSt3BossEyeBlur(this, &drawMatrix, model, &m_pEyeBlur);
        if (!m_pSawSmokeL) new CSt3BossSawSmokeL(this, &drawMatrix, model, &m_pSawSmokeL);
        if (!m_pSawSmokeR) new CSt3BossSawSmokeR(this, &drawMatrix, model, &m_pSawSmokeR);
        for (int i = 0; i < 3; ++i) {
            if (m_pSawSmokeL && m_pSawSmokeL->m_pTrunk) m_pSawSmokeL->m_pTrunk->StartBranch(kSmokeL[i], 1);
            if (m_pSawSmokeR && m_pSawSmokeR->m_pTrunk) m_pSawSmokeR->m_pTrunk->StartBranch(kSmokeR[i], 1);
        }
        // The third branch on each side belongs to the cells that show the prop. It is started
        // with the others and put to sleep at once, so that Visible only has to resume it.
        Branch(m_pSawSmokeL, true, kSmokeL[2]);
        Branch(m_pSawSmokeR, true, kSmokeR[2]);
    }
    ExecSubState();
}

void CST3BOSSAI::ST3BOSS_BOSS01_Exit() {}
void CST3BOSSAI::ST3BOSS_ZAKOWAIT_Init() {}
void CST3BOSSAI::ST3BOSS_ZAKOWAIT_Exec() {}
void CST3BOSSAI::ST3BOSS_ZAKOWAIT_Exit() {}

void CST3BOSSAI::ST3BOSS_DEAD_Init() {
    m_iGuard = 1;
    ChangeMotion(kMotionDeath, 0, 0.0f, 1.0f, -1, 0);
    // The place of death is kept because Exec asks for it again every frame, which pins the body
    // there while the death motions play.
    m_vDeadPos = basePos;
    m_iBlendSlot = -1;
    SoundMgr_SePlay(kCueDeath, 1.0f);
    SetBossHpDisp(0, 0);
}

void CST3BOSSAI::ST3BOSS_DEAD_Exec() {
    // The death motion hands over to the next one when it ends. Pre waits for exactly that second
    // motion number before it reports the end of the stage, so the two must be changed together.
    if (m_motionNo == kMotionDeath && MotionEnded()) ChangeMotion(kMotionDead, 0, 0.0f, 1.0f, -1, 0);
    SetBasePos(m_vDeadPos);
}

void CST3BOSSAI::ST3BOSS_DEAD_Exit() {
    KillMissiles();
    EvtMgr_SetWaitValue(0);
}

// ---- helpers ----------------------------------------------------------------------------------

bool CST3BOSSAI::MotionEnded() const { return m_endThisFrame != 0 || m_endCount > 0; }
float CST3BOSSAI::Frame() const { return GetFrameNo(); }

void CST3BOSSAI::SetBasePosTRS(int row) {
    // A row outside the table leaves the boss where it stands, with its rotation unchanged. In a
    // valid row the first three numbers are the position and the last three are angles in degrees.
    if (row < 0 || row >= kSt3BossPlaces) return;
    const float* r = m_TrsTable[row];
    KfVectorQXGL at = {r[0], r[1], r[2], 1.0f};
    // At once (the first cell is entered before the first frame drops requests) and as the
    // frame's request.
    SetBasePosQuick(at);
    SetBasePos(at);
    rot.x = Degrees(r[3]);
    rot.y = Degrees(r[4]);
    rot.z = Degrees(r[5]);
}

// Gives the two ends of the line on which a cell moves, chosen by cell number. Cells 10 to 24, 25
// to 38 and from 67 up have two fixed rows. The others have one, and the camera's position stands
// in as the second: cell 20 gets rows 11 and 12, cell 45 gets row 4 and the camera.
void CST3BOSSAI::RangePoints(int cell, KfVectorQXGL* first, KfVectorQXGL* second) const {
    KfVectorQXGL camera = {0.0f, 0.0f, 0.0f, 1.0f};
    CamCtrlMgr_GetCamPosition(&camera);
    camera.w = 1.0f;
    int a = 0, b = -1;
    if (cell <= 9) a = cell == 0 ? 0 : 1;
    else if (cell <= 24) a = 11, b = 12;
    else if (cell <= 38) a = 13, b = 14;
    else if (cell <= 51) a = 4;
    else if (cell <= 60) a = 8;
    else if (cell <= 66) a = 9;
    else a = 15, b = 16;
    Row(a, first);
    if (b >= 0)
        Row(b, second);
    else
        *second = camera;
}

// The gauge sprites use three bank pairs: ShowBar sets Bank(0, 3), CancelTail sets Bank(1, 4) and
// this sets Bank(2, 5). The stored gauge values are left as they are.
void CST3BOSSAI::HideGauge() {
    for (int i : {kBossSprGaugeFrame, kBossSprGaugeFill}) {
        CCsPlayer& p = m_sprite[i];
        p.SetAnimBankNo(Bank(2, 5));
        p.SetFrame(0.0f);
        if (i == kBossSprGaugeFrame) p.SetLoop(false);
        p.CalcScene(false);
    }
}

// ---- the graph --------------------------------------------------------------------------------

void CST3BOSSAI::EnterCell(int cell) {
    // A bad cell number, or no graph, changes nothing: the boss stays in its present cell with its
    // motion running.
    if (!m_pCells || cell < 0 || cell >= kSt3BossCells) return;
    const Boss3AICell& c = m_pCells[cell];
    m_iCell = cell;
    g_St3BossSubState = cell;
    SetBasePosTRS(c.place);
    // c.motion is a row of m_UseMotionTable, not a motion number. A negative row lets the present
    // motion run on into the new cell.
    if (c.motion >= 0) {
        const int motion = m_UseMotionTable[c.motion].motion;
        ChangeMotion(motion, (c.flags & kSt3FlagMotionChange) ? 1 : 0, 0.0f, 1.0f, -1, 0);
        if (motion == kMotionAttackPlay) new CST3BOSSUFR_ATTACK(this, &drawMatrix, GetDispModel());
    }
    m_iBlendSlot = -1;
    // The cue span of the new motion starts at 0. ExecSubState leaves this value alone in the
    // frame of the change, so a cue at frame 0 is still found on the next one.
    m_fPrevFrame = 0.0f;
    m_iCellFrames = 0;
}

bool CST3BOSSAI::Holds(const Boss3AIBranch& b, const KfVectorQXGL& first, const KfVectorQXGL& second) {
    switch (b.cond) {
    case kSt3CondAlways: return true;
    case kSt3CondMotionEnd: return MotionEnded();
    case kSt3CondCameraEnd: return CamCtrlMgr_GetCamMotionFrame() >= CamCtrlMgr_GetMaxCamMotionFrame();
    case kSt3CondCameraFrame: return CamCtrlMgr_GetCamMotionFrame() >= float(b.arg);
    case kSt3CondCancelled: return m_bCancelReached != 0;
    case kSt3CondDistance: {
        const KfVectorQXGL& p = basePos;
        // An arg of -1 measures to the range's second point, which may be the camera. Any other
        // arg measures to the first point.
        if (b.arg == -1) {
            const float dx = p.x - second.x, dy = p.y - second.y, dz = p.z - second.z;
            return std::sqrt(dx * dx + dy * dy + dz * dz) < b.dist;
        }
        const float dx = p.x - first.x, dy = p.y - first.y, dz = p.z - first.z;
        // A boss whose z is below the first point's also counts as arrived, however far off it is.
        // With the point at z 100 and a distance of 5, a boss at z 90 passes although it is 10
        // units away.
        return std::sqrt(dx * dx + dy * dy + dz * dz) < b.dist || p.z < first.z;
    }
    case kSt3CondFreed: return m_bHeld == 0;
    default: return false;
    }
}

void CST3BOSSAI::Act(const Boss3AIBranch& b) {
    switch (b.action) {
    case kSt3ActGoTo: {
        // A branch without an alternative goes straight to its target. Otherwise a roll from 0 to
        // 99 is handed to Boss3AIPick, which returns the cell.
        int next = b.alt >= 0 ? Boss3AIPick(b, int(Kov4RandomI() % 100u)) : b.target;
        // Cell 77 comes back to 75 while the boss is still short of its range's first point.
        if (m_iPrevCell == 77 && next == 69) {
            KfVectorQXGL first, second;
            RangePoints(77, &first, &second);
            if (basePos.z < first.z) next = 75;
        }
        EnterCell(next);
        break;
    }
    case kSt3ActCancelFraction: CancelByFraction(b.a, b.b); break;
    case kSt3ActCancelAmount: CancelByAmount(b.a); break;
    case kSt3ActShowBar: ShowBar(); break;
    case kSt3ActCameraCut:
    case kSt3ActCameraBlend:
        if (pCamCtrlMgr)
            pCamCtrlMgr->SetCamMotion(kCameraBank, b.target, b.action == kSt3ActCameraBlend ? 1 : 0,
                                      b.action == kSt3ActCameraBlend ? 10.0f : 0.0f, nullptr, 0);
        break;
    case kSt3ActEventStep: WaitFlagUp(b.target); break;
    case kSt3ActSeparate: BossMgr_SetBossStageParam(kSt3ParamSeparate, nullptr); break;
    // During the branch loop m_iPrevCell is the cell whose branches are being run. The prop flag
    // is therefore read from that cell even if an earlier branch of the same frame has already
    // entered another.
    case kSt3ActSawsStart: Visible((m_pCells[m_iPrevCell].display & kSt3DispProp) ? 1u : 0u); break;
    case kSt3ActSawsStop: Invisible(); break;
    default: break;
    }
}

void CST3BOSSAI::WaitFlagUp(int step) {
    // Steps only rise, so each releases the event wait once: after step 38, coming back to cell 23
    // does nothing. The start value of -1 lets step 0 through.
    if (step <= m_iEventStep) return;
    EvtMgr_SetWaitValue(0);
    m_iEventStep = step;
}

void CST3BOSSAI::CancelTail() {
    // The line is the floor as a share of full life: a floor of 300 with hpMax 1000 gives 0.3. The
    // test avoids a division by zero when hpMax is 0.
    const float line = hpMax > 0.0f ? m_fLifeFloor / hpMax : 0.0f;
    SetHpCancelLine(line);
    if (!m_bHpDisp) SetBossHpDisp(1, 0);
    m_bCancelGaugeShown = 1;
    CCsPlayer& frame = m_sprite[kBossSprGaugeFrame];
    frame.SetAnimBankNo(Bank(1, 4));
    frame.SetLoop(false);
    frame.SetFrame(0.0f);
    frame.CalcScene(false);
    CCsPlayer& fill = m_sprite[kBossSprGaugeFill];
    fill.SetAnimBankNo(Bank(0, 3));
    fill.SetFrame(0.0f);
    fill.SetAnimBankNo(Bank(1, 4));
    fill.SetFrame(0.0f);
    fill.CalcScene(false);
    m_bNotified = 0;
    // A set m_bCancelled makes Strike skip its damage in all cells but 3, so opening a new window
    // lets the strikes hurt again.
    m_bCancelled = 0;
}

// Both arguments are shares of full life: a sizes the gauge and b places the floor. With hpMax
// 1000, hp 800, a 0.2 and b 0.5, the gauge holds 200, counts from 800, and the floor is 500. With
// a at 0 or below, the gauge takes all the life left and the floor is 0; if no life is left, the
// old gauge values stay.
void CST3BOSSAI::CancelByFraction(float a, float b) {
    const float H = hp, M = hpMax;
    if (a <= 0.0f) {
        if (H > 0.0f) {
            m_fCancelGaugeMax = m_fCancelGauge = H;
            m_bCancelReached = 0;
            m_fCancelHp = H;
        }
        m_fLifeFloor = 0.0f;
    } else {
        if (a * M > 0.0f) {
            m_fCancelGaugeMax = m_fCancelGauge = a * M;
            m_bCancelReached = 0;
            m_fCancelHp = H;
        }
        m_fLifeFloor = b * M;
    }
    CancelTail();
}

// Here a is in hit points and the floor follows from the present life. With hp 500, an a of 200
// gives a gauge of 200 and a floor of 300, while an a of 600 is cut to a gauge of 500 and a floor
// of 0.
void CST3BOSSAI::CancelByAmount(float a) {
    const float H = hp;
    if (a < H) {
        if (a > 0.0f) {
            m_fCancelGaugeMax = m_fCancelGauge = a;
            m_fCancelHp = H;
            m_bCancelReached = 0;
        }
        m_fLifeFloor = H - a > 0.0f ? H - a : 0.0f;
    } else {
        if (H > 0.0f) {
            m_bCancelReached = 0;
            m_fCancelGaugeMax = m_fCancelGauge = m_fCancelHp = H;
        }
        SetHpCancelLine(0.0f);
        m_fLifeFloor = 0.0f;
    }
    CancelTail();
}

// Shows the plain bar without opening a window: the gauge amounts, the floor and the cancel flags
// keep their values, and the sprites are not rewound as they are in CancelTail.
void CST3BOSSAI::ShowBar() {
    if (!m_bHpDisp) SetBossHpDisp(1, 0);
    m_bCancelGaugeShown = 1;
    CCsPlayer& frame = m_sprite[kBossSprGaugeFrame];
    frame.SetAnimBankNo(Bank(0, 3));
    frame.SetLoop(true);
    frame.CalcScene(false);
    CCsPlayer& fill = m_sprite[kBossSprGaugeFill];
    fill.SetAnimBankNo(Bank(0, 3));
    fill.CalcScene(false);
}

void CST3BOSSAI::Strike(int cell) {
    if (cell == 3) {
        // Once ReleaseCatchMsg has cleared m_bHeld, the players are no longer in the grip, so the
        // damage and the article message are left out. The stage is told of the release either
        // way.
        if (m_bHeld) {
            EnemyMgr_SetPlayerDamage(kEveryPlayer, kAttackGrab, this);
            ArticleMgr_MessageArticleFromID(kArticleHold, 1, 0);
        }
        BossMgr_SetBossStageParam(kSt3ParamRelease, nullptr);
        return;
    }
    SoundMgr_SePlay(kCueStrike, 1.0f);
    // The test comes after the sound, so a cancelled strike is still heard but does no damage.
    if (m_bCancelled) return;
    if (cell == 39) {
        m_bCell39Struck = 1;
        EnemyMgr_SetPlayerDamage(kEveryPlayer, kAttackSaw, nullptr);
    } else if (cell == 43 || cell == 48) {
        EnemyMgr_SetPlayerDamage(kEveryPlayer, kAttackSweep, nullptr);
    } else if (cell == 56 || cell == 62 || cell == 68) {
        EnemyMgr_SetPlayerDamage(kEveryPlayer, kAttackStab, nullptr);
    } else {
        // Cells not named above deal two attacks in a row to every player, not one.
        EnemyMgr_SetPlayerDamage(kEveryPlayer, kAttackGrab, nullptr);
        EnemyMgr_SetPlayerDamage(kEveryPlayer, kAttackSecond, nullptr);
    }
}

void CST3BOSSAI::ApplyDisplay(int cell) {
    const int d = m_pCells[cell].display;
    if (pCamCtrlMgr) {
        if (d & kSt3DispCamera10) {
            pCamCtrlMgr->SetCamCtrlMode(10, 0, kModeBlendFrames);
            if (pCamCtrlMgr->GetWork()) pCamCtrlMgr->GetWork()->lookBoss = 0;
        }
        if (d & kSt3DispCamera9) pCamCtrlMgr->SetCamCtrlMode(9, 0, kModeBlendFrames);
    }
    WeakPointDisp((d & kSt3DispClosed) ? 0u : 1u);
    if (d & kSt3DispHide) {
        // Hiding overrides the weak point setting made just above, so a cell with the hide flag
        // never shows the weak point, even when it isn't marked closed.
        WeakPointDisp(0);
        Invisible();
    } else {
        Visible((d & kSt3DispProp) ? 1u : 0u);
    }
    if (QbObject3D* model = GetDispModel())
        for (int node : kHiddenNodes) model->SetNodeHide(node, (d & kSt3DispProp) ? 1 : 0);
    // This must follow the Visible call above, which has just resumed two left branches. In a prop
    // cell the whole left smoke goes back to sleep and only the right one stays awake.
    if (d & kSt3DispProp) Branch(m_pSawSmokeL, true, -1);
    if (In(cell, {41, 42, 45, 46, 47, 50})) {
        HideGauge();
        SetBossHpDisp(0, 0);
    }
    // The cell number itself serves as the event step, which works because WaitFlagUp accepts only
    // a number higher than the last.
    if (In(cell, {23, 38, 42, 47, 51, 59, 66})) WaitFlagUp(cell);
    if (cell == 9 && m_iEventStep < 0) WaitFlagUp(0);
    if (cell == 3) ReleaseCatch();
    if (In(cell, {22, 36, 49, 56, 57, 62, 63})) BossMgr_SetBossStageParam(kSt3ParamRelease, nullptr);
}

// Runs one frame of the cell graph. C stays the cell the frame began in: its guard, turning and
// branches are used throughout, even after a branch has entered another cell. Only the later steps
// look at m_iCell, the cell the boss ends up in.
void CST3BOSSAI::ExecSubState() {
    if (!m_pCells) return;
    const int C = m_iCell;
    const Boss3AICell& cell = m_pCells[C];
    KfVectorQXGL first, second;
    RangePoints(C, &first, &second);
    // 2. The guard and the strike.
    m_iGuard = (cell.display & kSt3DispClosed) ? 1 : 0;
    if (IsAttackCell(cell)) {
        if (m_iCellFrames == 0) m_bStrikePending = 1;
        if (Frame() >= float(cell.strike)) {
            m_iGuard = 4;
            if (m_bStrikePending) {
                m_bStrikePending = 0;
                Strike(C);
            }
        }
    }
    // 3. Turning along the range's line.
    if (cell.flags & kSt3FlagFaceLine) {
        // The target lies beyond the second point by the length of the range, so the boss faces
        // along the line and still has something ahead of it on reaching that point. With first at
        // z 0 and second at z 100, the target is at z 200.
        const KfVectorQXGL t = {2.0f * second.x - first.x, 2.0f * second.y - first.y, 2.0f * second.z - first.z, 1.0f};
        TurnToTarget(&t, kTurnSpeed, 0);
    }
    if (cell.flags & kSt3FlagBackToLine) {
        const KfVectorQXGL& P = basePos;
        // Point A lies on the range line, past the first point by twice the range: with second at
        // z 0 and first at z 100 it is at z 300. B lies on the line from the boss through the
        // first point: from z 90 it is at z 130.
        const KfVectorQXGL A = {second.x + 3.0f * (first.x - second.x), second.y + 3.0f * (first.y - second.y),
                                second.z + 3.0f * (first.z - second.z), 1.0f};
        const KfVectorQXGL B = {first.x + 3.0f * (first.x - P.x), first.y + 3.0f * (first.y - P.y),
                                first.z + 3.0f * (first.z - P.z), 1.0f};
        const float fx = first.x - second.x, fy = first.y - second.y, fz = first.z - second.z;
        const float len = std::sqrt(fx * fx + fy * fy + fz * fz);
        // r tells how far along the line the boss is, 0 at the second point and 1 at the first.
        // With those at z 0 and z 100 and the boss at z 90, it is 90 * 100 / 100 / 100 = 0.9. When
        // both points coincide, r is 0 instead of a division by zero.
        const float r = len > 0.0f ? ((P.x - second.x) * fx + (P.y - second.y) * fy + (P.z - second.z) * fz) / len / len
                                   : 0.0f;
        TurnToTarget(r > 0.8f ? &A : &B, kTurnSpeed, kTurnBack);
        TurnToTarget(&B, kTurnSpeed, kTurnBack);
    }
    // 4.-5. Every branch of the frame's cell, in order.
    m_iPrevCell = C;
    // Entering a cell does not end this loop. Later branches of the old cell are still tested
    // against the old range points, and if two of them change the cell, the last one wins.
    for (const Boss3AIBranch& b : cell.branch)
        if (b.cond >= 0 && Holds(b, first, second)) Act(b);
    // 6. A new cell shows itself.
    m_bCellChanged = m_iCell != C;
    // Going back to the same cell restarts its motion but doesn't count as a change, so its
    // display settings are not applied again.
    if (m_bCellChanged) ApplyDisplay(m_iCell);
    // 7.-8.
    const float now = Frame();
    // The frame of entry is left out because the previous frame number was just reset and does not
    // yet belong with the current one.
    if (m_iCell == 26 && !m_bCellChanged) HoldAndThrow(m_fPrevFrame, now);
    BossScratchEffectCheck();
    // Hits reach the boss after its frame: the scratch check has read the word now.
    m_bWeakHit = 0;
    // 9. The motion's cues passed this frame.
    const int row = m_pCells[m_iCell].motion >= 0 ? m_pCells[m_iCell].motion : -1;
    if (row >= 0 && !m_bCellChanged)
        for (const auto& q : m_UseMotionTable[row].cue)
            if (q.frame >= 0.0f && m_fPrevFrame <= q.frame && q.frame < now) SoundMgr_SePlay(q.cue, 1.0f);
    if (!m_bCellChanged) m_fPrevFrame = now;
    // 10.
    if (m_iScratchRepeat > 0) --m_iScratchRepeat;
    ++m_iCellFrames;
}

// ---- frame ------------------------------------------------------------------------------------

void CST3BOSSAI::Pre() {
    CBossBase::Pre();
    // Reported each time Pre runs while the second death motion lasts, not just once.
    if (state == ST3BOSS_DEAD && m_motionNo == kMotionDead) BossMgr_BossStageEnd();
}

// The trunk is moved to its matrix before it is stepped, so it runs at this frame's place. A step
// of 0 still moves it without advancing it. It is taken by reference so that a finished one is
// deleted through its own slot.
void CST3BOSSAI::RunTrunk(CTrunk*& trunk, const KfMatrixQXGL* matrix, float step) {
    if (!trunk) return;
    RykMatrixCopy(trunk->GetCoordinateMatrix(), matrix);
    trunk->ServerExec(step);
    if (trunk->IsEnd()) ArticleTrunkDelete(&trunk);
}

void CST3BOSSAI::HeldMissileMatrices() {
    for (int i = 0; i < kSt3BossMissileSlots; ++i) {
        CMissileSt3Boss* m = m_pMissile[i];
        // Only missiles still in the hand are placed here; in any other state the boss leaves
        // their position alone.
        if (!m || m->m_State != kMissileHeld) continue;
        KfMatrixQXGL node, at;
        CMotionUnion::GetNodeMatrix(node, m_iMissileNode[i]);
        // The node's matrix is relative to the boss, so its position is added first. The offset is
        // then applied along the node's own axes, and the rotations follow in the order X, Y, Z;
        // another order would give a different pose.
        node.m[12] += basePos.x, node.m[13] += basePos.y, node.m[14] += basePos.z;
        KfTranslateMatrix(&at, &node, &m_vMissileOffset[i]);
        KfRotateMatrixX(&at, &at, m_iMissileRot[i][0]);
        KfRotateMatrixY(&at, &at, m_iMissileRot[i][1]);
        KfRotateMatrixZ(&at, &at, m_iMissileRot[i][2]);
        m->Hold(at);
    }
}

void CST3BOSSAI::Main() {
    if (g_CPauseMgr.IsPause()) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    if (m_pSubMotion[1] && m_pSubObj[1]) {
        m_fSubFrame += step;
        // Past its last frame the motion jumps to its start frame, and whatever it ran over is
        // dropped.
        if (m_fSubFrame > m_pSubMotion[1]->GetMaxMotionFrame()) m_fSubFrame = m_pSubMotion[1]->GetStartMotionFrame();
        m_pSubObj[1]->SetFrameMotion(m_fSubFrame);
    }
    // The weights shrink by a fixed factor a frame, whatever the time step: 1.0, 0.85, 0.7225 and
    // so on. Below 0.01 they become exactly 0, which a weight of 1 reaches on the 29th frame;
    // SetUserCallBack needs that zero to stop registering the callback.
    for (float& w : m_fFlinchWeight) w = w * kFlinchDecay < 0.01f ? 0.0f : w * kFlinchDecay;
    CBossBase::Main();
    if (QbEnv* env = EnvMgr_SetEnv(kEnvGameScene)) {
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        env->SetCurrentMatrix(&unit);
        for (CTrunk*& t : m_pLooseTrunk) RunTrunk(t, &drawMatrix, step);
        // Loose trunks follow the boss, but each hit trunk stays at the matrix stored for it.
        // Those marked for no step are held at the point they have reached.
        for (int i = 0; i < kSt3BossHitTrunks; ++i)
            RunTrunk(m_pHitTrunk[i], &m_mHitTrunk[i], m_bHitTrunkNoStep[i] ? 0.0f : step);
    }
    // Run after the base class's Main, so that held missiles use the node positions of this frame.
    HeldMissileMatrices();
    if (m_iBlendSlot >= 0 && IsBlendMotionEnded(m_iBlendSlot)) m_iBlendSlot = -1;
    --m_iFlinchWait;
}

void CST3BOSSAI::Draw() {
    QbEnv* env = EnvMgr_GetEnvPtr(kEnvGameScene);
    const bool saws = m_iCell >= 38 && m_iCell <= 50;
    // The sort group is shared drawing state, so the order below matters. Body, prop and first
    // loose trunk draw in 126 for cells 38 to 50 and in 127 otherwise; the other trunks then use
    // 128, except in those cells. The last line restores 127 for whatever draws next.
    if (env) env->_stackAttribute()->sortGroup = saws ? 126 : 127;
    const int d = m_pCells ? m_pCells[m_iCell].display : 0;
    if (d & kSt3DispHide) {
        WeakPointDisp(0);
        hidden = 1;
    } else {
        hidden = 0;
    }
    CBossBase::Draw();
    if ((d & kSt3DispProp) && m_pSubObj[1] && env && DrawCheck()) {
        KfMatrixQXGL node;
        CMotionUnion::GetNodeMatrix(node, kPropNode);
        // As with the held missiles, the node's matrix lacks the boss's position, so it is added
        // before the prop is drawn there.
        node.m[12] += basePos.x, node.m[13] += basePos.y, node.m[14] += basePos.z;
        env->SetCurrentMatrix(&node);
        m_pSubObj[1]->Draw();
    }
    ArticleTrunkDraw(m_pLooseTrunk[0]);
    if (env && !saws) env->_stackAttribute()->sortGroup = 128;
    ArticleTrunkDraw(m_pLooseTrunk[1]);
    for (CTrunk* t : m_pHitTrunk) ArticleTrunkDraw(t);
    if (env) env->_stackAttribute()->sortGroup = 127;
}

void CST3BOSSAI::Post() {
    if (g_CPauseMgr.IsPause()) return;
    for (CTrunk* t : m_pLooseTrunk) ArticleTrunkPost(t);
    for (CTrunk* t : m_pHitTrunk) ArticleTrunkPost(t);
}

// ---- messages, shapes, callback -------------------------------------------------------------

void CST3BOSSAI::ReleaseCatchMsg() {
    // The test makes the release happen once: a second call finds m_bHeld already 0 and sends
    // nothing. Clearing it also makes the kSt3CondFreed branches hold.
    if (m_bHeld) {
        Tell(0, kMsgReleased);
        Tell(1, kMsgReleased);
        BossMgr_SetBossStageParam(kSt3ParamRelease, nullptr);
        ArticleMgr_MessageArticleFromID(kArticleHold, 1, 1);
    }
    m_bHeld = 0;
}

int CST3BOSSAI::OnEnemyMessage(TENEMYMESSAGE type, int, int) {
    if (type == 1) SetBossHpDisp(1, 0);
    if (type == 2) {
        SetBossHpDisp(0, 0);
        HideGauge();
    }
    return 1;
}

void CST3BOSSAI::GetCenterPos(KfVectorQXGL& out) {
    GetNodePos(out, kNodeCentre);
    out.y += kCentreLift;
}

void CST3BOSSAI::SetCapsule() {
    // The weak part's index is only valid if the matrix shot has more nodes than that number.
    // Until then the base enemy's capsule is used.
    if (!m_matShot || m_matShot->nodeCount <= kSt3BossWeakPart) {
        CEnemyBase::SetCapsule();
        return;
    }
    GetNodePos(capsule.start, kSt3BossWeakPart);
    GetNodePos(capsule.end, kNodeCapsuleEnd);
    capsule.start.w = capsule.end.w = 1.0f;
    capsule.radius = kCapsuleRadius;
}

void CST3BOSSAI::SetUserCallBack() {
    QbObject3D* disp = GetDispModel();
    // Of the three flinch nodes only the first and third are registered, and only while one of
    // them still has weight.
    if (!disp || (!(m_fFlinchWeight[0] > 0.0f) && !(m_fFlinchWeight[2] > 0.0f))) return;
    s_callbackOwner = this;
    QbCallbackSetModelFunction(&CST3BOSSAI::St3BossCallback);
    disp->AddCallback(kFlinchNodes[0], 0);
    disp->AddCallback(kFlinchNodes[2], 0);
}

void CST3BOSSAI::St3BossCallback(int node, KfMatrixQXGL* matrix, uint32_t) {
    const CST3BOSSAI* b = s_callbackOwner;
    if (!b || !matrix) return;
    for (int k : {0, 2})
        if (node == kFlinchNodes[k] && b->m_fFlinchWeight[k] > 0.0f)
            KfRotateMatrixZ(matrix, matrix, int(float(b->m_iFlinchAngle[k]) * b->m_fFlinchWeight[k]));
}

// ---- plays and sound --------------------------------------------------------------------------

void CST3BOSSAI::Visible(unsigned prop) {
    // The loop type depends on m_iCell, so a caller that has just changed the cell gets the sound
    // of the new one.
    SetChainsawLoopSound(1, In(m_iCell, {39, 43, 48, 52}) ? 1 : 0);
    m_flag &= ~kMlTaskSkipDraw;
    Branch(m_pEyeBlur, false, -1);
    Branch(m_pSawSmokeL, false, kSmokeL[0]);
    Branch(m_pSawSmokeL, false, prop ? kSmokeL[2] : kSmokeL[1]);
    Branch(m_pSawSmokeR, false, kSmokeR[0]);
    Branch(m_pSawSmokeR, false, prop ? kSmokeR[2] : kSmokeR[1]);
}

void CST3BOSSAI::Invisible() {
    // Hiding the boss does not silence the saw; it changes to the third loop.
    SetChainsawLoopSound(1, 2);
    m_flag |= kMlTaskSkipDraw;
    Branch(m_pEyeBlur, true, -1);
    Branch(m_pSawSmokeL, true, -1);
    Branch(m_pSawSmokeR, true, -1);
}

void CST3BOSSAI::SetChainsawLoopSound(unsigned, int type) {
    if (m_iSawHandle < 0 || type < 0 || type > 2) return;
    // Asking for the loop that is already playing changes nothing. Visible runs on many cell
    // changes, and without this test each would restart the sound from its beginning.
    if (m_bSawPlaying && m_iSawType == type) return;
    SoundMgr_SeStop(m_iSawHandle);
    SoundMgr_SeStart(m_iSawHandle, kCueSaw[type], 1.0f);
    m_bSawPlaying = 1;
    m_iSawType = type;
}
