// The laser-throwing creature's numbers: its banks' motions, its band, its warps, its blades,
// its throws and kick, and its fall.
#pragma once

namespace zs05a {

constexpr int kBank = 226, kDeathBank = 227;
constexpr float kRadius = 4.0f;

constexpr int kMotionJump = 7, kMotionThrowR = 8, kMotionThrowL = 9, kMotionThrowLR = 10, kMotionKick = 11;
constexpr int kMotionWalkBack = 12, kMotionWait = 13, kMotionWalk = 14;
// The death motions of the crawlers' common bank, each variant a fall and a landing.
constexpr int kMotionDeathFall[2] = {1, 3}, kMotionDeathLanding[2] = {2, 4};

constexpr float kApproach = 55.0f, kApproachFar = 80.0f, kBandNear = 32.0f, kChoiceReach = 100.0f;
constexpr float kProbeCrawl = 8.0f;
constexpr float kPullForward = 0.1f, kPullBackward = 0.05f;
constexpr float kCenterRise = 11.6f, kEyeRise = 7.0f, kLookAhead = 2.5f, kWallShadowLift = 0.3f;
constexpr int kNodeHead = 31;

// The warps: the first after 45 frames, 60 between, fading out at 0.08 and in at 0.06 a frame
// step; every third ends in an attack that need not wait its turn.
constexpr float kFirstWarp = 45.0f, kWarpSpell = 60.0f, kWarpLeast = 30.0f, kFadeOut = 0.08f, kFadeIn = 0.06f;
constexpr int kWarpAttackEvery = 3;
constexpr int kWarpTries = 101;
constexpr float kWarpPointsApart = 12.0f, kWarpSpread = 10.0f, kWarpAway = 3.0f;
// A place it never warps near.
constexpr float kForbiddenX = 340.3f, kForbiddenY = -4.0f, kForbiddenZ = -47.0f, kForbiddenReach = 13.4f;

// The blades in the hands: nodes, offsets and turns.
constexpr int kNodeLeftHand = 27, kNodeRightHand = 38;
constexpr float kBladeOffset[3] = {1.1776f, -0.2332f, 0.1941f};
constexpr int kBladeTurnX = 16384, kBladeTurnZ = 2682;
constexpr float kArmAfter = 30.0f;

// The throws: a third chance of a kick, both blades in 35 of 100, the speed from the seventh
// throw on.
constexpr int kKickChance = 70;
constexpr float kBothChance = 65.0f;
constexpr float kThrowFirst = 60.0f, kThrowLRFirst = 58.0f, kThrowLRSecond = 121.0f, kStrikeRelease = 61.0f;
constexpr float kSpeedLeast = 1.4f, kSpeedMost = 12.0f, kSpeedGrowth = 0.25f, kAimScale = 0.4f;
constexpr int kSpeedFreeThrows = 6;

// The kick, 25 before the view of a player.
constexpr float kKickAhead = 25.0f, kKickCamWeight = 6.0f, kKickAt = 61.0f;
constexpr int kKickPlayer = -2, kKickKind = 8;
constexpr float kCoolDown = 120.0f;

// The entrance's effect, and the fall.
constexpr int kWarpEffectSet = 29, kWarpEffect = 1;
constexpr float kEntranceFrames = 60.0f;
constexpr float kDeathLift = 3.0f, kCeilingDrop = 5.0f, kFloorRise = 5.0f, kDeathPush = 0.3f;
constexpr float kDropCeiling = -0.4f, kHopFloor = 0.75f, kHopOther = 0.4f;
constexpr float kGravity = 0.036f, kDrift = 0.6f, kEndFrames = 180.0f, kBladeFade = 0.025f;

}  // namespace zs05a
