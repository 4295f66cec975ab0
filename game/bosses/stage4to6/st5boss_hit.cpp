// The stage-5 boss's hits: what a shot does by part, inside and outside an attack's cancel window
// (the damage table by players and rank, the state factors, the reduced and the full hits with
// their flinches, cries and blood), the cancel gauge, the cancel and the defeat; and the cloak's
// 36 triangles, which stop a shot with a cloth sound and no damage.
#include <initializer_list>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st5boss.h"
#include "game/bosses/stage4to6/st5boss_ufr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/director/game_mgr.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"
#include "platform/hook/pf_trace.h"

// Turns hit records on the boss into a damage reply, a step of the cancel gauge and, once hp or
// the gauge has run out, a stagger. ColliHitMsg sorts a record by lock, kind and part, replies
// through SetSpecialDamage, then hands the same damage to GaugeStep, which raises
// m_bCancelReached, and lets ClosingCheck weigh that flag and hp. Stagger branches into the cancel
// or the defeat and sets m_bCancelLock, so later shots cannot start it again while the lock is
// held. The cloak's own handler leaves all of this state alone.
const float vitaltbl[2][16] = {
    {1.20f, 1.19f, 1.19f, 1.18f, 1.18f, 1.17f, 1.17f, 1.16f, 1.15f, 1.14f, 1.13f, 1.11f, 1.09f, 1.06f, 1.03f, 1.00f},
    {0.70f, 0.69f, 0.68f, 0.68f, 0.67f, 0.67f, 0.66f, 0.66f, 0.65f, 0.64f, 0.63f, 0.62f, 0.60f, 0.58f, 0.56f, 0.54f}};
const int dmgmotblend[kSt5FlinchMotions] = {45, 46, 47, 48, 49, 50};
// The numbers follow the point order CalcCloakPoints fills: rows of six, so point n + 6 lies below
// point n, and 30 to 34 extend the row ends. Triangles come in pairs that split a quad: {3, 9, 10}
// and {3, 4, 10} share the diagonal from 3 to 10. Reordering the points there means rewriting this
// table.
const int kSt5CloakTriangle[kSt5CloakTriangles][3] = {
    {3, 9, 10},   {3, 4, 10},   {4, 10, 11},  {4, 5, 11},   {6, 12, 13},  {6, 7, 13},   {7, 13, 14},  {7, 8, 14},
    {8, 14, 15},  {8, 9, 15},   {9, 15, 16},  {9, 10, 16},  {10, 16, 17}, {10, 11, 17}, {12, 18, 19}, {12, 13, 19},
    {13, 19, 20}, {13, 14, 20}, {14, 20, 21}, {14, 15, 21}, {15, 21, 22}, {15, 16, 22}, {16, 22, 23}, {16, 17, 23},
    {21, 27, 28}, {21, 22, 28}, {22, 28, 29}, {22, 23, 29}, {5, 11, 31},  {5, 30, 31},  {11, 17, 32}, {11, 31, 32},
    {17, 23, 33}, {17, 32, 33}, {23, 29, 34}, {23, 33, 34}};

