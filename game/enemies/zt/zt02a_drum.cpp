// The drum-carrying zombie's drum (carried on its own motions beside the body's, guarded behind
// and thrown in an arc), its belly's wobble, its hit receiver and hit reactions, its hurt and
// stagger, and its deaths.
#include <cmath>
#include <initializer_list>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/missile_rock.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/enemies/zt/internal/zt02a_parts.h"
#include "game/enemies/zt/internal/zt_band.h"
#include "game/enemies/zt/zt02a.h"
#include "game/stage/article_mgr.h"

using namespace ztband;
using namespace zt02a;

namespace {

// The drum's hit points: one player or two, by the game difficulty below 6, below 12, above.
constexpr int kDrumHP[2][3] = {{2, 3, 4}, {4, 5, 6}};
// A difficulty below 6 takes a row's first column, 6 to 11 the second, 12 and up the third. Each
// bound belongs to the band above it.
constexpr int kDifficultyMid = 6, kDifficultyHigh = 12;
// The throw: cue, the state time of the release.
constexpr int kCueThrow = 0x210001;
constexpr float kThrowTime = 120.0f;
// The special throw: ahead, slightly down, a flat arc, a long spin.
constexpr float kAheadDrop = -0.1f;
constexpr float kSpecialArcB = 0.08f, kSpecialArcA = -0.00053333334f, kSpecialSpin = 300.0f;
// The wobble: the movement weighed by axis, its gain, the speeds' decay, the shot's kicks (7 on
// the waist's part class 4, else 2.75); the offset drops from 0.4 to -1.35 and rises back.
constexpr float kWobbleCycle = 2.0f * kWobbleHalf;
// Vertical movement counts most: 1 unit of y weighs 2.25 against 0.6 for x, so a bobbing step
// stirs the belly far more than a sidestep.
constexpr float kWobbleWeight[3] = {0.6f, 2.25f, 0.4f};
constexpr float kWobbleGain = 15.0f, kWobbleDecay = 0.03f;
constexpr float kWobbleKickWaist = 7.0f, kWobbleKick = 2.75f;
// These three hang together: the top less the drop must equal the bottom (0.4 - 1.75 = -1.35), or
// the offset jumps where the falling half of the cycle meets the rising half.
constexpr float kWobbleTop = 0.4f, kWobbleDrop = 1.75f, kWobbleBottom = -1.35f;
constexpr int kWobbleEntry[2] = {1003, 1004};
constexpr int kRegionWaist = 4;
// The deaths: the drum breaks this long into the dying, the body lands below this height.
constexpr float kDrumBreakTime = 27.0f;
constexpr float kLandHeight = 4.5f;
constexpr int kCueLanding = 76537, kLandingCues = 5;
constexpr float kDeathShake = 1.8f, kDeathShakeFrames = 5.0f, kLandShake = 0.432f, kLandShakeFrames = 8.0f;
constexpr int kShakeKind = 2;

// Without a camera manager the shake is dropped, so callers need no test of their own.
void Shake(float y, float frames) {
    if (!pCamCtrlMgr) return;
    const KfVectorQXGL v = {0.0f, y, 0.0f, 1.0f};
    pCamCtrlMgr->SetShake(&v, frames, 0, kShakeKind, 0.0f);
}

bool In(int s, std::initializer_list<int> list) {
    for (int x : list)
        if (s == x) return true;
    return false;
}

}  // namespace

// ---- the drum -------------------------------------------------------------------------------

int CZT02AAI::DrumHitPoints(int difficulty, bool twoPlayers) {
    // Two players at difficulty 7 read row 1, column 1: 5 points. One player at 12 reads row 0,
    // column 2: 4 points.
    return kDrumHP[twoPlayers ? 1 : 0][difficulty < kDifficultyMid ? 0 : difficulty < kDifficultyHigh ? 1 : 2];
}

// Without a player manager the count falls back to the one-player row.
int CZT02AAI::GetMissileHP() {
    return DrumHitPoints(GmMgr_GetGameDifficulty(), pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2);
}

