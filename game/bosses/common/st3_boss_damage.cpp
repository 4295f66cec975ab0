// The stage-3 boss's hits: the damage tables, the cancel window and the life floor, the flinch,
// the hit effects, the weak point's marker and the scratch effects it tells the arena to run.
#include <cmath>
#include <initializer_list>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/common/boss_stage_st3.h"
#include "game/bosses/common/st3_boss.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/director/evt_mgr.h"
#include "game/director/game_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/stage/article_base.h"

namespace {

}  // namespace

// Turns each hit on the boss into damage, a hit effect, a flinch and progress on the cancel gauge,
// and tells the arena which scratch branches to start, sleep, resume or stop. ColliHitMsg is the
// entry for hits: it picks the damage from the current cell's part of the fight, then passes it
// through ApplyDamage. The current cell, m_iCell, drives nearly everything here, from the table
// row to the flinch style and the scratch ids. A weak-point hit also leaves m_bWeakHit set, which
// BossScratchEffectCheck reads to put the cell's second scratch branch to sleep for a while.
const float DifficultyTableForWeakPoint[kSt3BossFightParts][2][kSt3BossDifficulties] = {
    {{16.5f, 16, 15.5f, 15, 14.5f, 14, 13.5f, 13, 12.5f, 12, 11.5f, 11, 10.5f, 10, 9.5f, 9},
     {11, 10.5f, 10, 9.5f, 9.5f, 9, 8.5f, 8.5f, 8, 7.5f, 7.5f, 7, 6.5f, 6.5f, 6, 5.5f}},
    {{16, 15.5f, 15, 14.5f, 14, 13.5f, 13, 12.5f, 12, 11.5f, 11, 10.5f, 10, 9, 8.5f, 8},
     {10.5f, 10, 9.5f, 9, 9, 8.5f, 8, 8, 7.5f, 7, 7, 6.5f, 6, 6, 5.5f, 5}},
    {{1.9f, 1.85f, 1.8f, 1.75f, 1.7f, 1.65f, 1.6f, 1.55f, 1.5f, 1.45f, 1.3f, 1.35f, 1.3f, 1.25f, 1.2f, 1.15f},
     {1.15f, 1.1f, 1.05f, 1, 1, 0.95f, 0.95f, 0.9f, 0.9f, 0.85f, 0.85f, 0.8f, 0.8f, 0.75f, 0.75f, 0.7f}},
    {{2.75f, 2.7f, 2.65f, 2.6f, 2.55f, 2.5f, 2.45f, 2.4f, 2.35f, 2.3f, 2.25f, 2.2f, 2.15f, 2.1f, 2.05f, 2},
     {1.6f, 1.55f, 1.5f, 1.45f, 1.45f, 1.4f, 1.4f, 1.35f, 1.35f, 1.3f, 1.3f, 1.25f, 1.25f, 1.2f, 1.2f, 1.15f}},
    {{1.5f, 1.45f, 1.45f, 1.4f, 1.4f, 1.35f, 1.35f, 1.35f, 1.3f, 1.3f, 1.3f, 1.25f, 1.25f, 1.25f, 1.2f, 1.2f},
     {1.05f, 1, 1, 0.95f, 0.95f, 0.9f, 0.9f, 0.9f, 0.85f, 0.85f, 0.85f, 0.8f, 0.8f, 0.8f, 0.75f, 0.75f}},
    {{2.9f, 2.85f, 2.8f, 2.75f, 2.7f, 2.65f, 2.6f, 2.55f, 2.5f, 2.45f, 2.4f, 2.35f, 2.3f, 2.25f, 2.2f, 2.1f},
     {1.75f, 1.7f, 1.65f, 1.6f, 1.6f, 1.55f, 1.5f, 1.5f, 1.45f, 1.4f, 1.4f, 1.35f, 1.3f, 1.3f, 1.25f, 1.2f}},
    {{3.6f, 3.5f, 3.45f, 3.4f, 3.35f, 3.3f, 3.25f, 3.2f, 3.15f, 3.1f, 3.05f, 3, 2.95f, 2.9f, 2.85f, 2.8f},
     {2.05f, 2, 1.95f, 1.9f, 1.9f, 1.85f, 1.8f, 1.8f, 1.75f, 1.7f, 1.7f, 1.65f, 1.6f, 1.6f, 1.55f, 1.5f}},
    {{17.5f, 17, 16.5f, 16, 15.5f, 15, 14.5f, 14, 13.5f, 13, 12.5f, 12, 11.5f, 11, 10.5f, 10},
     {10.5f, 10, 9.5f, 9, 9, 8.5f, 8.5f, 8, 8, 7.5f, 7.5f, 7, 7, 6.5f, 6.5f, 6}},
};