namespace {

constexpr int kPartBlast = -1, kPartNone = -2;
constexpr int kPartHandL = 50, kPartHandR = 96, kPartWeak = 56, kPartCentreA = 3, kPartCentreB = 22;
constexpr int kMsgHit = 9, kMsgRankUp = 2;
constexpr int kCueWeakOpen = 0x12749;
const int kCuesCentre[3] = {0x1272F, 0x12730, 0x12731};
const int kCuesHands[3] = {0x12729, 0x1272A, 0x1272B};
const int kCuesWeak[3] = {0x12726, 0x12727, 0x12728};
const int kCuesCloth[3] = {0x12735, 0x12736, 0x12737};
constexpr int kCueCry = St5Cue(0x8), kCueCancel = St5Cue(0x9), kCueDefeat = St5Cue(0xA);
constexpr float kBlastOne = 20.0f, kBlastBoth = 10.0f;
constexpr float kReduced = 10.0f, kCryWait = 30.0f;
// Taken off the gauge by a hit that leaves no hp. It has to be at least as large as the fullest
// gauge, or the last hit would not empty it.
constexpr float kKillingGauge = 100000.0f;
constexpr int kBloodLevel = 1;
constexpr int kCancelMotion = 41, kCancelCloakMotion = 42, kDefeatMotion = 43, kDefeatCloakMotion = 44;

// The unsigned divisor keeps the index in 0 to 2 even if the random number is negative.
void PlayOneOf(const int (&cues)[3]) { SoundMgr_SePlay(cues[Kov4RandomI() % 3u], 1.0f); }

// Without a player manager this counts as one player, which selects the higher damage values.
bool BothPlay() { return pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2; }

}  // namespace

// ---- the cloak ------------------------------------------------------------------------------------

// Any record, whatever its kind: the cloth sounds and the shooter is told of the hit.
void CCharaCollisionSt5Boss::ColliHitMsg(HitMsgParam* hit) {
    PlayOneOf(kCuesCloth);
    if (pPlayerMgr) pPlayerMgr->SendMessage(hit->player, kMsgHit, 0, 0);
}

// ---- the boss -------------------------------------------------------------------------------------

float CST5BOSSAI::StateFactor() const {
    // Outside the window the factor stays 1, so the tenfold reduction in ColliHitMsg is not mixed
    // with an attack's own factor.
    if (!m_bCancelMode) return 1.0f;
    switch (state) {
    case ST5BOSS_ATK01A: return 1.35f;
    case ST5BOSS_ATK01B: return 0.95f;
    case ST5BOSS_ATK02:
    case ST5BOSS_ATK03: return 0.55f;
    case ST5BOSS_ATK04: return 0.6f;
    default: return 1.0f;
    }
}

