// The stage-5 boss's two knife attacks. 1A swings out wide, stops circling, rises (high) or
// stays low, then dives straight across the circle close past the players and slashes, the
// strike landing at 255 frames; 1B draws back, stops, reverses and circles the other way, then
// closes in to radius 20 and slashes at 260. Both open the cancel window; a cancel drops the
// boss into the attack's cancel state, whose stagger ends in the next choice.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/stage4to6/st5boss.h"
#include "game/bosses/stage4to6/st5boss_ufr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/enemy/enemy_mgr.h"

namespace {

constexpr int kKind1A = 34, kKind1B = 33;
constexpr float kStrike1A = 255.0f, kStrike1B = 260.0f;
constexpr int kCueSwing1A = St5Cue(0xB), kCueSwing1B = St5Cue(0xC);
// The cross-over's turn past the opposite point: 187 and 173 degrees.
constexpr int kCrossFore = 34048, kCrossBack = 31488;
// 1A holds the lock speed at 0.0123 through the swing and dive, then adds 0.01 per update until it
// reaches 0.2.
constexpr float kLockDive = 0.0123f, kLockReturn = 0.2f, kLockStep = 0.01f;
constexpr float kCancelAmount = 20.0f;
// Angles run at 65536 to the full turn, so 16384 is 90 degrees.
constexpr int kQuarterTurn = 16384;

}  // namespace

// ---- the attacks' shared steps ----------------------------------------------------------------------

void CST5BOSSAI::LockNowSpeed(float speed) {
    // With all three equal there is no gap left to close between them. 1A's ramp relies on this
    // when it reads the Org value back as the speed in force.
    sfEnmLockNowCamSpeed_Org = sfEnmLockNowCamSpeed_Tgt = sfEnmLockNowCamSpeed_Now = speed;
}

// The pointer comes by reference so that the tracked variable itself is cleared. Null is ignored,
// and an effect already killed is not killed twice, though its pointer is still dropped.
void CST5BOSSAI::KillEffect(CUfrCoordinate*& effect) {
    if (!effect) return;
    if (!effect->IsKilled()) effect->Kill();
    effect = nullptr;
}

void CST5BOSSAI::HeightTo(float to, float frames) { m_HeightInterp.MoveTo(to, frames); }
void CST5BOSSAI::RadiusTo(float to, float frames) { m_RadiusInterp.MoveTo(to, frames); }

// The speed goes to the body alone; the cloak is given only its motion number.
void CST5BOSSAI::Motions(int body, int cloak, float speed) {
    ChangeMotion(body, 1, 0.0f, speed, kSt5BossDataBank, 0);
    m_bMotionChanged = 1;
    CloakMotion(cloak);
}

// The caller chooses how long the height move takes, while the radius takes 60 frames whatever is
// passed. Both sways change over the same time as the move they belong to.
void CST5BOSSAI::BackToOrbit(float heightFrames, float heightSway) {
    HeightTo(60.0f, heightFrames);
    m_HeightSway.SwayTo(heightSway, heightFrames, 2.0f);
    RadiusTo(180.0f, 60.0f);
    m_RadiusSway.SwayTo(20.0f, 60.0f, 1.59f);
}

// The order of the steps within an attack's start does not matter: none of them draws a random
// number or reads another's result.
void CST5BOSSAI::AttackStart(float heightFrames, float heightSway) {
    // The Exec steps, the charge times and the strike time all count from the clock zeroed here.
    // Clearing the once flag and the two charge flags lets the strike and the charging happen
    // again; left set from the last attack, they would block both.
    SoundMgr_SePlay(kCueEntrance, 1.0f);
    BackToOrbit(heightFrames, heightSway);
    m_bCancelLock = 0;
    OrbitRestart(1.0f);
    AttackStartMotions();
    m_fStateTime = 0.0f;
    m_nSubState = 0;
    m_bAttackOnce = 0;
    sbCST5BOSSUFR_BIT_ATKChargeL = sbCST5BOSSUFR_BIT_ATKChargeR = 0;
}

