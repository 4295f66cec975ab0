// The hovering creature's numbers: its bank's motions, the pull of gravity, its routes' least
// length, and the names of its sub-states.
#pragma once

#include "game/enemies/zs/zs04a.h"

namespace zs04a {

constexpr int kBank = 225;
// Flight and hover, the strike, the retreat, the attack's start and approach, the entrances.
constexpr int kMotionHover = 20, kMotionStrike = 9, kMotionRetreat = 10, kMotionAttackStart = 29, kMotionApproach = 30;
constexpr int kMotionEntranceL = 4, kMotionEntranceR = 5, kMotionEntranceRush = 6, kMotionEntranceSide = 8;
constexpr int kMotionFallStart = 11, kMotionFallLoop = 12, kMotionFallEnd = 13;
// The flinches: by hit part (14 to 16), and during the approach (17 to 19).
constexpr int kMotionFlinch = 14, kMotionFlinchRight = 15, kMotionFlinchLeft = 16, kMotionFlinchAttack = 17;
// The motions during which the body keeps low over the floor.
constexpr int kLowMotions[] = {9, 11, 12, 13, 30};
constexpr int kCenterNode = 20, kHeadingNode = 3;

// Gravity, per squared frame step, of the velocity model.
constexpr float kGravity = 98.0f / 3600.0f;
// The route's length never goes below this, so that a player nearer than the route's shortening
// still gives a route (and a frame to roll in) of some length.
constexpr float kRouteLeast = 1.0f;
constexpr float kAttackCamWeight = 2.0f;
constexpr int kAttackPriority = 6, kPriority = 1;
constexpr float kAttackHopAfter = 15.0f, kAttackStartBlend = 10.0f;
constexpr float kFallFramesMost = 240.0f;
constexpr int kSwayStep = 18724;
constexpr int kRoutePoints = 8;
constexpr int kReach = -2, kStrikeKind = 1;
constexpr float kCoolDown = 120.0f;
constexpr float kEntranceFast = 1.5f, kEntranceRouteX = 10.0f, kEntranceRouteY = 8.0f;
constexpr float kFloorProbe = -100.0f, kDeadFloorProbe = -300.0f;
constexpr float kDeathShake = 1.0f, kDeathShakeFrames = 5.0f, kLandShakeFrames = 4.0f, kEndShake = 0.24f, kEndShakeFrames = 8.0f;
constexpr int kLandShakeValue = 64;
constexpr int kCueEntrance = 0x1E0000;
// The next attack codes of GetMyNextAttack.
constexpr int kNextAttack = 4, kNextNone = 5;

#define ZS04A_SUB(name) "CZS04AAI::" #name, &CZS04AAI::name##_Init, &CZS04AAI::name##_Exec, nullptr
#define ZS04A_SUB_EXIT(name) "CZS04AAI::" #name, &CZS04AAI::name##_Init, &CZS04AAI::name##_Exec, &CZS04AAI::name##_Exit

}  // namespace zs04a
