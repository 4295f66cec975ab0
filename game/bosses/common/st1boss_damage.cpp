// The stage-1 boss's hits: its weak spot's table by players, visit and difficulty, blasts and
// swallowed sub-weapons on the cancel gauge, the immortal gauge that never breaks, the cancel
// of the running attack, the swallowing windows and the gauge's delayed showing and hiding.
#include "framework/kf_vorn/kf_vector.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/common/boss_stage_base.h"
#include "game/bosses/common/boss_ufr.h"
#include "game/bosses/common/st1to3_bosses.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/evt_mgr.h"
#include "game/director/game_mgr.h"
#include "game/enemy/blood_effect.h"
#include "game/core/data_mgr.h"
#include "game/core/upper_links.h"
#include "game/enemy/enemy_mgr.h"

namespace {

// The gauge damage of one shot on the weak spot: [one player, both][visit kind][difficulty].
const float vitaltbl[2][3][16] = {
    {{1.70f, 1.65f, 1.60f, 1.55f, 1.50f, 1.45f, 1.45f, 1.40f, 1.40f, 1.35f, 1.35f, 1.30f, 1.30f, 1.25f, 1.25f, 1.20f},
     {1.55f, 1.50f, 1.45f, 1.40f, 1.35f, 1.35f, 1.30f, 1.30f, 1.25f, 1.25f, 1.20f, 1.15f, 1.10f, 1.05f, 1.00f, 0.95f},
     {3.75f, 3.65f, 3.55f, 3.45f, 3.35f, 3.30f, 3.25f, 3.20f, 3.15f, 3.10f, 3.05f, 3.00f, 2.95f, 2.85f, 2.75f, 2.65f}},
    {{1.15f, 1.10f, 1.05f, 1.05f, 1.00f, 1.00f, 0.95f, 0.95f, 0.90f, 0.90f, 0.85f, 0.85f, 0.80f, 0.80f, 0.75f, 0.75f},
     {1.05f, 1.00f, 0.95f, 0.90f, 0.90f, 0.85f, 0.85f, 0.80f, 0.80f, 0.75f, 0.75f, 0.70f, 0.70f, 0.65f, 0.65f, 0.60f},
     {2.30f, 2.25f, 2.20f, 2.15f, 2.10f, 2.05f, 2.00f, 1.95f, 1.90f, 1.85f, 1.80f, 1.75f, 1.70f, 1.65f, 1.60f, 1.55f}},
};

// The negative parts stand for hits that name no body part: a blast, and the blow that
// ST1BOSS_SUBWEAPON_Exec sends itself after a swallow.
constexpr int kPartBlast = -1, kPartSwallowed = -2, kPartWeak = 111;
constexpr int kFlinchMotion = 33;
constexpr int kBloodKind = 14;
constexpr float kBloodScale = 2.0f;
constexpr float kBlastOne = 10.0f, kBlastBoth = 5.0f;
// A shot off the weak spot, or on an immortal boss, is divided by this: 1.50 becomes 0.10.
constexpr float kOtherPartShare = 15.0f;
constexpr float kImmortalFloor = 1.0f, kImmortalCap = 0.1f;
constexpr float kFinishingBlow = 500.0f;
constexpr int kNotifyAttackCancelled = 2;
constexpr int kMarkerSprite = kBossSprMarker2;
constexpr int kMarkerNode = 117;
// The break is measured on the camera frame and the hiding on the frame-rate clock.
constexpr float kEatBreakFrames = 75.0f, kEatHideFrames = 120.0f;
constexpr float kAimRight = 0.3333f, kAimLeft = 0.6666f;

// Picks the middle index of vitaltbl, so the result must stay within 0 to 2.
int VisitKind(int visit) {
    switch (visit) {
    case 3: case 7: return 1;
    case 2: case 5: case 6: case 8: return 2;
    default: return 0;
    }
}

bool LastVisit(int visit) { return visit == 5 || visit == 8; }

bool BothPlay() { return pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2; }

void PlayOnce(CCsPlayer& p, int bank, bool loop = false) {
    p.SetAnimBankNo(bank);
    p.SetFrame(0.0f);
    p.SetLoop(loop);
    p.CalcScene(false);
}

// The windows a sub-weapon is swallowed in: state, visit, block and the frames between.
struct EatWindow {
    // State, visit and block must all match, and both frame bounds are exclusive: with 340 and
    // 717, frame 340 is refused and 341 accepted.
    int state, visit, block;
    float after, before;
};
// No two rows share a state and visit, so the search in EatSubweapon finds at most one. The first
// row's huge negative bound leaves it open from the start.
constexpr EatWindow kEatWindows[] = {
    {ST1BOSS_AREA01, 0, kBlockST01ABLOCK0101, -1.0e30f, 277},
    {ST1BOSS_AREA01, 4, kBlockST01ABLOCK0501, 360, 637},
    {ST1BOSS_AREA04, 3, kBlockST01ABLOCK0401, 340, 717},
    {ST1BOSS_AREA04, 7, kBlockST01ABLOCK0801, 340, 717},
    {ST1BOSS_AREA06, 2, kBlockST01ABLOCK0301, 190, 359},
    {ST1BOSS_AREA06, 5, kBlockST01ABLOCK0601, 180, 349},
    {ST1BOSS_AREA06, 6, kBlockST01ABLOCK0701, 190, 359},
    {ST1BOSS_AREA06, 8, kBlockST01ABLOCK0901, 360, 529},
};

}  // namespace