void CST5BOSSAI::AttackStartMotions() {
    if (m_bCircleDir)
        Motions(57, 58);
    else
        Motions(59, 60);
}

// The effect is turned a quarter circle about X relative to the boss. The pointer is not kept, so
// the attacks cannot end this effect early as they do the knives.
void CST5BOSSAI::Dash() {
    KfMatrixQXGL offset;
    KfUnitMatrix(&offset);
    KfRotateMatrixX(&offset, &offset, kQuarterTurn);
    new CST5BOSSUFR_DASH(this, &offset, GetDispModel());
}

// Callers test m_bAttackOnce and the clock first; setting it here keeps the strike to one per
// attack. Without an enemy manager no damage is sent, but the bits still discharge and the cancel
// window still closes.
void CST5BOSSAI::Strike(int kind) {
    m_bAttackOnce = 1;
    if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(2, kind, nullptr);
    ReqDischarge();
    OffCancelMode();
}

// The left group gathers from `left` frames on, the right from `right`.
void CST5BOSSAI::ChargeBits(float left, float right) {
    // The ATKCharge flags are latches: each side passes once per attack, then stays shut until the
    // next start clears them. 1A calls this with 40 and 110, so its left side charges 70 frames
    // before its right; 1B passes 60 for both.
    if (!sbCST5BOSSUFR_BIT_ATKChargeL && m_fStateTime >= left) {
        sbCST5BOSSUFR_BIT_DischargeL = 0;
        sbCST5BOSSUFR_BIT_ATKChargeL = 1;
        sbCST5BOSSUFR_BIT_ChargeL = 1;
    }
    if (!sbCST5BOSSUFR_BIT_ATKChargeR && m_fStateTime >= right) {
        sbCST5BOSSUFR_BIT_DischargeR = 0;
        sbCST5BOSSUFR_BIT_ATKChargeR = 1;
        sbCST5BOSSUFR_BIT_ChargeR = 1;
    }
}

// ---- 1A ---------------------------------------------------------------------------------------------

void CST5BOSSAI::ST5BOSS_ATK01A_Init() {
    AttackStart(120.0f, 40.0f);
    // The number is drawn even when the first attack ignores it, so every start of 1A uses up one
    // draw. The first attack is high; later ones are high when the draw is above 0.5.
    const float draw = KfRandom(1.0f);
    if (m_bFirstAttack) {
        m_bAtk01AHigh = 1;
        m_bFirstAttack = 0;
    } else {
        m_bAtk01AHigh = draw > 0.5f ? 1 : 0;
    }
    sfEnmLockCamSpeed = 0.04f;
}

