// The bosses of stages 1 to 3, entered in the constructor table, and the stage-1 boss's frame:
// its construction, its per-frame order and its going. A spawn record in any state but
// ST1BOSS_WAIT makes the stage-1 boss's stand-in (ahead of the camera, hurt only in the last
// sections).
#include "game/bosses/common/st1to3_bosses.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/common/boss_stage_base.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/core/difficulty.h"
#include "game/core/pause_mgr.h"
#include "game/director/evt_mgr.h"

namespace {

// The body sphere: raised above the base position, its radius.
constexpr float kBodyLift = 25.0f, kBodyRadius = 30.0f;
constexpr float kVisitGaugeLife = 50.0f, kMaxLife = 250.0f;
// The first window's cancel line, in visit gauges of the life.
constexpr float kFirstLines = 4.0f;

}  // namespace

CST1BOSSAI* CST1BOSSAI::ms_pCST1BOSSAI = nullptr;
int CST1BOSSAI::s_iGachatimes = 0;

CST1BOSSAI::CST1BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CBossBase(parent, param, slot), CST1BOSSSOUND(this), m_bWindowOpened(0), m_pMotionSeq(m_PRESTARTtbl),
      m_pAreaSeq(m_PRESTARTtbl), m_iVisit(0), m_fKickSync(0.0f),
      m_fVisitGauge(kVisitGaugeLife * Difficulty_GetBossHPRate()), m_fMaxLife(kMaxLife * Difficulty_GetBossHPRate()),
      m_fMotionStart(0.0f), m_iMotionLoops(1), m_fCapturedFrame(0.0f), m_fCamFrame(CamCtrlMgr_GetCamMotionFrame()),
      m_iMotionNo(-1), m_iMotionFlagWord(0), m_avSpherePos(), m_aSphere(), m_bSpheresQueued(0),
      m_bStandIn(param->state != ST1BOSS_WAIT), m_bDisable(1), m_fRestoreCoord(0.0f), m_iLocalState(0),
      m_iPrevLocalState(0), m_iPhase(0), m_bBroken(0), m_fEatFrame(0.0f), m_iStep(0), m_bImmortal(0), m_bOpened(0),
      m_iArea01Entries(0), m_vBasePos{0.0f, 0.0f, 0.0f, 1.0f}, m_iEater(0), m_bStruggled(0), m_bBackFromEat(0),
      m_bEating(0), m_bGaugeShowReq(0), m_bGaugeHideReq(0), m_fGaugeDelay(0.0f), m_bSecond01(0), m_bSecond04(0),
      m_bSecond06(0), m_bKickCue(0), m_vAreaA{0.0f, 0.0f, 0.0f, 1.0f}, m_vAreaB{0.0f, 0.0f, 0.0f, 1.0f},
      m_vAreaC{0.0f, 0.0f, 0.0f, 1.0f}, m_aiLeftHand{1, 170, 170, -1} {
    for (int i = 0; i < kSt1BossSpheres; ++i) {
        m_avSpherePos[i] = {basePos.x, basePos.y, basePos.z, 1.0f};
        m_aSphere[i] = CAttackRequest(-1, i, &m_avSpherePos[i], kSt1BossSphereRadius);
    }
    ms_pCST1BOSSAI = this;
    if (m_bStandIn) {
        m_bDisable = 0;
        damageEnable = 0;
        // No cancel gauge until the window opens.
        m_fCancelGaugeMax = 0.0f;
        KeepAhead();
        Switch_Init();
        return;
    }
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
    if (ms_pCST1BOSSAI == this) ms_pCST1BOSSAI = nullptr;
}

void CST1BOSSAIMgr_Enable() {
    if (CST1BOSSAI::ms_pCST1BOSSAI) CST1BOSSAI::ms_pCST1BOSSAI->Enable();
}

void CST1BOSSAI::Enable() {
    m_bDisable = 0;
    Init();
}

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

void CST1BOSSAI::Kill() {
    for (MlTask* c = m_child; c; c = c->m_next) c->Kill();
    CEnemyBase::Kill();
}

