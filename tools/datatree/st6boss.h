// Bank 187 "zb06a": the last boss, a horned, winged creature two and a half times a man's
// height, standing on two legs with its wings fanned behind it.
#pragma once

#include <cstdint>
#include <vector>

class BankWriter;

constexpr int kDtSt6BossBank = 187;
// Entries: the boss effect data (trunks 0 to kDtSt6BossTrunks - 1) and its resources; the
// material motions of the two phases' looks; the motions of the first phase (72 to 77) and of
// the second (94 to 100), the breath (102). Objects 8 and 11 are the phases' models (kDtSt6BossNodes nodes), the
// others small fillers; their hit shapes follow the objects.
constexpr int kDtSt6BossEffect = 0, kDtSt6BossEffectResource = 1;
// Until the fight's own camera comes: entry 2, a camera motion resting on the boss from the
// first arena position (the boss placed at kDtSt6BossAhead along +z, facing back along -z), and
// object 9, the arena's floor.
constexpr int kDtSt6BossView = 2, kDtSt6BossFloor = 9;
constexpr float kDtSt6BossAhead = 110.0f;
constexpr int kDtSt6BossMaterial[2] = {4, 5};
// The ice-rock attacks' motions 58 .. 66 (left, right, both: loop, raise, lower), the axe's: the
// boss's 67 and the axe's own swing 68 on model 6, with its material motion 3, each
// kDtSt6AxeFrames long.
constexpr int kDtSt6BossFirstIceMotion = 58, kDtSt6BossAxeMotion = 67, kDtSt6AxeSwing = 68;
constexpr int kDtSt6AxeModel = 6, kDtSt6AxeMaterial = 3, kDtSt6AxeFrames = 420;
constexpr int kDtSt6BossModel[2] = {8, 11};
constexpr int kDtSt6BossTrunks = 29;
constexpr int kDtSt6BossNodes = 122;
constexpr int kDtSt6BossFirstMotionA = 72, kDtSt6BossLastMotionA = 77;
constexpr int kDtSt6BossFirstMotionB = 94, kDtSt6BossLastMotionB = 100;
// The breathing the boss blends over every motion.
constexpr int kDtSt6BossBreath = 102;
// Bank 169's camera motions of the fight, entries kDtSt6CameraFirst to kDtSt6CameraLast.
constexpr int kDtSt6CameraBank = 169, kDtSt6CameraFirst = 2, kDtSt6CameraLast = 30;
std::vector<uint8_t> DtSt6BossCamera(int motion);
// Writes the bank with objects 0 .. `objects` - 1 (12 for the whole bank; fewer leaves the
// later phase models out).
void DtSt6BossContent(BankWriter* w, int objects = 12);
// The entry of the hit shapes when all 12 objects are written.
int DtSt6BossShapesEntry();
