// The bosses of stages 1 to 3, entered in the constructor table, and the stage-1 boss's frame:
// its construction, its per-frame order and its going.
#include "game/bosses/common/st1to3_bosses.h"

#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/pause_mgr.h"

namespace {

// The body sphere: raised above the base position, its radius.
constexpr float kBodyLift = 25.0f, kBodyRadius = 30.0f;
// The constructor scales both by the same difficulty rate, so the life stays five visit gauges
// long. At rate 1 the first line, four gauges, lies at 4 * 50 = 200 of 250.
constexpr float kVisitGaugeLife = 50.0f, kMaxLife = 250.0f;
// The first window's cancel line, in visit gauges of the life.
constexpr float kFirstLines = 4.0f;

}  // namespace

CST1BOSSAI* CST1BOSSAI::ms_pCST1BOSSAI = nullptr;
int CST1BOSSAI::s_iGachatimes = 0;

// m_bDisable starts at 1, but the body runs Enable, so the boss leaves here enabled. Each request
// in m_aSphere is given the address of its centre in m_avSpherePos, and the destructor removes the
// spheres by those same addresses.
CST1BOSSAI::CST1BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CBossBase(parent, param, slot), CST1BOSSSOUND(this), m_pMotionSeq(m_PRESTARTtbl),
      m_pAreaSeq(m_PRESTARTtbl), m_iVisit(0), m_fKickSync(0.0f),
      m_fVisitGauge(kVisitGaugeLife * Difficulty_GetBossHPRate()), m_fMaxLife(kMaxLife * Difficulty_GetBossHPRate()),
      m_fMotionStart(0.0f), m_iMotionLoops(1), m_fCapturedFrame(0.0f), m_fCamFrame(CamCtrlMgr_GetCamMotionFrame()),
      m_iMotionNo(-1), m_iMotionFlagWord(0), m_avSpherePos(), m_aSphere(), m_bSpheresQueued(0),
      m_bDisable(1), m_fRestoreCoord(0.0f), m_iLocalState(0),
      m_iPrevLocalState(0), m_iPhase(0), m_bBroken(0), m_fEatFrame(0.0f), m_iStep(0), m_bImmortal(0), m_bOpened(0),
      m_iArea01Entries(0), m_vBasePos{0.0f, 0.0f, 0.0f, 1.0f}, m_iEater(0), m_bStruggled(0), m_bBackFromEat(0),
      m_bEating(0), m_bGaugeShowReq(0), m_bGaugeHideReq(0), m_fGaugeDelay(0.0f), m_bSecond01(0), m_bSecond04(0),
      m_bSecond06(0), m_bKickCue(0), m_vAreaA{0.0f, 0.0f, 0.0f, 1.0f}, m_vAreaB{0.0f, 0.0f, 0.0f, 1.0f},
      m_vAreaC{0.0f, 0.0f, 0.0f, 1.0f}, m_aiLeftHand{1, 170, 170, -1} {
    for (int i = 0; i < kSt1BossSpheres; ++i) {
        m_avSpherePos[i] = {basePos.x, basePos.y, basePos.z, 1.0f};
        m_aSphere[i] = CAttackRequest(-1, i, &m_avSpherePos[i], kSt1BossSphereRadius);
    }
    // Set before the call below, which finds the boss through this pointer and does nothing while
    // it is null.
    ms_pCST1BOSSAI = this;
    CST1BOSSAIMgr_Enable();
    m_bHpDisp = 0;
}

CST1BOSSAI::~CST1BOSSAI() {
    // Only its own spheres: other owners' background spheres stay queued.
    if (g_pCAttackColliMgr)
        for (KfVectorQXGL& centre : m_avSpherePos) g_pCAttackColliMgr->RemoveAttack(ATKTYPE_BGSPHERE, &centre);
    Switch_Exit();
    if (spSlaver) spSlaver->m_ppLink = nullptr;
    spSlaver = nullptr;
    // A newer boss may have taken the pointer over in its constructor, and the older one's going
    // must not wipe it.
    if (ms_pCST1BOSSAI == this) ms_pCST1BOSSAI = nullptr;
}

