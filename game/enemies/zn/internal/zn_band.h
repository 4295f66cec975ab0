// What the ZN types that decide their attack in their own states share: the busy player, the
// random start of a looping motion, the push-down roads of an inline attack decision and the
// scripted floor-flag settings.
#pragma once

#include "game/enemy/enemy_mgr.h"
#include "game/enemy/zako_zn.h"

namespace znband {

constexpr int kTurnSpeed = 864;
constexpr int kFrontCone = 3200;
constexpr int kAmbushCone = 1536;
// Outside the front cone a zombie nearer than this backs off.
constexpr float kBackOffDistance = 40.0f;
// The attack band is [A - 3, A).
constexpr float kAttackSlack = 3.0f;
constexpr float kWalkLead = 0.5f, kRunLead = 0.65f;
// The running grab keeps running while walks at half the spacing are allowed.
constexpr float kRunGrabWalkScale = 0.5f;
constexpr float kAttackCoolDown = 120.0f;
constexpr float kAttackWaitLimit = 120.0f;
constexpr int kSharedBank = 210, kDashBank = 196;
constexpr int kMotionIdleAlt = 234, kMotionRunAlt = 221, kMotionPetitDash = 42;

// A start ratio in [0, 0.99), and in [0, 0.1) for a short dash.
float RandomStart();
float DashStart();
// A push-down attack, a lynch or a grab of the player is going on.
bool PlayerBusy();

// The inline attack decision of a zombie in the band: the push-down roads on a high draw, the
// throw on a low one, then the grab jump, the claw, else waiting for the turn. A refused
// push-down permission ends the decision with no change. `waitingTurn`: the zombie already
// waits for its turn, so a throw draw outside the camera's cone backs it off and a refused
// claw keeps it as it is.
void InlineDecision(CZakoHumanZN* z, bool waitingTurn);

// ---- steps the standard-like states share --------------------------------------------------

// Standing: turns its back to the camera's view, joins a push-down the others hold when it can,
// and holds for 36 frames, until it has turned and outside the special mode. True when it may
// go on to decide its move.
bool WaitSettled(CZakoHumanZN* z);
// Walking in while others hold the player down: to a free push-down place unless a push-down
// attack runs, or wait when there is none. False when nobody holds the player down.
bool JoinPushDown(CZakoHumanZN* z);
// Backing off: it waits while the player is busy; after 48 frames and facing the camera it
// claws when near and granted the token, else walks in again.
void BackOffExec(CZakoHumanZN* z);
// The ambush: once in the 1536 cone, the claw when granted, else the wait.
void AmbushExec(CZakoHumanZN* z);
// A claw lands once, at motion frame `hit`: damage `kind` on the reach target, the attacking
// mark cleared, the cool-down set, `*done` set.
void StrikeOnce(CZakoHumanZN* z, int* done, float hit, int kind);
// The end of a claw: camera weight back, attacking mark cleared, the cool-down, move kind 1.
void EndAttack(CZakoHumanZN* z);
// The last motion of a grab: the bite on both players once at `bite` (catch released, done flag
// set), the wait at the near end, and from `recover` on mortal again and turning away.
void BiteAndLetGo(CZakoHumanZN* z, float bite, int kind, float recover, int turn);
// The surprise leap's hold: frozen where it stands in its first timed frame (second flag),
// thawed once the camera looks at it. True in the frame it thaws.
bool SurpriseHold(CZakoHumanZN* z);
// The end of a jump at the camera: `hold` when the grab is granted; else the catch released and
// the wait, with both floor flags down when `clearFloors` (a refused surprise leap would
// otherwise wait unkillable, its flags left up by no Exit).
void LandJump(CZakoHumanZN* z, ENEMYSTATEDEF hold, bool clearFloors);

// Waiting for its turn: the wait when the player is busy or after 120 frames; too close, back
// off; in the band the human base's next mode.
void WaitTurnExec(CZakoHumanZN* z);
// Running with lead `lead`: too close, back off; in the band the human base's next mode.
void RunExec(CZakoHumanZN* z, float lead);
// A jump at the camera: at its end the grab (`hold`) or the wait; past `guard` only a blast kills.
void JumpExec(CZakoHumanZN* z, ENEMYSTATEDEF hold, float guard, bool clearFloors);
// Leaving the jump: the catch released unless it goes on to `hold`; mortal again.
void JumpExit(CZakoHumanZN* z, ENEMYSTATEDEF hold);

// The scripted runs (the done flag: running, else waiting for the run delay, whose end starts
// `startRun`). The running grab asks to jump once near, else waits its turn; the run into an
// attack backs off when too close and claws in the band when granted the token.
template <class T>
void RunGrabExec(T* z, void (T::*startRun)()) {
    if (!z->doneFlag) {
        if (z->stateTime >= z->waitTime) {
            (z->*startRun)();
            z->doneFlag = 1;
        }
        return;
    }
    z->TurnToPlayerForward(0, 0, kRunLead);
    if (z->GetDistance() >= z->GetAttackDist()) {
        if (!pEnemyMgr || !pEnemyMgr->GetWalkPermission(z, WALKPERMISSION_FRONT, kRunGrabWalkScale))
            z->SetMode(ENEMYMODE_WAIT);
    } else {
        z->SetMode(pEnemyMgr && pEnemyMgr->GetJumpingPermission(z, 0, 0) ? ENEMYMODE_CATCH : ENEMYMODE_ATTACK_WAIT);
    }
}
// The run into an attack; the band's decision is `decide` (the claw on the token by default).
template <class T>
void RunAttackExec(T* z, void (T::*startRun)(), void (*decide)(CZakoHumanZN*) = nullptr) {
    z->TurnToPlayerForward(0, 0, kRunLead);
    if (!z->doneFlag && z->stateTime >= z->waitTime) {
        (z->*startRun)();
        z->doneFlag = 1;
    }
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (d < reach - kAttackSlack) {
        z->SetMode(ENEMYMODE_BACK);
    } else if (d >= reach) {
        if (z->doneFlag && !(pEnemyMgr && pEnemyMgr->GetWalkPermission(z, WALKPERMISSION_FRONT, 1.0f)))
            z->SetMode(ENEMYMODE_WAIT);
    } else if (decide) {
        decide(z);
    } else {
        z->SetMode(pEnemyMgr && pEnemyMgr->GetAttackPermission(z, 0, 0) ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
    }
}
// The band's decision of the roving-eyed zombie's run into an attack.
inline void RunningDecision(CZakoHumanZN* z) { InlineDecision(z, false); }

// Both floor flags: `blastOnly` for the only-blast-kills flag, `cannotDie` for the other.
inline void FloorFlags(CEnemyBase* e, int blastOnly, int cannotDie) {
    e->noKillByPart = blastOnly;
    e->noKill = cannotDie;
}

}  // namespace znband