// Every state that needs the drum may call this on entry. A drum still in the hands is kept with
// the points it has left; the difficulty and player count are read only when a new one is built.
void CZT02AAI::HoldDrum() {
    drumHeld = 1;
    if (drum && drum->m_State == kMissileHeld) return;
    // A thrown or broken drum is left to itself.
    zn::LetGo(&drum, false);
    CMissileDrum* d = new CMissileDrum(m_parent, GetMissileHP());
    d->SetRootReference(this);
    zn::Carry<CMissileThrown>(&drum, d);
}

// Does nothing with empty hands, so HoldDrum has to come first where a drum may still have to be
// built. The caller passes the start it gave the body's motion, which keeps hands and drum in
// step.
void CZT02AAI::DrumMotion(int motion, float start) {
    if (drumHeld && drum) drum->ChangeMotion(motion, 1, start, 1.0f, kOwnBank, 0);
}

// Reports a broken drum once: it lowers the flag as it answers, so a second call returns false. A
// caller that gets true must change the state there and then.
bool CZT02AAI::DrumBroken() {
    if (!drumHeld || !drum || drum->m_State != kMissileBroken) return false;
    drumHeld = 0;
    return true;
}

// Can be called again and again: once the flag is down the drum is not touched. A drum already
// thrown is not in the held state and flies on.
void CZT02AAI::BreakDrum() {
    if (drumHeld && drum && drum->m_State == kMissileHeld) drum->Break();
    drumHeld = 0;
}

void CZT02AAI::MainOut_Extend() {
    // A drum killed from outside (every projectile at once) is gone.
    if (!drum) drumHeld = 0;
    // From here on the drum is not null, as the line above lowers the flag when the pointer has
    // been cleared.
    if (!drumHeld) return;
    // The drum gets the body's own frame number and draw matrix, so its motion stays on the same
    // frame as the hands that carry it.
    drum->SetFrame(GetFrameNo(), &drawMatrix);
    // The drum fades and flashes with its carrier.
    drum->m_FadeAlpha = drawAlpha;
    for (int i = 0; i < 3; ++i) drum->m_AddColor[i] = drawColor[i];
}

void CZT02AAI::ThrowAtPlayers() {
    // The qualifier is needed: inside the class the plain name finds this method and not the
    // shared function.
    ztband::ThrowAtPlayers(this, drum);
    drumHeld = 0;
}

void CZT02AAI::ThrowAhead() {
    // The direction comes from the facing angle alone, without looking for a player. At angle 0 it
    // is (0, -0.1, 1), which normalises to about (0, -0.0995, 0.995).
    KfVectorQXGL v = {KfSin(rot.y), kAheadDrop, KfCos(rot.y), 1.0f};
    KfNormalizeVector(&v, &v);
    v.Mul(kThrowSpeed);
    v.w = 1.0f;
    // The spin is divided by the throw's length, so a faster throw gets a smaller value. The guard
    // is added to keep the divisor off zero.
    ReleaseArc(drum, v, kSpecialArcB, kSpecialArcA, kSpecialSpin / (KfGetVectorScalar(&v) + kSpinGuard));
    // Lowering the flag stops MainOut_Extend from placing the drum at the hands and keeps
    // ThrowItemExec from releasing it twice.
    drumHeld = 0;
}

// ---- the drum throws ------------------------------------------------------------------------

void CZT02AAI::ThrowItemInit() {
    HoldDrum();
    Play(this, kMotionThrowItem, 1);
    DrumMotion(kDrumThrow, 0.0f);
    hajikiType = kPushAttack;
    camWeight = kAttackCamWeight;
}