void CST1BOSSAI::Main() {
    // Paused: the cloth keeps its speeds and its last pose.
    if (m_bDisable || g_CPauseMgr.IsPause()) return;
    m_fCamFrame = CamCtrlMgr_GetCamMotionFrame();
    if (m_bStandIn) {
        StandInMain();
        return;
    }
    // From the second frame on, the cloth predicts from the pose of the frame before.
    ClothPreCalc(&basePos, &rot, GetMatShot(), 1);
    m_bBackFromEat = 0;
    SoundMain();
    CBossBase::Main();
    ClothPreCalc(&basePos, &rot, GetMatShot(), 0);
    ClothCalc(&basePos, &rot, GetMatShot());
    RefreshSpheres();
    QueueSpheres();
    CalcCancel();
}

void CST1BOSSAI::SetCapsule() {
    if (m_bStandIn) {
        CBossBase::SetCapsule();
        return;
    }
    capsule.start = capsule.end = {basePos.x, basePos.y + kBodyLift, basePos.z, 1.0f};
    capsule.radius = kBodyRadius;
}

void CST1BOSSAI::Draw() {
    if (m_bDisable) return;
    CBossBase::Draw();
    if (DrawCheck()) ClothDraw();
}

// ---- the stand-in -------------------------------------------------------------------------------

void CST1BOSSAI::StandInMain() {
    ClothPreCalc(&basePos, &rot, GetMatShot(), 1);
    SoundMain();
    const int block = BossMgr_GetBossStageState();
    // Each section moves on once its camera motion has played.
    if (hp > 0.0f) BossMgr_ReqNextBlock();
    damageEnable = IsLastSection(block);
    if (damageEnable && !m_bWindowOpened && hp > 0.0f) {
        // The life bar holds at the life of now until the window's damage is done.
        const float line = kSt1BossCancelLine * hpMax;
        m_bWindowOpened = 1;
        m_fCancelGaugeMax = m_fCancelGauge = hp > line ? hp - line : 0.0f;
        m_fCancelHp = hp;
        m_bCancelReached = 0;
        SetHpCancelLine(kSt1BossCancelLine);
    }
    CBossBase::Main();
    KeepAhead();
    ClothPreCalc(&basePos, &rot, GetMatShot(), 0);
    ClothCalc(&basePos, &rot, GetMatShot());
    RefreshSpheres();
    QueueSpheres();
}

int CST1BOSSAI::IsLastSection(int block) {
    return (block >= kBlockST01ABLOCK06INIT && block <= kBlockST01ABLOCK0602) ||
                   (block >= kBlockST01ABLOCK09INIT && block <= kBlockST01ABLOCK0902)
               ? 1
               : 0;
}

void CST1BOSSAI::KeepAhead() {
    KfVectorQXGL eye, target;
    if (!CamCtrlMgr_GetCamPosition(&eye) || !CamCtrlMgr_GetCamTarget(&target)) return;
    KfVectorQXGL ahead = {target.x - eye.x, 0.0f, target.z - eye.z, 0.0f};
    const float length = KfGetVectorScalar(&ahead);
    if (!(length > 0.0f)) return;
    KfVectorQXGL at = {eye.x + ahead.x / length * kSt1BossAhead, 0.0f, eye.z + ahead.z / length * kSt1BossAhead, 1.0f};
    SetBasePosQuick(at);
    rot.y = KfArcTan2(eye.x - at.x, eye.z - at.z);
}

void CST1BOSSAI::StandInHit(HitMsgParam* hit) {
    if (hit->kind != kHitMsgDamage || !damageEnable) return;
    const float before = hp;
    SetSpecialDamage(hit, kSt1BossShotDamage, 0);
    // The script reads who dealt the killing blow.
    if (before > 0.0f && !(hp > 0.0f)) EvtMgr_SetRouteValue(hit->player == 0 ? kSt1BossKilledByFirst : kSt1BossKilledBySecond);
    if (m_fCancelGauge > 0.0f) {
        m_fCancelGauge -= before - hp;
        if (!(m_fCancelGauge > 0.0f)) {
            // The window is broken: the life bar drains to the real life again.
            m_fCancelGauge = 0.0f;
            m_bCancelReached = 1;
            m_fCancelHp = 0.0f;
            BossMgr_BossAttackCancel();
        }
    }
    CEnemyBase::ColliHitMsg(hit);
}

namespace {

const EnemyFactoryFunc kBosses[] = {EnemyFactoryMake<CST1BOSSAI>, EnemyFactoryMake<CST2BOSSAI>, EnemyFactoryMake<CST3BOSSAI>};

const int s_registered = EnemyFactoryRegisterFrom(33, kBosses);

}  // namespace
