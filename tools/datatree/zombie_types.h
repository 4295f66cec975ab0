// The banks of the zombie types with eyes, a poster, a gang, a hulk and a steering wheel
// (zombie_types_part.cpp). Each holds its body models first (parts of grades 0 to 2, then the
// whole model), its motions from entry 4, then one texture list and one table per model.
#pragma once

#include <cstdint>
#include <vector>

class BankWriter;

// Type 9's bodies with the eyes' nodes after the head (its motions are bank 196's).
constexpr int kDtEyedZombieBank = 202;
// The poster tearer (type 10): motions 4 to 17; its motion model is entry 3.
constexpr int kDtPosterZombieBank = 203;
constexpr int kDtPosterZombieEntries = 18;
// The lyncher (type 12): motions 4 to 20.
constexpr int kDtLyncherBank = 205;
constexpr int kDtLyncherEntries = 21;
// The hulking zombie (type 14): motions 4 to 10, then effect set 14's data and its resources.
constexpr int kDtHulkBank = 207;
constexpr int kDtHulkEffect = 11, kDtHulkEffectResource = 12;
constexpr int kDtHulkEffectSet = 14;
// The driver zombies: type 15's bodies and every driver's motions 4 to 14 (208), the bodies of
// types 16 and 17 (209).
constexpr int kDtDriverBank = 208;
constexpr int kDtDriverEntries = 15;
constexpr int kDtDriverBodyBank = 209;

bool DtIsZombieTypeBank(int bank);
void DtZombieTypeContent(int bank, BankWriter* w);
// Motion `entry` of bank 196: the roving-eyed zombie's own (its claws, back-off walk, jump, grab
// and bite, run and walk), else the bank's shared ones.
std::vector<uint8_t> DtZombieEyesMotion196(int entry);