// Shared by the three throws: noMove picks the follow-up states that stay on the spot, special the
// throw straight ahead. The release block runs once, because both throws and DrumBroken lower
// drumHeld; after that the state only waits for its motion to end.
void CZT02AAI::ThrowItemExec(bool noMove, bool special) {
    if (drumHeld && stateTime >= kThrowTime) {
        // A drum shot to pieces during the wind-up is noticed here, at the release time, and turns
        // the throw into a stagger.
        if (DrumBroken()) {
            SetState(noMove ? ZT02A_YOROKE_NOMOVE : ZT02A_YOROKE, STATELV_NORMAL);
            return;
        }
        SoundMgr_SePlay(kCueThrow, 1.0f);
        if (special)
            ThrowAhead();
        else
            ThrowAtPlayers();
    }
    if (!m_endWithinBlend) return;
    if (noMove)
        SetState(ZT02A_NOMOVE, STATELV_NORMAL);
    else
        SetMode(ENEMYMODE_WALK);
}

void CZT02AAI::ZT02A_THROW_ITEM_Exec() { ThrowItemExec(false, false); }
void CZT02AAI::ZT02A_THROW_ITEM_NOMOVE_Exec() { ThrowItemExec(true, false); }
void CZT02AAI::ZT02A_THROW_SPECIAL_Exec() { ThrowItemExec(false, true); }

void CZT02AAI::ThrowItemExit() {
    // Takes back the push type and camera weight set in ThrowItemInit, whichever way the state is
    // left.
    Unpush(this);
    camWeight = 1.0f;
}

// ---- guarding with the drum -----------------------------------------------------------------

void CZT02AAI::GuardThrow(ENEMYSTATEDEF throwState) {
    // The draw comes before the request, so the turn is asked for only when the zombie would
    // really throw. A refused turn leads to the waiting state, which keeps asking.
    if (Kov4RandomF() < kThrowChance) SetState(AttackGranted(this) ? throwState : ZT02A_THROW_WAIT, STATELV_NORMAL);
}

void CZT02AAI::ZT02A_GUARD_Init() {
    // One random start serves both motions; two separate draws would put the drum out of step with
    // the arms.
    const float r = RandomStart();
    Play(this, kMotionIdleDrum, 1, r);
    HoldDrum();
    DrumMotion(kDrumIdle, r);
}

void CZT02AAI::ZT02A_GUARD_Exec() {
    // The guard holds past its waiting time for as long as the special mode lasts.
    if (stateTime >= waitTime && !EnemyMgr_IsNowSpecialMode()) SetState(ZT02A_APPROACH_GUARD, STATELV_NORMAL);
}

void CZT02AAI::ZT02A_APPROACH_GUARD_Init() {
    HoldDrum();
    const float r = RandomStart();
    Play(this, kMotionWalkDrum, 1, r);
    DrumMotion(kDrumWalk, r);
    hajikiType = kPushWalk;
}

void CZT02AAI::ZT02A_APPROACH_GUARD_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // Empty hands are tested first because DrumBroken also returns false for them. The last branch
    // can therefore count on a whole drum in hand. Its time test holds the throw back for two
    // blend lengths after entry.
    if (!drumHeld) {
        SetMode(ENEMYMODE_WALK);
    } else if (DrumBroken()) {
        SetState(ZT02A_YOROKE, STATELV_NORMAL);
    } else if (GetDistance() < kBackOffDistance && IsInScreen(1.0f) && stateTime > 2.0f * g_MotUnion_Hokan) {
        GuardThrow(ZT02A_THROW_ITEM);
    }
}

void CZT02AAI::ZT02A_THROW_WAIT_Init() {
    HoldDrum();
    const float r = RandomStart();
    Play(this, kMotionIdleDrum, 1, r);
    DrumMotion(kDrumIdle, r);
    hajikiType = kPushWaitTurn;
}

