// The water zombies' banks: 198 (type 5's bodies on the 39-node skeleton with their material
// motions, the motions of all three types and effect set 5 with its splashes) and the bodies of
// types 6 and 7 with their material motions (199, 200).
#pragma once

class BankWriter;

constexpr int kDtWaterZombieBank = 198;
constexpr int kDtWaterZombieBank6 = 199, kDtWaterZombieBank7 = 200;
// Bank 198: models 0 to 2 (entries 0 to 2), material motions at entries 3 to 6, model 3 at entry 7,
// the motions 11 to 39, then effect set 5 and its resources.
constexpr int kDtWaterZombieFirstMaterial = 3;
constexpr int kDtWaterZombieMotionsEnd = 40;
constexpr int kDtWaterZombieEffect = 40, kDtWaterZombieEffectResource = 41;
// Effect set 5: trunks 0 to 12 (7 to 10 end at once), the splashes and the following drip (12).
constexpr int kDtWaterZombieEffectTrunks = 13;
// The material motions' length: a wet sheen pulsing over this many frames.
constexpr float kDtWaterSheenFrames = 60.0f;
// The strike from the water: long enough for its second splash at 130 before the blend.
constexpr float kDtLengthWaterStrike = 170.0f;
// The dustbox's jump and climb (their hit at 91 and cue at 85).
constexpr float kDtLengthDustbox = 160.0f;

bool DtIsWaterZombieBank(int bank);
void DtWaterZombieContent(int bank, BankWriter* w);
