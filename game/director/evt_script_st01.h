// The first stage's eight scene scripts (the rows of EventData_St01): the introduction down the
// street, the street, the building's hall, the side alley, the tiled hall, the wooden corridor,
// the warehouse and the courtyard where the stage's boss takes over.
#pragma once

#include <cstdint>
#include <vector>

#include "game/director/evt_script.h"

constexpr int kSt01Scenes = 8;

// Writes scene `scene`'s script (0 to 7) with its index.
void EventScriptSt01(int scene, std::vector<int32_t>* words, int32_t (*index)[2]);

// The stage's sounds: its music and the boss's (bgm.pfs members), the spoken lines (voice.pfs),
// and cues of the stage's cue sheet (pack 2).
constexpr int32_t kSt01Music = 1;
constexpr int32_t kSt01BossMusic = 2;
constexpr int32_t kSt01VoiceFirst = 0x10000 | 100;
constexpr int32_t kSt01CueSheet = 2 << 16;
constexpr int32_t kSt01CueCrash = kSt01CueSheet | 2, kSt01CueRumble = kSt01CueSheet | 4,
                  kSt01CueWind = kSt01CueSheet | 7, kSt01CueSting = kSt01CueSheet | 9;
