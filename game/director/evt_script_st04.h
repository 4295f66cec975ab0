// The fourth stage's five scene scripts (the rows of EventData_St04): the village lane, the
// farmyard or the churchyard, the forest track, and the boss's clearing.
#pragma once

#include <cstdint>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/evt_script_st02.h"

constexpr int kSt04Scenes = 5;

// Writes row `row`'s script (0 to 3; the boss's row 4 is its own) with its index.
void EventScriptSt04(int row, std::vector<int32_t>* words, int32_t (*index)[2]);

// The rows a scene goes on to, as the second stage's (St02Next).
St02Next EventSt04Next(int row);

// The stage's music and its cue sheet's gate and branches.
constexpr int32_t kSt04Music = 7;
constexpr int32_t kSt04CueGate = 5 << 16 | 34001, kSt04CueBranches = 5 << 16 | 34002;
