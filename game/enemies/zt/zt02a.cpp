// The drum-carrying big zombie's modes, its moving states, its swipe, its throw and beating of
// a player, and its holding of the lifting shutter.
#include "game/enemies/zt/zt02a.h"

#include "game/combat/missile_rock.h"
#include "game/combat/player_mgr.h"
#include "game/core/game_math.h"
#include "game/enemies/zt/internal/zt02a_parts.h"
#include "game/enemies/zt/internal/zt_band.h"
#include "game/stage/article_mgr.h"

using namespace ztband;
using namespace zt02a;

namespace {

constexpr float kBodyRadius = 8.0f, kShadowSize = 3.4f;
constexpr float kAttackFrame = 41.0f;
constexpr int kAttackKind = 13;
// The throw of a player: a far one on a high draw, else a near one (always from the forced throw).
constexpr int kMotionThrowFar = 22, kMotionThrowNear = 23;
constexpr float kThrowFar = 81.0f, kThrowNear = 52.0f;
constexpr int kThrowReleaseFrame = 45;
// Armour from this many frames before the release.
constexpr int kThrowArmourLead = 30;
constexpr int kThrowPlayerMotion = 16;
constexpr int kLynchKind = 3;
const SZtLynch kLynch = {kMotionLynch, 60.0f, 16, 0};

}  // namespace

CZT02AAI::CZT02AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZT(parent, param, slot),
      throwStep(0),
      throwReleaseFrame(kThrowReleaseFrame),
      drumHeld(0),
      drum(nullptr),
      stayShutterPos(0.0f),
      wobbleSpeed{1.0f, 1.0f},
      wobbleOffset{0.0f, 0.0f} {
    // One draw serves both, so the two wobbles start in the same phase.
    wobblePhase[0] = wobblePhase[1] = Kov4RandomF() * kWobbleHalf;
    capsule.radius = kBodyRadius;
    shadowBaseSize = kShadowSize;
    // Last, because the Inits it may run read drumHeld and the other fields set above.
    Switch_Init();
}

CZT02AAI::~CZT02AAI() {
    // First, while this class's members and overrides are still there for the state's Exit to use.
    Switch_Exit();
    // A drum still in hand would hang in the air without its carrier.
    const bool carried = drumHeld && drum && drum->m_State == kMissileHeld;
    zn::LetGo(&drum, carried);
}

