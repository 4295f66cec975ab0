// The last boss's hits, pained voices, attack-cancel gauge and its two deaths.
#include "game/bosses/stage4to6/st6boss_ai.h"

#include <new>

#include "game/bosses/stage4to6/boss_stage_st4to6.h"
#include "game/bosses/stage4to6/st6boss_weapon.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/bosses/common/boss_services.h"
#include "platform/hook/pf_trace.h"

namespace {

// Damage of a body hit by players (one, both) and rank.
const float kDifficultDamage[2][16] = {
    {1.2f, 1.15f, 1.15f, 1.1f, 1.1f, 1.05f, 1.05f, 1.0f, 1.0f, 0.95f, 0.95f, 0.9f, 0.9f, 0.85f, 0.85f, 0.8f},
    {0.85f, 0.8f, 0.8f, 0.75f, 0.75f, 0.7f, 0.7f, 0.7f, 0.65f, 0.65f, 0.6f, 0.6f, 0.55f, 0.55f, 0.5f, 0.5f},
};
const int kDamageVoiceCue[kSt6DamageVoices] = {St6Cue(0), St6Cue(0), St6Cue(3), St6Cue(0),
                                               St6Cue(0), St6Cue(0), St6Cue(3)};
// These parts are level 1, which ColliHitMsg gives no damage, the same as level 0.
const int kHardParts[] = {3, 5, 10, 11, 13, 43, 47, 48, 50, 77, 78};
constexpr int kPartBlastHit = -1;
constexpr int kCueHitBody = St6Cue(5), kCueHitOther = St6Cue(4), kCueHitWing = St6Cue(6);
constexpr int kCueFlinch = St6Cue(3), kCueDeadA = St6Cue(1), kCueDeadB = St6Cue(0x21), kCueDeadLate = St6Cue(0x1f);
constexpr int kMotionDamageA = 73, kMotionDamageBLeft = 95, kMotionDamageBRight = 96;
constexpr int kMotionDeadA = 74, kMotionDeadB = 97;
constexpr float kShakeFrames = 80.0f;
constexpr int kShakeRoll = 144;

// Picks the wide-screen bank or the other one; despite its name it also serves the appearing and
// leaving banks.
int Steady(int wide, int other) { return CBossBase::Bank(wide, other); }

}  // namespace

int CST6BOSSAI::DamageGetNodeLevel(int part) {
    if (part == kPartBlastHit) return 3;
    if (part == kSt6NodeBody) return 2;
    for (int p : kHardParts)
        if (p == part) return 1;
    return 0;
}

// Nodes 83 to 121 hold eight runs of four wing bones, 83-86, 88-91 and so on to 118-121. The node
// between two runs (87, 92, ... 117) gives remainder 0 and is no wing.
bool CST6BOSSAI::IsWingNode(int part) {
    if (part < 83 || part > 121) return false;
    return (part - 87) % 5 != 0;
}

int CST6BOSSAI::HitSoundCue(int part) {
    if (DamageGetNodeLevel(part) == 2) return kCueHitBody;
    return IsWingNode(part) ? kCueHitWing : kCueHitOther;
}

// The double remainder keeps negative requests inside the table: -1 becomes 6, the last entry.
int CST6BOSSAI::DamageVoiceCue(int i) { return kDamageVoiceCue[((i % kSt6DamageVoices) + kSt6DamageVoices) % kSt6DamageVoices]; }

// players is a table row, not a count: 1 with two players, otherwise 0. A difficulty outside 0 ..
// 15 falls back to rank 0.
void CST6BOSSAI::GetGameInfo(int& rank, int& players) {
    const int d = GmMgr_GetGameDifficulty();
    rank = d >= 0 && d < 16 ? d : 0;
    players = pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2 ? 1 : 0;
}

float CST6BOSSAI::DamageGetValue() const {
    int rank = 0, players = 0;
    GetGameInfo(rank, players);
    return kDifficultDamage[players][rank];
}

// Sound and shot feedback do not depend on damage: a hit on a wing, or one while the boss cannot
// be hurt, still plays its cue. hit must not be null.
void CST6BOSSAI::ColliHitMsg(HitMsgParam* hit) {
    if (hit->kind != kHitMsgDamage) return;
    const int level = DamageGetNodeLevel(hit->part);
    float value = 0.0f;
    // Only a blast (50) or a body hit can hurt, and only once damage is enabled and the appear
    // time has passed. A body hit at rank 0 does 1.2 with one player and 0.85 with two.
    if (damageEnable && lifeTime >= appearTime) value = level == 3 ? kSt6BlastDamage : level == 2 ? DamageGetValue() : 0.0f;
    if (value > 0.0f) {
        SetSpecialDamage(hit, value, 0);
        BreathDamage();
        DamageSwingAdd();
        DamageSeRequest();
        // A hurting hit resets the run of cancels, so AttackLife goes back to its table values.
        m_cancelCount = 0;
        new (std::nothrow) CEffectTask(this, GetDiamante(), kSt6TrunkHit, static_cast<IVehicleMatrixShot*>(this));
    }
    if (level != 2) NBossStage06::SendHitShotMes(hit);
    SoundMgr_SeStart(m_damageSeHandle, HitSoundCue(hit->part), 1.0f);
    // The stage is told of the death here, and the boss's own death state follows by command.
    // Dead_Init raises m_dead, which stops further hits from reporting it again.
    if (!m_dead && !(hp > 0.0f)) BossStage_St6_Dead();
}

