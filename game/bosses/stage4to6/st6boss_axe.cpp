// The last boss's axe: appearance, the shootable swing, the impact and the break.
#include "game/bosses/stage4to6/st6boss_axe.h"

#include <algorithm>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/bosses/stage4to6/st6boss_weapon.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"

namespace {

constexpr int kCueAppear = St6Cue(0xe), kCueSwing = St6Cue(0xf), kCueGround = St6Cue(0x17), kCueBreak = St6Cue(0x1a);
constexpr float kSwingCueFrame = 270.0f;
constexpr float kGroundFrames = 350.0f;
constexpr int kPartBlast = -1;
const KfVectorQXGL kGroundShake = {1.0f, 1.5f, 1.5f, 1.0f};

}  // namespace

// Values are positional in SInfo order: bank and entry pairs for model, motion and material, the
// appear and break trunks (10 and 11), node 1, the target offset, then four capsules as radius,
// start and end in that node's space.
const CAxe::SInfo CAxe::DefaultInfo = {
    kSt6BossBank, 6, kSt6BossBank, 68, kSt6BossBank, 3, 10, 11, 1, {0.0f, 80.0f, 0.0f},
    {{7.7f, {0.0f, 96.0f, 0.0f}, {0.0f, -4.18f, 0.0f}},
     {4.0f, {0.0f, 97.0f, 45.5f}, {0.0f, 67.0f, 45.5f}},
     {4.0f, {0.0f, 120.0f, 34.0f}, {0.0f, 46.0f, 34.0f}},
     {4.0f, {0.0f, 130.0f, 24.0f}, {0.0f, 39.5f, 24.0f}}},
};

// The boss must not be null, since its weapon list and matrix are read here. It then drives the
// axe through Start, Normal and Destroy; Start comes first because it sets the motion whose frame
// Normal_Exec reads.
CAxe::CAxe(CST6BOSSAI* boss)
    : MlTask(boss),
      CWeaponBase(boss, boss->m_weapon),
      m_pBoss(boss),
      m_info(DefaultInfo),
      m_state(this),
      m_timer(0.0f),
      m_swingCuePlayed(0) {
    m_model.SetObject(unsigned(m_info.modelBank), unsigned(m_info.modelIndex), unsigned(m_info.materialBank),
                      unsigned(m_info.materialIndex));
    // Frame and speed zero keep the material from running by itself; Main sets it from the boss's
    // cancel gauge.
    m_model.m_materialFrame = 0.0f;
    m_model.m_materialSpeed = 0.0f;
    m_model.SetMatrix(*boss->VehicleGetMatrix());
    for (int i = 0; i < kAxeParts; ++i) m_part[i].Init(this, m_info.part[i]);
}

CAxe::~CAxe() {
    m_effect.End();
    // The boss may have dropped this axe already and hold another one, so its pointer is cleared
    // only while it still names this axe.
    if (m_pBoss && m_pBoss->m_pAxe == this) m_pBoss->m_pAxe = nullptr;
}

void CAxe::PartsEnable(int on) {
    for (CCharaCollisionPart& p : m_part) p.m_Disable = on ? 0 : 1;
}

// There is no exec step: the axe stays hidden and cannot be hit until the boss calls Normal.
void CAxe::Start() { m_state.ChangeNow("CAxe::Start", &CAxe::Start_Init, nullptr, nullptr); }

void CAxe::Normal() { m_state.ChangeNow("CAxe::Normal", &CAxe::Normal_Init, &CAxe::Normal_Exec, nullptr); }

// The task outlives this call until the break effect has ended. A repeated call during the break
// returns at once; otherwise it would restart the effect and the cue.
void CAxe::Destroy() {
    if (IsKilled() || m_state.IsCurrent(&CAxe::Destroy_Init, &CAxe::Destroy_Exec, nullptr)) return;
    m_state.ChangeNow("CAxe::Destroy", &CAxe::Destroy_Init, &CAxe::Destroy_Exec, nullptr);
}

void CAxe::Kill() {
    m_effect.End();
    PartsEnable(0);
    MlTask::Kill();
}

void CAxe::Start_Init() {
    // The swing's motion is set here, while the model is still hidden, so it is not restarted when
    // Normal_Init shows the axe.
    m_model.SetMotion(unsigned(m_info.motionBank), unsigned(m_info.motionIndex));
    m_effect.Start(CST6BOSSAI::GetDiamante(), m_info.startTrunk, static_cast<IVehicleObject*>(&m_model));
    m_model.m_visible = 0;
    PartsEnable(0);
    SoundMgr_SePlay(kCueAppear, 1.0f);
}

void CAxe::Normal_Init() {
    m_model.m_visible = 1;
    m_timer = 0.0f;
    PartsEnable(1);
    m_swingCuePlayed = 0;
}