// ColliHitMsg asks this only before cancelling the attack. In other blocks a hit still wears the
// gauge down.
int CST1BOSSAI::IsEnableDamageState() const {
    switch (BossMgr_GetBossStageState()) {
    case kBlockST01ABLOCK0101: case kBlockST01ABLOCK0103: case kBlockST01ABLOCK0301: case kBlockST01ABLOCK0401:
    case kBlockST01ABLOCK0403: case kBlockST01ABLOCK0501: case kBlockST01ABLOCK0503: case kBlockST01ABLOCK0601:
    case kBlockST01ABLOCK0701: case kBlockST01ABLOCK0801: case kBlockST01ABLOCK0803: case kBlockST01ABLOCK0901:
        return 1;
    default: return 0;
    }
}

void CST1BOSSAI::OpenCancelWindow(float lines) {
    // Without a visit gauge the old gauge and its reached flag stay as they are, and the line
    // below becomes 0.
    if (m_fVisitGauge > 0.0f) {
        m_fCancelGaugeMax = m_fCancelGauge = m_fVisitGauge;
        m_bCancelReached = 0;
        m_fCancelHp = hp;
    }
    SetHpCancelLine(m_fMaxLife > 0.0f ? lines * m_fVisitGauge / m_fMaxLife : 0.0f);
}

void CST1BOSSAI::ShowCancelGauge() {
    if (m_bCancelGaugeShown) return;
    m_bCancelGaugeShown = 1;
    PlayOnce(Sprite(kBossSprGaugeFrame), Bank(1, 4));
    PlayOnce(Sprite(kBossSprGaugeFill), Bank(0, 3));
    PlayOnce(Sprite(kBossSprGaugeFill), Bank(1, 4));
}

void CST1BOSSAI::HideCancelGauge() {
    if (!m_bCancelGaugeShown) return;
    PlayOnce(Sprite(kBossSprGaugeFrame), Bank(2, 5));
    PlayOnce(Sprite(kBossSprGaugeFill), Bank(2, 5));
}

// A nonzero `show` hides the cancel gauge if it is shown. The swallow path passes 0, which leaves
// the gauge up for CalcCancel to hide later.
void CST1BOSSAI::OnImmortal(unsigned show) {
    if (m_bImmortal) return;
    m_pMarker = &Sprite(kMarkerSprite);
    PlayOnce(*m_pMarker, Bank(2, 5));
    m_bImmortal = 1;
    if (m_bCancelGaugeShown && show) HideCancelGauge();
}

void CST1BOSSAI::OffImmortal(unsigned) {
    if (!m_bImmortal) return;
    m_pMarker = &Sprite(kMarkerSprite);
    m_bMarkerDisp = 1;
    m_iMarkerNode = kMarkerNode;
    m_vMarkerOffset = {0.0f, 0.0f, 0.0f, 1.0f};
    PlayOnce(*m_pMarker, Bank(0, 3));
    m_bImmortal = 0;
    ShowCancelGauge();
}

void CST1BOSSAI::CalcCancel() {
    // Both requests share one delay, so whoever sets one clears the other, as EatSubweapon does.
    // If both were set, the showing would run first and the hiding after it.
    if (!m_bGaugeShowReq && !m_bGaugeHideReq) return;
    m_fGaugeDelay -= FrameRateMgr_GetDiffByVcntf();
    if (m_fGaugeDelay > 0.0f) return;
    if (m_bGaugeShowReq) ShowCancelGauge();
    if (m_bGaugeHideReq) HideCancelGauge();
    m_bGaugeShowReq = m_bGaugeHideReq = 0;
}