void CST6BOSSAI::DamageSeInit() {
    m_damageVoiceWait = 0.0f;
    m_damageVoiceCount = 0;
    m_damageVoiceOn = 1;
}

void CST6BOSSAI::DamageSeMain() {
    m_damageVoiceWait -= FrameRateMgr_GetDiffByVcntf();
    if (m_damageVoiceWait < 0.0f) m_damageVoiceWait = 0.0f;
}

// A request during the 120-frame wait is dropped, not queued, and does not advance the cycle. The
// third and seventh voices played use cue 3, the others cue 0.
void CST6BOSSAI::DamageSeRequest() {
    if (!m_damageVoiceOn || m_damageVoiceWait > 0.0f) return;
    const int i = m_damageVoiceCount % kSt6DamageVoices;
    m_damageVoiceCount = i + 1;
    m_damageVoiceWait = kSt6DamageVoiceWait;
    SoundMgr_SePlay(DamageVoiceCue(i), 1.0f);
}

// The gauge's banks: steady 0/3, appearing 1/4, leaving 2/5 (wide screen first).
void CST6BOSSAI::CancelInit() {
    m_cancelCount = 0;
    CancelEnd();
}

void CST6BOSSAI::CancelStart(float limit) {
    // A limit of zero or less, such as AttackLife's answer for a bad block, leaves the old gauge
    // values alone and merely replays the appearance.
    if (limit > 0.0f) {
        m_fCancelGauge = m_fCancelGaugeMax = limit;
        m_bCancelReached = 0;
        m_fCancelHp = hp;
    }
    m_bCancelGaugeShown = 1;
    CCsPlayer &frame = m_sprite[kBossSprGaugeFrame], &fill = m_sprite[kBossSprGaugeFill];
    frame.SetAnimBankNo(Steady(1, 4));
    frame.SetLoop(false);
    frame.SetFrame(0.0f);
    fill.SetAnimBankNo(Steady(0, 3));
    fill.SetFrame(0.0f);
    fill.SetAnimBankNo(Steady(1, 4));
    fill.SetFrame(0.0f);
}

void CST6BOSSAI::CancelGaugeHit(float damage) {
    if (!damageEnable) return;
    // A hit equal to what is left empties the gauge: from 21, twenty hits of 1 leave 1, and the
    // next is not below it and sets zero. The gauge never goes negative.
    if (damage < m_fCancelGauge) {
        m_fCancelGauge -= damage;
        return;
    }
    m_fCancelGauge = 0.0f;
    m_fCancelHp = hp;
    m_bCancelReached = 1;
    CCsPlayer& fill = m_sprite[kBossSprGaugeFill];
    // The steady fill's banks (wide, 4:3) jump to their end; one still coming up is left.
    const int bank = fill.GetAnimBankNo();
    if (!m_bCancelGaugeShown || (bank != 0 && bank != 3)) return;
    fill.SetFrame(fill.GetEndFrame());
    fill.CalcScene(false);
}

void CST6BOSSAI::CancelSuccess() {
    ++m_cancelCount;
    PfTraceEvent("cancel", "block=%d state=%d", BossMgr_GetBossStageState(), int(state));
}

// Only the leaving animation starts here; the gauge value, its maximum and the shown flag are not
// changed.
void CST6BOSSAI::CancelEnd() {
    CCsPlayer &frame = m_sprite[kBossSprGaugeFrame], &fill = m_sprite[kBossSprGaugeFill];
    frame.SetAnimBankNo(Steady(2, 5));
    frame.SetLoop(false);
    frame.SetFrame(0.0f);
    fill.SetAnimBankNo(Steady(2, 5));
    fill.SetFrame(0.0f);
}

void CST6BOSSAI::Damage_Init() {
    // Inits run before the commit: the state entered is the pending one.
    const int motion = nextState == ST6BOSS_Damage_A        ? kMotionDamageA
                       : nextState == ST6BOSS_Damage_B_Left ? kMotionDamageBLeft
                                                            : kMotionDamageBRight;
    Motion(motion, 1, 1);
    // Played directly, so this cue ignores the voice wait in DamageSeRequest and does not restart
    // it.
    SoundMgr_SePlay(kCueFlinch, 1.0f);
}

