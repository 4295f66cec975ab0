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

// Bank 230, the equipped big zombie (type 21): objects 0 and 1 the drum and its pieces, 2 to 5
// its bodies (2 also the one its motions are evaluated on, 5 the whole one), 6 the pipe, 7 and
// 8 the rock and its pieces; motions from entry 9 to 32 (the drum's break 12 and the rock's 24,
// the projectiles' own 13, 14, 18 and 20 among them); then the texture list, the nine models'
// tables and its hit shapes.
constexpr int kDtZt03Bank = 230;
constexpr int kDtZt03MotionsEnd = 33;
constexpr int kDtZt03Shapes = kDtZt03MotionsEnd + 1 + 9;
// Bank 231, the big zombie of doors and shutters (type 22): objects 0 to 2 its part models, 3
// its whole body, 4 the body its motions are evaluated on; motions 5 to 35; textures, tables,
// hit shapes.
constexpr int kDtZt04Bank = 231;
constexpr int kDtZt04MotionsEnd = 36;
constexpr int kDtZt04Shapes = kDtZt04MotionsEnd + 1 + 5;
// Bank 232, the brute (type 23): objects 0 to 2 its part models; motions 3 to 17; textures,
// tables, hit shapes.
constexpr int kDtZt05Bank = 232;
constexpr int kDtZt05MotionsEnd = 18;
constexpr int kDtZt05Shapes = kDtZt05MotionsEnd + 1 + 3;
// Bank 233, the warping one (type 24): object 0 its body; motions 1 to 16; its warp's effect set
// 24 (data and resources); textures, its table, hit shapes.
constexpr int kDtZt06Bank = 233;
constexpr int kDtZt06MotionsEnd = 17;
constexpr int kDtZt06Effect = kDtZt06MotionsEnd, kDtZt06EffectResource = kDtZt06MotionsEnd + 1;
constexpr int kDtZt06EffectSet = 24;
constexpr int kDtZt06Shapes = kDtZt06EffectResource + 1 + 1 + 1;

bool DtIsBigZombieBank(int bank);
void DtBigZombieContent(int bank, BankWriter* w);
// Motion `entry` of bank 228, of bank 229 (the drum's among them) and of the common bank 234.
std::vector<uint8_t> DtZombieMotion228(int entry);
std::vector<uint8_t> DtZombieMotion229(int entry);
std::vector<uint8_t> DtZombieMotion230(int entry);
std::vector<uint8_t> DtZombieMotion231(int entry);
std::vector<uint8_t> DtZombieMotion232(int entry);
std::vector<uint8_t> DtZombieMotion233(int entry);
// The hit shapes of the bodies of type `type` (19 to 24).
std::vector<uint8_t> DtBigZombieShapes(int type);
// The drum (projectile_part.cpp): an oil drum on node 1 of two nodes, its pieces and their
// sinking.
std::vector<uint8_t> DtDrumModel();
std::vector<uint8_t> DtDrumPiecesModel();
std::vector<uint8_t> DtDrumBreakMotion();
// The rock (node 1 of two), its pieces and their sinking; the iron pipe, hanging down from its
// grip kDtPipeGrip to the origin's -x (its holder draws it that far along its hand's x).
constexpr float kDtPipeGrip = 1.43f;
std::vector<uint8_t> DtRockModel();
std::vector<uint8_t> DtRockPiecesModel();
std::vector<uint8_t> DtRockBreakMotion();
std::vector<uint8_t> DtPipeModel();
