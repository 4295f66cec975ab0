// The extra scripts (the rows of the extra table): the tutorial's game and the advertising
// sequence of the attract cycle, and the ending.
#pragma once

#include <cstdint>
#include <vector>

#include "game/director/evt_script.h"

// The advertise script's lines of the stage font: the one for language 0 (work value 4 holds
// 291) and the one for the others.
constexpr int kAdvertiseLineLanguage0 = 6, kAdvertiseLineOther = 7;
// The advertising sequence: down the first stage's street at night, its line in the cabinet's
// language, the board serial ids, then the end of the event (the advertising screen moves on).
void EventScriptAdvertise(std::vector<int32_t>* words, int32_t (*index)[2]);
// The tutorial's game: the street's walk with its zombies coming out at the camera's stops, each
// wave held for a while or until it is shot down; the tutorial screen ends it.
void EventScriptTutorial(std::vector<int32_t>* words, int32_t (*index)[2]);
// The ending: dawn over the last stage's mountain road, the keep left behind, its light by the
// ending's pattern (a top-ranked player's the sunrise), then the end of the event (the ending
// screen moves on).
void EventScriptEnding(std::vector<int32_t>* words, int32_t (*index)[2]);
// How long the ending's last view stands before its fade.
constexpr int kEndingHoldFrames = 120;
