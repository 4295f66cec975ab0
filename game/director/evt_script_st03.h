// The third stage's ten scene scripts (the rows of EventData_St03): the station's ticket hall and
// the stairs down, the platform or the service passage, the running tunnel or the drainage
// gallery, the signal room or the depot, the siding, and the train boss.
#pragma once

#include <cstdint>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/evt_script_st02.h"

constexpr int kSt03Scenes = 10;

// Writes row `row`'s script (0 to 8; the boss's row 9 not) with its index.
void EventScriptSt03(int row, std::vector<int32_t>* words, int32_t (*index)[2]);

// The rows a scene goes on to (as the second stage's: `kept` unless the scene-branch word holds
// 292, then `other`).
St02Next EventSt03Next(int row);

// The stage's music and cues (its cue sheet's sign and pole).
constexpr int32_t kSt03Music = 5;
constexpr int32_t kSt03CueGate = 4 << 16 | 12, kSt03CueShutter = 4 << 16 | 13;