// This only marks the gauge as reached; the cancel itself follows at the end of ColliHitMsg.
// Callers must copy what is left of the gauge into the damage first, because it is zeroed here.
void CST1BOSSAI::BreakGauge() {
    m_fCancelGauge = 0.0f;
    m_bCancelReached = 1;
    m_fCancelHp = hp;
    CCsPlayer& fill = Sprite(kBossSprGaugeFill);
    if (m_bCancelGaugeShown && fill.GetAnimBankNo() == Bank(0, 3)) {
        fill.SetFrame(fill.GetEndFrame());
        fill.CalcScene(false);
    }
}

void CST1BOSSAI::PutBackOnLine() {
    KfVectorQXGL at = basePos;
    // Swallowing, the boss stands in the area it came from.
    const ENEMYSTATEDEF area = state == ST1BOSS_SUBWEAPON ? prevState : state;
    // The restored coordinate is an x in areas 01 and 06 and a z in area 04. In other states the
    // boss stays where it is.
    if (area == ST1BOSS_AREA01 || area == ST1BOSS_AREA06)
        at.x = m_fRestoreCoord;
    else if (area == ST1BOSS_AREA04)
        at.z = m_fRestoreCoord;
    else
        return;
    PlaceAt(at, 0, false);
}

void CST1BOSSAI::ColliHitMsg(HitMsgParam* hit) {
    if (hit->kind == kHitMsgFictitious) return;
    // A refused hit is still answered, with zero damage, while a fictitious one gets no answer at
    // all.
    if (hit->kind != kHitMsgDamage || !damageEnable || lifeTime < appearTime || m_bBroken) {
        SetSpecialDamage(hit, 0.0f, 0);
        return;
    }
    // A reference, so BreakGauge changes g as well.
    float& g = m_fCancelGauge;
    const bool last = LastVisit(m_iVisit);
    float damage = 0.0f;
    if (hit->part == kPartBlast) {
        damage = BothPlay() ? kBlastBoth : kBlastOne;
        // On an immortal boss a blast larger than the gauge leaves 1 of it: with 8 left, a blast
        // of 10 is cut to 7. Below 1 it does no damage.
        if (m_bImmortal) {
            if (g < kImmortalFloor)
                damage = 0.0f;
            else if (damage > g)
                damage = g - kImmortalFloor;
        }
        if (damage >= g) {
            damage = g;
            BreakGauge();
        } else {
            g -= damage;
        }
    } else if (hit->part == kPartSwallowed) {
        // A swallow takes whatever is left of the gauge, whatever the difficulty or the number of
        // players.
        damage = g;
        BreakGauge();
    } else {
        if (!hit->noPoint) {
            KfVectorQXGL at = {hit->pos[0], hit->pos[1], hit->pos[2], 1.0f}, dir = {hit->norm[0], hit->norm[1], hit->norm[2], 1.0f};
            if (hit->part == kPartWeak) {
                new CST1BOSSUFR_BLOOD(this, &at, &dir);
            } else if (pEnemyMgr) {
                // The generic blood needs a free slot from the enemy manager and is skipped when
                // there is none.
                if (CBloodEffect** slot = pEnemyMgr->FreeBloodSlot()) *slot = new CBloodEffect(pEnemyMgr, slot, kBloodKind, &at, &dir, kBloodScale);
            }
        }
        // The mask keeps the last index inside the table's 16 columns. One player on visit 2 at
        // difficulty 0 gets 3.75, or 0.25 off the weak spot.
        damage = vitaltbl[BothPlay() ? 1 : 0][VisitKind(m_iVisit)][GmMgr_GetGameDifficulty() & 15];
        if (hit->part == kPartWeak && !m_bImmortal) {
            if (DataMgr_GetDataNum(modelBank) > kFlinchMotion) StartBlendMotion(modelBank, kFlinchMotion);
            PlayDamage();
        } else {
            damage /= kOtherPartShare;
        }
        // Shots stop counting once the gauge is under 1: at 1.05 a shot of 0.25 leaves 0.80, and
        // the next one does nothing.
        if (m_bImmortal) {
            if (g < kImmortalFloor)
                damage = 0.0f;
            else if (damage > g)
                damage = kImmortalCap;
        }
        if (damage >= g) {
            damage = g;
            BreakGauge();
        } else {
            g -= damage;
        }
    }
    // On visits 5 and 8 a broken gauge adds 500 to the damage dealt to life, while the gauge
    // itself is not charged for it.
    if (last && m_bCancelReached && (hit->part == kPartSwallowed || !m_bImmortal)) damage += kFinishingBlow;
    SetSpecialDamage(hit, damage, 0);
    // This covers life running out on a last visit before the gauge does: 500 or less is broken at
    // once, so the cancel below can follow, and a larger gauge loses 500.
    if (last && hit->part != kPartSwallowed && !m_bImmortal && !m_bCancelReached && !(hp > 0.0f)) {
        if (g <= kFinishingBlow)
            BreakGauge();
        else
            g -= kFinishingBlow;
    }
    if (!(hp > 0.0f)) EvtMgr_SetRouteValue(hit->player == 0 ? kSt1BossKilledByFirst : kSt1BossKilledBySecond);
    // The reached flag stays set when this returns, so a later hit in a damage block can still
    // cancel the attack.
    if (m_bImmortal || !IsEnableDamageState() || !m_bCancelReached) return;
    // The attack is cancelled: a damage motion from where the boss stands on its line.
    m_fCancelHp = hp;
    GmMgr_NotifyMessage(kNotifyAttackCancelled);
    // From here on further hits do zero damage and swallows are refused, so one break cannot
    // cancel twice.
    m_bBroken = 1;
    s_iGachatimes = 0;
    OnImmortal(hit->part != kPartSwallowed ? 1 : 0);
    PlayHowl();
    BossMgr_BossAttackCancel();
    const int m = m_iMotionNo;
    // Only these motions and 44 are cut short; with others the attack is cancelled but the motion
    // plays on.
    const bool attack = m == 12 || m == 13 || (m >= 16 && m <= 24) || (m >= 26 && m <= 29) || (m >= 34 && m <= 38) ||
                        m == 40 || m == 42;
    if (!attack && m != 44) return;
    PutBackOnLine();
    // The old motion's length must be read before ChangeSeqMotion replaces it. A start of 100 with
    // two loops of 60 moves to 220.
    m_fMotionStart += GetNowFrameLength() * float(m_iMotionLoops);
    m_iMotionLoops = 1;
    ChangeSeqMotion(m == 44 ? 32 : 31, 0.0f);
    if (m == 44) {
        // Motion 44 goes through a table of its own, which plays 32 and then returns to 44.
        m_pMotionSeq = m_02Down;
        SetMotionManage();
    }
}

