// What the gas-tank zombie's three sources share: its motions, nodes, effect trunks, cues and
// distances.
#pragma once

namespace zn03a {

// Bank -1 is the type's own (201); its motions run on the 40-node skeleton directly.
constexpr int kOwnBank = -1;
constexpr unsigned kDirect = 1;
constexpr int kMotionContainer = 7, kMotionDashL = 9, kMotionDashR = 11;
constexpr int kMotionBlow = 13, kMotionWindUp = 15, kMotionThrow = 17, kMotionRecover = 19;
constexpr int kMotionBlow3A = 21, kMotionBlow3B = 23;
constexpr int kMotionBackTurn = 25, kMotionRun = 28, kMotionIdle = 30, kMotionIdleShow = 32, kMotionWalk = 34;
// The tank's own death motion, in the tank's bank.
constexpr int kMotionTankDeath = 27;

// Nodes of the pose: the tank rides on 27, the fire ball leaves from 38, the trunks follow 39;
// 32 is the breakable part's, hidden once it bursts.
constexpr int kNodeTank = 27, kNodeLaunch = 38, kNodeTrunk = 39, kNodeBreakable = 32;
// The collision part of the breakable part.
constexpr int kPartBreakable = 31;

// The type's effect set and its trunks.
constexpr int kEffectSet = 8;
constexpr int kTrunkWindUp = 0, kTrunkThrow = 1, kTrunkBlow = 2, kTrunkMain = 4, kTrunkRun = 5, kTrunkShow = 6;

constexpr int kCueBreakableHit = 0x140001;
constexpr int kCueBlow = 0x140005;
constexpr int kCueFireBall = 0x140006;

constexpr int kTurnSpeed = 864;
constexpr int kFrontCone = 3200;
// The two distance sets: [55, 60) normally, [30, 35) at close range.
constexpr float kNear = 55.0f, kFar = 60.0f;
constexpr float kNearCC = 30.0f, kFarCC = 35.0f;
constexpr float kBackOffDistance = 40.0f;
// A close-range walk goes on while it closes by less than this, or from this far.
constexpr float kClosingLimit = -5.0f, kClosingFar = 87.5f;
constexpr float kAngryDistance = 80.0f;
constexpr float kRandomStartSpread = 0.99f;
constexpr float kAttackCoolDown = 120.0f;
// The display variant's cue sounds this long after it started.
constexpr float kShowCueDelay = 30.0f;

}  // namespace zn03a