void CZT02AAI::ZT02A_THROW_WAIT_Exec() {
    if (PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    // A player out of the throw's reach sends it walking again behind the drum, instead of waiting
    // for a turn it could not use.
    if (GetDistance() >= kThrowReach) {
        SetState(ZT02A_APPROACH_GUARD, STATELV_NORMAL);
        return;
    }
    // The turn is asked first, then the screen, then the draw.
    if (AttackGranted(this) && IsInScreen(1.0f) && Kov4RandomF() < kThrowChance &&
        stateTime > 2.0f * g_MotUnion_Hokan)
        SetState(ZT02A_THROW_ITEM, STATELV_NORMAL);
    // The test on the hit points keeps a zombie that is already dying out of the stagger.
    // DrumBroken has lowered the flag by then in either case.
    if (DrumBroken() && hp > 0.0f) SetState(ZT02A_YOROKE, STATELV_NORMAL);
}

void CZT02AAI::ZT02A_GUARD_THROW_Init() {
    HoldDrum();
    const float r = RandomStart();
    Play(this, kMotionIdleDrum, 1, r);
    DrumMotion(kDrumIdle, r);
}

void CZT02AAI::ZT02A_GUARD_THROW_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    if (!drumHeld) {
        SetState(ZT02A_THROW_WAIT, STATELV_NORMAL);
    } else if (DrumBroken()) {
        if (hp > 0.0f) SetState(ZT02A_YOROKE_NOMOVE, STATELV_NORMAL);
    } else if (GetDistance() < kThrowReach && IsInScreen(1.0f) && stateTime > 2.0f * g_MotUnion_Hokan) {
        GuardThrow(ZT02A_THROW_ITEM_NOMOVE);
    }
}

// ---- the wobble -----------------------------------------------------------------------------

void CZT02AAI::Main_Extend() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    // The step is a divisor below, so a frame in which no time passes leaves the wobble as it was.
    if (!(step > 0.0f)) return;
    const float mx = kWobbleWeight[0] * approachMove.x, my = kWobbleWeight[1] * approachMove.y,
                mz = kWobbleWeight[2] * approachMove.z;
    // Dividing by the step turns the frame's movement into a speed, so the wobble does not hang on
    // the frame rate. A move of 0.1 in y alone over a step of 1 gives 0.1 * 2.25 * 15 = 3.375.
    const float s = std::sqrt(mx * mx + my * my + mz * mz) * kWobbleGain / step;
    // Movement only raises a speed; the decay below brings it down. A stop therefore lets the
    // belly swing out instead of freezing it.
    wobbleSpeed[0] = std::fmax(wobbleSpeed[0], s);
    wobbleSpeed[1] = std::fmax(s, wobbleSpeed[1]);
    for (int k = 0; k < 2; ++k) {
        float& p = wobblePhase[k];
        p += step * wobbleSpeed[k];
        while (p >= kWobbleCycle) p -= kWobbleCycle;
        // A speed of 7 falls to 6.79 over a step of 1. The floor of 1 keeps the belly moving a
        // little even when the zombie stands still.
        wobbleSpeed[k] *= 1.0f - step * kWobbleDecay;
        if (wobbleSpeed[k] < 1.0f) wobbleSpeed[k] = 1.0f;
        // The first half falls along a parabola from 0.4 to -1.35, the second rises in a straight
        // line back to 0.4, so the ends meet without a jump. Halfway down the first half the
        // offset is 0.4 - 0.4375 = -0.0375.
        wobbleOffset[k] = p < kWobbleHalf ? kWobbleTop - p * p * kWobbleDrop / (kWobbleHalf * kWobbleHalf)
                                          : (p - kWobbleHalf) * kWobbleDrop / kWobbleHalf + kWobbleBottom;
    }
}

// The belly's two nodes move up and down, forward as they drop, in their own frames.
void CZT02AAI::CalcAccessory(int entry, KfMatrixQXGL* out) {
    for (int k = 0; k < 2; ++k) {
        if (entry != kWobbleEntry[k] || !out) continue;
        const float o = wobbleOffset[k];
        // At the top the forward shift is 0; at the lowest offset, -1.35, it is -1.75 * -0.4 =
        // 0.7.
        const KfVectorQXGL v = {0.0f, o, (o - kWobbleTop) * -0.4f, 1.0f};
        KfTranslateMatrix(out, out, &v);
    }
}

// ---- hits -----------------------------------------------------------------------------------