int CST1BOSSAI::IsEatSubweapon(float aim, int player, int) {
    CST1BOSSAI* boss = ms_pCST1BOSSAI;
    return boss ? boss->EatSubweapon(aim, player) : 0;
}

int CST1BOSSAI::EatSubweapon(float aim, int player) {
    const float f = m_fCamFrame;
    if (m_bEating || m_bBroken) return 0;
    const int block = BossMgr_GetBossStageState();
    const EatWindow* window = nullptr;
    for (const EatWindow& w : kEatWindows)
        if (w.state == state && w.visit == m_iVisit) window = &w;
    if (!window || window->block != block || !(f > window->after && f < window->before)) return 0;
    // Only an accepted swallow takes the credit and times the break.
    m_iEater = player;
    m_fEatFrame = f;
    // The table must be chosen before SetMotionManage, which starts its first record at once. An
    // aim of exactly 0.3333 or 0.6666 counts as the centre.
    m_pMotionSeq = aim < kAimRight ? m_SUBWEAPONtblR : aim > kAimLeft ? m_SUBWEAPONtblL : m_SUBWEAPONtblC;
    PutBackOnLine();
    SetMotionManage();
    SetState(ST1BOSS_SUBWEAPON, STATELV_NORMAL);
    OnImmortal(0);
    // Any pending showing is dropped, so the gauge stays up through the break at 75 frames and
    // hides afterwards.
    m_bGaugeHideReq = 1, m_bGaugeShowReq = 0, m_fGaugeDelay = kEatHideFrames;
    m_bEating = 1;
    return 1;
}

void CST1BOSSAI::ST1BOSS_SUBWEAPON_Exec() {
    if (m_fCamFrame - m_fEatFrame < kEatBreakFrames) return;
    SetState(prevState, STATELV_NORMAL);
    m_bBackFromEat = 1;
    // This must come before the hit below, because ColliHitMsg does not cancel the attack of an
    // immortal boss.
    OffImmortal(0);
    HitMsgParam h{};
    h.kind = kHitMsgDamage;
    h.player = m_iEater;
    // The hit has no position, and this keeps ColliHitMsg from placing blood at its zeroed one.
    h.noPoint = 1;
    h.part = kPartSwallowed;
    ColliHitMsg(&h);
}