void CST1BOSSAIMgr_Enable() {
    if (CST1BOSSAI::ms_pCST1BOSSAI) CST1BOSSAI::ms_pCST1BOSSAI->Enable();
}

void CST1BOSSAI::Enable() {
    m_bDisable = 0;
    Init();
}

// Puts the fight back to its first visit. The motion clock starts from the camera's current frame,
// not from 0, as the camera motion may already be under way.
void CST1BOSSAI::Init() {
    m_iVisit = m_iPhase = m_iStep = m_iLocalState = m_iPrevLocalState = 0;
    m_bBroken = m_bOpened = m_bEating = m_bStruggled = m_bBackFromEat = 0;
    m_bGaugeShowReq = m_bGaugeHideReq = 0;
    m_bSecond01 = m_bSecond04 = m_bSecond06 = m_bKickCue = 0;
    m_iArea01Entries = 0;
    m_fGaugeDelay = 0.0f;
    m_vBasePos = m_vAreaA = m_vAreaB = m_vAreaC = {0.0f, 0.0f, 0.0f, 1.0f};
    Switch_Init();
    OpenCancelWindow(kFirstLines);
    m_fMotionStart = CamCtrlMgr_GetCamMotionFrame();
    m_iMotionNo = -1;
    m_bImmortal = 0;
    OnImmortal(1);
}

KfVectorQXGL CST1BOSSAIMgr_GetMouthPos() {
    if (CST1BOSSAI* boss = CST1BOSSAI::ms_pCST1BOSSAI) return boss->GetMouthPos();
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

// Differs from OffLeftHand in the two middle entries alone; the constructor starts with the off
// set.
void CST1BOSSAI::OnLeftHand() {
    const int on[4] = {1, -1, -1, -1};
    for (int i = 0; i < 4; ++i) m_aiLeftHand[i] = on[i];
}

void CST1BOSSAI::OffLeftHand() {
    const int off[4] = {1, 170, 170, -1};
    for (int i = 0; i < 4; ++i) m_aiLeftHand[i] = off[i];
}

void CST1BOSSAI::Pre() {
    if (!m_bDisable) CBossBase::Pre();
}

void CST1BOSSAI::MainOut() {
    if (!m_bDisable) CBossBase::MainOut();
}

// The walk reads m_next after the child's Kill, so it relies on Kill leaving the child linked.
void CST1BOSSAI::Kill() {
    for (MlTask* c = m_child; c; c = c->m_next) c->Kill();
    CEnemyBase::Kill();
}

void CST1BOSSAI::Main() {
    // Paused: the cloth keeps its speeds and its last pose.
    if (m_bDisable || g_CPauseMgr.IsPause()) return;
    m_fCamFrame = CamCtrlMgr_GetCamMotionFrame();
    // From the second frame on, the cloth predicts from the pose of the frame before.
    ClothPreCalc(&basePos, &rot, GetMatShot(), 1);
    // Cleared ahead of the state step, so a value set during that step lasts until the next
    // unpaused Main.
    m_bBackFromEat = 0;
    SoundMain();
    CBossBase::Main();
    ClothPreCalc(&basePos, &rot, GetMatShot(), 0);
    ClothCalc(&basePos, &rot, GetMatShot());
    RefreshSpheres();
    QueueSpheres();
    CalcCancel();
}

// Start and end coincide, which makes the capsule a sphere: it reaches from 5 below the base
// position to 55 above it.
void CST1BOSSAI::SetCapsule() {
    capsule.start = capsule.end = {basePos.x, basePos.y + kBodyLift, basePos.z, 1.0f};
    capsule.radius = kBodyRadius;
}

void CST1BOSSAI::Draw() {
    if (m_bDisable) return;
    CBossBase::Draw();
    if (DrawCheck()) ClothDraw();
}

namespace {

// The position gives the type id: registration counts up from 33, so these are 33, 34 and 35. An
// entry put in the middle would renumber those after it.
const EnemyFactoryFunc kBosses[] = {EnemyFactoryMake<CST1BOSSAI>, EnemyFactoryMake<CST2BOSSAI>, EnemyFactoryMake<CST3BOSSAI>};

const int s_registered = EnemyFactoryRegisterFrom(33, kBosses);

}  // namespace
