// The stage-5 boss's attack 3, volleys of wave missiles thrown from its orbit with the bits
// charging, and attack 4, the whirl: wrapped in a tornado it comes at the players circling with
// its weak point open, strikes them inside radius 70, and darts back when hit hard enough.
#include "game/bosses/stage4to6/st5boss.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/stage4to6/st5boss_ufr.h"
#include "game/core/frame_rate.h"
#include "game/core/sound_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"

namespace {

constexpr int kCueAttack = St5Cue(0x5), kCueCancelOpen = St5Cue(0xD), kCueWhirlIn = St5Cue(0x7),
              kCueEvade = St5Cue(0x8);
// Rows of st5bmottbl.
constexpr int kRowWindUp = 9, kRowThrowA = 10, kRowThrowB = 11, kRowLastThrow = 12, kRowWhirlWindUp = 13,
              kRowWhirl = 14, kRowAfterSwing = 15, kRowRecover = 16, kRowStartCircleDir = 28, kRowStartOther = 29;
constexpr int kShotNode = kSt5BossHandL;
constexpr float kShotStep = 1.0f / 240.0f;
// These are frames since the volley step began, not since the attack began.
constexpr float kShotTimes[3] = {0.0f, 15.0f, 30.0f};
constexpr float kCancelAmount = 20.0f;
constexpr float kRadiusSwaySpeed = 1.59f, kHeightSwaySpeed = 2.0f;
// Attack 3's timeline: the bits of each side charge, the lead-in ends.
constexpr float kChargeLeft = 75.0f, kChargeRight = 130.0f, kLeadIn = 90.0f;
// Attack 4's: the bits charge and the wind-up ends together.
constexpr float kWhirlWindUp = 150.0f;
// The whirl ends after six loops of its motion if nothing has been struck by then.
constexpr int kWhirlLoops = 6, kEvadeHits = 3;
constexpr float kStrikeRadius = 70.0f, kEvadeFrames = 60.0f, kFadeFrames = 60.0f;
constexpr int kStrikeDamageKind = 35;
constexpr int kQuarterTurn = 16384;

// One volley step: its three missiles' curves, the step after it and that step's motions.
struct VolleyStep {
    // `types` go to ShootMissile one by one, `next` is a value of m_nSubState, and `nextRow` is
    // the motion pair that starts along with that next step.
    int types[3];
    int next;
    int nextRow;
};
constexpr int kFirstVolley = 2, kLastThrow = 14, kRecovery = 15;
// The entry for step s is at s - 2, so the table covers steps 2 to 13. Phase 0 goes 2, 3, 14;
// phase 1 goes 4 to 7, then 14; phase 2 goes 8 to 13, then 14. That is two, four or six volleys,
// or 6, 12 or 18 missiles when each throw lasts beyond 30 frames. A new step needs both its entry
// here and a matching `next` in the one before.
constexpr VolleyStep kVolley[12] = {
    {{1, 18, 19}, 3, kRowThrowB},      {{4, 22, 23}, 14, kRowLastThrow},   {{1, 18, 19}, 5, kRowThrowB},
    {{4, 22, 23}, 6, kRowThrowA},      {{2, 19, 20}, 7, kRowThrowB},       {{5, 23, 24}, 14, kRowLastThrow},
    {{0, 1, 2}, 9, kRowThrowB},        {{3, 4, 5}, 10, kRowThrowA},        {{6, 7, 8}, 11, kRowThrowB},
    {{9, 10, 11}, 12, kRowThrowA},     {{12, 13, 14}, 13, kRowThrowB},     {{15, 16, 17}, 14, kRowLastThrow},
};
// The first volley step of each phase.
constexpr int kPhaseFirstStep[3] = {2, 4, 8};

// Attack 4's countdowns subtract this instead of 1, so their length does not depend on the update
// rate.
float Step() { return FrameRateMgr_GetDiffByVcntf(); }

// The atk flag is the latch the callers test, so that each side charges once per attack.
void Charge(int* atk, int* discharge, int* charge) {
    *discharge = 0;
    *atk = 1;
    *charge = 1;
}

void KillTracked(CUfrCoordinate** p) {
    if (*p) (*p)->Kill();
    *p = nullptr;
}

// The tornado's colour multiplier: alpha `alpha` when `on`, else off (full strength), which the
// trunk is told as well, or the last fade's alpha would stay.
void TornadoColour(bool on, float alpha) {
    // The tornado does not exist for much of the attack, and Exec calls this on every update, so
    // null is an ordinary case.
    CUfrCoordinate* t = spCST5BOSSUFR_TORNADO;
    if (!t) return;
    t->m_colorFlag = on ? 1 : 0;
    if (on) {
        t->m_color[0] = alpha;
        t->m_color[1] = t->m_color[2] = t->m_color[3] = 1.0f;
    } else if (t->m_pTrunk) {
        t->m_pTrunk->Status().colorSwitch = 0;
    }
}

void TornadoOffset(int turnX) {
    if (!spCST5BOSSUFR_TORNADO) return;
    // The offset is built afresh from the unit matrix, so turns do not add up: 0 restores the
    // upright pose after the quarter turn.
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    if (turnX) KfRotateMatrixX(&m, &m, turnX);
    spCST5BOSSUFR_TORNADO->SetOffsetMat(m);
}

}  // namespace

