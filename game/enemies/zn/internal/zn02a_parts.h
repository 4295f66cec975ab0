// What the water zombie's three sources share: its motions, effect trunks, cues, distances and the
// settings its states repeat.
#pragma once

namespace zn02a {

// Bank -1 is the type's own (198 for all three ids); 196 and 210 are shared with other types.
constexpr int kOwnBank = -1;
constexpr int kDashBank = 196;
constexpr int kSharedBank = 210;
constexpr int kMotionRiseFront = 11, kMotionRiseLeft = 12, kMotionRiseRight = 13;
constexpr int kMotionDustboxJump = 14, kMotionDustboxClimb = 15, kMotionDustboxDeath = 16;
constexpr int kMotionSurfaceWait = 17, kMotionSurfaceWalk1 = 18, kMotionSurfaceWalk2 = 19;
constexpr int kMotionClaw = 20, kMotionLongAttack = 21, kMotionWaterAttack = 22;
constexpr int kMotionBackA = 23, kMotionBackB = 24, kMotionRunA = 25, kMotionRunB = 26;
constexpr int kMotionJump = 27, kMotionHold = 28, kMotionFollow = 29, kMotionBite = 31;
constexpr int kMotionIdleA = 32, kMotionIdleB = 33, kMotionIdleC = 34;
constexpr int kMotionWalkFirst = 36;
constexpr int kMotionWade = 39;
constexpr int kMotionRunWait = 38;  // of bank 196: the stand of a delayed run
constexpr int kMotionIdleAlt = 234, kMotionRunAlt = 221;

// Effect set 5 and its trunks: rising out of the water front, left, right; the attack from the
// water and its second splash; surfacing to wait, walk 1, walk 2; the following effect.
constexpr int kEffectSet = 5;
constexpr int kTrunkRiseFront = 0, kTrunkRiseLeft = 1, kTrunkRiseRight = 2;
constexpr int kTrunkWaterAttack = 3, kTrunkWaterAttack2 = 11;
constexpr int kTrunkSurfaceWait = 4, kTrunkSurfaceWalk1 = 5, kTrunkSurfaceWalk2 = 6;
constexpr int kTrunkFollow = 12;

constexpr int kCueSplash = 0x130004;
constexpr int kCueDustbox = 0x40014;

constexpr int kTurnSpeed = 864;
constexpr int kFrontCone = 3200;
constexpr int kAttackCone = 4004;
constexpr int kAmbushCone = 1536;
constexpr float kBackOffDistance = 40.0f;
constexpr float kRandomStartSpread = 0.99f;
constexpr float kAttackCoolDown = 120.0f;
constexpr float kAttackWaitLimit = 120.0f;
constexpr float kGiveUpTime = 60.0f;
constexpr float kAttackDelayAfter = 30.0f, kAttackDelayWaiting = 15.0f;
constexpr int kDamageKind = 14;
constexpr int kBothPlayers = 2, kReachAttack = -2;
// The camera's weight of a zombie in the water, and of one attacking.
constexpr float kWaterCamWeight = 0.01f, kAttackCamWeight = 2.0f;
// The water band [45, 47); a wader backs off beyond 52 only after 48 frames.
constexpr float kWaterNear = 45.0f, kWaterFar = 47.0f, kWaterBackFar = 52.0f;
constexpr float kRunGrabDistance = 22.0f;

// Move kinds.
constexpr int kMoveDefault = 1, kMoveApproach = 2, kMoveRun = 3, kMoveAttackWait = 4, kMoveBack = 5, kMoveAttack = 6,
              kMoveStill = 8;

}  // namespace zn02a
