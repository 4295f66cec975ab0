// The last stage's seven scene scripts (the rows of EventData_St06): the mountain road, the
// gatehouse, the courtyard or the armoury, the great hall, the chapel off the hall, and the
// last boss's scene, which keeps its own row.
#pragma once

#include <cstdint>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/evt_script_st02.h"

constexpr int kSt06Scenes = 7;

// Writes row `row`'s script (0 to 5; the boss's row 6 is its own) with its index.
void EventScriptSt06(int row, std::vector<int32_t>* words, int32_t (*index)[2]);

// The rows a scene goes on to, as the second stage's (St02Next).
St02Next EventSt06Next(int row);

// The stage's music and its cue sheet's door and the ice cracking.
constexpr int32_t kSt06Music = 11;
constexpr int32_t kSt06CueDoor = 7 << 16 | 36001, kSt06CueIce = 7 << 16 | 36002;
