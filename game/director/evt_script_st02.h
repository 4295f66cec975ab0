// The second stage's seventeen scene scripts (the rows of EventData_St02): the canal, the sewers
// (front and side), the pumping hall, the corridor or the flooded store, the car park, the
// stair or the dock, the lobby and the lift hall, the elevator boss, and the other route's car
// park, stair, dock, lobby and lift hall.
#pragma once

#include <cstdint>
#include <vector>

#include "game/director/evt_script.h"

constexpr int kSt02Scenes = 17;

// Writes row `row`'s script (0 to 16; the boss's row 11 not) with its index.
void EventScriptSt02(int row, std::vector<int32_t>* words, int32_t (*index)[2]);

// The rows a scene goes on to: `kept` while the scene-branch word keeps the route (or no branch
// is taken), `other` when it holds 292 (-1: the scene has no branch); -1 kept: the stage ends.
struct St02Next {
    int kept, other;
};
St02Next EventSt02Next(int row);

// The stage's music and the boss's (bgm.pfs members), its spoken lines (voice.pfs), the cues
// of its cue sheet (the lift, a door) and the boss's roar (the boss's sheet).
constexpr int32_t kSt02Music = 3;
constexpr int32_t kSt02BossMusic = 4;
constexpr int32_t kSt02VoiceFirst = 0x10000 | 120;
constexpr int32_t kSt02CueLift = 3 << 16 | 32009, kSt02CueDoor = 3 << 16 | 32017, kSt02CueRoar = 9 << 16 | 52003;
