// What the drum-carrying zombie's two files share: its motions and its drum's, the shutter's
// article and messages, the wobble's numbers.
#pragma once

namespace zt02a {

// Its own motions (bank 229).
constexpr int kMotionShutterHold = 9, kMotionShutterDown = 10, kMotionShutterDeath = 11, kMotionHurt = 12;
constexpr int kMotionAttack = 13, kMotionLynch = 14, kMotionThrowItem = 15, kMotionStagger = 17;
constexpr int kMotionDeath = 19, kMotionDeathAlt = 20, kMotionRun = 24, kMotionIdle = 25, kMotionIdleDrum = 26;
constexpr int kMotionWalk = 28, kMotionWalkDrum = 29;
// The drum's motions beside them.
constexpr int kDrumThrow = 16, kDrumStagger = 18, kDrumIdle = 27, kDrumWalk = 30;
// The lifting shutter: its article id and the messages that close it or make it fail to.
constexpr int kShutterArticleId = 147, kShutterCloseSuccess = 13, kShutterCloseFailure = 14;
// Beyond this distance the drum is not thrown.
constexpr float kThrowReach = 100.0f;
// A drum throw from a wait or a guard on three draws in ten.
constexpr float kThrowChance = 0.3f;
// The wobble's phases run over 44 frames; the offset drops over the first half.
constexpr float kWobbleHalf = 22.0f;

}  // namespace zt02a
