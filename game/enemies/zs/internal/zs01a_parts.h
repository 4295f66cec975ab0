// The wall crawler's numbers: its bank's motions, its distance band and crawl, its leaps and
// their timings, and its fall.
#pragma once

namespace zs01a {

constexpr int kBank = 222;
constexpr float kRadius = 4.0f;

// Crawling and waiting: the floor's gait and the walls' and ceilings' (also backwards), the
// waits by direction class, the fidgets.
constexpr int kMotionWalk = 24, kMotionWalkWall = 84;
constexpr int kMotionWaitSide1 = 62, kMotionWaitSide2 = 68, kMotionWait = 81;
constexpr int kMotionFidgetA = 31, kMotionFidgetB = 32;
// The appearances.
constexpr int kMotionHoleA = 33, kMotionHoleB = 34, kMotionShutter = 40, kMotionHallwayA = 41, kMotionHallwayB = 42;
constexpr int kMotionUpA = 37, kMotionUpB = 38, kMotionUpC = 39, kMotionUpD = 40;
constexpr float kRaisedStart = 0.25f, kAppearCamWeight = 0.01f, kUpDHoldFrames = 20.0f;
// The leaps: crouches, flights, the hug, the returns and landings; the catch's hold and bite.
constexpr int kMotionCatchBegin = 4, kMotionBegin = 7, kMotionBeginCeiling = 12;
constexpr int kMotionFly = 43, kMotionFlyCeiling = 45, kMotionCatchFly = 47, kMotionHoldFly = 86;
constexpr int kMotionHug = 73, kMotionGoback = 75, kMotionGobackB = 76, kMotionGobackCeiling = 77;
constexpr int kMotionHold = 78, kMotionBite = 14;
constexpr int kMotionCatchEnd = 57, kMotionEnd = 58, kMotionEndB = 59, kMotionEndCeiling = 60;
// Dying and flinching.
constexpr int kMotionDeathFirst = 15, kMotionLieFirst = 20, kMotionLieLate = 22;
constexpr int kMotionFlinchLegs = 29, kMotionFlinchBody = 25, kMotionFlinchOther = 27;

constexpr int kWaiting = 1, kWalking = 2, kBackingOff = 3;
constexpr float kProbeCrawl = 8.0f, kProbeLeap = 6.0f;
// The band it keeps from the camera, and the reach from which it leaps.
constexpr float kBandNear = 32.0f, kBandFar = 42.0f, kAttackReach = 60.0f;
constexpr float kPullForward = 0.1f, kPullBackward = 0.05f;
constexpr float kSettleFrames = 8.0f, kDriftLimit = 3.0f, kDriftReturnLeast = 0.1f, kDriftReturnShare = 0.2f;
constexpr float kFidgetFrames = 320.0f;
constexpr float kWallShadowLift = 0.2f;
constexpr int kNodeMiddle = 29;
constexpr int kCatchKind = 4;

// Flights and returns, in frames; the lift off the surface and the arc on the way.
constexpr float kAttackFlight = 40.0f, kCatchFlight = 28.0f, kAttackReturn = 50.0f, kCatchReturn = 60.0f;
constexpr float kLift = 6.0f, kLiftShare = 0.2f, kArc = 8.0f;
constexpr float kReturnArc = 8.0f, kReturnArcCeiling = -4.0f, kCatchArc = 12.0f;
constexpr float kTargetAhead = 12.5f;
constexpr float kFlyCamWeight = 3.0f, kHugCamWeight = 32.0f;
constexpr float kCeilingHugAt = 32.0f, kHoldFlyAfter = 10.0f, kHoldFlySpeed = 1.5f, kGobackSpeed = -1.5f;
constexpr float kStrikeFrame = 29.0f, kBiteLead = 58.0f, kBiteFrame = 58.0f;
constexpr float kCoolDown = 120.0f, kHomeRenew = 3.6f, kCatchSink = 12.0f;
constexpr int kHomeUpdatesMost = 3;
// The players' attack kinds of the strike and the bite.
constexpr int kStrikeKind = 4, kBiteKind = 14;
constexpr int kBothPlayers = 2;

// The fall.
constexpr float kDeathLift = 0.4f, kDeathPush = 0.3f, kCeilingDrop = 5.0f;
constexpr float kDropCeiling = -0.4f, kHopFloor = 0.9f, kHopOther = 0.4f;
constexpr float kGravity = 0.036f, kDrift = 0.6f;
constexpr float kLateLieFrame = 30.0f, kEndFrames = 180.0f;

}  // namespace zs01a
