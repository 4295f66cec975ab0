// The bosses of stages 1 to 3, entered in the constructor table, and the stage-1 boss's stand-in.
#include "game/bosses/common/st1to3_bosses.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/bosses/common/boss_services.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/core/difficulty.h"
#include "game/bosses/common/boss_stage_base.h"
#include "game/core/pause_mgr.h"
#include "game/director/evt_mgr.h"

CST1BOSSAI* CST1BOSSAI::ms_pCST1BOSSAI = nullptr;
int CST1BOSSAI::s_iGachatimes = 0;

CST1BOSSAI::CST1BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CBossBase(parent, param, slot), CST1BOSSSOUND(this), m_bWindowOpened(0), m_pMotionSeq(m_PRESTARTtbl),
      m_pAreaSeq(m_PRESTARTtbl), m_iVisit(0), m_fKickSync(0.0f), m_fVisitGauge(50.0f * Difficulty_GetBossHPRate()),
      m_fMaxLife(250.0f * Difficulty_GetBossHPRate()), m_fMotionStart(CamCtrlMgr_GetCamMotionFrame()),
      m_iMotionLoops(1), m_fCapturedFrame(0.0f), m_fCamFrame(CamCtrlMgr_GetCamMotionFrame()), m_iMotionNo(-1),
      m_iMotionFlagWord(0), m_bSpheresQueued(0) {
    for (int i = 0; i < kSt1BossSpheres; ++i) {
        m_avSpherePos[i] = {basePos.x, basePos.y, basePos.z, 1.0f};
        m_aSphere[i] = CAttackRequest(-1, i, &m_avSpherePos[i], kSt1BossSphereRadius);
    }
    ms_pCST1BOSSAI = this;
    damageEnable = 0;
    // No cancel gauge until the window opens.
    m_fCancelGaugeMax = 0.0f;
    ChangeMotion(kSt1BossStanceMotion, 0, 0.0f, kSt1BossStanceSpeed, -1, 1);
    KeepAhead();
    Switch_Init();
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
CST3BOSSAI::~CST3BOSSAI() = default;

int CST1BOSSAI::IsEatSubweapon(float, int, int) { return 0; }

KfVectorQXGL CST1BOSSAIMgr_GetMouthPos() {
    if (CST1BOSSAI* boss = CST1BOSSAI::ms_pCST1BOSSAI) return boss->GetMouthPos();
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

void CST1BOSSAI::Main() {
    // Paused: the cloth keeps its speeds and its last pose.
    if (g_CPauseMgr.IsPause()) return;
    m_fCamFrame = CamCtrlMgr_GetCamMotionFrame();
    // From the second frame on, the cloth predicts from the pose of the frame before.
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

void CST1BOSSAI::Draw() {
    CBossBase::Draw();
    if (DrawCheck()) ClothDraw();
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

void CST1BOSSAI::ColliHitMsg(HitMsgParam* hit) {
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