void CST5BOSSAI::ColliHitMsg(HitMsgParam* hit) {
    if (m_bDefeated) {
        SetSpecialDamage(hit, 0.0f, 0);
        return;
    }
    // Dropped without a reply, unlike the refused records around it, which are answered with 0
    // damage.
    if (hit->kind == kHitMsgFictitious) return;
    // The lock is tested before the parts, so it holds off blasts as well as shots.
    if (hit->kind != kHitMsgDamage || m_bCancelLock) {
        SetSpecialDamage(hit, 0.0f, 0);
        return;
    }
    const int part = hit->part;
    if (part == kPartBlast) {
        // A blast skips the rank table, the state factor and the reduction: it does 20, or 10 with
        // two players, inside and outside the window alike.
        const float damage = BothPlay() ? kBlastBoth : kBlastOne;
        SetSpecialDamage(hit, damage, 0);
        GaugeStep(damage);
        ClosingCheck();
        return;
    }
    if (part == kPartNone) {
        ClosingCheck();
        SetSpecialDamage(hit, 0.0f, 0);
        return;
    }
    // An open weak point has one fixed cue; the other parts draw from a set of three.
    if (part == kPartWeak && m_bWeakPointOpen)
        SoundMgr_SePlay(kCueWeakOpen, 1.0f);
    else
        PlayOneOf(part == kPartCentreA || part == kPartCentreB ? kCuesCentre
                  : part == kPartHandL || part == kPartHandR  ? kCuesHands
                  : part == kPartWeak                         ? kCuesWeak
                                                              : kCuesCloth);
    // The hands only sound.
    if (part == kPartHandL || part == kPartHandR) {
        SetSpecialDamage(hit, 0.0f, 0);
        ClosingCheck();
        return;
    }
    if (!hit->noPoint && pEnemyMgr)
        if (CBloodEffect** slot = pEnemyMgr->FreeBloodSlot()) {
            const KfVectorQXGL at = {hit->pos[0], hit->pos[1], hit->pos[2], 1.0f};
            const KfVectorQXGL second = {hit->norm[0], hit->norm[1], hit->norm[2], 1.0f};
            *slot = new CBloodEffect(pEnemyMgr, slot, kBloodLevel, &at, &second, 1.0f);
        }
    int rank = GmMgr_GetGameDifficulty();
    // Clamped to the 16 columns of vitaltbl before it is used as an index.
    rank = rank < 0 ? 0 : rank > 15 ? 15 : rank;
    // Row 0 is for one player, row 1 for two. In ST5BOSS_ATK01A's window at rank 0, one player
    // does 1.35 * 1.20 = 1.62; two players at rank 15 in ST5BOSS_ATK02 do 0.55 * 0.54 = 0.297 a
    // shot.
    float damage = StateFactor() * vitaltbl[BothPlay() ? 1 : 0][rank];
    // A closed weak point is reduced even inside the window. Outside it, one player at rank 0 does
    // 1.20 / 10 = 0.12, with no flinch, cry or hit count.
    if (!m_bCancelMode || (part == kPartWeak && !m_bWeakPointOpen)) {
        damage /= kReduced;
    } else {
        int r = int(KfRandom(5.999f));
        r = r < 0 ? 0 : r >= kSt5FlinchMotions ? kSt5FlinchMotions - 1 : r;
        // The cry sits inside this test, so m_bNoFlinch silences it too; the blood and the hit
        // count below still happen.
        if (!m_bNoFlinch) {
            Flinch(dmgmotblend[r]);
            // Compared with exactly 0, so whatever runs the wait down must stop at 0 and not pass
            // it.
            if (m_fDamageVoiceWait == 0.0f) {
                SoundMgr_SePlay(kCueCry, 1.0f);
                m_fDamageVoiceWait += kCryWait;
            }
        }
        if (!hit->noPoint) {
            KfMatrixQXGL at;
            KfUnitMatrix(&at);
            const KfVectorQXGL p = {hit->pos[0], hit->pos[1], hit->pos[2], 1.0f};
            KfSetMatrixTranslation(&at, &p);
            new CST5BOSSUFR_BLOOD(this, &at);
        }
        ++m_nHitCount;
    }
    // GaugeStep and ClosingCheck both read hp, so the damage is handed over first; the gauge must
    // step before the check that reads its flag.
    SetSpecialDamage(hit, damage, 0);
    GaugeStep(damage);
    ClosingCheck();
}

// A flinch in the first free blend slot, played once from its start and then let go; none when
// all are taken or the bank lacks the motion.
void CST5BOSSAI::Flinch(int motion) {
    int slot = 0;
    while (slot < kMotionBlendSlots && m_current.blend[slot].motion) ++slot;
    // The motion number must be below the bank's count, as it indexes the bank.
    if (slot == kMotionBlendSlots || DataMgr_GetDataNum(kSt5BossDataBank) <= motion) return;
    // No slot is passed, so the index found above is right only while StartBlendMotion also fills
    // the first free one. The test of b.motion covers a start that left the slot empty.
    StartBlendMotion(kSt5BossDataBank, motion);
    SMotionBlendParts& b = m_current.blend[slot];
    if (b.motion) b.endMode = 0;
}

void CST5BOSSAI::GaugeStep(float damage) {
    if (!m_bCancelMode || !damageEnable) return;
    // A gauge of 5 hit for 1.62 falls to 3.38; a gauge of 1 hit for 1.62 is set to 0, not below,
    // and raises the flag.
    const float g = hp > 0.0f ? damage : kKillingGauge;
    if (g >= m_fCancelGauge) {
        m_fCancelHp = hp;
        m_fCancelGauge = 0.0f;
        m_bCancelReached = 1;
        CCsPlayer& fill = m_sprite[kBossSprGaugeFill];
        // The fill jumps to its last frame only while it is shown and on this animation, so
        // another one is not disturbed.
        if (m_bCancelGaugeShown && fill.GetAnimBankNo() == Bank(0, 3)) {
            fill.SetFrame(fill.GetEndFrame());
            fill.CalcScene(false);
        }
    } else {
        m_fCancelGauge -= g;
    }
}

