// The side-stepping zombie's bank 206: its bodies, its motions (the two claws, the step back,
// the grab's leap, hold and strike, the wait, run and walk and the two side steps) and its
// effect set 13, whose trunk 0 holds the puffs of the side steps (branches 1000 and 2000).
#pragma once

#include <cstdint>
#include <vector>

class BankWriter;

constexpr int kDtSideStepperBank = 206;
// Motions 4 to 16 (4 and 5 short stands), then the effect data and its resources.
constexpr int kDtSideStepperEffect = 17, kDtSideStepperEffectResource = 18;
constexpr int kDtSideStepperEffectSet = 13;
constexpr int kDtSideStepLeftBranch = 1000, kDtSideStepRightBranch = 2000;
// The side steps carry the hips this far sideways over their frames.
constexpr float kDtSideStepLength = 24.0f, kDtSideStepWidth = 8.0f;
// Bank 210's car swipe of the right player (motion 89): its blow at frame 87.
constexpr int kDtMotionCarSwipe = 89;
constexpr float kDtLengthCarSwipe = 110.0f, kDtCarSwipeHitFrame = 87.0f;

bool DtIsSideStepperBank(int bank);
void DtSideStepperContent(int bank, BankWriter* w);
// Motion `entry` of bank 206 (zombie_motion.cpp, on the shared poses).
std::vector<uint8_t> DtZombieMotion206(int entry);
