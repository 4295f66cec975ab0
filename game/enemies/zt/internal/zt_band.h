// What the big zombies share: the turns, cones and distances of their decisions, the motion
// requests, the attack choice, the per-frame steps of the walking, waiting, backing-off,
// running, ambush and still-standing states that several types run alike, and the swipe, the
// jump-grab with its hold, the throw and the beating with each type's motions and frames.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "game/enemies/zn/internal/zn_shared.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/zako_zt.h"

class CMissileThrown;

namespace ztband {

using namespace zn;
constexpr int kTurnAtOnce = 0x8000;
constexpr float kAttackCamWeight = 2.0f;
constexpr int kOwnBank = -1;
// The catch cameras of the grab (12 with spawn flag 0x10) in the players' camera group.
constexpr int kCatchCamGroup = 60, kCatchCamMotion = 11, kCatchCamMotionVariant = 12;
constexpr float kCatchCamBlend = -1.0f;
// Push-apart weights of the states.
constexpr int kPushNormal = 1, kPushWalk = 2, kPushRun = 3, kPushWaitTurn = 4, kPushBack = 5, kPushAttack = 6,
              kPushFixed = 8;
// Hit kinds of the players' damage the big zombies deal.
constexpr int kBothPlayers = 2, kPlayerInReach = -2, kCurrentPlayer = -3;

// The three per-state flags and the step counter every big zombie keeps.
enum { kFlagFirst = 0, kFlagSecond = 1, kFlagThird = 2 };
inline int& Flag(CZakoHumanZT* z, int k) { return z->stateFlag[k]; }
inline int& Step(CZakoHumanZT* z) { return z->grabPhase; }

// A start ratio in [0, 0.99).
float RandomStart();
// Motion requests on the type's own bank (or `bank`): cut or blended from `start`.
void Play(CZakoHumanZT* z, int motion, unsigned blend, float start = 0.0f, unsigned direct = 0, int bank = kOwnBank);
// A looping motion blended in from a random start.
inline void Loop(CZakoHumanZT* z, int motion) { Play(z, motion, 1, RandomStart()); }
// Armour on and the immortal flag off; both off.
inline void Armour(CZakoHumanZT* z) { z->noKillByPart = 1, z->noKill = 0; }
inline void Unarmour(CZakoHumanZT* z) { z->noKillByPart = z->noKill = 0; }

bool Front(CZakoHumanZT* z, int cone = kFrontCone);
bool AttackGranted(CZakoHumanZT* z);
bool WalkGranted(CZakoHumanZT* z, float scale = 1.0f);
// The family's attack choice: throw, grab, swipe, else waiting for the turn (a zombie that
// already waits keeps waiting).
void AttackChoice(CZakoHumanZT* z);
// Too close, or near and outside the front cone.
bool MustBackOff(CZakoHumanZT* z, float d, float reach);
// The catch goes unless the next state is `keep`.
void ReleaseUnless(CZakoHumanZT* z, ENEMYSTATEDEF keep);
// A state's end: push-apart weight back to 1.
inline void Unpush(CZakoHumanZT* z) { z->hajikiType = kPushNormal; }
// A looping motion with the state's push-apart weight.
inline void Loop(CZakoHumanZT* z, int motion, int push) {
    Loop(z, motion);
    z->hajikiType = push;
}
// The still-standing states: looping `idle`, armoured and not pushed aside; their end.
inline void StandFast(CZakoHumanZT* z, int idle) {
    Loop(z, idle, kPushFixed);
    Armour(z);
}
inline void EndArmoured(CZakoHumanZT* z) {
    Unpush(z);
    Unarmour(z);
}
// The end of the wait for the attack turn: the catch kept only for the jump `jump`.
inline void EndWait(CZakoHumanZT* z, ENEMYSTATEDEF jump) {
    Unpush(z);
    ReleaseUnless(z, jump);
}
// The end of a walk: the walking motion stopped.
inline void EndWalk(CZakoHumanZT* z) {
    Unpush(z);
    z->m_current.speed = 0.0f;
}

// ---- the moving states ZT01 and its likes run alike ------------------------------------------

// Standing: turned to the camera's view, after 1.5 blends and outside the special period.
void WaitExec(CZakoHumanZT* z);
void ApproachExec(CZakoHumanZT* z);
void RunExec(CZakoHumanZT* z);
void BackOffExec(CZakoHumanZT* z);
void AttackWaitExec(CZakoHumanZT* z);
// The delayed runs: Init stands (`idle`) while a spawn wait is pending, else runs (`run`); the
// third flag is "running". The mode value becomes RUN.
void DelayedRunInit(CZakoHumanZT* z, int idle, int run);
// Starts running once the spawn wait has passed.
void StartRunning(CZakoHumanZT* z, int run);
// The running grab: runs at the player, grabs when the jump is granted in the band.
void RunGrabExec(CZakoHumanZT* z, int run);
// The running swipe: `extraTurn` turns at the player in the band when the forward turn did not
// face it.
void RunAttackExec(CZakoHumanZT* z, int run, bool extraTurn);
// The ends of the run states: push-apart back, the run motion stopped, the catch kept only for
// the jump `jump`.
void RunExit(CZakoHumanZT* z, ENEMYSTATEDEF jump);
// Standing still until the spawn wait has passed, getting off a mount then.
void NoMoveExec(CZakoHumanZT* z);
// Ambush: once in the narrow cone, the swipe when granted, else the wait.
void AmbushExec(CZakoHumanZT* z);

// ---- the swipe ------------------------------------------------------------------------------

void AttackInit(CZakoHumanZT* z, int motion, bool turn = true);
// The hit lands once, at motion frame `frame`, on `target` with damage kind `kind` (first flag
// "done"); at the motion's end the zombie walks in again.
void AttackExec(CZakoHumanZT* z, float frame, int target, int kind, bool turn = true);
void AttackExit(CZakoHumanZT* z);

// ---- the jump-grab and its hold --------------------------------------------------------------

struct SZtGrab {
    int jump;                    // the jump's motion
    int hold[3];                 // the hold's chain
    float armourFrame;           // armour from this frame of the jump
    float damageFrame;           // the bite in the chain's last motion, the catch released
    float shakeFrame;            // the hand shake swings back (negative: no hand shake)
    ENEMYSTATEDEF holdState;
    unsigned direct;             // the motions drive the model's own skeleton
    int catchCam;                // the catch camera's motion (negative: 12 with spawn flag 0x10, else 11)
    bool jumpOnce;               // the jump plays once and holds
};
void JumpInit(CZakoHumanZT* z, const SZtGrab& g);
void JumpExec(CZakoHumanZT* z, const SZtGrab& g);
void JumpExit(CZakoHumanZT* z, const SZtGrab& g);
void HoldInit(CZakoHumanZT* z, const SZtGrab& g);
void HoldExec(CZakoHumanZT* z, const SZtGrab& g);
void HoldExit(CZakoHumanZT* z);

// ---- the throw and the beating ---------------------------------------------------------------

struct SZtThrow {
    int motion[3];         // the lift, the hold, the throw
    float armourFrame;     // armour from this frame of the lift
    float distance;        // the players' throw distance
    int throwMotion;       // the players' motion of the throw
    int lynchKind;         // the beating's formation
    unsigned direct;
};
void ThrowInit(CZakoHumanZT* z, const SZtThrow& t);
void ThrowExec(CZakoHumanZT* z, const SZtThrow& t);
void ThrowExit(CZakoHumanZT* z);

struct SZtLynch {
    int motion;
    float hitFrame;  // each loop hurts both players once as it passes this frame
    int kind;
    unsigned direct;
};
void LynchInit(CZakoHumanZT* z, const SZtLynch& l);
void LynchExec(CZakoHumanZT* z, const SZtLynch& l);

// ---- projectiles thrown in an arc --------------------------------------------------------------

constexpr float kThrowSpeed = 1.6f;
constexpr float kSpinGuard = 0.00001f;
// Throws a carried projectile at the player the zombie targets (a point halfway to him, 5 below
// the camera) at 1.6 a frame: the arc lifted by 12 / D over the distance D (taken as 1 at least:
// a target on or straight above the projectile gives none to divide by, and is thrown ahead), its
// fall, a flight time of 2D over the speed. Nothing for a projectile not carried.
void ThrowAtPlayers(CZakoHumanZT* z, CMissileThrown* m);
// Lets a carried projectile fly along `v` (per frame) with the arc's lift `arcB`, its fall `arcA`
// and the flight time `spin`, spinning about an axis flat across its flight as the camera sees
// it; the projectile lets go of its carrier. Nothing for one not carried.
void ReleaseArc(CMissileThrown* m, const KfVectorQXGL& v, float arcB, float arcA, float spin);

}  // namespace ztband