void CAxe::Normal_Exec() {
    m_timer += FrameRateMgr_GetDiffByVcntf();
    // The cue follows the motion's frame, not m_timer, because the motion was set in an earlier
    // state than the timer's start. The flag keeps it to one play per Normal.
    if (!m_swingCuePlayed && m_model.GetMotionFrame() > kSwingCueFrame) {
        m_swingCuePlayed = 1;
        SoundMgr_SePlay(kCueSwing, 1.0f);
    }
    if (m_timer > kGroundFrames && m_state.m_next.level <= 1)
        m_state.Request("CAxe::Ground", &CAxe::Ground_Init, nullptr, nullptr);
}

void CAxe::Ground_Init() {
    if (pCamCtrlMgr) pCamCtrlMgr->SetShake(&kGroundShake, 10.0f, 336, 0, 0.0f);
    SoundMgr_SePlay(kCueGround, 1.0f);
}

void CAxe::Destroy_Init() {
    m_model.m_visible = 0;
    // The capsules go off with the model, so shots no longer drain the gauge while the break
    // effect plays.
    PartsEnable(0);
    m_effect.Start(CST6BOSSAI::GetDiamante(), m_info.breakTrunk, static_cast<IVehicleObject*>(&m_model));
    SoundMgr_SePlay(kCueBreak, 1.0f);
}

void CAxe::Destroy_Exec() {
    if (m_effect.IsEnd()) KillTask();
}

void CAxe::Main() {
    if (g_CPauseMgr.IsPause() || IsKilled()) return;
    m_state.Run();
    // The order matters: the boss's matrix is set first, the model is then updated, and the
    // capsule ends are taken from the node afterwards, so they follow this frame's pose.
    if (m_pBoss) m_model.SetMatrix(*m_pBoss->VehicleGetMatrix());
    m_model.Main();
    KfMatrixQXGL node;
    m_model.GetNodeMatrix(node, unsigned(m_info.node));
    for (CCharaCollisionPart& p : m_part) {
        const KfVectorQXGL a = {p.m_Info.start[0], p.m_Info.start[1], p.m_Info.start[2], 1.0f};
        const KfVectorQXGL b = {p.m_Info.end[0], p.m_Info.end[1], p.m_Info.end[2], 1.0f};
        KfCalcPoint(&p.m_Capsule.start, &node, &a);
        KfCalcPoint(&p.m_Capsule.end, &node, &b);
        p.m_Capsule.radius = p.m_Info.radius;
    }
    // The surface follows the drained gauge.
    if (m_pBoss && m_pBoss->m_bCancelGaugeShown && m_pBoss->m_fCancelGaugeMax > 0.0f) {
        // A full gauge gives 0 and an empty one 1: with 7 left of 21, r is 0.33 and the material
        // gets 0.67. The cap on r keeps the result from going negative.
        const float r = m_pBoss->m_fCancelGauge / m_pBoss->m_fCancelGaugeMax;
        m_model.SetMaterialMotionFrameRate(1.0f - std::min(r, 1.0f));
    }
}

void CAxe::MainOut() {
    if (!g_CPauseMgr.IsPause()) m_effect.MainOut();
}

void CAxe::Post() {
    if (!g_CPauseMgr.IsPause()) m_effect.Post();
}

// Unlike MainOut and Post this does not test the pause, so the axe and its effect stay on screen
// while the game is paused.
void CAxe::Draw() {
    LightMgr_SetLightScene(4);
    m_model.Draw();
    m_effect.Draw();
}

void CAxe::ColliHitMsg(HitMsgParam* hit) {
    if (!hit || hit->kind != kHitMsgDamage) return;
    NBossStage06::SendHitShotMes(hit);
    NBossStage06::SePlayIceHit();
    if (!m_pBoss) return;
    // An ordinary hit takes 1 from the gauge and a blast 50, so a gauge of 58 is left with 8 after
    // one blast.
    const float damage = std::min(hit->part == kPartBlast ? NBossStage06::kBlastDamage : 1.0f, NBossStage06::kBlastDamage);
    m_pBoss->CancelGaugeHit(damage);
}

// Reads the node pose the model last built and returns the translation of the shifted matrix, with
// w set to 1.
void CAxe::GetTargetPos(KfVectorQXGL& out) const {
    KfMatrixQXGL node, moved;
    m_model.GetNodeMatrix(node, unsigned(m_info.node));
    const KfVectorQXGL offset = {m_info.targetOffset[0], m_info.targetOffset[1], m_info.targetOffset[2], 1.0f};
    KfTranslateMatrix(&moved, &node, &offset);
    out = {moved.m[12], moved.m[13], moved.m[14], 1.0f};
}