// Both deaths share the Dead sub-state and differ in motion, voice and delay. Damage is turned off
// here and restored by the exits of the two death states.
void CST6BOSSAI::DeadStart(ENEMYSTATEDEF s) {
    const bool first = s == ST6BOSS_Dead_A;
    Motion(first ? kMotionDeadA : kMotionDeadB, 1, 1);
    m_action.ChangeNow("CST6BOSSAI::Dead", &CST6BOSSAI::Dead_Init, &CST6BOSSAI::Dead_Exec, &CST6BOSSAI::Dead_Exit);
    damageEnable = 0;
    SoundMgr_SeStart(m_voiceHandle, first ? kCueDeadA : kCueDeadB, 1.0f);
    // Dead_Init does not set this timer, so it has to be ready before the first Dead_Exec counts
    // it down.
    m_deadTimer = first ? kSt6DeadDelayA : kSt6DeadDelayB;
}

void CST6BOSSAI::Dead_Init() {
    m_dead = 1;
    BreathDead();
    m_camTargetEnable = 1;
    KfVectorQXGL o;
    o.Set(0.0f, 0.0f, 0.0f), o.w = 1.0f;
    CameraTargetSetNode(kSt6NodeHead, o);
    SetBossHpDisp(0, 0);
    m_fired = 0;
}

void CST6BOSSAI::Dead_Exec() {
    // m_fired makes the late cue and shake happen once. The test is strictly below zero, so with
    // steps of 1 the 297-frame delay fires on the 298th step.
    if (!m_fired) {
        m_deadTimer -= FrameRateMgr_GetDiffByVcntf();
        if (m_deadTimer < 0.0f) {
            m_fired = 1;
            SoundMgr_SePlay(kCueDeadLate, 1.0f);
            if (pCamCtrlMgr) {
                KfVectorQXGL dir;
                dir.Set(0.0f, 2.7f, 0.0f), dir.w = 1.0f;
                pCamCtrlMgr->SetShake(&dir, kShakeFrames, kShakeRoll, 0, 0.0f);
            }
        }
    }
    // The end waits for the death motion to have finished at least once, and is not requested over
    // a pending change of a level above 1.
    if (m_endCount > 0 && m_action.m_next.level <= 1)
        m_action.Request("CST6BOSSAI::DeadEnd", &CST6BOSSAI::DeadEnd_Init, &CST6BOSSAI::Nop, &CST6BOSSAI::DeadEnd_Exit);
}

void CST6BOSSAI::DeadEnd_Init() {
    BossStage_St6_End();
    // Dead_Exit clears m_dead on leaving the previous sub-state, so it is raised again to keep
    // later hits from reporting the death anew.
    m_dead = 1;
}

void CST6BOSSAI::ST6BOSS_Dead_A_Exit() {
    damageEnable = 1;
    m_action.Stop();
}

void CST6BOSSAI::ST6BOSS_Dead_B_Exit() {
    m_action.Stop();
    damageEnable = 1;
}

// Indexed by block, player row and rank. For the axe an ordinary hit takes 1, so the values are
// hit counts: 21 for one player at rank 0, 58 for two at rank 15.
const float CST6BOSSAI::ValueTbl[8][2][16] = {
    // 0: the axe.
    {{21, 22, 23, 24, 25, 26, 27, 28, 28, 29, 29, 30, 30, 31, 31, 32},
     {34, 36, 38, 40, 42, 44, 46, 48, 49, 50, 51, 52, 53, 54, 56, 58}},
    // 1: the lumps.
    {{130, 135, 140, 145, 150, 155, 160, 165, 170, 175, 180, 185, 190, 195, 200, 205},
     {230, 240, 250, 260, 270, 280, 290, 300, 310, 320, 330, 340, 350, 360, 375, 385}},
    // 2, 3: one line of ice rocks, two.
    {{33, 34, 34, 35, 35, 36, 36, 37, 37, 38, 39, 40, 41, 42, 43, 44},
     {46, 48, 50, 52, 54, 56, 58, 59, 60, 62, 64, 66, 68, 70, 72, 74}},
    {{21, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27, 28, 29, 30, 32, 34},
     {31, 33, 35, 37, 39, 41, 43, 44, 45, 47, 49, 51, 53, 55, 57, 60}},
    // 4 .. 7: the dragons.
    {{34, 36, 38, 40, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53},
     {60, 64, 68, 72, 76, 78, 80, 82, 84, 86, 88, 90, 92, 96, 98, 100}},
    {{47, 49, 51, 53, 55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67},
     {90, 94, 98, 102, 104, 106, 108, 110, 112, 114, 116, 118, 120, 122, 126, 130}},
    {{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 23, 25, 27, 29, 32},
     {19, 20, 21, 22, 23, 24, 25, 27, 29, 30, 32, 35, 38, 41, 44, 47}},
    {{34, 36, 38, 40, 42, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54},
     {58, 62, 66, 70, 74, 76, 78, 80, 82, 84, 86, 88, 90, 92, 94, 97}},
};

float CST6BOSSAI::AttackLife(int block) const {
    // This comes before the block check, so after seven cancels in a row each block number gives
    // 500.
    if (CancelIsImpossible()) return kSt6ImpossibleLife;
    if (block < 0 || block > 7) return 0.0f;
    int rank = 0, players = 0;
    GetGameInfo(rank, players);
    return ValueTbl[block][players][rank];
}
