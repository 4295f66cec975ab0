// The catching crawler's numbers: its bank's motions (the special surface's in brackets), its
// distance band, its head, its strike, its catch and its fall.
#pragma once

namespace zs02a {

constexpr int kBank = 223;
constexpr float kRadius = 3.0f;

constexpr int kMotionAttack = 6, kMotionAttackSpecial = 16;
constexpr int kMotionWindUp = 7, kMotionLeap = 9, kMotionLanding = 10, kMotionHold = 11, kMotionHoldAttack = 12;
constexpr int kMotionRelease = 13, kMotionLeapBack = 14, kMotionSettle = 15;
constexpr int kMotionWalkBack = 17, kMotionWalk = 27, kMotionSpecialWalk = 28;
constexpr int kMotionWaitA = 29, kMotionWaitB = 30, kMotionSpecialWait = 31;
constexpr int kMotionDeathFall = 19, kMotionDeathLanding = 20;
constexpr int kMotionHitFirst = 21, kMotionSpecialHitFirst = 24;
constexpr float kLandingStart = 1.0f / 13.0f, kSettleStart = 1.0f / 26.0f;

constexpr float kBandNear = 35.0f, kBandFar = 40.0f, kChoiceReach = 50.0f, kNearCatchReach = 41.0f;
constexpr float kStrikeReach = 42.5f;
constexpr float kProbeCrawl = 8.0f, kProbeLeap = 6.0f, kProbeDeath = 6.0f;
constexpr float kPull = 0.05f;
constexpr float kSettleFrames = 8.0f, kDriftLimit = 3.0f, kDriftReturnLeast = 0.1f, kDriftReturnShare = 0.2f;
constexpr float kWallShadowLift = 0.05f;
constexpr int kCatchKind = 4;

// The head looks 2.5 before the view of the player it watches, from an eye over the body.
constexpr float kEyeRise = 5.5f, kEyeRiseSpecial = 0.5f, kLookAhead = 2.5f, kLookScale = 0.2f, kLookStep = 0.1f;
constexpr int kNodeHead = 31;

// The trail of the special surface, and the effects of set 5.
constexpr float kTrailFirst = 40.0f, kTrailMoving = 16.0f, kTrailStill = 60.0f, kTrailAhead = 2.5f;
constexpr int kEffectSet = 5, kEffectSplashDead = 11, kEffectSplash = 10, kEffectTrailStill = 8, kEffectTrailMoving = 9;
constexpr int kCueSplash = 0x130004;

// The strike.
constexpr int kCueStrike = 0x1C0004;
constexpr float kStrikeAt = 68.0f;
constexpr int kStrikeKind = 17;

// The catch: 12.5 before the view, 30 frames there and 31 back, the bite 71 before the limit.
constexpr float kCatchAhead = 12.5f, kFlight = 30.0f, kReturn = 31.0f, kArc = 8.0f, kNearArc = 6.0f;
constexpr float kFlyCamWeight = 3.0f, kHoldCamWeight = 32.0f, kHoldAttackLead = 71.0f, kHoldAttackFrame = 71.0f;
constexpr float kHomeRise = 7.0f, kCoolDown = 120.0f;
constexpr int kBothPlayers = 2, kHoldKind = 13;

// The fall.
constexpr float kDeathLift = 1.2f, kGravity = 0.045f, kDrift = 0.12f, kDriftOffSurface = 0.6f, kHop = 0.9f;
constexpr float kEndFrames = 180.0f;

}  // namespace zs02a
