// What the ZN types that decide their attack in their own states share: the busy player, the
// random start of a looping motion, the push-down roads of an inline attack decision and the
// scripted floor-flag settings.
#pragma once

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

// Both floor flags: `blastOnly` for the only-blast-kills flag, `cannotDie` for the other.
inline void FloorFlags(CEnemyBase* e, int blastOnly, int cannotDie) {
    e->noKillByPart = blastOnly;
    e->noKill = cannotDie;
}

}  // namespace znband