void CST5BOSSAI::ST5BOSS_ATK01A_Exec() {
    switch (m_nSubState) {
    case 0:
        if (m_fStateTime > 55.0f) {
            SoundMgr_SePlay(kCueSwing1A, 1.0f);
            RadiusTo(230.0f, 60.0f);
            m_RadiusSway.SwayTo(0.0f, 60.0f, 1.59f);
            OnCancelMode(kCancelAmount);
            ReqCircleStop(150.0f);
            // The move ends about frame 175 (55 + 120), so the boss has settled at 100 or 30
            // before the dive starts after 197.
            HeightTo(m_bAtk01AHigh ? 100.0f : 30.0f, 120.0f);
            m_HeightSway.SwayTo(0.0f, 120.0f, 2.0f);
            m_nSubState = 1;
            Motions(7, 8);
            new CST5BOSSUFR_KNIFE01A(this, &drawMatrix, GetDispModel());
        }
        break;
    case 1:
        if (m_fStateTime > 197.0f) {
            PlayMant();
            // From 100 the descent takes 60 frames, from 30 it takes 30. The high one therefore
            // reaches 10 at about frame 257, close to the strike at 255.
            HeightTo(10.0f, m_bAtk01AHigh ? 60.0f : 30.0f);
            m_nSubState = 2;
            // The circling direction picks which side of the opposite point the dive ends on, 7
            // degrees either way, so the path passes close to the centre instead of through it.
            const int cross = m_bCircleDir ? kCrossFore : kCrossBack;
            InitInterp(150.0f, &cross, 0);
            if (pCamCtrlMgr) {
                const KfVectorQXGL d = {0.0f, 0.0f, 5.0f, 0.0f};
                pCamCtrlMgr->SetShake(&d, 4.0f, 256, 2, 0.0f);
            }
            Dash();
        }
        break;
    case 2:
        if (ChkMotionEnd()) {
            Motions(9, 10);
            m_nSubState = 3;
        }
        break;
    // This step waits for nothing and lasts one update. Flinching is held off from here until the
    // slash motion ends in step 4, or until Exit.
    case 3:
        m_nSubState = 4;
        m_bNoFlinch = 1;
        Motions(11, 12, 1.5f);
        break;
    case 4:
        if (ChkMotionEnd()) {
            StopMant();
            KillEffect(spCST5BOSSUFR_KNIFE01A);
            m_nSubState = 5;
            Motions(51, 52);
            HeightTo(60.0f, 60.0f);
            m_HeightSway.SwayTo(40.0f, 60.0f, 2.0f);
            m_bNoFlinch = 0;
            LockNowSpeed(kLockReturn);
            if (!m_bAtk01AHigh) HeightTo(100.0f, 60.0f);
        }
        break;
    case 5:
        if (ChkMotionEnd()) {
            // Position mode 0 hands the placing of the boss back to the orbit, and must be set
            // before the next state is chosen.
            m_nPosMode = 0;
            SetNextState();
        }
        break;
    default: break;
    }
    // This runs after the switch, so it acts on the step just entered. The ramp counts updates,
    // not elapsed frames: from 0.0123, eighteen additions give 0.1923 and the nineteenth is capped
    // at 0.2. The end of step 4 sets 0.2 outright if the slash is over sooner.
    if (m_nSubState >= 3 && m_nSubState <= 5) {
        if (sfEnmLockNowCamSpeed_Org < kLockReturn)
            LockNowSpeed(sfEnmLockNowCamSpeed_Org + kLockStep < kLockReturn ? sfEnmLockNowCamSpeed_Org + kLockStep : kLockReturn);
    } else if (m_nSubState == 1 || m_nSubState == 2) {
        LockNowSpeed(kLockDive);
    }
    // The strike follows the clock and not the step, so it lands at 255 however far the motions
    // have got, about 58 frames after the dive begins.
    if (!m_bAttackOnce && m_fStateTime >= kStrike1A) {
        StopMant();
        Strike(kKind1A);
    }
    ChargeBits(40.0f, 110.0f);
}

void CST5BOSSAI::ST5BOSS_ATK01A_Exit() {
    m_bNoFlinch = 0;
    // The next attack circles the other way, and its start picks its motions from this flag.
    m_bCircleDir = !m_bCircleDir;
}

// ---- 1B ---------------------------------------------------------------------------------------------

void CST5BOSSAI::ST5BOSS_ATK01B_Init() { AttackStart(180.0f, 20.0f); }