void CST5BOSSAI::ClosingCheck() {
    const bool cancel = m_bCancelMode && m_bCancelReached;
    // Both conditions may hold at once; Stagger then goes by hp, so a defeat wins over a cancel.
    if (hp > 0.0f && !cancel) return;
    if (cancel) m_fCancelHp = hp;
    Stagger();
}

void CST5BOSSAI::Stagger() {
    StopCharge();
    StopMant();
    StopWhirl();
    if (hp > 0.0f) {
        SoundMgr_SePlay(kCueCancel, 1.0f);
        // The look after a cancel follows the phase.
        if (m_nPhase == 2)
            ChoiceDamaged();
        else
            ChoiceNormal();
        if (m_pCloak) m_pCloak->ChangeModel(m_nPhase == 0 ? 0 : 1);
        PfTraceEvent("cancel", "block=%d", BossMgr_GetBossStageState());
        if (pGameMgr) pGameMgr->NotifyMessage(kMsgRankUp);
        BossMgr_BossAttackCancel();
        // The state still names the broken attack here, so this must run before SetState replaces
        // it. ST5BOSS_ATK02, for instance, leads to ST5BOSS_ATK02_CANCEL and ends the KNIFE02
        // effect; states without a case are treated as ST5BOSS_ATK01A.
        switch (state) {
        case ST5BOSS_ATK01B:
            SetState(ST5BOSS_ATK01B_CANCEL, STATELV_NORMAL);
            KillEffect(spCST5BOSSUFR_KNIFE01B);
            break;
        case ST5BOSS_ATK02:
            SetState(ST5BOSS_ATK02_CANCEL, STATELV_NORMAL);
            KillEffect(spCST5BOSSUFR_KNIFE02);
            break;
        case ST5BOSS_ATK03:
            KillEffect(spCST5BOSSUFR_SHOCK01);
            SetState(ST5BOSS_ATK03_CANCEL, STATELV_NORMAL);
            break;
        case ST5BOSS_ATK04:
            KillEffect(spCST5BOSSUFR_TORNADO);
            SetState(ST5BOSS_ATK04_CANCEL, STATELV_NORMAL);
            break;
        default:
            SetState(ST5BOSS_ATK01A_CANCEL, STATELV_NORMAL);
            KillEffect(spCST5BOSSUFR_KNIFE01A);
            break;
        }
        Motions(kCancelMotion, kCancelCloakMotion);
    } else {
        EnemyMgr_KillMissileAll();
        m_bDefeated = 1;
        SetState(ST5BOSS_OTHERMODEWAIT, STATELV_NORMAL);
        // The defeat can come in any state, so all five attack effects are ended rather than the
        // present attack's alone.
        for (CUfrCoordinate** p : {&spCST5BOSSUFR_KNIFE01A, &spCST5BOSSUFR_KNIFE01B, &spCST5BOSSUFR_KNIFE02,
                                   &spCST5BOSSUFR_SHOCK01, &spCST5BOSSUFR_TORNADO})
            KillEffect(*p);
        SoundMgr_SePlay(kCueDefeat, 1.0f);
        Motions(kDefeatMotion, kDefeatCloakMotion);
        // Both hold their last frames.
        m_current.loopCount = 1;
        if (m_pCloak) m_pCloak->m_current.loopCount = 1;
        m_motionChanged = 0;
    }
    // Shared by both outcomes. ReqDischarge calls PlayCharge, so it has to come after the
    // StopCharge at the top.
    m_bCancelLock = 1;
    new CST5BOSSUFR_CANCEL(this, &drawMatrix, GetDispModel());
    ReqDischarge();
}