namespace {

constexpr int kPartBlast = -1;
constexpr int kArmour[4] = {28, 29, 43, 44};
constexpr int kCueArmour = 0xa000a;
constexpr int kTrunkWeak = 0, kTrunkBody = 1, kTrunkArmour = 2;
// With a weak-point value of 16, a body shot deals 1.6.
constexpr float kBodyShare = 0.1f;
constexpr float kLeastDamage = 0.001f;
constexpr int kMsgHit = 9;
constexpr int kNotifyCancelBroken = 2;
constexpr int kKilledByFirst = 291, kKilledBySecond = 292;
constexpr int kFlinchBlendMotion = 24;
constexpr int kScratchRepeatFrames = 10;
// 65536 / 360: a full turn is 65536 angle units, so 90 degrees gives 16384.
constexpr float kDegreeToAngle = 182.04445f;

bool IsArmour(int part) {
    for (int a : kArmour)
        if (a == part) return true;
    return false;
}

}  // namespace

// Indexed by part of the fight alone: difficulty and player count do not change a blast.
const float DifficultyTableForSubweapon[kSt3BossFightParts] = {125, 125, 25, 25, 25, 25, 25, 125};

// In the first, second and fourth rows the second cell is the one that shuts down what the first
// cell started. A -1 id is never sent.
const int branch_id_table[5][5] = {
    {39, 40, 1000, 1100, 1}, {43, 44, 2000, 2100, 2}, {46, -1, 4000, 4100, -1}, {48, 49, 3000, 3100, 3},
    {52, -1, 6000, -1, -1},
};

// The order of the tests matters: 43 and 48 lie inside the 39..51 range and must be picked out
// before it. So 42 gives part 2, 43 gives part 3 and 44 gives part 2 again.
int St3BossFightPart(int cell) {
    if (cell <= 24) return 0;
    if (cell <= 38) return 1;
    if (cell == 43) return 3;
    if (cell == 48) return 4;
    if (cell <= 51) return 2;
    if (cell <= 60) return 5;
    if (cell <= 66) return 6;
    return 7;
}

float CST3BOSSAI::WeakPointDamage() const {
    int d = GmMgr_GetGameDifficulty();
    // Keeps the index within the 16 columns: -1 reads column 0 and 20 reads column 15.
    d = d < 0 ? 0 : d >= kSt3BossDifficulties ? kSt3BossDifficulties - 1 : d;
    const int both = pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2 ? 1 : 0;
    return DifficultyTableForWeakPoint[St3BossFightPart(m_iCell)][both][d];
}

int CST3BOSSAI::CreateEffect(const KfVectorQXGL* pos, const KfVectorQXGL* dir, int trunk) {
    for (int i = 0; i < kSt3BossHitTrunks; ++i) {
        if (m_pHitTrunk[i]) continue;
        KfMatrixQXGL& m = m_mHitTrunk[i];
        KfUnitMatrix(&m);
        // The translation is written before the turns, which are meant to spin the effect about
        // its own position.
        if (pos) m.m[12] = pos->x, m.m[13] = pos->y, m.m[14] = pos->z;
        if (dir) {
            int yaw = 0, pitch = 0;
            CST1BOSSUFR_BLOOD::Facing(*dir, &yaw, &pitch);
            KfRotateMatrixY(&m, &m, yaw);
            KfRotateMatrixX(&m, &m, pitch);
        }
        // Without a boss manager the slot stays empty, yet its index is still returned.
        if (pBossMgr) {
            m_pHitTrunk[i] = CTrunk::StartOn(BossMgr_GetDiamantePtr(0), trunk);
            m_bHitTrunkNoStep[i] = 0;
        }
        return i;
    }
    return -1;
}