void CST5BOSSAI::SetAttack34States(CEnemyStateTable& t) {
    typedef CST5BOSSAI B;
    ENEMY_STATE_OPS(t, B, ST5BOSS_ATK03);
    ENEMY_STATE_OPS(t, B, ST5BOSS_ATK03_CANCEL);
    ENEMY_STATE_OPS(t, B, ST5BOSS_ATK04);
    ENEMY_STATE_OPS(t, B, ST5BOSS_ATK04_CANCEL);
}

void CST5BOSSAI::OrbitRestart(float k) {
    // A phase outside 0 to 2 uses the first speed, so the table is never read out of bounds.
    const int phase = m_nPhase >= 0 && m_nPhase < 3 ? m_nPhase : 0;
    m_fCircleSpeedTarget = k * m_fCircleSpeedByPhase[phase];
    // Circling restarts from a standstill with 60 frames to speed up, and any stop request is
    // dropped. Callers may therefore reverse m_bCircleDir alongside this call without the boss
    // carrying its old speed into the new direction.
    m_fCircleSpeed = 0.0f;
    m_fCircleAccelFrames = 60.0f;
    m_bCircling = 1;
    m_bCircleStop = 0;
}

void CST5BOSSAI::LockSpeed(float speed) {
    // LockNowSpeed leaves sfEnmLockCamSpeed alone; this sets it together with the other three.
    sfEnmLockCamSpeed = sfEnmLockNowCamSpeed_Org = sfEnmLockNowCamSpeed_Tgt = sfEnmLockNowCamSpeed_Now = speed;
}

void CST5BOSSAI::ChangeMotionPairUnblended(int row) {
    // A row outside the table is ignored and the current motions go on.
    if (row < 0 || row >= kSt5MotionPairs) return;
    ChangeMotion(st5bmottbl[row].body, 0, 0.0f, 1.0f, kSt5BossDataBank, 0);
    m_bMotionChanged = 0;
    CloakMotion(st5bmottbl[row].cloak);
}

// ---- attack 3 -----------------------------------------------------------------------------------

void CST5BOSSAI::ST5BOSS_ATK03_Init() {
    // This makes the same resets as AttackStart, but with its own sound and motion rows. The shot
    // flags are left for Exec, which clears them on entering the volleys.
    m_bCancelLock = 0;
    m_HeightInterp.MoveTo(60.0f, 180.0f);
    m_HeightSway.SwayTo(20.0f, 180.0f, kHeightSwaySpeed);
    m_RadiusInterp.MoveTo(180.0f, 60.0f);
    m_RadiusSway.SwayTo(20.0f, 60.0f, kRadiusSwaySpeed);
    OrbitRestart(1.0f);
    ChangeMotionPair(m_bCircleDir ? kRowStartCircleDir : kRowStartOther);
    m_fStateTime = 0.0f;
    m_nSubState = 0;
    sbCST5BOSSUFR_BIT_ATKChargeL = sbCST5BOSSUFR_BIT_ATKChargeR = 0;
    m_bAttackOnce = 0;
    SoundMgr_SePlay(kCueAttack, 1.0f);
}

