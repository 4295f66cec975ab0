// What the standard zombie's two sources share: its motions, its turn and its distances.
#pragma once

namespace zn00a {

// Bank -1 is the type's own (193 for all three ids); 196 and 210 are shared with other types.
constexpr int kOwnBank = -1;
constexpr int kDashBank = 196;
constexpr int kSharedBank = 210;
constexpr int kMotionWaitDash[3] = {11, 12, 13};
constexpr int kMotionTableHold = 14, kMotionTableFollow = 15, kMotionTableShaken = 16, kMotionTableBite = 17;
constexpr int kMotionRun = 19, kMotionRunE3 = 20, kMotionJump = 21;
constexpr int kMotionHold = 22, kMotionFollow = 23, kMotionBite = 25;
constexpr int kMotionIdle = 36, kMotionWalk = 37;
constexpr int kMotionIdleAlt = 234, kMotionRunAlt = 221;
constexpr int kMotionPetitDash = 42, kMotionPetitDashE3 = 43;

constexpr int kTurnSpeed = 864;
constexpr int kFrontCone = 3200;
constexpr int kAmbushCone = 1536;
// Outside the front cone a zombie nearer than this backs off.
constexpr float kBackOffDistance = 40.0f;
// The attack band is [A - 3, A).
constexpr float kAttackSlack = 3.0f;
constexpr float kWalkLead = 0.5f, kRunLead = 0.65f;

// Spawn id of the event scripts' scripted grabber, and the player messages it sends to both
// players: a scripted grab begins, a scripted grab was escaped.
constexpr int kScriptedGrabberId = 62;
constexpr int kBothPlayers = 2;
constexpr int kMsgScriptedGrab = 10, kMsgScriptedEscape = 11;
constexpr int kMainModeTutorial = 5;

}  // namespace zn00a
