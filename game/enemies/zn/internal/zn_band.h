// What the ZN types that decide their attack in their own states share: the busy player, the
// random start of a looping motion, the push-down roads of an inline attack decision and the
// scripted floor-flag settings.
#pragma once

#include "game/enemies/zn/internal/zn_shared.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/zako_zn.h"

namespace znband {

using namespace zn;
constexpr int kSharedBank = 210, kDashBank = 196;
constexpr int kMotionIdleAlt = 234, kMotionRunAlt = 221, kMotionPetitDash = 42;

// A start ratio in [0, 0.99), and in [0, 0.1) for a short dash.
float RandomStart();
float DashStart();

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

// The walk permission at full spacing.
bool WalkAllowed(CZakoHumanZN* z);
// The distance rule of standing and walking in: back off when too close, or when near and
// outside the front cone.
bool MustBackOff(CZakoHumanZN* z, float d, float reach);

// In the states below `band()` is what the type does in the attack band ([A - 3, A)); by default
// the human base's next mode.

// Standing, once settled: back off by the distance rule; beyond the band walk when granted (at
// once while others hold the player down, with `joinHeldDown`).
template <class F>
void WaitExec(CZakoHumanZN* z, bool joinHeldDown, F band) {
    if (!WaitSettled(z)) return;
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (MustBackOff(z, d, reach))
        z->SetMode(ENEMYMODE_BACK);
    else if (d < reach)
        band();
    else if ((joinHeldDown && EnemyMgr_GetNumPushDown() > 0) || WalkAllowed(z))
        z->SetMode(ENEMYMODE_WALK);
}
inline void WaitExec(CZakoHumanZN* z, bool joinHeldDown) {
    WaitExec(z, joinHeldDown, [z] { z->SetNextMode(); });
}
// Walking in: back off by the distance rule, else join a push-down; beyond the band walk on
// while granted, else wait.
template <class F>
void ApproachExec(CZakoHumanZN* z, F band) {
    z->TurnToPlayerForward(0, 0, kWalkLead);
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (MustBackOff(z, d, reach))
        z->SetMode(ENEMYMODE_BACK);
    else if (JoinPushDown(z))
        return;
    else if (d < reach)
        band();
    else if (!WalkAllowed(z))
        z->SetMode(ENEMYMODE_WAIT);
}
inline void ApproachExec(CZakoHumanZN* z) {
    ApproachExec(z, [z] { z->SetNextMode(); });
}
// Waiting for its turn: the wait when the player is busy or after 120 frames; too close, back
// off.
template <class F>
void WaitTurnExec(CZakoHumanZN* z, F band) {
    if (PlayerBusy() || z->stateTime >= kAttackWaitLimit) {
        z->SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (d < reach - kAttackSlack)
        z->SetMode(ENEMYMODE_BACK);
    else if (d < reach)
        band();
}
inline void WaitTurnExec(CZakoHumanZN* z) {
    WaitTurnExec(z, [z] { z->SetNextMode(); });
}
// Running with lead `lead`: too close, back off.
template <class F>
void RunExec(CZakoHumanZN* z, float lead, F band) {
    z->TurnToPlayerForward(0, 0, lead);
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (d < reach - kAttackSlack)
        z->SetMode(ENEMYMODE_BACK);
    else if (d < reach)
        band();
}
inline void RunExec(CZakoHumanZN* z, float lead) {
    RunExec(z, lead, [z] { z->SetNextMode(); });
}

// Leaving a walk or a wait: move kind 1, the catch released unless it goes on to `jump`.
void LeaveWalk(CZakoHumanZN* z, ENEMYSTATEDEF jump);
// Leaving a run: as a walk, and the run cycle stopped so the next motion blends in from a still
// pose.
void LeaveRun(CZakoHumanZN* z, ENEMYSTATEDEF jump);
// The scripted runs' start: standing through the run delay (done flag cleared), else running at
// once (done flag set).
template <class T>
void DelayedRunInit(T* z, void (T::*stand)(), void (T::*run)()) {
    z->mode = ENEMYMODE_RUN;
    if (z->waitTime > 0.0f) {
        (z->*stand)();
        z->doneFlag = 0;
    } else {
        (z->*run)();
        z->doneFlag = 1;
    }
    z->hajikiType = 3;
}

// The short dash: motion 42 of `bank` from a start in [0, 0.1), only a blast kills, no wall
// test, move kind 3; the walk at its near end; the exit restores the flags.
void DashInit(CZakoHumanZN* z, int bank);
void DashExec(CZakoHumanZN* z);
void DashExit(CZakoHumanZN* z);

// The hold of a grab: work step 1, its own `motion` not blended, only a blast kills, move kind
// 8, the done flag cleared.
void HoldInit(CZakoHumanZN* z, int motion);
// At the end of a grab's current motion its own `motion` plays once and the work step becomes
// `next`.
void ChainGrabMotion(CZakoHumanZN* z, int motion, int next);
// Leaving a grab: mortal again, the catch released, move kind 1.
void GrabExit(CZakoHumanZN* z);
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
