// The small animals' banks (small_animal_part.cpp): 190, the ground runner of type 30, a big
// grey-brown rat; 191, the elevator rider of type 31, a cockroach drawn as a flip-book of rigid
// models; 192, the swooping flyer of type 32, a bat.
//
// Bank 190: the rat alive (object 0) and dead (object 1, its fur bloodied) on one skeleton, rest
// motions to entry 10, its motions 11 to 18 (the leap, the bite and the drop of its two attack
// sets, the run), its hit shapes, its textures. Bank 191: the 60 frames of the run at entries 0
// to 59 (frame f at entry kDtRoachFrameEntry[f]), a filler at 60, the 60 frames of the dying
// roach at 61 to 120 (entry + 61), the motions 121 to 124 (122 the appearance, 123 the
// appearance with its jump, 124 the run; one node, its pose at rest), its hit shapes. Bank 192:
// the bat alive and dead, rest motions to entry 10 but for its wing beats 3 to 6 and its fall
// at 10, its hit shapes, its textures.
#pragma once

#include <cstdint>
#include <vector>

class BankWriter;

constexpr int kDtRatBank = 190, kDtRoachBank = 191, kDtBatBank = 192;
constexpr int kDtRatShapes = 19, kDtRoachShapes = 125, kDtBatShapes = 11;
constexpr int kDtRatEffectSet = 30, kDtRatEffects = 23, kDtRatEffectResources = 24;
constexpr int kDtRoachFrames = 60, kDtRoachDeadFirst = 61, kDtRoachModels = 121;
// The model of flip-book frame f: 0, 11, 22, 33, 44, 55, 57, 58, 59, then the rest of 1 to 56.
int DtRoachFrameEntry(int frame);

bool DtIsSmallAnimalBank(int bank);
void DtSmallAnimalContent(int bank, BankWriter* w);
