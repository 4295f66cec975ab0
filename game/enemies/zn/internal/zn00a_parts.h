// What the standard zombie's two sources share: its motions and the scripted grabber's messages.
// Its turn, cones, distances and the banks it shares with other types are the band's.
#pragma once

namespace zn00a {

// Bank -1 is the type's own (193 for all three ids).
constexpr int kOwnBank = -1;
constexpr int kMotionWaitDash[3] = {11, 12, 13};
constexpr int kMotionTableHold = 14, kMotionTableFollow = 15, kMotionTableShaken = 16, kMotionTableBite = 17;
constexpr int kMotionRun = 19, kMotionRunE3 = 20, kMotionJump = 21;
constexpr int kMotionHold = 22, kMotionFollow = 23, kMotionBite = 25;
constexpr int kMotionIdle = 36, kMotionWalk = 37;
constexpr int kMotionPetitDashE3 = 43;

// Spawn id of the event scripts' scripted grabber, and the player messages it sends to both
// players: a scripted grab begins, a scripted grab was escaped.
constexpr int kScriptedGrabberId = 62;
constexpr int kBothPlayers = 2;
constexpr int kMsgScriptedGrab = 10, kMsgScriptedEscape = 11;
constexpr int kMainModeTutorial = 5;

}  // namespace zn00a
