// The boss scenes of stages 4 to 6, each its stage's last row: the stage's banks loaded, the
// boss stage started with its boss and paced with it to the end of the fight.
#pragma once

#include <vector>

#include "game/director/evt_script.h"

// The stage-4 boss's row of the stage-4 table.
constexpr int kSt04BossScene = 4;
// The stage-4 boss's spawn id and type.
constexpr int kSt04BossId = 25, kSt04BossType = 36;

// Writes the stage-4 boss scene's script with its index.
void EventScript_stage04_boss(std::vector<int32_t>* words, int32_t (*index)[2]);

// The stage-6 boss's row of the stage-6 table, its spawn id and type.
constexpr int kSt06BossScene = 6;
constexpr int kSt06BossId = 190, kSt06BossType = 38;

// Writes the stage-6 boss scene's script with its index.
void EventScript_stage06_boss(std::vector<int32_t>* words, int32_t (*index)[2]);

// The stage-5 boss's row of the stage-5 table, its spawn id and type.
constexpr int kSt05BossScene = 6;
constexpr int kSt05BossId = 26, kSt05BossType = 37;

// Writes the stage-5 boss scene's script with its index.
void EventScript_stage05_boss(std::vector<int32_t>* words, int32_t (*index)[2]);