void CST5BOSSAI::ST5BOSS_ATK03_Exec() {
    // The charges come before the step logic because its branches return early. The left side
    // charges during the lead-in, the right 40 frames after it.
    if (!sbCST5BOSSUFR_BIT_ATKChargeL && m_fStateTime >= kChargeLeft)
        Charge(&sbCST5BOSSUFR_BIT_ATKChargeL, &sbCST5BOSSUFR_BIT_DischargeL, &sbCST5BOSSUFR_BIT_ChargeL);
    if (!sbCST5BOSSUFR_BIT_ATKChargeR && m_fStateTime >= kChargeRight)
        Charge(&sbCST5BOSSUFR_BIT_ATKChargeR, &sbCST5BOSSUFR_BIT_DischargeR, &sbCST5BOSSUFR_BIT_ChargeR);
    const int s = m_nSubState;
    if (s == 0) {
        if (!(m_fStateTime > kLeadIn)) return;
        SoundMgr_SePlay(kCueCancelOpen, 1.0f);
        OnCancelMode(kCancelAmount);
        m_nSubState = 1;
        ReqCircleStop(60.0f);
        ChangeMotionPair(kRowWindUp);
        new CST5BOSSUFR_SHOCK01(this, &drawMatrix, GetDispModel());
        // The boss moves out to 220 and loses its sway, so the missiles are thrown from a steady
        // distance.
        m_RadiusInterp.MoveTo(220.0f, 60.0f);
        m_RadiusSway.SwayTo(0.0f, 60.0f, kRadiusSwaySpeed);
    } else if (s == 1) {
        if (!ChkMotionEnd()) return;
        // Flinching stays off through all the volleys, until the last throw ends or Exit clears
        // it.
        m_bNoFlinch = 1;
        // The phase is read once here: it sets how many volleys follow.
        if (m_nPhase < 0 || m_nPhase > 2) return;
        m_nSubState = kPhaseFirstStep[m_nPhase];
        ChangeMotionPair(kRowThrowA);
        m_fStepStart = m_fStateTime;
        m_bShotDone[0] = m_bShotDone[1] = m_bShotDone[2] = 0;
    } else if (s >= kFirstVolley && s < kLastThrow) {
        const VolleyStep& v = kVolley[s - kFirstVolley];
        for (int i = 0; i < 3; ++i) {
            // The first missile leaves on the step's first update, the others 15 and 30 frames in.
            // A long frame can release several at once, and the flags stop any from being thrown
            // twice.
            if (m_bShotDone[i] || m_fStateTime - m_fStepStart < kShotTimes[i]) continue;
            m_bShotDone[i] = 1;
            new CST5BOSSUFR_SHOCK03(this, &drawMatrix, GetDispModel());
            ShootMissile(kShotNode, v.types[i], kShotStep);
        }
        // The test follows the loop, so a missile that falls due on the motion's last update is
        // still thrown.
        if (!ChkMotionEnd()) return;
        m_nSubState = v.next;
        ChangeMotionPair(v.nextRow);
        // Step 14 throws nothing, so it needs neither the step clock nor the flags.
        if (v.next != kLastThrow) {
            m_fStepStart = m_fStateTime;
            m_bShotDone[0] = m_bShotDone[1] = m_bShotDone[2] = 0;
        }
    } else if (s == kLastThrow) {
        if (!ChkMotionEnd()) return;
        ReqDischarge();
        m_nSubState = kRecovery;
        ChangeMotionPair(kRowRecover);
        m_bNoFlinch = 0;
        KillTracked(&spCST5BOSSUFR_SHOCK01);
        // The cancel window has been open since the lead-in ended, all through the volleys, and
        // closes only with the last throw.
        OffCancelMode();
    } else if (s == kRecovery) {
        if (ChkMotionEnd()) SetNextState();
    }
}

void CST5BOSSAI::ST5BOSS_ATK03_Exit() {
    // After a full run the pointer is already null and this does nothing; it matters when the
    // state is left during the volleys.
    KillTracked(&spCST5BOSSUFR_SHOCK01);
    m_bNoFlinch = 0;
    m_bCircleDir = !m_bCircleDir;
}

// Only height, radius and their sways are restored. Circling is not restarted, so a cancel that
// needs it calls OrbitRestart itself.
void CST5BOSSAI::CancelReturn() { BackToOrbit(120.0f, 40.0f); }

// The stagger lasts as long as its motion. Position mode goes back to 0 here and not at the
// cancel, so a path under way can finish first.
void CST5BOSSAI::CancelEnd() {
    if (!ChkMotionEnd()) return;
    m_bCancelLock = 0;
    m_nPosMode = 0;
    SetNextState();
}

void CST5BOSSAI::ST5BOSS_ATK03_CANCEL_Init() {
    // The attack asked for a stop as its window opened, so circling has to be started again.
    OrbitRestart(1.0f);
    CancelReturn();
    OffCancelMode();
}

void CST5BOSSAI::ST5BOSS_ATK03_CANCEL_Exec() { CancelEnd(); }

void CST5BOSSAI::ST5BOSS_ATK03_CANCEL_Exit() { m_bNoFlinch = 0; }

// ---- attack 4 -----------------------------------------------------------------------------------