bool CST3BOSSAI::ApplyDamage(HitMsgParam* hit, float c) {
    // Written as a negation so that a NaN is refused too. Guarded and armour hits arrive with 0
    // and stop here, leaving the gauge untouched.
    if (!(c > kLeastDamage)) return false;
    bool dealt = false;
    if (damageEnable) {
        // The gauge is charged with the full hit, before the life floor trims it. A hit equal to
        // what is left already breaks it: gauge 9, hit 9 gives 0 and reached.
        if (m_fCancelGauge <= c) {
            m_bCancelReached = 1;
            m_fCancelGauge = 0.0f;
            m_fCancelHp = hp;
            CCsPlayer& fill = m_sprite[kBossSprGaugeFill];
            if (m_bCancelGaugeShown && fill.GetAnimBankNo() == Bank(0, 3)) {
                fill.SetFrame(fill.GetEndFrame());
                fill.CalcScene(false);
            }
        } else {
            m_fCancelGauge -= c;
        }
        // The floor holds the hit that would cross it to what is left above it.
        if (m_fLifeFloor > 0.0f && hp - c < m_fLifeFloor) c = hp - m_fLifeFloor;
        // With hp 100 and a floor of 90, a hit of 16 is cut to 10. At or below the floor nothing
        // is left, so the hit counts as not dealt although the gauge has moved.
        if (c > 0.0f) {
            SetSpecialDamage(hit, c, 0);
            dealt = true;
        }
    }
    if (m_bCancelReached) {
        m_fCancelHp = hp;
        // From here ColliHitMsg gives every hit zero damage and no effect until the guard is
        // cleared.
        m_iGuard = 1;
        m_bCancelled = 1;
        HideGauge();
        // m_bNotified keeps the message to a single send while it stays set.
        if (!m_bNotified) {
            if (pGameMgr) pGameMgr->NotifyMessage(kNotifyCancelBroken);
            m_bNotified = 1;
        }
    }
    return dealt;
}

void CST3BOSSAI::Flinch() {
    // Outside cells 38..50 the flinch is a set of weights and random angles, and a new one waits
    // until m_iFlinchWait is negative again. Inside them it is a blended motion.
    if (m_iCell < 38 || m_iCell > 50) {
        if (m_iFlinchWait >= 0) return;
        for (float& w : m_fFlinchWeight) w = 1.0f;
        m_iFlinchAngle[0] = int((60.0f + Kov4RandomF() * 60.0f) * kDegreeToAngle);
        m_iFlinchAngle[1] -= int((5.0f + Kov4RandomF() * 15.0f) * kDegreeToAngle);
        m_iFlinchAngle[2] = int((5.0f + Kov4RandomF() * 15.0f) * kDegreeToAngle);
        m_iFlinchWait = 0;
        return;
    }
    if (m_iBlendSlot >= 0 || DataMgr_GetKind(modelBank, kFlinchBlendMotion) != kDataMotion) return;
    // Finds the first free blend slot beforehand, so that the slot can be remembered in
    // m_iBlendSlot once the motion has started. With all slots busy there is no flinch.
    int slot = 0;
    while (slot < kMotionBlendSlots && m_current.blend[slot].motion) ++slot;
    if (slot >= kMotionBlendSlots) return;
    StartBlendMotion(-1, kFlinchBlendMotion);
    // Stays -1 if the motion did not land in that slot, so a later hit can try again.
    m_iBlendSlot = m_current.blend[slot].motion ? slot : -1;
}

void CST3BOSSAI::ColliHitMsg(HitMsgParam* hit) {
    CEnemyBase::ColliHitMsg(hit);
    if (hit->kind != kHitMsgDamage) return;
    const float D = WeakPointDamage(), S = DifficultyTableForSubweapon[St3BossFightPart(m_iCell)];
    float c = 0.0f;
    int trunk = -1;
    bool weak = false;
    // Under guard, c stays 0 and trunk -1: no damage, sound or effect, but the shot is still
    // reported to the player below.
    if (m_iGuard == 0) {
        if (hit->part == kPartBlast) {
            c = S;
        } else if (IsArmour(hit->part)) {
            SoundMgr_SePlay(kCueArmour, 1.0f);
            trunk = kTrunkArmour;
        } else if (hit->part == kSt3BossWeakPart) {
            m_bWeakHit = 1;
            trunk = kTrunkWeak;
            c = D;
            weak = true;
        } else {
            trunk = kTrunkBody;
            c = D * kBodyShare;
        }
    }
    if (trunk >= 0) {
        const KfVectorQXGL pos = {hit->pos[0], hit->pos[1], hit->pos[2], 1.0f};
        const KfVectorQXGL dir = {hit->dir[0], hit->dir[1], hit->dir[2], 0.0f};
        CreateEffect(&pos, &dir, trunk);
    }
    // Must come before the hp test below, which credits the kill to the player of this hit.
    const bool dealt = ApplyDamage(hit, c);
    if (weak) Flinch();
    if (!(hp > 0.0f)) EvtMgr_SetRouteValue(hit->player == 0 ? kKilledByFirst : kKilledBySecond);
    // A shot the damage did not reach still counts for the shooter.
    if (hit->part != kPartBlast && !dealt && pPlayerMgr) pPlayerMgr->SendMessage(hit->player, kMsgHit, 0, 0);
}