const CEnemyStateTable& CZT02AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZT02AAI Z;
        // Starts from the family's table and replaces the states below. States with nothing to
        // undo take Nothing as their Exit, and those that only set a push kind take PushExit.
        CEnemyStateTable t = CZakoHumanZT::StateTable();
        t.Set<Z>(ZT02A_WAIT, &Z::ZT02A_WAIT_Init, &Z::ZT02A_WAIT_Exec, &Z::Nothing);
        t.Set<Z>(ZT02A_DEAD, &Z::ZT02A_DEAD_Init, &Z::ZT02A_DEAD_Exec, &Z::Nothing);
        t.Set<Z>(ZT02A_DEAD_BOMB, &Z::ZT02A_DEAD_BOMB_Init, &Z::ZTALL_DEAD_BOMB_Exec, &Z::ZTALL_DEAD_BOMB_Exit);
        t.Set<Z>(ZT02A_DAMAGE, &Z::ZT02A_DAMAGE_Init, &Z::ZT02A_DAMAGE_Exec, &Z::PushExit);
        ENEMY_STATE_OPS(t, Z, ZT02A_LYNCH);
        t.Set<Z>(ZT02A_END, &Z::ZT02A_END_Init, &Z::Nothing, &Z::Nothing);
        t.Set<Z>(ZT02A_APPROACH, &Z::ZT02A_APPROACH_Init, &Z::ZT02A_APPROACH_Exec, &Z::PushExit);
        t.Set<Z>(ZT02A_BACKCAMERA, &Z::ZT02A_BACKCAMERA_Init, &Z::ZT02A_BACKCAMERA_Exec, &Z::PushExit);
        ENEMY_STATE_OPS(t, Z, ZT02A_ATTACK);
        t.Set<Z>(ZT02A_ATTACK_WAIT, &Z::ZT02A_ATTACK_WAIT_Init, &Z::ZT02A_ATTACK_WAIT_Exec, &Z::PushExit);
        t.Set<Z>(ZT02A_RUN, &Z::ZT02A_RUN_Init, &Z::ZT02A_RUN_Exec, &Z::PushExit);
        // The three drum throws share Init and Exit and differ only in Exec.
        t.Set<Z>(ZT02A_THROW_ITEM, &Z::ThrowItemInit, &Z::ZT02A_THROW_ITEM_Exec, &Z::ThrowItemExit);
        t.Set<Z>(ZT02A_THROW_ITEM_NOMOVE, &Z::ThrowItemInit, &Z::ZT02A_THROW_ITEM_NOMOVE_Exec, &Z::ThrowItemExit);
        t.Set<Z>(ZT02A_THROW_SPECIAL, &Z::ThrowItemInit, &Z::ZT02A_THROW_SPECIAL_Exec, &Z::ThrowItemExit);
        t.Set<Z>(ZT02A_THROW_WAIT, &Z::ZT02A_THROW_WAIT_Init, &Z::ZT02A_THROW_WAIT_Exec, &Z::PushExit);
        t.Set<Z>(ZT02A_APPROACH_GUARD, &Z::ZT02A_APPROACH_GUARD_Init, &Z::ZT02A_APPROACH_GUARD_Exec, &Z::PushExit);
        t.Set<Z>(ZT02A_DOWN_SHUTTER, &Z::ZT02A_DOWN_SHUTTER_Init, &Z::ZT02A_DOWN_SHUTTER_Exec, &Z::PushExit);
        t.Set<Z>(ZT02A_YOROKE, &Z::ZT02A_YOROKE_Init, &Z::ZT02A_YOROKE_Exec, &Z::Nothing);
        t.Set<Z>(ZT02A_YOROKE_NOMOVE, &Z::ZT02A_YOROKE_Init, &Z::ZT02A_YOROKE_NOMOVE_Exec, &Z::Nothing);
        ENEMY_STATE_OPS(t, Z, ZT02A_THROW);
        t.Set<Z>(ZT02A_FORCE_THROW, &Z::ZT02A_FORCE_THROW_Init, &Z::ZT02A_FORCE_THROW_Exec, &Z::Nothing);
        t.Set<Z>(ZT02A_GUARD, &Z::ZT02A_GUARD_Init, &Z::ZT02A_GUARD_Exec, &Z::Nothing);
        t.Set<Z>(ZT02A_RUN_ATTACK, &Z::ZT02A_RUN_ATTACK_Init, &Z::ZT02A_RUN_ATTACK_Exec, &Z::PushExit);
        t.Set<Z>(ZT02A_NOMOVE, &Z::ZT02A_NOMOVE_Init, &Z::ZT02A_NOMOVE_Exec, &Z::Nothing);
        t.Set<Z>(ZT02A_GUARD_THROW, &Z::ZT02A_GUARD_THROW_Init, &Z::ZT02A_GUARD_THROW_Exec, &Z::Nothing);
        ENEMY_STATE_OPS(t, Z, ZT02A_STAY_SHUTTER);
        t.Set<Z>(ZT02A_MACHIBUSE, &Z::ZT02A_MACHIBUSE_Init, &Z::ZT02A_MACHIBUSE_Exec, &Z::PushExit);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZT02AAI::GetStateTable() const { return StateTable(); }

// A member wrapper, since the table holds member functions and Unpush is a free one.
void CZT02AAI::PushExit() { Unpush(this); }

// ---- modes ----------------------------------------------------------------------------------

