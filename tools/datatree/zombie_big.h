// The big zombies' banks (zombie_big_part.cpp, zombie_big_motion.cpp): their bodies on a frame
// a fifth taller than the other zombies' with shoulders and hips set apart, their motions, the
// drum one of them carries and their hit shapes; and the family's common bank 234.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datatree/datatree.h"

class BankWriter;

// The frame: the skeleton scaled, the hips this high at rest.
constexpr float kDtBigScale = 1.2f;
constexpr float kDtBigHips = kDtZombieHipsHeight * kDtBigScale;
// Bank 228, the plain big zombie (type 19): object 0 the body its motions are evaluated on,
// objects 1 to 3 its part models of grades 0 to 2; motions from entry 4 to 20; then one texture
// list, the models' texture tables and its hit shapes.
constexpr int kDtZt01Bank = 228;
constexpr int kDtZt01MotionsEnd = 21;
constexpr int kDtZt01Shapes = kDtZt01MotionsEnd + 1 + 4;
// Bank 229, the drum carrier (type 20): objects 0 (its body), 1 (the drum) and 2 (the drum's
// pieces), its motions and the drum's from entry 3 to 30, the drum's break at 31, then its part
// models (objects 3 to 5), one texture list, the six models' texture tables and its hit shapes.
constexpr int kDtZt02Bank = 229;
constexpr int kDtZt02MotionsEnd = 31;
constexpr int kDtDrumBreakMotion = 31;
constexpr int kDtZt02Shapes = kDtDrumBreakMotion + 1 + 3 + 1 + 6;
// The drum carrier's belly: its display nodes 41 and 42 (accessories 1003 and 1004).
constexpr int kDtZt02BellyNodes[2] = {41, 42};
// Its drum's motions while carried, each beside the body's motion before it, and where the
// drum's middle stands from the hips, in front of the belly.
constexpr int kDtDrumThrow = 16, kDtDrumStagger = 18, kDtDrumIdle = 27, kDtDrumWalk = 30;
constexpr KfVectorLike kDtDrumHold = {0.0f, 0.6f, 5.4f};
// The drum: radius and half height; node 1 carries it.
constexpr float kDtDrumRadius = 1.9f, kDtDrumHalfHeight = 2.5f;

bool DtIsBigZombieBank(int bank);
void DtBigZombieContent(int bank, BankWriter* w);
// Motion `entry` of bank 228, of bank 229 (the drum's among them) and of the common bank 234.
std::vector<uint8_t> DtZombieMotion228(int entry);
std::vector<uint8_t> DtZombieMotion229(int entry);
// The hit shapes of type 19's or type 20's bodies.
std::vector<uint8_t> DtBigZombieShapes(int type);
// The drum (projectile_part.cpp): an oil drum on node 1 of two nodes, its pieces and their
// sinking.
std::vector<uint8_t> DtDrumModel();
std::vector<uint8_t> DtDrumPiecesModel();
std::vector<uint8_t> DtDrumBreakMotion();