void CST5BOSSAI::ST5BOSS_ATK01B_Exec() {
    ChargeBits(60.0f, 60.0f);
    switch (m_nSubState) {
    case 0:
        if (m_fStateTime > 50.0f) {
            SoundMgr_SePlay(kCueSwing1B, 1.0f);
            HeightTo(40.0f, 120.0f);
            m_HeightSway.SwayTo(0.0f, 120.0f, 2.0f);
            RadiusTo(225.0f, 60.0f);
            m_RadiusSway.SwayTo(0.0f, 60.0f, 1.59f);
            m_nSubState = 1;
            Motions(13, 14, 1.5f);
            new CST5BOSSUFR_KNIFE01B(this, &drawMatrix, GetDispModel());
        }
        break;
    case 1:
        if (ChkMotionEnd()) {
            m_nSubState = 2;
            Motions(15, 16, 1.25f);
            // Here the cancel window waits for the swing motion to end, whereas 1A opens it as the
            // swing begins.
            OnCancelMode(kCancelAmount);
            sfEnmLockCamSpeed = 0.012f;
            ReqCircleStop(90.0f);
        }
        break;
    case 2:
        // If the swing motion ends later than frame 110, the reversal simply comes on the
        // following update. OrbitRestart zeroes the speed and drops the stop request, so the boss
        // picks up speed in the new direction from a standstill.
        if (m_fStateTime >= 110.0f) {
            m_bCircleDir = !m_bCircleDir;
            m_nSubState = 3;
            OrbitRestart(1.0f);
            HeightTo(20.0f, 120.0f);
            sfEnmLockCamSpeed = 0.02f;
            SoundMgr_SePlay(kCueEntrance, 1.0f);
        }
        break;
    case 3:
        if (ChkMotionEnd()) {
            m_nSubState = 4;
            m_bNoFlinch = 1;
            Motions(17, 18);
            // The closing move takes 90 frames. The lock speed rises along with the attack: 0.012
            // at the stop, 0.02 at the reversal, 0.05 here and 0.2 at the strike.
            RadiusTo(20.0f, 90.0f);
            sfEnmLockCamSpeed = 0.05f;
            PlayMant();
            Dash();
        }
        break;
    case 4:
        if (ChkMotionEnd()) {
            KillEffect(spCST5BOSSUFR_KNIFE01B);
            m_nSubState = 5;
            Motions(39, 40);
            HeightTo(60.0f, 60.0f);
            m_HeightSway.SwayTo(20.0f, 60.0f, 2.0f);
            m_bNoFlinch = 0;
            RadiusTo(200.0f, 120.0f);
            StopMant();
        }
        break;
    case 5:
        // The end waits for the 120-frame move out to radius 200, not for the motion, so the next
        // state starts from a finished radius.
        if (m_RadiusInterp.ratio >= 1.0f) {
            m_nPosMode = 0;
            SetNextState();
        }
        break;
    default: break;
    }
    if (!m_bAttackOnce && m_fStateTime >= kStrike1B) {
        StopMant();
        Strike(kKind1B);
        sfEnmLockCamSpeed = 0.2f;
        // This second flip undoes the one made at frame 110, which is why 1B's Exit leaves the
        // direction alone while 1A's flips it.
        m_bCircleDir = !m_bCircleDir;
    }
}

void CST5BOSSAI::ST5BOSS_ATK01B_Exit() {
    m_bNoFlinch = 0;
    // An attack left before the strike would still carry one of the slow lock speeds set during
    // the steps, so both kinds are put back to 0.2.
    sfEnmLockCamSpeed = 0.2f;
    LockNowSpeed(0.2f);
}

// ---- the cancels ------------------------------------------------------------------------------------

void CST5BOSSAI::CancelInit(CUfrCoordinate*& knife) {
    // The knife has to go here because the attack's own Exec, which kills it after the slash, no
    // longer runs.
    CancelReturn();
    KillEffect(knife);
}

void CST5BOSSAI::ST5BOSS_ATK01A_CANCEL_Init() {
    CancelInit(spCST5BOSSUFR_KNIFE01A);
    OffCancelMode();
}

void CST5BOSSAI::ST5BOSS_ATK01B_CANCEL_Init() {
    CancelInit(spCST5BOSSUFR_KNIFE01B);
    // The strike's flip cannot have happened yet, since Strike closes the cancel window; the
    // direction is turned here instead.
    m_bCircleDir = !m_bCircleDir;
    OffCancelMode();
}