int CZT02AAI::Change_WaitMode() { return SetState(drumHeld ? ZT02A_GUARD : ZT02A_WAIT, STATELV_NORMAL); }
// The drum decides the state at the moment of the change; losing it later does not by itself move
// the zombie to the plain walk. The wait mode chooses in the same way, while running, backing off
// and attacking have one state each.
int CZT02AAI::Change_WalkMode() { return SetState(drumHeld ? ZT02A_APPROACH_GUARD : ZT02A_APPROACH, STATELV_NORMAL); }
int CZT02AAI::Change_RunMode() { return SetState(ZT02A_RUN, STATELV_NORMAL); }
int CZT02AAI::Change_BackMode() { return SetState(ZT02A_BACKCAMERA, STATELV_NORMAL); }
int CZT02AAI::Change_Attack_waitMode() { return SetState(ZT02A_ATTACK_WAIT, STATELV_NORMAL); }
int CZT02AAI::Change_AttackMode() { return SetState(ZT02A_ATTACK, STATELV_NORMAL); }
int CZT02AAI::Change_DamageMode() { return SetState(ZT02A_DAMAGE, STATELV_DAMAGE); }
// As the throwing turn was granted beforehand, a refused state change must hand it back.
int CZT02AAI::Change_ThrowMode() {
    const int r = SetState(ZT02A_THROW, STATELV_CATCH);
    if (!r) EnemyMgr_ThrowingCancel(this);
    return r;
}
int CZT02AAI::Change_LynchMode() { return SetState(ZT02A_LYNCH, STATELV_NORMAL); }
int CZT02AAI::Change_DeadMode() { return SetState(ZT02A_DEAD, STATELV_DEAD); }
int CZT02AAI::Change_Dead_bombMode() {
    const int r = SetState(ZT02A_DEAD_BOMB, STATELV_DEAD);
    // Cleared only when the change was accepted, so a refused one leaves the zombie as it was.
    if (r && IsSaigomade()) saigomade = 0;
    return r;
}
int CZT02AAI::Change_EndMode() { return SetState(ZT02A_END, STATELV_DEAD); }

// ---- the attack choice ----------------------------------------------------------------------

bool CZT02AAI::ThrowGranted() { return pEnemyMgr && pEnemyMgr->GetThrowingPermission(this, 0); }

// The throw comes first, but only from the outer edge of the reach: with a reach of 12 the
// distance must be over 11. The manager is asked last, so no throwing turn is taken by a zombie
// that could not use it.
void CZT02AAI::AttackChoice() {
    if (LetsThrow() && GetDistance() > GetAttackDist() - 1.0f && ThrowGranted())
        SetMode(ENEMYMODE_THROW);
    else if (AttackGranted(this))
        SetMode(ENEMYMODE_ATTACK);
    else if (mode != ENEMYMODE_ATTACK_WAIT)
        SetMode(ENEMYMODE_ATTACK_WAIT);
}

// ---- standing, walking, backing off, running ------------------------------------------------

void CZT02AAI::ZT02A_WAIT_Init() { Loop(this, drumHeld ? kMotionIdleDrum : kMotionIdle); }

void CZT02AAI::ZT02A_WAIT_Exec() {
    const int turned = TurnToInvertCamera(kTurnSpeed, 0);
    // Nothing is decided until it has finished turning, one and a half blend times have passed and
    // no special mode is on.
    if (turned != 1 || stateTime < 1.5f * g_MotUnion_Hokan || EnemyMgr_IsNowSpecialMode()) return;
    const float d = GetDistance(), reach = GetAttackDist();
    // A near player who is not in front cannot be hit, so it backs off to bring the player into
    // view.
    if (!Front(this) && d < kBackOffDistance) {
        SetMode(ENEMYMODE_BACK);
    } else if (d >= reach) {
        if (d < kThrowReach && drumHeld && IsInScreen(1.0f) && stateTime > 2.0f * g_MotUnion_Hokan) {
            // A failed draw leaves the state unchanged, so the draw is repeated each frame. The
            // attack turn is asked for only after a good draw; without a turn the zombie goes to
            // the throwing wait.
            if (Kov4RandomF() < kThrowChance)
                SetState(AttackGranted(this) ? ZT02A_THROW_ITEM : ZT02A_THROW_WAIT, STATELV_NORMAL);
        } else {
            SetMode(ENEMYMODE_WALK);
        }
    } else {
        AttackChoice();
    }
}

