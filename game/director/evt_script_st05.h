// The fifth stage's seven scene scripts (the rows of EventData_St05): the petrol station, the
// road with the players' car, the motel, the truck depot or the road bridge, the quarry road,
// and the boss's hilltop.
#pragma once

#include <cstdint>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/evt_script_st02.h"

constexpr int kSt05Scenes = 7;

// Writes row `row`'s script (0 to 5; the boss's row 6 is its own) with its index.
void EventScriptSt05(int row, std::vector<int32_t>* words, int32_t (*index)[2]);

// The rows a scene goes on to, as the second stage's (St02Next).
St02Next EventSt05Next(int row);

// The stage's music and its cue sheet's car door and rattled fence.
constexpr int32_t kSt05Music = 9;
constexpr int32_t kSt05CueDoor = 6 << 16 | 35001, kSt05CueOther = 6 << 16 | 35002;

// The players' car of the car scene: its article id (the one car riders board), code and bank.
constexpr int32_t kSt05CarId = 276, kSt05CarCode = 40, kSt05CarBank = 161;
