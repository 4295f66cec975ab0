// The side jumper's numbers: its bank's motions and the common bank's hit and death motions, its
// distances, its leaps and their timings, its probes and its fall.
#pragma once

namespace zs03a {

constexpr int kBank = 224, kHitBank = 227;
// Its effects: the spins (0 from side 1, 1 from side 2), the blades' clangs (2 to 4) and the
// landing (10).
constexpr int kEffectSet = 27, kEffectSpin1 = 0, kEffectSpin2 = 1, kEffectLanding = 10;
constexpr int kEffectKnifeStill = 4, kEffectKnifeA = 2, kEffectKnifeB = 3;
constexpr int kKnifeEffectFlags = 8;

// Motions of bank 224.
constexpr int kMotionAppearUp = 6;
constexpr int kMotionHugBegin = 7, kMotionHugJump = 8, kMotionHug = 9, kMotionHugBack = 10, kMotionHugEnd = 11;
// The spin from a side wall: side 1's begin, jump, landing, spin and return, then side 2's; one
// end for both.
constexpr int kMotionSpin1 = 12, kMotionSpin2 = 18, kMotionSpinEnd = 17;
constexpr int kSpinBegin = 0, kSpinJump = 1, kSpinLand = 2, kSpinSpin = 3, kSpinBack = 4;
constexpr int kMotionBack = 24, kMotionWait = 25, kMotionApproach = 26;
// Motions of bank 227: the falls and their landings by death variant, the blended flinches
// (5 to 7) and the full flinches of the legs' part classes 5 and 6.
constexpr int kMotionDeath[2] = {1, 3}, kMotionLie[2] = {2, 4};
constexpr int kMotionFlinchBlend = 5, kMotionFlinchLegA = 8, kMotionFlinchLegB = 9;
constexpr int kClassLegA = 5, kClassLegB = 6;

constexpr int kTurnSpeed = 864;
constexpr float kLead = 0.5f;
constexpr float kStandOff = 45.0f, kStandOffWide = 55.0f;
constexpr float kJumpHeight = 5.0f, kJumpHeightLow = 2.5f, kGoBackHeight = 5.0f;
// The crouch lifts the base point as the leap starts; the spin's return and landing use their
// own lifts.
constexpr float kCrouchLift = 6.76f, kSpinBackLift = 6.36f, kSpinLandRaise = 6.0f, kLowDrop = 3.6f;
constexpr float kTargetAhead = 20.0f;
// Frames of the leap at the screen, the returns, the jump to the wall and the spin.
constexpr float kHugLeap = 35.0f, kHugBack = 22.0f, kSpinJumpFrames = 13.0f, kSpinFrames = 25.0f, kSpinBackFrames = 42.0f;
constexpr float kSpinJumpArc = 9.0f, kSpinArc = 0.5f * 10.0f;
// The returns move back this far each frame, whatever the frame step.
constexpr float kGoBackStep = 0.36f;
constexpr int kHalfTurn = 32768;
// Start ratios: one frame into the hug, the landings and the jump to the wall.
constexpr float kHugStart = 0.0285714f, kHugEndStart = 0.0555556f, kSpinJumpStart = 0.0833333f;
constexpr float kWallLandStart = 0.0294118f, kSpinEndStart = 0.111111f;
constexpr float kHugStrikeAt = 4.0f;
// The players in reach take the hug's kind 6, and a spin's kind 8 from side 1, else 7.
constexpr int kReach = -2, kHugKind = 6, kSpinKind1 = 8, kSpinKind2 = 7;
constexpr float kCoolDown = 120.0f;
constexpr float kLeapCamWeight = 3.0f, kHugCamWeight = 5.0f;
constexpr float kSpinSoundEvery = 6.0f, kSpinEndBlend = 8.0f;
constexpr float kWaitSettle = 1.5f;  // of the default blend frames
constexpr float kDamageSettle = 5.0f;
constexpr int kCueSpin = 0x1D0001, kCueFlinch = 0x1D0004, kCueDeath = 0x1D0002, kCueLand = 0x12AFB;

// The side probes: from a point over and before the body, out to either side and a little
// forward or back.
constexpr float kProbeUp = 10.0f, kProbeAhead = 5.0f, kProbeReach = 20.0f, kProbeSpread = 15.0f, kProbeBack = 5.0f;

// The fall.
constexpr float kDeathLift = 5.0f, kDeathRise = 1.2f, kGravity = 0.045f, kDrift = 0.6f, kEndFrames = 180.0f;
constexpr float kDeathShake = 1.0f, kDeathShakeFrames = 5.0f;

}  // namespace zs03a