void CZT02AAI::ColliHitMsg(HitMsgParam* hit) {
    if (!damageEnable || lifeTime < appearTime) return;
    // The previous state counts too, so the state that follows a forced throw is still covered.
    const bool forced = state == ZT02A_FORCE_THROW || prevState == ZT02A_FORCE_THROW;
    const bool react = TakeHit(hit, NoReactionMode() || forced);
    // TakeHit has already run for every kind of hit; only kind 0 goes on to the belly's kick, the
    // death by shot and the flinch below.
    if (hit->kind != 0) return;
    const float kick = GetNodeName(lastHitNode) == kRegionWaist ? kWobbleKickWaist : kWobbleKick;
    // A kick sets a lower bound and does not add up: repeated shots at 7 leave the speed at 7.
    for (float& s : wobbleSpeed) s = std::fmax(s, kick);
    // The shutter has no hit mark to set: a hit on its holder tells it nothing.
    if (hp <= 0.0f) KilledByShot(hit);
    // A shutter holder goes into the hurt whatever TakeHit answered, as long as others are still
    // counted before the shutter.
    if (HoldingShutter() && EnemyMgr_NumZakoCntBeforeShutter() > 0) {
        SetMode(ENEMYMODE_DAMAGE);
        return;
    }
    // With a drum in the hands there is no flinch. The countdown sets the least time between two
    // flinches, so steady fire cannot hold the zombie in one.
    if (react && damageReaction && !drumHeld && countdown <= 0.0f) {
        SetHitBlend();
        countdown = kZTFlinchCoolDown;
    }
}

void CZT02AAI::SetHitBlend_RunJudge() {
    // The states that stay on the spot are settled first and return, so the run at the end cannot
    // pull such a zombie from its place.
    if (state == ZT02A_THROW_ITEM_NOMOVE) {
        SetState(drumHeld ? ZT02A_THROW_ITEM_NOMOVE : ZT02A_NOMOVE, STATELV_NORMAL);
        return;
    }
    if (state == ZT02A_YOROKE_NOMOVE || state == ZT02A_NOMOVE) {
        SetState(ZT02A_NOMOVE, STATELV_NORMAL);
        return;
    }
    if (GetNodeName(lastHitNode) == kZakoRegionBlast || EnemyMgr_IsNowSpecialMode()) return;
    if (state == ZT02A_DOWN_SHUTTER || state == ZT02A_RUN_ATTACK || (LetsAngry() && GetDistance() >= GetAttackDist()))
        SetMode(ENEMYMODE_RUN);
}

// ---- hurt and stagger -----------------------------------------------------------------------

// Init runs before the state changes over: `state` is the one the hurt comes from.
void CZT02AAI::ZT02A_DAMAGE_Init() {
    if (drumHeld) {
        Play(this, kMotionStagger, 0);
    } else {
        Play(this, kMotionHurt, state == ZT02A_STAY_SHUTTER ? 1 : 0);
        hajikiType = kPushFixed;
    }
    m_current.loopCount = 1;
}

void CZT02AAI::ZT02A_DAMAGE_Exec() {
    if (!m_endWithinBlend) return;
    // By now the change of state is complete, so the state the hurt came from is in prevState,
    // where Init still read it from `state`.
    const int from = prevState;
    if (from == ZT02A_STAY_SHUTTER) {
        SetState(ZT02A_STAY_SHUTTER, STATELV_NORMAL);
        return;
    }
    const bool calm = GetNodeName(lastHitNode) == kZakoRegionBlast || EnemyMgr_IsNowSpecialMode();
    if (calm) {
        // These are plain state values and must keep matching the enum. The list differs from the
        // one below: 357 goes back to its state only here, 345 only there.
        if (In(from, {346, 347, 348, 349, 355, 357, 358}))
            SetState(ENEMYSTATEDEF(from), STATELV_NORMAL);
        else if (from == ZT02A_YOROKE_NOMOVE)
            SetState(ZT02A_NOMOVE, STATELV_NORMAL);
        else
            SetMode(ENEMYMODE_WAIT);
        return;
    }
    if (In(from, {345, 346, 347, 348, 349, 355, 358}))
        SetState(ENEMYSTATEDEF(from), STATELV_NORMAL);
    else if (from == ZT02A_DOWN_SHUTTER || from == ZT02A_RUN_ATTACK)
        SetMode(ENEMYMODE_RUN);
    else if (from == ZT02A_YOROKE_NOMOVE || from == ZT02A_NOMOVE)
        SetState(ZT02A_NOMOVE, STATELV_NORMAL);
    else if (LetsAngry() && GetDistance() >= GetAttackDist())
        SetMode(ENEMYMODE_RUN);
    else
        SetMode(from == ZT02A_APPROACH ? ENEMYMODE_WALK : ENEMYMODE_WAIT);
}