void CZT02AAI::ZT02A_APPROACH_Init() {
    Loop(this, drumHeld ? kMotionWalkDrum : kMotionWalk);
    stateFlag[kFlagThird] = 0;
    hajikiType = kPushWalk;
}

void CZT02AAI::ZT02A_APPROACH_Exec() {
    TurnToPlayerForward(kTurnSpeed, 0, kWalkLead);
    const float d = GetDistance(), reach = GetAttackDist();
    if (!Front(this) && d < kBackOffDistance)
        SetMode(ENEMYMODE_BACK);
    else if (d >= reach) {
        // Permission to walk is asked for on each frame out of reach, and a refusal sends it back
        // to standing.
        if (!ztband::WalkGranted(this)) SetMode(ENEMYMODE_WAIT);
    } else {
        AttackChoice();
    }
}

// The walk played backwards.
void CZT02AAI::ZT02A_BACKCAMERA_Init() {
    // The speed of -1 runs the walk cycle in reverse, so no separate motion is needed.
    ChangeMotion(drumHeld ? kMotionWalkDrum : kMotionWalk, 1, RandomStart(), -1.0f, kOwnBank, 0);
    hajikiType = kPushBack;
}

void CZT02AAI::ZT02A_BACKCAMERA_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance(), reach = GetAttackDist();
    // Keeps backing until two blend times have passed, it is on screen and it is further off than
    // the reach less kAttackSlack.
    if (stateTime < 2.0f * g_MotUnion_Hokan || !IsInScreen(1.0f) || !(d > reach - kAttackSlack)) return;
    // Not left to AttackChoice, because here the player may be out of reach, and then it should
    // walk in again and not wait to attack.
    if (LetsThrow() && d > reach - 1.0f && ThrowGranted())
        SetMode(ENEMYMODE_THROW);
    else if (d < reach && AttackGranted(this))
        SetMode(ENEMYMODE_ATTACK);
    else
        SetMode(ENEMYMODE_WALK);
}

void CZT02AAI::ZT02A_ATTACK_WAIT_Init() { Loop(this, kMotionIdle, kPushWaitTurn); }