void CST5BOSSAI::ST5BOSS_ATK04_Init() {
    m_HeightSway.SwayTo(0.0f, 180.0f, kHeightSwaySpeed);
    m_HeightInterp.MoveTo(20.0f, 180.0f);
    m_RadiusInterp.MoveTo(180.0f, 60.0f);
    m_RadiusSway.SwayTo(20.0f, 60.0f, kRadiusSwaySpeed);
    m_bCancelLock = 0;
    LockSpeed(0.2f);
    OrbitRestart(1.0f);
    ChangeMotionPair(m_bCircleDir ? kRowStartCircleDir : kRowStartOther);
    m_fStateTime = 0.0f;
    m_nSubState = 0;
    m_bAttackOnce = 0;
    SoundMgr_SePlay(kCueAttack, 1.0f);
    sbCST5BOSSUFR_BIT_ATKChargeL = sbCST5BOSSUFR_BIT_ATKChargeR = 0;
    // Both are cleared in case an earlier whirl was cut short; a leftover fade mode would start
    // fading the new tornado at once.
    m_bWeakPointOpen = 0;
    m_nTornadoFade = 0;
}

void CST5BOSSAI::ST5BOSS_ATK04_Exec() {
    // Read once, so that the evade and fade countdowns move by the same amount in an update.
    const float step = Step();
    // 1. Both sides' bits charge together.
    if (!sbCST5BOSSUFR_BIT_ATKChargeL && m_fStateTime >= kWhirlWindUp) {
        // The left flag alone guards both sides, which works because the two are set and cleared
        // together throughout this attack.
        Charge(&sbCST5BOSSUFR_BIT_ATKChargeL, &sbCST5BOSSUFR_BIT_DischargeL, &sbCST5BOSSUFR_BIT_ChargeL);
        Charge(&sbCST5BOSSUFR_BIT_ATKChargeR, &sbCST5BOSSUFR_BIT_DischargeR, &sbCST5BOSSUFR_BIT_ChargeR);
    }
    // 2. The step.
    switch (m_nSubState) {
    case 0:
        if (!(m_fStateTime > kWhirlWindUp)) break;
        OnCancelMode(kCancelAmount);
        m_nSubState = 1;
        m_RadiusInterp.MoveTo(220.0f, 60.0f);
        m_RadiusSway.SwayTo(0.0f, 60.0f, kRadiusSwaySpeed);
        m_bNoFlinch = 1;
        ChangeMotionPair(kRowWhirlWindUp);
        new CST5BOSSUFR_TORNADO(this, &drawMatrix, GetDispModel());
        TornadoOffset(0);
        break;
    case 1:
        if (!ChkMotionEnd()) break;
        SoundMgr_SePlay(kCueWhirlIn, 1.0f);
        m_nSubState = 2;
        ChangeMotionPairUnblended(kRowWhirl);
        // The target of 60 lies below the strike radius of 70, so an approach that runs its full
        // course ends in a strike.
        m_RadiusInterp.MoveTo(60.0f, 120.0f);
        OrbitRestart(2.0f);
        PlayWhirl();
        m_bWeakPointOpen = 1;
        // Hits taken before the weak point opened do not count towards the evade.
        m_nHitCount = 0;
        m_bEvade = 0;
        m_nTornadoFade = 0;
        TornadoOffset(kQuarterTurn);
        break;
    case 2:
        // Each loop of the whirl motion reports an end, so the count is tested too. The step goes
        // on only when exactly six have been counted.
        if (!ChkMotionEnd() || m_endCount != kWhirlLoops) break;
        m_nSubState = 3;
        ChangeMotionPairUnblended(kRowAfterSwing);
        m_RadiusInterp.MoveTo(200.0f, 60.0f);
        TornadoOffset(0);
        break;
    case 3:
        if (!ChkMotionEnd()) break;
        m_bWeakPointOpen = 0;
        StopWhirl();
        ChangeMotionPair(kRowRecover);
        m_bNoFlinch = 0;
        OffCancelMode();
        // The tornado fades over 60 frames while the boss recovers, and is killed in step 4 once
        // the radius move begun on entering step 3 is complete.
        m_fTornadoFadeTime = kFadeFrames;
        m_nTornadoFade = 1;
        m_nSubState = 4;
        OrbitRestart(2.0f);
        break;
    case 4:
        if (!(m_RadiusInterp.ratio >= 1.0f)) break;
        KillTracked(&spCST5BOSSUFR_TORNADO);
        ReqDischarge();
        SetNextState();
        break;
    default: break;
    }
    // 3. The whirl: the evade after three full hits, its end, the strike inside radius 70.
    if (!m_bAttackOnce && m_nSubState == 2) {
        // Both tests read the radius before any new approach has moved it.
        const float radius = m_RadiusInterp.value;
        if (!m_bEvade && m_nHitCount >= kEvadeHits) {
            SoundMgr_SePlay(kCueEvade, 1.0f);
            m_bEvade = 1;
            m_nHitCount = 0;
            m_fEvadeTime = kEvadeFrames;
            m_fTornadoFadeTime = kFadeFrames;
            m_nTornadoFade = 1;
            // From 120 or nearer the boss darts out by 80, otherwise to 200: a radius of 75 gives
            // 155, and 150 gives 200.
            m_RadiusInterp.MoveTo(radius <= 120.0f ? radius + 80.0f : 200.0f, 60.0f);
            // Four times the phase's speed, from a standstill, in a direction drawn at random.
            OrbitRestart(4.0f);
            m_bCircleDir = KfRandom(1.0f) > 0.5f ? 1 : 0;
            LockSpeed(0.1f);
        }
        if (m_bEvade) {
            // The countdown starts in the same update as the evade: at one frame per update, 60
            // becomes 59 at once and reaches 0 on the sixtieth.
            m_fEvadeTime -= step;
            if (m_fEvadeTime <= 0.0f) {
                m_bEvade = 0;
                m_fEvadeTime = 0.0f;
                m_RadiusInterp.MoveTo(60.0f, 60.0f);
                // The evade and the fade-out start together and lose the same step, so they run
                // out in the same update. This block comes first and switches to fading in before
                // the fade-out can finish, so the tornado never jumps back to full strength
                // between them.
                m_fTornadoFadeTime = kFadeFrames;
                m_nTornadoFade = 2;
                OrbitRestart(4.0f);
                LockSpeed(0.2f);
                // Hits landed during the evade are thrown away; the next one needs three new hits.
                m_nHitCount = 0;
                SoundMgr_SePlay(kCueWhirlIn, 1.0f);
            }
        }
        // The evade does not prevent the strike: if the third hit comes at radius 65, both happen
        // in this update and the move to 200 below is the one left in force. Exactly 70 does not
        // strike.
        if (radius < kStrikeRadius) {
            m_bAttackOnce = 1;
            if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(2, kStrikeDamageKind, nullptr);
            ReqDischarge();
            OffCancelMode();
            // From here a strike follows the same course as a whirl that ran out of loops. The
            // weak point stays open until the after-swing motion ends.
            m_nSubState = 3;
            ChangeMotionPairUnblended(kRowAfterSwing);
            m_RadiusInterp.MoveTo(200.0f, 60.0f);
            TornadoOffset(0);
        }
    }
    // 4. The tornado's fade.
    if (m_nTornadoFade == 1 || m_nTornadoFade == 2) {
        // The fade's own mode gives its last alpha too: 0 out, 1 in.
        const int fade = m_nTornadoFade;
        m_fTornadoFadeTime -= step;
        if (m_fTornadoFadeTime <= 0.0f) {
            m_fTornadoFadeTime = 0.0f;
            m_nTornadoFade = 0;
        }
        const float f = m_fTornadoFadeTime / kFadeFrames;
        // With 45 of the 60 frames left, f is 0.75, so the alpha is 0.75 when fading out and 0.25
        // when fading in.
        TornadoColour(true, fade == 1 ? f : 1.0f - f);
    } else {
        TornadoColour(false, 0.0f);
    }
}

// The speeds, the flinch flag and the weak point are reset whatever step the whirl was left in,
// and the direction flips for the next attack.
void CST5BOSSAI::ST5BOSS_ATK04_Exit() {
    OrbitRestart(2.0f);
    LockSpeed(0.2f);
    m_bNoFlinch = 0;
    m_bWeakPointOpen = 0;
    m_bCircleDir = !m_bCircleDir;
}

void CST5BOSSAI::ST5BOSS_ATK04_CANCEL_Init() {
    OrbitRestart(2.0f);
    LockSpeed(0.2f);
    m_bWeakPointOpen = 0;
    CancelReturn();
    // The tornado is killed outright because its fade is advanced by the attack's Exec, which does
    // not run during the stagger.
    KillTracked(&spCST5BOSSUFR_TORNADO);
    OffCancelMode();
}

void CST5BOSSAI::ST5BOSS_ATK04_CANCEL_Exec() { CancelEnd(); }

void CST5BOSSAI::ST5BOSS_ATK04_CANCEL_Exit() { m_bNoFlinch = 0; }
