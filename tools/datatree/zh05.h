// The leaping zombie's bank 188 (zh05_part.cpp): a legless body on 25 nodes (the base, the hips,
// the pelvis and the upper body of the zombie skeleton: 0 to 3, then 18 to 38), its part models of
// grades 0 to 2 and the whole model at entries 0 to 3, its motions at entries 4 to 39 (the type's
// own, 8 to 39, made for those 25 nodes and played without a remap), its hit shapes and its
// textures.
#pragma once

#include <cstdint>
#include <vector>

class BankWriter;

constexpr int kDtZh05Bank = 188;
constexpr int kDtZh05Nodes = 25;
constexpr int kDtZh05Shapes = 40;
// The catch leap's length: the leap lands on the aim when the motion ends.
constexpr float kDtZh05CatchLeapFrames = 40.0f;

// Motion `entry` of the bank.
std::vector<uint8_t> DtZh05Motion(int entry);
bool DtIsZh05Bank(int bank);
void DtZh05Content(int bank, BankWriter* w);
// The bank's entries with the motions `motion` makes.
void DtZh05Bank(BankWriter* w, std::vector<uint8_t> (*motion)(int));