void CST3BOSSAI::WeakPointDisp(unsigned show) {
    CCsPlayer& marker = m_sprite[kBossSprMarker2];
    if (show) {
        // Callers may ask every frame; this test keeps the animation from restarting at frame 0
        // each time.
        if (m_bWeakShown) return;
        m_bMarkerDisp = 1;
        m_iMarkerNode = kSt3BossWeakPart;
        m_vMarkerOffset = {0.0f, 0.0f, 0.0f, 1.0f};
        m_pMarker = &marker;
        marker.SetAnimBankNo(Bank(0, 3));
        marker.SetLoop(false);
        marker.SetFrame(0.0f);
        marker.CalcScene(false);
        m_bWeakShown = 1;
        return;
    }
    if (!m_bWeakShown) return;
    m_pMarker = &marker;
    // Hiding plays another animation from its start instead of dropping the sprite at once.
    marker.SetAnimBankNo(Bank(2, 5));
    marker.SetLoop(false);
    marker.SetFrame(0.0f);
    marker.CalcScene(false);
    m_bWeakShown = 0;
}

void CST3BOSSAI::BossScratchEffectCheck() {
    const int cell = m_iCell;
    if (cell < 38 || cell > 52) return;
    int s = -1, t = -1, k = -1;
    for (const int* row : branch_id_table)
        if (row[0] == cell || (row[1] >= 0 && row[1] == cell)) s = row[2], t = row[3], k = row[4];
    // Cell 46 swaps its table ids 4000 and 4100 for this pair when cell 39's strike flag is set.
    if (cell == 46 && m_bCell39Struck) s = 5000, t = 5100;
    auto send = [](int param, int id) {
        if (id != -1) BossMgr_SetBossStageParam(param, &id);
    };
    // On the frame a cell is entered its branches are only started; sleep, resume and the marker
    // windows wait for the next frame.
    if (!m_bCellChanged) {
        if (m_bWeakHit) {
            // Each new hit puts the count back to 10, so the resume goes out only when it has run
            // down to 1 with no fresh hit.
            m_iScratchRepeat = kScratchRepeatFrames;
            send(kSt3ParamSleepBranch, t);
        } else if (m_iScratchRepeat == 1) {
            send(kSt3ParamResumeBranch, t);
        }
        const float F = CamCtrlMgr_GetCamMotionFrame();
        bool show = true;
        if (cell == 39) show = F <= 535.0f;
        // The marker follows the camera motion's frame: in cell 43 it is hidden at frame 300, back
        // at 325, hidden at 410 and gone for good past 445.
        if (cell == 43) show = !((F > 270 && F < 325) || (F > 400 && F < 415) || F > 445);
        if (cell == 48) show = !((F > 420 && F < 465) || (F > 525 && F < 555) || F > 585);
        if (cell == 39 || cell == 43 || cell == 48) WeakPointDisp(show ? 1u : 0u);
    } else if (cell == 39 || cell == 43 || cell == 46 || cell == 48 || cell == 52) {
        send(kSt3ParamStartBranch, s);
        send(kSt3ParamStartBranch, t);
    }
    // Sent on every frame spent in these cells, the entry frame included. Cell 44 sends index 2,
    // then stops 2000 and sleeps 2100.
    if (cell == 40 || cell == 44 || cell == 49) {
        send(kSt3ParamMomentumStop, k);
        send(kSt3ParamStopCreation, s);
        send(kSt3ParamSleepBranch, t);
    }
}