void CZT02AAI::ZT02A_YOROKE_Init() {
    Play(this, kMotionStagger, 1);
    DrumMotion(kDrumStagger, 0.0f);
}

void CZT02AAI::ZT02A_YOROKE_Exec() {
    if (!m_endWithinBlend) return;
    SetMode(LetsAngry() && GetDistance() >= GetAttackDist() ? ENEMYMODE_RUN : ENEMYMODE_WAIT);
}

void CZT02AAI::ZT02A_YOROKE_NOMOVE_Exec() { if (m_endWithinBlend) SetState(ZT02A_NOMOVE, STATELV_NORMAL); }

// ---- deaths ---------------------------------------------------------------------------------

void CZT02AAI::ZT02A_DEAD_Init() {
    hajikiType = 0;
    if (drumHeld) {
        Play(this, kMotionDeath, 1);
        HoldDrum();
        DrumMotion(kDrumStagger, 0.0f);
    } else if (HoldingShutter()) {
        Play(this, kMotionShutterDeath, 1);
        // The shutter is told as soon as its holder starts to die, as nobody holds it up any more.
        ArticleMgr_MessageArticleFromID(kShutterArticleId, kShutterCloseSuccess, 0);
    } else {
        // Of the last ones standing each dies the same way.
        const bool alt = !(Kov4RandomI() & 1) && pEnemyMgr && pEnemyMgr->NumActiveZako() > 0;
        Play(this, alt ? kMotionDeathAlt : kMotionDeath, 1);
    }
    InitBlendParam();
    // Zero means not landed yet; ZT02A_DEAD_Exec raises it once, when the body comes down.
    deathPhase = 0;
    SetDeadEffect();
    Shake(kDeathShake, kDeathShakeFrames);
    // The dying zombie gives up its catch, its lynch slot and its push-down, so none of them stays
    // tied to a body that can no longer act.
    ReleaseCatch();
    lynchSlot = -1;
    pushDownAttack = 0;
}

void CZT02AAI::ZT02A_DEAD_Exec() {
    // True on every later frame as well, which BreakDrum allows: after the first call there is
    // nothing left in hand.
    if (stateTime >= kDrumBreakTime) BreakDrum();
    // The landing is read from the root's height and not from a time, so it fits any of the death
    // motions. The phase keeps the sound, the shake and the fade to a single time.
    if (!deathPhase && rootHeight < kLandHeight) {
        SoundMgr_SePlay(kCueLanding + int(Kov4RandomI() % kLandingCues), 1.0f);
        Shake(kLandShake, kLandShakeFrames);
        fadeOut = 1;
        deathPhase = 1;
    }
    if (m_endThisFrame) SetMode(ENEMYMODE_END);
}

void CZT02AAI::ZT02A_DEAD_BOMB_Init() {
    // Here the drum breaks at once, without the delay of the ordinary death.
    BreakDrum();
    if (HoldingShutter()) ArticleMgr_MessageArticleFromID(kShutterArticleId, kShutterCloseSuccess, 0);
    ZTALL_DEAD_BOMB_Init();
}

void CZT02AAI::ZT02A_END_Init() {
    m_paused = 1;
    // Covers an end that comes before the dying reached its drum break, or without any dying at
    // all.
    BreakDrum();
}