void CZT02AAI::ZT02A_ATTACK_WAIT_Exec() {
    if (PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance(), reach = GetAttackDist();
    if (d < reach - kAttackSlack)
        SetMode(ENEMYMODE_BACK);
    else if (d >= reach) {
        // Out of reach it leaves only at the end of an idle loop, so a player moving about the
        // edge of the reach does not make it switch states back and forth.
        if (m_endThisFrame) SetMode(ENEMYMODE_WAIT);
    } else if (!Front(this)) {
        SetMode(ENEMYMODE_BACK);
    } else {
        AttackChoice();
    }
}

void CZT02AAI::ZT02A_RUN_Init() { Loop(this, kMotionRun, kPushRun); }

void CZT02AAI::ZT02A_RUN_Exec() {
    const int facing = TurnToPlayerForward(kTurnSpeed, 0, kWalkLead);
    const float d = GetDistance(), reach = GetAttackDist();
    // Too close is tested first, so the attack choice is made only in the band between the reach
    // less kAttackSlack and the reach. Further out it simply runs on, without asking for
    // permission.
    if (d < reach - kAttackSlack) {
        SetMode(ENEMYMODE_BACK);
    } else if (d < reach) {
        // The running turn aims ahead of the player; once in the band and not yet facing, it turns
        // again towards the player directly.
        if (facing != 1) TurnToPlayer(kTurnSpeed, 0);
        AttackChoice();
    }
}

// The third flag is "running": a pending spawn wait stands first.
void CZT02AAI::ZT02A_RUN_ATTACK_Init() {
    const bool wait = waitTime > 0.0f;
    Loop(this, wait ? kMotionIdle : kMotionRun);
    // With a wait pending the flag starts at 0, and StartRunning is called each frame to get the
    // run going.
    stateFlag[kFlagThird] = wait ? 0 : 1;
    hajikiType = kPushRun;
}

void CZT02AAI::ZT02A_RUN_ATTACK_Exec() {
    TurnToPlayerForward(kTurnSpeed, 0, kRunLead);
    StartRunning(this, kMotionRun);
    const float d = GetDistance(), reach = GetAttackDist();
    if (d < reach - kAttackSlack)
        SetMode(ENEMYMODE_BACK);
    else if (d >= reach) {
        // Permission counts only once it is running, so a refusal cannot cut short the wait before
        // it.
        if (stateFlag[kFlagThird] && !ztband::WalkGranted(this)) SetMode(ENEMYMODE_WAIT);
    } else {
        // Chooses between the swipe and the attack wait directly, so this run never ends in a
        // throw of the player.
        SetMode(AttackGranted(this) ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
    }
}

void CZT02AAI::ZT02A_NOMOVE_Init() { Loop(this, kMotionIdle); }
void CZT02AAI::ZT02A_NOMOVE_Exec() { NoMoveExec(this); }

void CZT02AAI::ZT02A_MACHIBUSE_Init() { Loop(this, kMotionIdle, kPushFixed); }
void CZT02AAI::ZT02A_MACHIBUSE_Exec() { AmbushExec(this); }

// ---- the swipe, the throw of a player and the beating ---------------------------------------

void CZT02AAI::ZT02A_ATTACK_Init() { AttackInit(this, kMotionAttack); }
void CZT02AAI::ZT02A_ATTACK_Exec() { AttackExec(this, kAttackFrame, kPlayerInReach, kAttackKind); }
void CZT02AAI::ZT02A_ATTACK_Exit() { AttackExit(this); }

// The first flag is "armour set". Init runs before the state changes over: `state` is the one
// the throw comes from.
void CZT02AAI::ZT02A_THROW_Init() {
    // A draw of 0.7 gives the far throw, with motion 22 and distance 81, unless it comes from the
    // forced throw, which takes motion 23 and distance 52.
    const bool far = Kov4RandomF() >= 0.5f && state != ZT02A_FORCE_THROW;
    const int motion = far ? kMotionThrowFar : kMotionThrowNear;
    const float distance = far ? kThrowFar : kThrowNear;
    throwStep = 0;
    Play(this, motion, 1);
    // The player manager gets the same motion number and distance as the zombie uses, so the two
    // must be changed together.
    if (pPlayerMgr) pPlayerMgr->PreThrowPlayer(motion, distance, distance);
    throwReleaseFrame = kThrowReleaseFrame;
    m_current.loopCount = 1;
    Step(this) = 0;
    stateFlag[kFlagFirst] = 0;
    camWeight = kAttackCamWeight;
    hajikiType = kPushFixed;
}

// Runs in two steps: step 0 waits for the release, step 1 for the end of the motion. The frame
// tests are separate, so a long frame that passes both 15 and 45 still sets the armour and then
// releases.
void CZT02AAI::ZT02A_THROW_Exec() {
    if (throwStep == 0) {
        const float frame = GetFrameNo();
        if (!stateFlag[kFlagFirst] && frame > float(throwReleaseFrame - kThrowArmourLead)) {
            Armour(this);
            stateFlag[kFlagFirst] = 1;
        }
        if (frame > float(throwReleaseFrame)) {
            if (pPlayerMgr) pPlayerMgr->ThrowPlayer(kBothPlayers, 60, kThrowPlayerMotion);
            m_current.loopCount = 1;
            // Moves on in the same frame as the release, so the player is thrown once.
            throwStep = 1;
        }
    } else if (m_endWithinBlend && pEnemyMgr) {
        // The zombie does not pick its next state here; the end of the throw asks the manager to
        // start the beating.
        pEnemyMgr->LetsLynch(this, kLynchKind);
    }
}

void CZT02AAI::ZT02A_THROW_Exit() { ThrowExit(this); }

void CZT02AAI::ZT02A_LYNCH_Init() { LynchInit(this, kLynch); }
void CZT02AAI::ZT02A_LYNCH_Exec() { LynchExec(this, kLynch); }
// A beating left while frozen must not leave the next state's motion held.
void CZT02AAI::ZT02A_LYNCH_Exit() {
    Unpush(this);
    m_paused = 0;
}

// Armoured until the throw takes it, which it asks for as soon as it faces the camera.
void CZT02AAI::ZT02A_FORCE_THROW_Init() {
    Loop(this, kMotionIdle);
    // Stays on when the state is left, since this state's Exit is Nothing, so the throw begins
    // armoured.
    Armour(this);
}

void CZT02AAI::ZT02A_FORCE_THROW_Exec() {
    if (!Front(this, kAmbushCone)) return;
    // Asks with 1 where ThrowGranted asks with 0, and does not look at the answer: the throw mode
    // is requested either way.
    if (pEnemyMgr) pEnemyMgr->GetThrowingPermission(this, 1);
    SetMode(ENEMYMODE_THROW);
}

// ---- the shutter ----------------------------------------------------------------------------

bool CZT02AAI::HoldingShutter() const {
    // A hurt taken while holding still counts as holding, which prevState shows during the damage
    // state.
    return state == ZT02A_STAY_SHUTTER || (state == ZT02A_DAMAGE && prevState == ZT02A_STAY_SHUTTER);
}

// Back from a hurt taken while holding, the hold goes on where it stopped.
void CZT02AAI::ZT02A_STAY_SHUTTER_Init() {
    mode = ENEMYMODE_NONE;
    hajikiType = kPushFixed;
    // Off for the length of the hold; Exit turns it on again.
    dominoEnable = 0;
    // `state` is still the damage state here, because Init runs before the changeover. A hold
    // broken off at 0.4 of its motion starts again at 0.4; a first hold starts from the beginning.
    if (state == ZT02A_DAMAGE && prevState == ZT02A_STAY_SHUTTER)
        Play(this, kMotionShutterHold, 1, stayShutterPos);
    else
        Play(this, kMotionShutterHold, 0);
}

void CZT02AAI::ZT02A_STAY_SHUTTER_Exec() {
    // Holds for as long as the manager still counts zombies before the shutter.
    if (EnemyMgr_NumZakoCntBeforeShutter() > 0) return;
    // The state changes first and then the shutter is told, so the zombie's letting go and the
    // shutter's closing start in the same frame.
    SetState(ZT02A_DOWN_SHUTTER, STATELV_NORMAL);
    ArticleMgr_MessageArticleFromID(kShutterArticleId, kShutterCloseFailure, 0);
    saigomade = 0;
}

void CZT02AAI::ZT02A_STAY_SHUTTER_Exit() {
    // Saved on every way out, though only a return from a hurt reads it. It must be read before
    // the next motion replaces this one.
    stayShutterPos = GetFramePer();
    Unpush(this);
    dominoEnable = 1;
}

void CZT02AAI::ZT02A_DOWN_SHUTTER_Init() {
    Play(this, kMotionShutterDown, 1);
    hajikiType = kPushFixed;
}

// The walk mode then picks the walk with or without the drum from drumHeld.
void CZT02AAI::ZT02A_DOWN_SHUTTER_Exec() { if (m_endWithinBlend) SetMode(ENEMYMODE_WALK); }
